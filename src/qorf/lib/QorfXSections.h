#pragma once
// QORF cross-section sets: a "MESH" group holding "XSECS", "CrossSectionGeometry",
// "LineProperties", "PointProperties" and "Profiles", whose fields are one-dimensional
// property arrays (integers, doubles or fixed-width strings).
//
// Fields of one cross section or one line property definition sit in numbered subgroups
// (parent name followed by the 0-based number: "CrossSectionGeometry0", and
// "LineProperties/Material Enums0" for enumerations); their number argument selects the
// subgroup and is ignored for the other fields.

#include <H5Ipublic.h>  // hid_t is the interface's identifier type

enum class XfXsField {
  // "XSECS": one entry per cross section.
  CsId,       // "CS ID", integer
  CsName,     // "CS Name", string
  ReachName,  // "Reach Name", string
  TopoId,     // "Topo ID", string
  Station,    // "Station", double
  Type,       // "Type", integer
  PType,      // "pType", integer
  CsdbLink,   // "CSDBlink", integer
  Note,       // "Note", string
  // Numbered "CrossSectionGeometry" subgroup, doubles: one entry per geometry point.
  GeometryX,
  GeometryY,
  GeometryD,
  GeometryZ,
  // "LineProperties": one entry per line property definition.
  LinePropId,           // integer
  LinePropName,         // string
  LinePropDescription,  // string
  LinePropCategory,     // integer
  LinePropExclusive,    // integer
  LinePropFDefault,     // double
  // Numbered "LineProperties" subgroup: one entry per property segment.
  LinePropFrom,    // double
  LinePropTo,      // double
  LinePropFValue,  // double
  LinePropType,    // integer
  LinePropIValue,  // integer
  // Numbered "Material Enums" group of a definition.
  EnumCount,  // "Number of Enums", integer, exactly one value
  EnumId,     // "Line Prop. ID", integer
  EnumValue,  // "Line Prop. Enum", integer
  EnumName,   // "Line Prop. Name", string
  // "PointProperties": one entry per point property definition.
  PointPropId,         // integer
  PointPropExclusive,  // integer
  PointPropName,       // string
  PointPropDesc,       // string
  // Numbered "PointProperties" subgroup: one entry per property point.
  PointPropMeasure,  // double
  PointPropType,     // integer
  // "Profiles": one entry per profile.
  TopoName,  // string
  TopoDesc   // string
};

// Creates the set group and its five typed subgroups; -1 when any fails (all closed).
hid_t xfCreateCrossSectionGroup(hid_t a_Parent, const char* a_Path, hid_t* a_SetId);
// Writes "XSECS" = n and creates the numbered subgroups 0 to n-1.
int xfSetNumberOfXSecs(hid_t a_Set, int a_NumXSecs, int a_Compression);
int xfGetNumberOfXSecs(hid_t a_Set, int* a_NumXSecs);
// Writes "Line Prop. Number" = m and creates "Material Enums0" to "Material Enums<m-1>".
int xfSetNumberOfLineProperties(hid_t a_Set, int a_NumProps, int a_Compression);
int xfGetNumberOfLineProperties(hid_t a_Set, int* a_NumProps);

// Writers return the write status or the failing group open's; -4201 when the field is not
// of the writer's kind. Strings: a_Strings holds a_Count strings of a_Width + 1 bytes.
int xfWriteXSecIntField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count,
                        const int* a_Values, int a_Compression);
int xfWriteXSecDoubleField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count,
                           const double* a_Values, int a_Compression);
int xfWriteXSecStringField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count, int a_Width,
                           const char* a_Strings);

// Readers: a field that does not exist leaves the outputs untouched (non-negative status).
// a_Capacity is the number of values (strings: bytes) the buffer holds; a stored field that
// does not fit gives -4301 and a field that cannot be read its status, outputs untouched.
int xfReadXSecIntField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count, int a_Capacity,
                       int* a_Values);
int xfReadXSecDoubleField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count,
                          int a_Capacity, double* a_Values);
// Strings arrive packed at their stored width (with terminator), given in a_Width.
int xfReadXSecStringField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count, int* a_Width,
                          int a_Capacity, char* a_Strings);
// Count and stored width (with terminator) of a string field, without reading it.
int xfGetXSecStringFieldSize(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count,
                             int* a_Width);
