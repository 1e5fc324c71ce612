#pragma once
// QORF geometric paths ("GEOMETRIC PATHS"): particle locations per output time.
//
// "Times" {T} and "Locations" {T, P, D} grow by one step per write; P may grow from step to
// step (new particles read as the null value at earlier steps), D is fixed by the first
// step. Particles and steps are numbered from 1. A failing step write leaves every array
// at its old length.

#include <H5Ipublic.h>  // hid_t, hsize_t are the interface's types

// Creates the group with "Guid", "GeompathCompression" (-1: none) and "GeompathNullvalue".
int xfCreateGeometricPathGroup(hid_t a_Parent, const char* a_Path, const char* a_Guid,
                               int a_Compression, hid_t* a_GroupId, double a_NullValue);
// Appends one step of a_NumPaths particles of a_NumDims coordinates (particle-major).
int xfWriteParticleTimestep(hid_t a_Group, int a_NumDims, double a_Time, int a_NumPaths,
                            const double* a_Locs);

int xfGetPathNullVal(hid_t a_Group, double* a_NullValue);
// Size queries: 1; -4101 for a dataspace that is not simple, -1 for a wrong rank.
int xfGetNumberOfPaths(hid_t a_Group, int* a_NumPaths);
int xfGetPathDimensionality(hid_t a_Group, int* a_NumDims);
int xfGetNumberOfPathTimes(hid_t a_Group, int* a_NumTimes);
// -4304 unless "Times" holds exactly a_NumTimes values.
int xfGetPathTimesArray(hid_t a_Group, int a_NumTimes, double* a_Times);

// a_NumPaths particles from a_FirstPath at one step: a_NumPaths x D values.
int xfReadPathLocationsAtTime(hid_t a_Group, int a_TimeIndex, int a_FirstPath, int a_NumPaths,
                              double* a_Locs);
// One particle over a_NumTimes steps from a_FirstTime: a_NumTimes x D values.
int xfReadPathLocationsForParticle(hid_t a_Group, int a_PathIndex, int a_FirstTime, int a_NumTimes,
                                   double* a_Locs);
// Listed particles (distinct numbers) over a run of steps: a_NumTimes x a_NumPaths x D
// values ordered by step, then by particle number ascending whatever the list's order.
int xfReadPathLocationsForParticles(hid_t a_Group, int a_NumPaths, const int* a_PathIndices,
                                    int a_FirstTime, int a_NumTimes, double* a_Locs);

// Grows the first size of a 3D double dataset by one and writes the (1, dim2, dim3) block
// at the old end; the other sizes must equal dim2 and dim3 (-4304).
int xfpAppendDset3DDouble(hid_t a_Parent, const char* a_Name, hsize_t a_Dim2, hsize_t a_Dim3,
                          const double* a_Values);
