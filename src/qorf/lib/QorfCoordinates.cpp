#include "qorf/lib/QorfCoordinates.h"

#include <hdf5.h>

#include <cstdlib>
#include <cstring>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"

namespace {

constexpr char kCoordinates[] = "Coordinates";
constexpr char kVersion[] = "Version";
constexpr char kWkt[] = "WKT";

int ReadInt(hid_t a_Group, const char* a_Name, int* a_Value) {
  if (!a_Value) return XF_FAILURE;
  return xfpReadAttributeInt(a_Group, a_Name, 1, a_Value);
}

int ReadDouble(hid_t a_Group, const char* a_Name, double* a_Value) {
  if (!a_Value) return XF_FAILURE;
  return xfpReadAttributeDouble(a_Group, a_Name, 1, a_Value);
}

int WriteInt(hid_t a_Group, const char* a_Name, int a_Value) {
  return xfpWriteIntAttribute(a_Group, a_Name, 1, &a_Value);
}

}  // namespace

int xfCreateCoordinateGroup(hid_t a_Parent, hid_t* a_GroupId) {
  if (a_GroupId) *a_GroupId = -1;
  const hid_t group = xfpCreateTypedGroup(a_Parent, kCoordinates, XF_GROUP_COORDINATES);
  if (group < 0) return 0;
  if (a_GroupId) *a_GroupId = group;
  const int status = WriteInt(group, kVersion, 2);
  if (status < 0) return status;
  return 1;
}

hid_t xfOpenCoordinateGroup(hid_t a_Parent, hid_t* a_GroupId) {
  const hid_t group = H5Gopen2(a_Parent, kCoordinates, H5P_DEFAULT);
  if (a_GroupId) *a_GroupId = group;
  return group;
}

int xfGetCoordinateVersion(hid_t a_Group, int* a_Version) {
  if (!a_Version) return XF_FAILURE;
  XfpErrorsOff quiet;  // older groups carry no version
  int status = xfpReadAttributeInt(a_Group, kVersion, 1, a_Version);
  if (status < 0) {
    *a_Version = 1;
    return 0;
  }
  return status;
}

int xfGetHorizDatum(hid_t a_Group, int* a_Value) {
  return ReadInt(a_Group, "HorizontalDatum", a_Value);
}
int xfGetHorizUnits(hid_t a_Group, int* a_Value) {
  return ReadInt(a_Group, "HorizontalUnits", a_Value);
}
int xfGetVertDatum(hid_t a_Group, int* a_Value) {
  return ReadInt(a_Group, "VerticalDatum", a_Value);
}
int xfGetVertUnits(hid_t a_Group, int* a_Value) {
  return ReadInt(a_Group, "VerticalUnits", a_Value);
}
int xfGetLatitude(hid_t a_Group, int* a_Value) { return ReadInt(a_Group, "Latitude", a_Value); }
int xfGetUTMZone(hid_t a_Group, int* a_Value) { return ReadInt(a_Group, "UtmZone", a_Value); }
int xfGetSPCZone(hid_t a_Group, int* a_Value) { return ReadInt(a_Group, "SpcZone", a_Value); }
int xfGetHPGNArea(hid_t a_Group, int* a_Value) { return ReadInt(a_Group, "HpgnArea", a_Value); }
int xfGetEllipse(hid_t a_Group, int* a_Value) { return ReadInt(a_Group, "Ellipse", a_Value); }

int xfGetCPPLatitude(hid_t a_Group, double* a_Value) {
  return ReadDouble(a_Group, "Latitude", a_Value);
}
int xfGetCPPLongitude(hid_t a_Group, double* a_Value) {
  return ReadDouble(a_Group, "Longitude", a_Value);
}
int xfGetMajorR(hid_t a_Group, double* a_Value) { return ReadDouble(a_Group, "MajorR", a_Value); }
int xfGetMinorR(hid_t a_Group, double* a_Value) { return ReadDouble(a_Group, "MinorR", a_Value); }

int xfSetHorizUnits(hid_t a_Group, int a_Value) {
  return WriteInt(a_Group, "HorizontalUnits", a_Value);
}
int xfSetVertDatum(hid_t a_Group, int a_Value) {
  return WriteInt(a_Group, "VerticalDatum", a_Value);
}
int xfSetVertUnits(hid_t a_Group, int a_Value) {
  return WriteInt(a_Group, "VerticalUnits", a_Value);
}

int xfSetLocalCoordinates(hid_t a_Group, bool a_Local) {
  return WriteInt(a_Group, "Local", a_Local ? 1 : 0);
}

int xfGetLocalCoordinates(hid_t a_Group, bool* a_Local) {
  if (!a_Local) return XF_FAILURE;
  int value = 0;
  const int status = xfpReadAttributeInt(a_Group, "Local", 1, &value);
  *a_Local = status >= 0 && value == 1;
  return status;
}

int xfSetWKT(hid_t a_Group, const char* a_Wkt) {
  if (!a_Wkt) return XF_FAILURE;
  return xfpWriteStringAttribute(a_Group, kWkt, a_Wkt);
}

int xfGetWKTStringSize(hid_t a_Group, int* a_Length) {
  if (!a_Length) return XF_FAILURE;
  char* text = nullptr;
  const int status = xfpReadAttributeString(a_Group, kWkt, 1, &text);
  if (status >= 0 && text) *a_Length = static_cast<int>(std::strlen(text));
  std::free(text);
  return status;
}

int xfGetWKT(hid_t a_Group, int a_BufferSize, char* a_Wkt) {
  if (!a_Wkt || a_BufferSize < 1) return XF_FAILURE;
  char* text = nullptr;
  int status = xfpReadAttributeString(a_Group, kWkt, 1, &text);
  if (status >= 0 && text) {
    const size_t size = std::strlen(text) + 1;
    if (size > static_cast<size_t>(a_BufferSize)) {
      status = XF_BUFFER_TOO_SMALL;
    } else {
      std::memcpy(a_Wkt, text, size);
    }
  }
  std::free(text);
  return status;
}
