#pragma once
// QORF mesh groups: "Nodes" (node locations) and "Elements" (types and node numbers).
//
// C-style like the rest of the library: the mesh group first, caller-owned buffers, an
// integer status out (negative: failure). Element type codes and node numbers belong to
// the mesh code and are stored unchanged. Write order: counts, X then Y and Z locations,
// element types and node numbers.

#include <H5Ipublic.h>  // hid_t is the interface's identifier type

// Creates the "MESH" group with its "Nodes" and "Elements" subgroups; -1 when any of the
// three fails (everything opened is closed again).
hid_t xfCreateMeshGroup(hid_t a_Parent, const char* a_Path, hid_t* a_MeshId);

int xfSetNumberOfElements(hid_t a_Mesh, int a_NumElems);
int xfSetNumberOfNodes(hid_t a_Mesh, int a_NumNodes);
// Stores one type code standing for every element.
int xfSetAllElemsSameType(hid_t a_Mesh, int a_Type);
// a_Compression: -1 contiguous; else deflate level, chunks of min(1000, rows) whole rows
// (fewer than 50 rows stay contiguous for a positive level).
int xfWriteElemTypes(hid_t a_Mesh, int a_NumElems, const int* a_Types, int a_Compression);
// a_NodeIds holds a_NumElems x a_MaxNodes numbers, element by element.
int xfWriteElemNodeIds(hid_t a_Mesh, int a_NumElems, int a_MaxNodes, const int* a_NodeIds,
                       int a_Compression);
// Creates "NodeLocs" ({P, 3}) and writes the x column; Y and Z need it to exist.
int xfWriteXNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs, int a_Compression);
int xfWriteYNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs);
int xfWriteZNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs);

// Readers answer -4503 for a group that is not a mesh and -4505 for a missing or
// misshaped dataset.
int xfGetNumberOfElements(hid_t a_Mesh, int* a_NumElems);
int xfGetNumberOfNodes(hid_t a_Mesh, int* a_NumNodes);
int xfAreAllElemsSameType(hid_t a_Mesh, bool* a_Same);
int xfReadElemTypesSingleValue(hid_t a_Mesh, int* a_Type);
// The single stored code is repeated a_NumElems times.
int xfReadElemTypes(hid_t a_Mesh, int a_NumElems, int* a_Types);
int xfGetMaxNodesInElem(hid_t a_Mesh, int* a_MaxNodes);
int xfReadElemNodeIds(hid_t a_Mesh, int a_NumElems, int a_MaxNodes, int* a_NodeIds);
int xfReadXNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs);
int xfReadYNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs);
int xfReadZNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs);

// Opens "Nodes/PROPERTIES" or "Elements/PROPERTIES", creating it when missing.
hid_t xfCreateMeshNodePropertyGroup(hid_t a_Mesh, hid_t* a_GroupId);
hid_t xfCreateMeshElementPropertyGroup(hid_t a_Mesh, hid_t* a_GroupId);
