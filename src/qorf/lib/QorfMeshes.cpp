#include "qorf/lib/QorfMeshes.h"

#include <hdf5.h>

#include <algorithm>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

namespace {

using qorf::detail::Dataset;
using qorf::detail::Group;
using qorf::detail::Space;
using qorf::detail::Type;

constexpr char kNodes[] = "Nodes";
constexpr char kElements[] = "Elements";
constexpr char kNumNodes[] = "NumNodes";
constexpr char kNumElems[] = "NumElems";
constexpr char kNodeLocs[] = "NodeLocs";
constexpr char kTypes[] = "Types";
constexpr char kNodeIds[] = "Nodeids";

int OpenChild(hid_t a_Parent, const char* a_Name, Group& a_Group) {
  a_Group.reset(H5Gopen2(a_Parent, a_Name, H5P_DEFAULT));
  return a_Group.ok() ? 1 : static_cast<int>(a_Group.get());
}

// Chunked by whole rows of at most 1000; small compressed or uncompressed sets stay contiguous.
void MeshDatasetParams(XfpDatasetParams* a_Params, int a_Rank, hsize_t a_Rows, hsize_t a_Cols,
                       int a_Compression) {
  const bool chunked = a_Compression >= 0 && !(a_Compression > 0 && a_Rows < 50) && a_Rows > 0;
  xfpInitDatasetParams(a_Params, a_Rank, chunked);
  xfpSetDatasetDim(a_Params, 0, a_Rows, a_Rows, std::min<hsize_t>(1000, a_Rows));
  if (a_Rank > 1) xfpSetDatasetDim(a_Params, 1, a_Cols, a_Cols, a_Cols);
  if (chunked) xfpSetDatasetCompression(a_Params, a_Compression);
}

// Reads a stored count of the subgroup and compares it with the caller's.
int CheckCount(hid_t a_Mesh, const char* a_Sub, const char* a_Attr, int a_Count, int a_Mismatch,
               Group& a_Group) {
  int status = OpenChild(a_Mesh, a_Sub, a_Group);
  if (status < 0) return status;
  int stored = 0;
  status = xfpReadAttributeInt(a_Group, a_Attr, 1, &stored);
  if (status < 0) return status;
  return stored == a_Count ? 1 : a_Mismatch;
}

// Rank and sizes of a mesh dataset; -4505 when it is missing or not simple.
int MeshDatasetShape(hid_t a_Parent, const char* a_Name, Dataset& a_Dset,
                     std::vector<hsize_t>& a_Dims) {
  if (!qorf::detail::DatasetExists(a_Parent, a_Name)) return XF_MESH_DATASET_INVALID;
  a_Dset.reset(H5Dopen2(a_Parent, a_Name, H5P_DEFAULT));
  if (!a_Dset.ok()) return XF_MESH_DATASET_INVALID;
  // Mesh arrays are numbers read into the caller's buffers: refuse types HDF5 cannot convert.
  if (!xfpIsReadableDataset(a_Dset, H5T_NO_CLASS)) return XF_MESH_DATASET_INVALID;
  Space space(H5Dget_space(a_Dset));
  if (!space.ok() || H5Sis_simple(space) <= 0) return XF_MESH_DATASET_INVALID;
  const int rank = H5Sget_simple_extent_ndims(space);
  if (rank < 1 || rank > 2) return XF_MESH_DATASET_INVALID;
  a_Dims.assign(static_cast<size_t>(rank), 0);
  H5Sget_simple_extent_dims(space, a_Dims.data(), nullptr);
  return rank;
}

int OpenMeshChild(hid_t a_Mesh, const char* a_Sub, Group& a_Group) {
  if (!xfpIsGroupOfType(a_Mesh, XF_GROUP_MESH)) return XF_NOT_MESH_GROUP;
  return OpenChild(a_Mesh, a_Sub, a_Group);
}

int WriteNodeColumn(hid_t a_Mesh, int a_NumNodes, const double* a_Locs, int a_Column,
                    int a_Compression) {
  if (!a_Locs || a_NumNodes < 1) return XF_FAILURE;
  Group nodes;
  int status = CheckCount(a_Mesh, kNodes, kNumNodes, a_NumNodes, XF_MESH_NUM_NODES_MISMATCH, nodes);
  if (status < 0) return status;
  const hsize_t rows = static_cast<hsize_t>(a_NumNodes);
  Dataset dset;
  if (a_Column == 0) {
    XfpDatasetParams params;
    MeshDatasetParams(&params, 2, rows, 3, a_Compression);
    dset.reset(xfpCreateDataset(nodes, kNodeLocs, xfpGetDefaultDoubleType(), &params));
    xfpFreeDatasetParams(&params);
  } else {
    dset.reset(H5Dopen2(nodes, kNodeLocs, H5P_DEFAULT));
  }
  if (!dset.ok()) return static_cast<int>(dset.get());
  Space fileSpace(H5Dget_space(dset));
  if (!fileSpace.ok()) return static_cast<int>(fileSpace.get());
  const hsize_t start[2] = {0, static_cast<hsize_t>(a_Column)};
  const hsize_t count[2] = {rows, 1};
  herr_t h = H5Sselect_hyperslab(fileSpace, H5S_SELECT_SET, start, nullptr, count, nullptr);
  if (h < 0) return h;
  Space memSpace(H5Screate_simple(1, &rows, nullptr));
  if (!memSpace.ok()) return static_cast<int>(memSpace.get());
  return H5Dwrite(dset, H5T_NATIVE_DOUBLE, memSpace, fileSpace, H5P_DEFAULT, a_Locs);
}

int ReadNodeColumn(hid_t a_Mesh, int a_NumNodes, double* a_Locs, int a_Column) {
  if (!a_Locs) return XF_FAILURE;
  Group nodes;
  int status = OpenMeshChild(a_Mesh, kNodes, nodes);
  if (status < 0) return status;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(nodes, kNodeLocs, dset, dims);
  if (status < 0) return status;
  if (a_NumNodes < 1 || dims.size() != 2 || dims[0] != static_cast<hsize_t>(a_NumNodes) ||
      dims[1] != 3) {
    return XF_MESH_DATASET_INVALID;
  }
  Space fileSpace(H5Dget_space(dset));
  if (!fileSpace.ok()) return static_cast<int>(fileSpace.get());
  const hsize_t start[2] = {0, static_cast<hsize_t>(a_Column)};
  const hsize_t count[2] = {dims[0], 1};
  herr_t h = H5Sselect_hyperslab(fileSpace, H5S_SELECT_SET, start, nullptr, count, nullptr);
  if (h < 0) return h;
  Space memSpace(H5Screate_simple(1, &dims[0], nullptr));
  if (!memSpace.ok()) return static_cast<int>(memSpace.get());
  return H5Dread(dset, H5T_NATIVE_DOUBLE, memSpace, fileSpace, H5P_DEFAULT, a_Locs);
}

hid_t OpenOrCreateSubProperties(hid_t a_Mesh, const char* a_Sub, hid_t* a_GroupId) {
  if (a_GroupId) *a_GroupId = -1;
  Group sub;
  int status = OpenChild(a_Mesh, a_Sub, sub);
  if (status < 0) return status;
  return xfGetPropertyGroup(sub, a_GroupId);
}

}  // namespace

hid_t xfCreateMeshGroup(hid_t a_Parent, const char* a_Path, hid_t* a_MeshId) {
  if (a_MeshId) *a_MeshId = -1;
  Group mesh(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_MESH));
  if (!mesh.ok()) return XF_FAILURE;
  Group nodes(xfpCreateTypedGroup(mesh, kNodes, XF_GROUP_MESH_NODES));
  if (!nodes.ok()) return XF_FAILURE;
  Group elems(xfpCreateTypedGroup(mesh, kElements, XF_GROUP_MESH_ELEMS));
  if (!elems.ok()) return XF_FAILURE;
  const hid_t id = mesh.release();
  if (a_MeshId) *a_MeshId = id;
  return id;
}

int xfSetNumberOfElements(hid_t a_Mesh, int a_NumElems) {
  Group elems;
  int status = OpenChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  return xfpWriteIntAttribute(elems, kNumElems, 1, &a_NumElems);
}

int xfSetNumberOfNodes(hid_t a_Mesh, int a_NumNodes) {
  Group nodes;
  int status = OpenChild(a_Mesh, kNodes, nodes);
  if (status < 0) return status;
  return xfpWriteIntAttribute(nodes, kNumNodes, 1, &a_NumNodes);
}

int xfSetAllElemsSameType(hid_t a_Mesh, int a_Type) {
  Group elems;
  int status = OpenChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, false);
  xfpSetDatasetDim(&params, 0, 1, 1, 1);
  status = xfpWriteDsetInt(elems, kTypes, &params, &a_Type);
  xfpFreeDatasetParams(&params);
  return status;
}

int xfWriteElemTypes(hid_t a_Mesh, int a_NumElems, const int* a_Types, int a_Compression) {
  if (!a_Types || a_NumElems < 1) return XF_FAILURE;
  Group elems;
  int status =
      CheckCount(a_Mesh, kElements, kNumElems, a_NumElems, XF_MESH_NUM_ELEMS_MISMATCH, elems);
  if (status < 0) return status;
  XfpDatasetParams params;
  MeshDatasetParams(&params, 1, static_cast<hsize_t>(a_NumElems), 0, a_Compression);
  status = xfpWriteDsetInt(elems, kTypes, &params, a_Types);
  xfpFreeDatasetParams(&params);
  return status;
}

int xfWriteElemNodeIds(hid_t a_Mesh, int a_NumElems, int a_MaxNodes, const int* a_NodeIds,
                       int a_Compression) {
  Group elems;
  if (a_NumElems == 0) {
    int status = OpenChild(a_Mesh, kElements, elems);
    if (status < 0) return status;
    int stored = 0;
    return xfpReadAttributeInt(elems, kNumElems, 1, &stored);
  }
  if (!a_NodeIds || a_NumElems < 0 || a_MaxNodes < 1) return XF_FAILURE;
  int status =
      CheckCount(a_Mesh, kElements, kNumElems, a_NumElems, XF_MESH_NUM_ELEMS_MISMATCH, elems);
  if (status < 0) return status;
  XfpDatasetParams params;
  MeshDatasetParams(&params, 2, static_cast<hsize_t>(a_NumElems), static_cast<hsize_t>(a_MaxNodes),
                    a_Compression);
  status = xfpWriteDsetInt(elems, kNodeIds, &params, a_NodeIds);
  xfpFreeDatasetParams(&params);
  return status;
}

int xfWriteXNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs, int a_Compression) {
  return WriteNodeColumn(a_Mesh, a_NumNodes, a_Locs, 0, a_Compression);
}

int xfWriteYNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs) {
  return WriteNodeColumn(a_Mesh, a_NumNodes, a_Locs, 1, -1);
}

int xfWriteZNodeLocations(hid_t a_Mesh, int a_NumNodes, const double* a_Locs) {
  return WriteNodeColumn(a_Mesh, a_NumNodes, a_Locs, 2, -1);
}

int xfGetNumberOfElements(hid_t a_Mesh, int* a_NumElems) {
  if (!a_NumElems) return XF_FAILURE;
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  return xfpReadAttributeInt(elems, kNumElems, 1, a_NumElems);
}

int xfGetNumberOfNodes(hid_t a_Mesh, int* a_NumNodes) {
  if (!a_NumNodes) return XF_FAILURE;
  Group nodes;
  int status = OpenMeshChild(a_Mesh, kNodes, nodes);
  if (status < 0) return status;
  return xfpReadAttributeInt(nodes, kNumNodes, 1, a_NumNodes);
}

int xfAreAllElemsSameType(hid_t a_Mesh, bool* a_Same) {
  if (!a_Same) return XF_FAILURE;
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(elems, kTypes, dset, dims);
  if (status < 0) return status;
  if (dims.size() != 1) return XF_MESH_DATASET_INVALID;
  *a_Same = dims[0] == 1;
  return 1;
}

int xfReadElemTypesSingleValue(hid_t a_Mesh, int* a_Type) {
  if (!a_Type) return XF_FAILURE;
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(elems, kTypes, dset, dims);
  if (status < 0) return status;
  if (dims.size() != 1 || dims[0] != 1) return XF_MESH_DATASET_INVALID;
  return H5Dread(dset, H5T_NATIVE_INT, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_Type);
}

int xfReadElemTypes(hid_t a_Mesh, int a_NumElems, int* a_Types) {
  if (!a_Types || a_NumElems < 1) return XF_FAILURE;
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(elems, kTypes, dset, dims);
  if (status < 0) return status;
  if (dims.size() != 1) return XF_MESH_DATASET_INVALID;
  if (dims[0] == static_cast<hsize_t>(a_NumElems)) {
    return H5Dread(dset, H5T_NATIVE_INT, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_Types);
  }
  if (dims[0] != 1) return XF_MESH_DATASET_INVALID;
  int type = 0;
  herr_t h = H5Dread(dset, H5T_NATIVE_INT, H5S_ALL, H5S_ALL, H5P_DEFAULT, &type);
  if (h < 0) return h;
  std::fill(a_Types, a_Types + a_NumElems, type);
  return h;
}

int xfGetMaxNodesInElem(hid_t a_Mesh, int* a_MaxNodes) {
  if (!a_MaxNodes) return XF_FAILURE;
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(elems, kNodeIds, dset, dims);
  if (status < 0) return status;
  if (dims.size() != 2) return XF_MESH_DATASET_INVALID;
  *a_MaxNodes = static_cast<int>(dims[1]);
  return 1;
}

int xfReadElemNodeIds(hid_t a_Mesh, int a_NumElems, int a_MaxNodes, int* a_NodeIds) {
  Group elems;
  int status = OpenMeshChild(a_Mesh, kElements, elems);
  if (status < 0) return status;
  if (a_NumElems <= 0) return 1;
  if (!a_NodeIds) return XF_FAILURE;
  Dataset dset;
  std::vector<hsize_t> dims;
  status = MeshDatasetShape(elems, kNodeIds, dset, dims);
  if (status < 0) return status;
  if (dims.size() != 2 || dims[0] != static_cast<hsize_t>(a_NumElems) || a_MaxNodes < 0 ||
      dims[1] != static_cast<hsize_t>(a_MaxNodes)) {
    return XF_MESH_DATASET_INVALID;
  }
  return H5Dread(dset, H5T_NATIVE_INT, H5S_ALL, H5S_ALL, H5P_DEFAULT, a_NodeIds);
}

int xfReadXNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs) {
  return ReadNodeColumn(a_Mesh, a_NumNodes, a_Locs, 0);
}

int xfReadYNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs) {
  return ReadNodeColumn(a_Mesh, a_NumNodes, a_Locs, 1);
}

int xfReadZNodeLocations(hid_t a_Mesh, int a_NumNodes, double* a_Locs) {
  return ReadNodeColumn(a_Mesh, a_NumNodes, a_Locs, 2);
}

hid_t xfCreateMeshNodePropertyGroup(hid_t a_Mesh, hid_t* a_GroupId) {
  return OpenOrCreateSubProperties(a_Mesh, kNodes, a_GroupId);
}

hid_t xfCreateMeshElementPropertyGroup(hid_t a_Mesh, hid_t* a_GroupId) {
  return OpenOrCreateSubProperties(a_Mesh, kElements, a_GroupId);
}
