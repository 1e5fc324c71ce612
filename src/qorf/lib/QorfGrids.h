#pragma once
// QORF grid groups ("GRID"): type, dimensions, origin, orientation and axis coordinates.
//
// The grid group itself is created by xfCreateGridGroup and its "PROPERTIES" reached by
// xfGetPropertyGroup (QorfFiles.h). Codes belong to the grid code and are stored unchanged;
// every reader returns the status of its attribute or dataset read.

#include <H5Ipublic.h>  // hid_t is the interface's identifier type

// Grid type 0 to 3, else -4601 and nothing written.
int xfSetGridType(hid_t a_Grid, int a_Type);
// 2 or 3, else -4602.
int xfSetNumberOfDimensions(hid_t a_Grid, int a_Dims);
int xfSetOrigin(hid_t a_Grid, double a_X, double a_Y, double a_Z);
// 0 or 1, else -4601.
int xfSetOrientation(hid_t a_Grid, int a_Orientation);
int xfSetBearing(hid_t a_Grid, double a_Bearing);
int xfSetComputationalOrigin(hid_t a_Grid, int a_Origin);
int xfSetUDirection(hid_t a_Grid, int a_Direction);
int xfSetNumberCellsInI(hid_t a_Grid, int a_Count);
int xfSetNumberCellsInJ(hid_t a_Grid, int a_Count);
int xfSetNumberCellsInK(hid_t a_Grid, int a_Count);
int xfSetGridCoordsI(hid_t a_Grid, int a_Count, const double* a_Coords);
int xfSetGridCoordsJ(hid_t a_Grid, int a_Count, const double* a_Coords);
// Only for three-dimensional grids (-4602 otherwise).
int xfSetGridCoordsK(hid_t a_Grid, int a_Count, const double* a_Coords);

int xfGetGridType(hid_t a_Grid, int* a_Type);
int xfGetNumberOfDimensions(hid_t a_Grid, int* a_Dims);
int xfGetOrientation(hid_t a_Grid, int* a_Orientation);
int xfGetComputationalOrigin(hid_t a_Grid, int* a_Origin);
int xfGetUDirection(hid_t a_Grid, int* a_Direction);
int xfGetNumberCellsInI(hid_t a_Grid, int* a_Count);
int xfGetNumberCellsInJ(hid_t a_Grid, int* a_Count);
int xfGetOrigin(hid_t a_Grid, double* a_X, double* a_Y, double* a_Z);
int xfGetBearing(hid_t a_Grid, double* a_Bearing);
int xfGetDip(hid_t a_Grid, double* a_Dip);
// 1, with the flag telling whether the optional attribute exists.
int xfOriginDefined(hid_t a_Grid, bool* a_Defined);
int xfBearingDefined(hid_t a_Grid, bool* a_Defined);
int xfDipDefined(hid_t a_Grid, bool* a_Defined);
int xfComputationalOriginDefined(hid_t a_Grid, bool* a_Defined);
int xfUDirectionDefined(hid_t a_Grid, bool* a_Defined);
// -4304 unless the dataset holds exactly a_Count values.
int xfGetGridCoordsI(hid_t a_Grid, int a_Count, double* a_Coords);
int xfGetGridCoordsJ(hid_t a_Grid, int a_Count, double* a_Coords);
