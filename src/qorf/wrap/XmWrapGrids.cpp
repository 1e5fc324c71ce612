#include "qorf/wrap/XmWrapGrids.h"

#include <hdf5.h>

#include <algorithm>

#include "qorf/lib/QorfGrids.h"
#include "qorf/lib/QorfMeshes.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmHandle.h"

using uvo::xmdetail::Dataset;
using uvo::xmdetail::OpenDatasetQuiet;
using uvo::xmdetail::PropList;
using uvo::xmdetail::Space;
using uvo::xmdetail::Type;

namespace {

// Writes a rows x cols dataset, chunked whole when compressed.
int Write2D(hid_t group, const char* name, hid_t fileType, hid_t memType, hsize_t rows,
            hsize_t cols, const void* data, int compression) {
  const hsize_t dims[2] = {rows, cols};
  Space space(H5Screate_simple(2, dims, dims));
  PropList props(H5Pcreate(H5P_DATASET_CREATE));
  xfwCheckId(space.get());
  xfwCheckId(props.get());
  if (compression != -1 && rows > 0 && cols > 0) {
    xfwCheck(H5Pset_chunk(props.get(), 2, dims));
    xfwCheck(H5Pset_deflate(props.get(), static_cast<unsigned>(std::max(compression, 0))));
  }
  hid_t id = -1;
  H5E_BEGIN_TRY {
    id = H5Dcreate2(group, name, fileType, space.get(), H5P_DEFAULT, props.get(), H5P_DEFAULT);
  }
  H5E_END_TRY;
  Dataset dset(id);
  xfwCheckId(dset.get());
  if (rows > 0 && cols > 0)
    xfwCheck(H5Dwrite(dset.get(), memType, H5S_ALL, H5S_ALL, H5P_DEFAULT, data));
  return 1;
}

// The two dimensions of a dataset, or "Invalid dataset.".
void Dims2D(hid_t group, const char* name, hsize_t dims[2]) {
  std::vector<int> d;
  if (xfwGetDatasetDimensions(group, name, d) < 0 || d.size() != 2)
    throw zaz::AZEdovuDozer("Invalid dataset.");
  dims[0] = static_cast<hsize_t>(d[0]);
  dims[1] = static_cast<hsize_t>(d[1]);
}

}  // namespace

int xfwWriteIntArray2D(hid_t group, const char* name, const uvo::XmIntArray2D& array,
                       int compression) {
  if (array.rows < 0 || array.cols < 0 ||
      array.values.size() !=
          static_cast<std::size_t>(array.rows) * static_cast<std::size_t>(array.cols))
    throw ziv::IZEzovOzadi();
  return Write2D(group, name, H5T_NATIVE_INT, H5T_NATIVE_INT, static_cast<hsize_t>(array.rows),
                 static_cast<hsize_t>(array.cols), array.values.data(), compression);
}

int xfwReadIntArray2D(hid_t group, const char* name, uvo::XmIntArray2D& array) {
  hsize_t dims[2];
  Dims2D(group, name, dims);
  array.rows = static_cast<int>(dims[0]);
  array.cols = static_cast<int>(dims[1]);
  array.values.assign(static_cast<std::size_t>(dims[0] * dims[1]), -1);
  if (array.values.empty()) return 1;
  if (xfpReadDsetInt(group, name, 2, dims, array.values.data()) < 0)
    throw zaz::AZEdovuDozer("Error reading dataset.");
  return 1;
}

int xfwWriteXYArray(hid_t group, const char* name, const std::vector<uvo::XmPt2d>& points,
                    int compression) {
  static_assert(sizeof(uvo::XmPt2d) == 2 * sizeof(double));
  return Write2D(group, name, H5T_NATIVE_DOUBLE, H5T_NATIVE_DOUBLE, points.size(), 2, points.data(),
                 compression);
}

int xfwReadXYArray(hid_t group, const char* name, std::vector<uvo::XmPt2d>& points) {
  hsize_t dims[2];
  Dims2D(group, name, dims);
  if (dims[1] != 2) throw zaz::AZEdovuDozer("Invalid dataset.");
  points.assign(static_cast<std::size_t>(dims[0]), uvo::XmPt2d{});
  if (points.empty()) return 1;
  if (xfpReadDsetDoubleWithIndices(group, name, 2, dims, &points[0].x) < 0)
    throw zaz::AZEdovuDozer("Error reading dataset.");
  return 1;
}

hid_t xfwCreateXYType() {
  const hid_t type = H5Tcreate(H5T_COMPOUND, sizeof(uvo::XmPt2d));
  if (type < 0) throw ziv::IZEzovOzadi();
  if (H5Tinsert(type, "x", 0, H5T_NATIVE_DOUBLE) < 0 ||
      H5Tinsert(type, "y", sizeof(double), H5T_NATIVE_DOUBLE) < 0) {
    H5Tclose(type);
    throw ziv::IZEzovOzadi();
  }
  return type;
}

bool xfwWriteXYLists(const std::vector<std::vector<uvo::XmPt2d>>& lists, hid_t group,
                     const std::string& name) {
  try {
    Type xy(xfwCreateXYType());
    Type vlen(H5Tvlen_create(xy.get()));
    if (!vlen.ok()) throw ziv::IZEzovOzadi();
    std::vector<hvl_t> sequences(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
      sequences[i].len = lists[i].size();
      sequences[i].p = lists[i].empty() ? nullptr : const_cast<uvo::XmPt2d*>(lists[i].data());
    }
    const hsize_t n = lists.size();
    Space space(H5Screate_simple(1, &n, nullptr));
    if (!space.ok()) throw ziv::IZEzovOzadi();
    hid_t id = -1;
    H5E_BEGIN_TRY {
      id = H5Dcreate2(group, name.c_str(), vlen.get(), space.get(), H5P_DEFAULT, H5P_DEFAULT,
                      H5P_DEFAULT);
    }
    H5E_END_TRY;
    Dataset dset(id);
    if (!dset.ok()) throw ziv::IZEzovOzadi();
    if (n > 0 &&
        H5Dwrite(dset.get(), vlen.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, sequences.data()) < 0)
      throw ziv::IZEzovOzadi();
    return true;
  } catch (const doz::IVeduzivere&) {
    return false;
  }
}

bool xfwReadXYLists(std::vector<std::vector<uvo::XmPt2d>>& lists, hid_t group,
                    const std::string& name) {
  try {
    Type xy(xfwCreateXYType());
    Type vlen(H5Tvlen_create(xy.get()));
    Dataset dset(OpenDatasetQuiet(group, name.c_str()));
    if (!vlen.ok() || !dset.ok() || !uvo::xmdetail::IsReadableVlenOfNumbers(dset.get()))
      throw ziv::IZEzovOzadi();
    Space space(H5Dget_space(dset.get()));
    if (!space.ok() || H5Sis_simple(space.get()) <= 0 ||
        H5Sget_simple_extent_ndims(space.get()) != 1)
      throw ziv::IZEzovOzadi();
    hsize_t n = 0;
    H5Sget_simple_extent_dims(space.get(), &n, nullptr);
    std::vector<hvl_t> sequences(static_cast<std::size_t>(n));
    if (n > 0 &&
        H5Dread(dset.get(), vlen.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, sequences.data()) < 0)
      throw ziv::IZEzovOzadi();
    lists.assign(sequences.size(), {});
    for (std::size_t i = 0; i < sequences.size(); ++i) {
      const auto* p = static_cast<const uvo::XmPt2d*>(sequences[i].p);
      if (p) lists[i].assign(p, p + sequences[i].len);
    }
    if (n > 0) H5Dvlen_reclaim(vlen.get(), space.get(), H5P_DEFAULT, sequences.data());
    return true;
  } catch (const doz::IVeduzivere&) {
    return false;
  }
}

int xfwBearingExists(hid_t grid, bool& exists) { return xfwCheck(xfBearingDefined(grid, &exists)); }
int xfwReadBearing(hid_t grid, double& bearing) { return xfwCheck(xfGetBearing(grid, &bearing)); }
int xfwWriteBearing(hid_t grid, double bearing) { return xfwCheck(xfSetBearing(grid, bearing)); }
int xfwCompOriginExists(hid_t grid, bool& exists) {
  return xfwCheck(xfComputationalOriginDefined(grid, &exists));
}
int xfwReadCompOrigin(hid_t grid, int& origin) {
  return xfwCheck(xfGetComputationalOrigin(grid, &origin));
}
int xfwWriteCompOrigin(hid_t grid, int origin) {
  return xfwCheck(xfSetComputationalOrigin(grid, origin));
}
int xfwDirectionExists(hid_t grid, bool& exists) {
  return xfwCheck(xfUDirectionDefined(grid, &exists));
}
int xfwReadDirection(hid_t grid, int& direction) {
  return xfwCheck(xfGetUDirection(grid, &direction));
}
int xfwWriteDirection(hid_t grid, int direction) {
  return xfwCheck(xfSetUDirection(grid, direction));
}
int xfwOriginExists(hid_t grid, bool& exists) { return xfwCheck(xfOriginDefined(grid, &exists)); }
int xfwReadOrigin(hid_t grid, double& x, double& y, double& z) {
  return xfwCheck(xfGetOrigin(grid, &x, &y, &z));
}
int xfwWriteOrigin(hid_t grid, double x, double y, double z) {
  return xfwCheck(xfSetOrigin(grid, x, y, z));
}
int xfwReadOrientation(hid_t grid, int& orientation) {
  return xfwCheck(xfGetOrientation(grid, &orientation));
}
int xfwWriteOrientation(hid_t grid, int orientation) {
  return xfwCheck(xfSetOrientation(grid, orientation));
}
int xfwReadNumDimensions(hid_t grid, int& dims) {
  return xfwCheck(xfGetNumberOfDimensions(grid, &dims));
}
int xfwWriteNumDimensions(hid_t grid, int dims) {
  return xfwCheck(xfSetNumberOfDimensions(grid, dims));
}
int xfwWriteGridType(hid_t grid, int type) { return xfwCheck(xfSetGridType(grid, type)); }
int xfwReadNumI(hid_t grid, int& n) { return xfwCheck(xfGetNumberCellsInI(grid, &n)); }
int xfwWriteNumI(hid_t grid, int n) { return xfwCheck(xfSetNumberCellsInI(grid, n)); }
int xfwReadNumJ(hid_t grid, int& n) { return xfwCheck(xfGetNumberCellsInJ(grid, &n)); }
int xfwWriteNumJ(hid_t grid, int n) { return xfwCheck(xfSetNumberCellsInJ(grid, n)); }
int xfwReadCoordsI(hid_t grid, int count, double* coords) {
  return xfwCheck(xfGetGridCoordsI(grid, count, coords));
}
int xfwWriteCoordsI(hid_t grid, int count, const double* coords) {
  return xfwCheck(xfSetGridCoordsI(grid, count, coords));
}
int xfwReadCoordsJ(hid_t grid, int count, double* coords) {
  return xfwCheck(xfGetGridCoordsJ(grid, count, coords));
}
int xfwWriteCoordsJ(hid_t grid, int count, const double* coords) {
  return xfwCheck(xfSetGridCoordsJ(grid, count, coords));
}

int xfwWriteNumElements(hid_t mesh, int numElems) {
  return xfwCheck(xfSetNumberOfElements(mesh, numElems));
}
int xfwWriteElementTypes(hid_t mesh, int numElems, const int* types, int compression) {
  return xfwCheck(xfWriteElemTypes(mesh, numElems, types, compression));
}
int xfwWriteElementNodeIds(hid_t mesh, int numElems, int nodesPerElem, const int* ids,
                           int compression) {
  return xfwCheck(xfWriteElemNodeIds(mesh, numElems, nodesPerElem, ids, compression));
}
int xfwWriteNumNodes(hid_t mesh, int numNodes) {
  return xfwCheck(xfSetNumberOfNodes(mesh, numNodes));
}
int xfwWriteNodeXLocations(hid_t mesh, int numNodes, const double* x, int compression) {
  return xfwCheck(xfWriteXNodeLocations(mesh, numNodes, x, compression));
}
int xfwWriteNodeYLocations(hid_t mesh, int numNodes, const double* y) {
  return xfwCheck(xfWriteYNodeLocations(mesh, numNodes, y));
}
int xfwWriteNodeZLocations(hid_t mesh, int numNodes, const double* z) {
  return xfwCheck(xfWriteZNodeLocations(mesh, numNodes, z));
}
