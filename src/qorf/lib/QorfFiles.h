#pragma once
// QORF files, typed groups, property arrays and the error message list.
//
// C-style interface over HDF5: identifiers and caller-owned buffers in, an
// integer status out (negative: failure, see QorfStatus.h). Calls that open
// or create a file or group return the new identifier as their status (hid_t
// is 64-bit) and also store it through the output argument. Nothing throws;
// the HDF5 error stack is collected into the error message list.

#include <H5Ipublic.h>  // hid_t, herr_t, hsize_t are the interface's types

#include "qorf/lib/QorfStatus.h"

// ---- Files ----------------------------------------------------------------

// Opens a QORF file; -4001 when it is not HDF5, -4002 when it is not QORF.
hid_t xfOpenFile(const char* a_File, hid_t* a_FileId, bool a_ReadOnly);
// Creates a QORF file; fails when it exists unless a_Overwrite.
hid_t xfCreateFile(const char* a_File, hid_t* a_FileId, bool a_Overwrite);
// Creates a QORF file held in memory only; nothing reaches the disk.
hid_t xfCreateInMemoryFile(const char* a_File, hid_t* a_FileId);
hid_t xfpCreateFile(const char* a_File, hid_t* a_FileId, bool a_Overwrite, bool a_InMemory);
int xfCloseFile(hid_t a_FileId);

// ---- Groups ---------------------------------------------------------------

// Opens or creates every group of a_Path ("A/B/C") below a_Parent; a new
// last group gets "Grouptype" = a_Type; an existing one must already carry it.
hid_t xfpCreateTypedGroup(hid_t a_Parent, const char* a_Path, const char* a_Type);
hid_t xfCreateGenericGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId);
hid_t xfCreateGridGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId);
hid_t xfCreateMaterialSimulationGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId);
hid_t xfOpenNamedGroup(hid_t a_Parent, const char* a_Name, hid_t* a_GroupId);
int xfCloseNamedGroup(hid_t a_GroupId);

// The "Grouptype" text (malloc'ed; the caller frees it), or null when missing.
char* xfpReadGroupType(hid_t a_Group);
bool xfpIsGroupOfType(hid_t a_Group, const char* a_Type);

// Length of the object's HDF5 path (with its leading "/"), through a_Size.
int xfGetObjectPathSize(hid_t a_Object, int* a_Size);
// The object's path without its leading "/" into a_Path of a_Size bytes;
// -1 for the root group or a buffer too small.
int xfGetObjectPath(hid_t a_Object, int a_Size, char* a_Path);
int xfpGetGroupPath(hid_t a_Group, int a_Size, char* a_Path);

// Counts the groups of type a_Type below a file or group and the longest
// path length including the terminator. Searches descend into untyped and
// "Generic" groups, into other typed groups only when a_Recurse.
int xfGetGroupPathsSizeForType(hid_t a_Start, const char* a_Type, int* a_NumPaths,
                               int* a_MaxPathLength, bool a_Recurse);
// Collects the paths counted above into a_NumPaths slots of a_MaxPathLength
// bytes; paths below a non-root group are relative to it. -9901 when a slot is
// too short or more paths are found than a_NumPaths.
int xfGetGroupPathsForType(hid_t a_Start, const char* a_Type, int a_NumPaths, int a_MaxPathLength,
                           char* a_Paths, bool a_Recurse);
int xfGetGroupPathsSizeForMeshes(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength);
int xfGetGroupPathsForMeshes(hid_t a_Start, int a_NumPaths, int a_MaxPathLength, char* a_Paths);
int xfGetGroupPathsSizeForGrids(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength);
int xfGetGroupPathsForGrids(hid_t a_Start, int a_NumPaths, int a_MaxPathLength, char* a_Paths);
int xfGetGroupPathsSizeForScalarDatasets(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength);
int xfGetGroupPathsForScalarDatasets(hid_t a_Start, int a_NumPaths, int a_MaxPathLength,
                                     char* a_Paths);
int xfGetGroupPathsSizeForVectorDatasets(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength);
int xfGetGroupPathsForVectorDatasets(hid_t a_Start, int a_NumPaths, int a_MaxPathLength,
                                     char* a_Paths);

// Removes every member of the group; 1 or the failing HDF5 status.
int xfpClearGroup(hid_t a_Group);

// ---- Properties -------------------------------------------------------------

hid_t xfMakePropertyGroup(hid_t a_Parent, hid_t* a_GroupId);
hid_t xfOpenPropertyGroup(hid_t a_Parent, hid_t* a_GroupId);
// Opens "PROPERTIES", creating it when it does not open.
hid_t xfGetPropertyGroup(hid_t a_Parent, hid_t* a_GroupId);

// a_Compression: -1 none, else a deflate level 1-9 (arrays under 50 values
// stay contiguous and uncompressed).
int xfWriteIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                            const int* a_Properties, int a_Compression);
int xfWriteUIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                             const unsigned int* a_Properties, int a_Compression);
int xfWriteDoubleArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                               const double* a_Properties, int a_Compression);
int xfWriteFloatArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                              const float* a_Properties, int a_Compression);
// a_Properties holds a_Number strings of a_StringLength + 1 bytes each.
int xfWriteStringArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int a_StringLength,
                               const char* a_Properties);

// Always 1; *a_Exists tells whether the dataset opens.
int xfDatasetExists(hid_t a_Group, const char* a_Name, bool* a_Exists);
int xfGetPropertyNumber(hid_t a_Group, const char* a_Name, int* a_Number);
// Number of strings and the stored size of each (with its terminator).
int xfGetPropertyStringLength(hid_t a_Group, const char* a_Name, int* a_Number, int* a_MaxLength);
int xfReadIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int* a_Properties);
int xfReadUIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                            unsigned int* a_Properties);
int xfReadDoubleArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                              double* a_Properties);
int xfReadFloatArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, float* a_Properties);
// Strings arrive packed at their stored size (see xfGetPropertyStringLength).
int xfReadStringArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int a_MaxLength,
                              char* a_Properties);

// ---- Error messages ---------------------------------------------------------

int xfGetNumErrorMessages(int* a_Num);
// Copies the messages into a_Num caller buffers of at least 256 bytes; -1 when
// a_Num differs from the stored count or no list exists.
int xfGetErrorMessages(int a_Num, char** a_Errors);
