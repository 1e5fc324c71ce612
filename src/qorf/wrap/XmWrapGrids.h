#pragma once
// Two-dimensional integer and point arrays, lists of point lists, and the
// attributes and arrays of Cartesian grid and mesh groups in QORF files.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

#include <string>
#include <vector>

namespace uvo {

// Row-major ints.
struct XmIntArray2D {
  int rows = 0;
  int cols = 0;
  std::vector<int> values;
};

struct XmPt2d {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const XmPt2d&, const XmPt2d&) = default;
};

}  // namespace uvo

// compression -1: unchunked, no deflate; guarded.
int xfwWriteIntArray2D(hid_t group, const char* name, const uvo::XmIntArray2D& array,
                       int compression);
// zaz::AZEdovuDozer "Invalid dataset." unless two-dimensional; "Error reading
// dataset." when the read fails.
int xfwReadIntArray2D(hid_t group, const char* name, uvo::XmIntArray2D& array);
// n x 2 doubles, x in column 0.
int xfwWriteXYArray(hid_t group, const char* name, const std::vector<uvo::XmPt2d>& points,
                    int compression);
// Rows are placed by an "Indices" dataset of the same group when there is one.
int xfwReadXYArray(hid_t group, const char* name, std::vector<uvo::XmPt2d>& points);
// Compound of "x" (double, offset 0) and "y" (double, offset 8); the caller
// closes it. Throws ziv::IZEzovOzadi when it cannot be made.
hid_t xfwCreateXYType();
// One variable-length sequence of points per list.
bool xfwWriteXYLists(const std::vector<std::vector<uvo::XmPt2d>>& lists, hid_t group,
                     const std::string& name);
bool xfwReadXYLists(std::vector<std::vector<uvo::XmPt2d>>& lists, hid_t group,
                    const std::string& name);

// Grid attributes; guarded.
int xfwBearingExists(hid_t grid, bool& exists);
int xfwReadBearing(hid_t grid, double& bearing);
int xfwWriteBearing(hid_t grid, double bearing);
int xfwCompOriginExists(hid_t grid, bool& exists);
int xfwReadCompOrigin(hid_t grid, int& origin);
int xfwWriteCompOrigin(hid_t grid, int origin);
int xfwDirectionExists(hid_t grid, bool& exists);
int xfwReadDirection(hid_t grid, int& direction);
int xfwWriteDirection(hid_t grid, int direction);
int xfwOriginExists(hid_t grid, bool& exists);
int xfwReadOrigin(hid_t grid, double& x, double& y, double& z);
int xfwWriteOrigin(hid_t grid, double x, double y, double z);
int xfwReadOrientation(hid_t grid, int& orientation);
int xfwWriteOrientation(hid_t grid, int orientation);
int xfwReadNumDimensions(hid_t grid, int& dims);
int xfwWriteNumDimensions(hid_t grid, int dims);
int xfwWriteGridType(hid_t grid, int type);
int xfwReadNumI(hid_t grid, int& n);
int xfwWriteNumI(hid_t grid, int n);
int xfwReadNumJ(hid_t grid, int& n);
int xfwWriteNumJ(hid_t grid, int n);
int xfwReadCoordsI(hid_t grid, int count, double* coords);
int xfwWriteCoordsI(hid_t grid, int count, const double* coords);
int xfwReadCoordsJ(hid_t grid, int count, double* coords);
int xfwWriteCoordsJ(hid_t grid, int count, const double* coords);

// Mesh writers; guarded.
int xfwWriteNumElements(hid_t mesh, int numElems);
int xfwWriteElementTypes(hid_t mesh, int numElems, const int* types, int compression);
int xfwWriteElementNodeIds(hid_t mesh, int numElems, int nodesPerElem, const int* ids,
                           int compression);
int xfwWriteNumNodes(hid_t mesh, int numNodes);
int xfwWriteNodeXLocations(hid_t mesh, int numNodes, const double* x, int compression);
int xfwWriteNodeYLocations(hid_t mesh, int numNodes, const double* y);
int xfwWriteNodeZLocations(hid_t mesh, int numNodes, const double* z);
