#include "qorf/lib/QorfGrids.h"

#include <hdf5.h>

#include "qorf/lib/QorfPrivate.h"

namespace {

constexpr char kGridType[] = "Gridtype";
constexpr char kNumDims[] = "Numdimensions";
constexpr char kOrigin[] = "Origin";
constexpr char kOrientation[] = "Orientation";
constexpr char kBearing[] = "Bearing";
constexpr char kDip[] = "Dip";
constexpr char kCompOrigin[] = "CompOrigin";
constexpr char kDirection[] = "Direction";

int WriteGridInt(hid_t a_Grid, const char* a_Name, int a_Value) {
  return xfpWriteIntAttribute(a_Grid, a_Name, 1, &a_Value);
}

int ReadGridInt(hid_t a_Grid, const char* a_Name, int* a_Value) {
  if (!a_Value) return XF_FAILURE;
  return xfpReadAttributeInt(a_Grid, a_Name, 1, a_Value);
}

int ReadGridDouble(hid_t a_Grid, const char* a_Name, double* a_Value) {
  if (!a_Value) return XF_FAILURE;
  return xfpReadAttributeDouble(a_Grid, a_Name, 1, a_Value);
}

int Defined(hid_t a_Grid, const char* a_Name, bool* a_Defined) {
  if (!a_Defined) return XF_FAILURE;
  xfpDoesAttributeExist(a_Grid, a_Name, a_Defined);
  return 1;
}

// Axis coordinates: rank 1, contiguous, IEEE 64-bit.
int WriteCoords(hid_t a_Grid, const char* a_Name, int a_Count, const double* a_Coords) {
  if (!a_Coords || a_Count < 1) return XF_FAILURE;
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, false);
  const hsize_t n = static_cast<hsize_t>(a_Count);
  xfpSetDatasetDim(&params, 0, n, n, n);
  int status = xfpWriteDsetDouble(a_Grid, a_Name, &params, a_Coords);
  xfpFreeDatasetParams(&params);
  return status;
}

int ReadCoords(hid_t a_Grid, const char* a_Name, int a_Count, double* a_Coords) {
  if (!a_Coords) return XF_FAILURE;
  return xfpReadDset1D(a_Grid, a_Name, a_Count, H5T_FLOAT, H5T_NATIVE_DOUBLE, a_Coords);
}

}  // namespace

int xfSetGridType(hid_t a_Grid, int a_Type) {
  if (a_Type < 0 || a_Type > 3) return XF_INVALID_GRID_TYPE;
  return WriteGridInt(a_Grid, kGridType, a_Type);
}

int xfSetNumberOfDimensions(hid_t a_Grid, int a_Dims) {
  if (a_Dims != 2 && a_Dims != 3) return XF_INVALID_GRID_DIMENSIONS;
  return WriteGridInt(a_Grid, kNumDims, a_Dims);
}

int xfSetOrigin(hid_t a_Grid, double a_X, double a_Y, double a_Z) {
  const double origin[3] = {a_X, a_Y, a_Z};
  return xfpWriteDoubleAttribute(a_Grid, kOrigin, 3, origin);
}

int xfSetOrientation(hid_t a_Grid, int a_Orientation) {
  if (a_Orientation != 0 && a_Orientation != 1) return XF_INVALID_GRID_TYPE;
  return WriteGridInt(a_Grid, kOrientation, a_Orientation);
}

int xfSetBearing(hid_t a_Grid, double a_Bearing) {
  return xfpWriteDoubleAttribute(a_Grid, kBearing, 1, &a_Bearing);
}

int xfSetComputationalOrigin(hid_t a_Grid, int a_Origin) {
  return WriteGridInt(a_Grid, kCompOrigin, a_Origin);
}

int xfSetUDirection(hid_t a_Grid, int a_Direction) {
  return WriteGridInt(a_Grid, kDirection, a_Direction);
}

int xfSetNumberCellsInI(hid_t a_Grid, int a_Count) { return WriteGridInt(a_Grid, "NumI", a_Count); }
int xfSetNumberCellsInJ(hid_t a_Grid, int a_Count) { return WriteGridInt(a_Grid, "NumJ", a_Count); }
int xfSetNumberCellsInK(hid_t a_Grid, int a_Count) { return WriteGridInt(a_Grid, "NumK", a_Count); }

int xfSetGridCoordsI(hid_t a_Grid, int a_Count, const double* a_Coords) {
  return WriteCoords(a_Grid, "CoordsI", a_Count, a_Coords);
}

int xfSetGridCoordsJ(hid_t a_Grid, int a_Count, const double* a_Coords) {
  return WriteCoords(a_Grid, "CoordsJ", a_Count, a_Coords);
}

int xfSetGridCoordsK(hid_t a_Grid, int a_Count, const double* a_Coords) {
  int dims = 0;
  int status = xfpReadAttributeInt(a_Grid, kNumDims, 1, &dims);
  if (status < 0) return status;
  if (dims != 3) return XF_INVALID_GRID_DIMENSIONS;
  return WriteCoords(a_Grid, "CoordsK", a_Count, a_Coords);
}

int xfGetGridType(hid_t a_Grid, int* a_Type) { return ReadGridInt(a_Grid, kGridType, a_Type); }
int xfGetNumberOfDimensions(hid_t a_Grid, int* a_Dims) {
  return ReadGridInt(a_Grid, kNumDims, a_Dims);
}
int xfGetOrientation(hid_t a_Grid, int* a_Orientation) {
  return ReadGridInt(a_Grid, kOrientation, a_Orientation);
}
int xfGetComputationalOrigin(hid_t a_Grid, int* a_Origin) {
  return ReadGridInt(a_Grid, kCompOrigin, a_Origin);
}
int xfGetUDirection(hid_t a_Grid, int* a_Direction) {
  return ReadGridInt(a_Grid, kDirection, a_Direction);
}
int xfGetNumberCellsInI(hid_t a_Grid, int* a_Count) { return ReadGridInt(a_Grid, "NumI", a_Count); }
int xfGetNumberCellsInJ(hid_t a_Grid, int* a_Count) { return ReadGridInt(a_Grid, "NumJ", a_Count); }

int xfGetOrigin(hid_t a_Grid, double* a_X, double* a_Y, double* a_Z) {
  if (!a_X || !a_Y || !a_Z) return XF_FAILURE;
  double origin[3] = {0, 0, 0};
  int status = xfpReadAttributeDouble(a_Grid, kOrigin, 3, origin);
  if (status < 0) return status;
  *a_X = origin[0];
  *a_Y = origin[1];
  *a_Z = origin[2];
  return status;
}

int xfGetBearing(hid_t a_Grid, double* a_Bearing) {
  return ReadGridDouble(a_Grid, kBearing, a_Bearing);
}
int xfGetDip(hid_t a_Grid, double* a_Dip) { return ReadGridDouble(a_Grid, kDip, a_Dip); }

int xfOriginDefined(hid_t a_Grid, bool* a_Defined) { return Defined(a_Grid, kOrigin, a_Defined); }
int xfBearingDefined(hid_t a_Grid, bool* a_Defined) { return Defined(a_Grid, kBearing, a_Defined); }
int xfDipDefined(hid_t a_Grid, bool* a_Defined) { return Defined(a_Grid, kDip, a_Defined); }
int xfComputationalOriginDefined(hid_t a_Grid, bool* a_Defined) {
  return Defined(a_Grid, kCompOrigin, a_Defined);
}
int xfUDirectionDefined(hid_t a_Grid, bool* a_Defined) {
  return Defined(a_Grid, kDirection, a_Defined);
}

int xfGetGridCoordsI(hid_t a_Grid, int a_Count, double* a_Coords) {
  return ReadCoords(a_Grid, "CoordsI", a_Count, a_Coords);
}

int xfGetGridCoordsJ(hid_t a_Grid, int a_Count, double* a_Coords) {
  return ReadCoords(a_Grid, "CoordsJ", a_Count, a_Coords);
}
