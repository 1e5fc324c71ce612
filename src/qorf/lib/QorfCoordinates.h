#pragma once
// The "Coordinates" group of a QORF file or geometry: attribute codes of the coordinate
// system, stored and returned without interpretation.
//
// Integer readers refuse a float attribute and double readers an integer one (-4201), so
// each form of "Latitude" is read only by its own reader.

#include <H5Ipublic.h>  // hid_t is the interface's identifier type

// Creates "Coordinates" with "Version" = 2: 1, the attribute's negative status, or 0 when
// the group cannot be created.
int xfCreateCoordinateGroup(hid_t a_Parent, hid_t* a_GroupId);
hid_t xfOpenCoordinateGroup(hid_t a_Parent, hid_t* a_GroupId);
// A group without "Version" is version 1 (status 0).
int xfGetCoordinateVersion(hid_t a_Group, int* a_Version);

int xfGetHorizDatum(hid_t a_Group, int* a_Value);
int xfGetHorizUnits(hid_t a_Group, int* a_Value);
int xfGetVertDatum(hid_t a_Group, int* a_Value);
int xfGetVertUnits(hid_t a_Group, int* a_Value);
// "Latitude" in its integer form.
int xfGetLatitude(hid_t a_Group, int* a_Value);
int xfGetUTMZone(hid_t a_Group, int* a_Value);
int xfGetSPCZone(hid_t a_Group, int* a_Value);
int xfGetHPGNArea(hid_t a_Group, int* a_Value);
int xfGetEllipse(hid_t a_Group, int* a_Value);
// "Latitude" in its double form.
int xfGetCPPLatitude(hid_t a_Group, double* a_Value);
int xfGetCPPLongitude(hid_t a_Group, double* a_Value);
int xfGetMajorR(hid_t a_Group, double* a_Value);
int xfGetMinorR(hid_t a_Group, double* a_Value);

int xfSetHorizUnits(hid_t a_Group, int a_Value);
int xfSetVertDatum(hid_t a_Group, int a_Value);
int xfSetVertUnits(hid_t a_Group, int a_Value);
int xfSetLocalCoordinates(hid_t a_Group, bool a_Local);
// True only when "Local" is 1 (false when it cannot be read).
int xfGetLocalCoordinates(hid_t a_Group, bool* a_Local);

// Creates "WKT"; an existing one is not overwritten (the call fails).
int xfSetWKT(hid_t a_Group, const char* a_Wkt);
// Length without the terminator; left unchanged when there is no "WKT".
int xfGetWKTStringSize(hid_t a_Group, int* a_Length);
// Copies the text with its terminator into a_Wkt of a_BufferSize bytes; -9901 when it does
// not fit (nothing copied).
int xfGetWKT(hid_t a_Group, int a_BufferSize, char* a_Wkt);
