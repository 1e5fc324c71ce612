#pragma once
// Scalar and vector dataset groups of QORF files: folders, creation, time steps,
// activity flags, reference time and location codes.
//
// Status conventions as in QorfFiles.h. Time steps are numbered from 1; row k-1 of
// every per-step array holds step k. Writing a step is all-or-nothing: when any part of
// it fails, "Times", "Values", "Mins", "Maxs" and "NumTimes" keep what they held before.

#include <H5Ipublic.h>  // hid_t, hsize_t are the interface's types

#include "qorf/lib/QorfStatus.h"

// Write options of xfSetupToWriteDatasets.
constexpr int XF_DSET_OPTION_ADD = 0;
constexpr int XF_DSET_OPTION_NEW_FILE = 1;
constexpr int XF_DSET_OPTION_REPLACE = 2;

// Opens (or creates) a file and its "MULTI DATASETS" folder with the geometry's GUID
// and returns the group where datasets are to be created (the subfolder when one is
// given). Option 0 adds, 1 starts a new file, 2 empties the folder or subfolder first.
int xfSetupToWriteDatasets(const char* a_File, const char* a_FolderPath, const char* a_SubPath,
                           const char* a_Guid, int a_Option, hid_t* a_FileId, hid_t* a_GroupId);
int xfSetupToWriteDatasetsEx(const char* a_File, const char* a_FolderPath, const char* a_SubPath,
                             const char* a_Guid, int a_Option, hid_t* a_FileId, hid_t* a_GroupId,
                             bool a_InMemory);
// Creates a "MULTI DATASETS" folder with its "Guid"; the status of writing "Guid".
int xfCreateMultiDatasetsGroup(hid_t a_Parent, const char* a_Path, const char* a_Guid,
                               hid_t* a_GroupId);
// The "Datasets" folder of a "MESH" or "GRID" group, created when missing; -1 otherwise.
hid_t xfGetDatasetsGroup(hid_t a_Geometry, hid_t* a_GroupId);

// A group already at a_Path is removed first. a_Compression: deflate level, -1 none.
hid_t xfCreateScalarDataset(hid_t a_Parent, const char* a_Path, const char* a_Units,
                            const char* a_TimeUnits, int a_Compression, hid_t* a_DatasetId);
// "Values" of this dataset can later grow in its value dimension; new cells read a_Fill.
int xfCreateScalarDatasetExtendable(hid_t a_Parent, const char* a_Path, const char* a_Units,
                                    const char* a_TimeUnits, float a_Fill, int a_Compression,
                                    hid_t* a_DatasetId);
hid_t xfCreateVectorDataset(hid_t a_Parent, const char* a_Path, const char* a_Units,
                            const char* a_TimeUnits, int a_Compression, hid_t* a_DatasetId);
// Widens "Values" of an extendable scalar dataset to a_NumValues per step (never narrower).
int xfExtendScalarDataset(hid_t a_Dataset, int a_NumValues);

// Appends one step; the range is computed without the null value unless given.
int xfWriteScalarTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, const float* a_Values);
int xfWriteScalarTimestepMinMax(hid_t a_Dataset, double a_Time, int a_NumValues,
                                const float* a_Values, float a_Min, float a_Max);
// a_Values: a_NumValues vectors of a_NumComponents components, vector-major.
int xfWriteVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                          const float* a_Values);
int xfWriteVectorTimestepMinMax(hid_t a_Dataset, double a_Time, int a_NumValues,
                                int a_NumComponents, const float* a_Values, float a_Min,
                                float a_Max);
// Appends the activity flags (0 inactive) of the step just written.
int xfWriteActivityTimestep(hid_t a_Dataset, int a_NumActive, const unsigned char* a_Active);
// Overwrites values at 1-based indices of a step and rewrites its "Mins" and "Maxs".
int xfChangeScalarValuesTimestepFloat(hid_t a_Dataset, int a_Step, int a_Count,
                                      const int* a_Indices, const float* a_Values);

// "Reftime": a Julian day number.
int xfDatasetReftime(hid_t a_Dataset, double a_Reftime);
int xfUseDatasetReftime(hid_t a_Dataset, bool* a_Use);
int xfReadDatasetReftime(hid_t a_Dataset, double* a_Reftime);
int xfScalarDataLocation(hid_t a_Dataset, int a_Location);
int xfVector2DDataLocations(hid_t a_Dataset, int a_LocationI, int a_LocationJ);
int xfVectorsInLocalCoords(hid_t a_Dataset);

// Era 1 is the common era, 0 before it. 1, or -1 for year 0 and 5-14 October 1582.
int xfCalendarToJulian(int a_Era, int a_Year, int a_Month, int a_Day, int a_Hour, int a_Minute,
                       int a_Second, double* a_Julian);
int xfJulianToCalendar(double a_Julian, int* a_Era, int* a_Year, int* a_Month, int* a_Day,
                       int* a_Hour, int* a_Minute, int* a_Second);

// ---- Steps shared by the writers ----------------------------------------------------

// Range of the values without the group's null value; -4302 for fewer than 1 value.
int xfpComputeMinMax(hid_t a_Dataset, int a_NumValues, const float* a_Values, float* a_Min,
                     float* a_Max);
// Add the time, size the arrays, append "Mins" and "Maxs"; the new step through a_Step.
int xfpPrepareScalarTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, float a_Min,
                             float a_Max, hsize_t* a_Step);
int xfpPrepareVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                             float a_Min, float a_Max, hsize_t* a_Step);
int xfpPrepareActivityTimestep(hid_t a_Dataset, int a_NumActive, hsize_t* a_Step);
int xfpWriteVectorTimestep(hid_t a_Dataset, double a_Time, int a_NumValues, int a_NumComponents,
                           const float* a_Values, float a_Min, float a_Max);
