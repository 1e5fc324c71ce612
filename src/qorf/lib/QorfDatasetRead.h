#pragma once
// Reading scalar and vector dataset groups of QORF files: sizes, times, units, ranges,
// activity flags, whole steps, runs of values, values over time, and sparse steps stored
// with "Indices".
//
// Status conventions as in QorfFiles.h. Every query first checks the group's type and
// returns -4304 for a group that is not a dataset of the kind asked for. Steps and value
// indices are 1-based. Lengths follow "NumTimes" when the group has it.

#include <H5Ipublic.h>  // hid_t, hsize_t are the interface's types

#include "qorf/lib/QorfStatus.h"

int xfGetDatasetNumTimes(hid_t a_Dataset, int* a_NumTimes);
int xfGetDatasetNumVals(hid_t a_Dataset, int* a_NumVals);
// 0 (status 1) when the dataset has no activity flags.
int xfGetDatasetNumActive(hid_t a_Dataset, int* a_NumActive);
int xfGetDatasetVecNumComponents(hid_t a_Dataset, int* a_NumComponents);
// a_Units: at least 26 bytes; -4304 when the text is longer than 25 characters or missing.
int xfGetDatasetTimeUnits(hid_t a_Dataset, char* a_Units);
// -4304 unless exactly a_Number times (minimums, maximums) are stored.
int xfGetDatasetTimes(hid_t a_Dataset, int a_Number, double* a_Times);
int xfGetDatasetMins(hid_t a_Dataset, int a_Number, float* a_Mins);
int xfGetDatasetMaxs(hid_t a_Dataset, int a_Number, float* a_Maxs);

int xfReadActivityTimestep(hid_t a_Dataset, int a_Step, int a_NumActive, unsigned char* a_Active);
// Sparse steps leave positions that no stored value covers as the caller filled them.
int xfReadScalarValuesTimestep(hid_t a_Dataset, int a_Step, int a_NumValues, float* a_Values);
int xfReadScalarValuesTimestepFloatPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex,
                                           int a_Count, float* a_Values);
int xfReadVectorValuesTimestep(hid_t a_Dataset, int a_Step, int a_NumValues, int a_NumComponents,
                               float* a_Values);
// The value at one index for each of a_NumSteps steps from a_FirstStep.
int xfReadScalarValuesAtIndex(hid_t a_Dataset, int a_Index, int a_FirstStep, int a_NumSteps,
                              float* a_Values);
// For each step of the run, the values at the a_Count indices (steps outer).
int xfReadScalarValuesAtIndices(hid_t a_Dataset, int a_Count, const int* a_Indices, int a_FirstStep,
                                int a_NumSteps, float* a_Values);

// ---- Private readers ----------------------------------------------------------------

// Stored entries of a sparse row read per block.
hsize_t xfpGetReadBlockSize();
// A run of a step into a_Doubles when given, else into a_Floats.
int xfpReadScalarTimestepPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex, int a_Count,
                                 double* a_Doubles, float* a_Floats);
int xfpReadVectorTimestepPortion(hid_t a_Dataset, int a_Step, int a_FirstIndex, int a_Count,
                                 double* a_Doubles, float* a_Floats);
int xfpReadScalarValuesAtIndex(hid_t a_Dataset, int a_Index, int a_FirstStep, int a_NumSteps,
                               float* a_Values);
// Stored position (0-based column) of a value index in the "Indices" row of a step;
// -4301 when that row does not hold the index.
int xfpFindIndexInIndices(hid_t a_Dataset, int a_Step, int a_Index, hsize_t* a_Position);
// Reads (or, with a_Write, writes) the elements (step - 1, index - 1) of "Values".
int xfpReadWriteScalarValuesAtIndices(hid_t a_Dataset, int a_Count, const int* a_Indices,
                                      int a_FirstStep, int a_NumSteps, float* a_Values,
                                      bool a_Write);
// Whole NumTimes-aware rank-1 arrays of exactly a_Number elements.
int xftReadDset1DDouble(hid_t a_Parent, const char* a_Name, int a_Number, double* a_Values);
int xftReadDset1DFloat(hid_t a_Parent, const char* a_Name, int a_Number, float* a_Values);
