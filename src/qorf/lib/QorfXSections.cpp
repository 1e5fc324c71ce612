#include "qorf/lib/QorfXSections.h"

#include <hdf5.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

namespace {

using qorf::detail::Group;

constexpr char kXsecs[] = "XSECS";
constexpr char kGeometry[] = "CrossSectionGeometry";
constexpr char kLineProps[] = "LineProperties";
constexpr char kPointProps[] = "PointProperties";
constexpr char kProfiles[] = "Profiles";
constexpr char kEnums[] = "Material Enums";
constexpr char kLinePropNumber[] = "Line Prop. Number";

enum class FieldKind { Int, Double, String };

// Where a field lives: its parent group below the set, and whether it sits in a numbered
// subgroup (named from a_Prefix and the number).
enum class Place { Xsecs, Geometry, LineDefs, LineSegs, Enums, PointDefs, PointSegs, Profiles };

struct FieldDef {
  const char* name;
  Place place;
  FieldKind kind;
};

FieldDef Def(XfXsField a_Field) {
  switch (a_Field) {
    case XfXsField::CsId:
      return {"CS ID", Place::Xsecs, FieldKind::Int};
    case XfXsField::CsName:
      return {"CS Name", Place::Xsecs, FieldKind::String};
    case XfXsField::ReachName:
      return {"Reach Name", Place::Xsecs, FieldKind::String};
    case XfXsField::TopoId:
      return {"Topo ID", Place::Xsecs, FieldKind::String};
    case XfXsField::Station:
      return {"Station", Place::Xsecs, FieldKind::Double};
    case XfXsField::Type:
      return {"Type", Place::Xsecs, FieldKind::Int};
    case XfXsField::PType:
      return {"pType", Place::Xsecs, FieldKind::Int};
    case XfXsField::CsdbLink:
      return {"CSDBlink", Place::Xsecs, FieldKind::Int};
    case XfXsField::Note:
      return {"Note", Place::Xsecs, FieldKind::String};
    case XfXsField::GeometryX:
      return {"Geometry X", Place::Geometry, FieldKind::Double};
    case XfXsField::GeometryY:
      return {"Geometry Y", Place::Geometry, FieldKind::Double};
    case XfXsField::GeometryD:
      return {"Geometry D", Place::Geometry, FieldKind::Double};
    case XfXsField::GeometryZ:
      return {"Geometry Z", Place::Geometry, FieldKind::Double};
    case XfXsField::LinePropId:
      return {"Line Prop. ID", Place::LineDefs, FieldKind::Int};
    case XfXsField::LinePropName:
      return {"Line Prop. Name", Place::LineDefs, FieldKind::String};
    case XfXsField::LinePropDescription:
      return {"Line Prop. Description", Place::LineDefs, FieldKind::String};
    case XfXsField::LinePropCategory:
      return {"Line Prop. Category", Place::LineDefs, FieldKind::Int};
    case XfXsField::LinePropExclusive:
      return {"Line Prop. Exclusive", Place::LineDefs, FieldKind::Int};
    case XfXsField::LinePropFDefault:
      return {"Line Prop. F-Default", Place::LineDefs, FieldKind::Double};
    case XfXsField::LinePropFrom:
      return {"Line Prop. From", Place::LineSegs, FieldKind::Double};
    case XfXsField::LinePropTo:
      return {"Line Prop. To", Place::LineSegs, FieldKind::Double};
    case XfXsField::LinePropFValue:
      return {"Line Prop. F-Value", Place::LineSegs, FieldKind::Double};
    case XfXsField::LinePropType:
      return {"Line Prop. Type", Place::LineSegs, FieldKind::Int};
    case XfXsField::LinePropIValue:
      return {"Line Prop. I-Value", Place::LineSegs, FieldKind::Int};
    case XfXsField::EnumCount:
      return {"Number of Enums", Place::Enums, FieldKind::Int};
    case XfXsField::EnumId:
      return {"Line Prop. ID", Place::Enums, FieldKind::Int};
    case XfXsField::EnumValue:
      return {"Line Prop. Enum", Place::Enums, FieldKind::Int};
    case XfXsField::EnumName:
      return {"Line Prop. Name", Place::Enums, FieldKind::String};
    case XfXsField::PointPropId:
      return {"Point Prop. ID", Place::PointDefs, FieldKind::Int};
    case XfXsField::PointPropExclusive:
      return {"Point Prop. Exclusive", Place::PointDefs, FieldKind::Int};
    case XfXsField::PointPropName:
      return {"Point Prop. Name", Place::PointDefs, FieldKind::String};
    case XfXsField::PointPropDesc:
      return {"Point Prop. Desc", Place::PointDefs, FieldKind::String};
    case XfXsField::PointPropMeasure:
      return {"Point Prop. Measure", Place::PointSegs, FieldKind::Double};
    case XfXsField::PointPropType:
      return {"Point Prop. Type", Place::PointSegs, FieldKind::Int};
    case XfXsField::TopoName:
      return {"Topo Name", Place::Profiles, FieldKind::String};
    case XfXsField::TopoDesc:
      return {"Topo Desc", Place::Profiles, FieldKind::String};
  }
  return {nullptr, Place::Xsecs, FieldKind::Int};
}

const char* ParentName(Place a_Place) {
  switch (a_Place) {
    case Place::Xsecs:
      return kXsecs;
    case Place::Geometry:
      return kGeometry;
    case Place::LineDefs:
    case Place::LineSegs:
    case Place::Enums:
      return kLineProps;
    case Place::PointDefs:
    case Place::PointSegs:
      return kPointProps;
    case Place::Profiles:
      return kProfiles;
  }
  return kXsecs;
}

// "%s%d" of the naming rule.
std::string NumberedName(const char* a_Prefix, int a_Number) {
  return std::string(a_Prefix) + std::to_string(a_Number);
}

int Open(hid_t a_Parent, const char* a_Name, Group& a_Group) {
  a_Group.reset(H5Gopen2(a_Parent, a_Name, H5P_DEFAULT));
  return a_Group.ok() ? 1 : static_cast<int>(a_Group.get());
}

// Opens the group that holds the field; a_Holder keeps the parent open meanwhile.
int OpenFieldGroup(hid_t a_Set, Place a_Place, int a_Number, Group& a_Holder, Group& a_Group) {
  const char* parent = ParentName(a_Place);
  int status = Open(a_Set, parent, a_Holder);
  if (status < 0) return status;
  switch (a_Place) {
    case Place::Geometry:
    case Place::LineSegs:
    case Place::PointSegs:
      return Open(a_Holder, NumberedName(parent, a_Number).c_str(), a_Group);
    case Place::Enums:
      return Open(a_Holder, NumberedName(kEnums, a_Number).c_str(), a_Group);
    default:
      a_Group = std::move(a_Holder);
      return 1;
  }
}

// Creates the numbered subgroups 0 to a_Count-1 of a parent with the parent's own type.
int CreateNumbered(hid_t a_Set, const char* a_Parent, const char* a_Prefix, const char* a_Type,
                   int a_Count) {
  Group parent;
  int status = Open(a_Set, a_Parent, parent);
  if (status < 0) return status;
  for (int i = 0; i < a_Count; ++i) {
    Group child(xfpCreateTypedGroup(parent, NumberedName(a_Prefix, i).c_str(), a_Type));
    if (!child.ok()) return static_cast<int>(child.get());
  }
  return 1;
}

// Reads a single-valued count field when it exists.
int ReadCount(hid_t a_Set, const char* a_Group, const char* a_Name, int* a_Value) {
  if (!a_Value) return XF_FAILURE;
  Group group;
  int status = Open(a_Set, a_Group, group);
  if (status < 0) return status;
  bool exists = false;
  xfDatasetExists(group, a_Name, &exists);
  if (!exists) return 1;
  int value = 0;
  status = xfpReadDset1D(group, a_Name, 1, H5T_INTEGER, H5T_NATIVE_INT, &value);
  if (status < 0) return status;
  *a_Value = value;
  return 1;
}

template <typename T>
int WriteNumeric(hid_t a_Set, XfXsField a_Field, FieldKind a_Kind, int a_Number, int a_Count,
                 const T* a_Values, int a_Compression) {
  const FieldDef def = Def(a_Field);
  if (!def.name || def.kind != a_Kind) return XF_INVALID_TYPE_CLASS;
  if (a_Field == XfXsField::EnumCount && a_Count != 1) return XF_INVALID_DIMENSION;
  Group holder, group;
  int status = OpenFieldGroup(a_Set, def.place, a_Number, holder, group);
  if (status < 0) return status;
  if constexpr (std::is_same_v<T, int>) {
    return xfWriteIntArrayProperty(group, def.name, a_Count, a_Values, a_Compression);
  } else {
    return xfWriteDoubleArrayProperty(group, def.name, a_Count, a_Values, a_Compression);
  }
}

template <typename T>
int ReadNumeric(hid_t a_Set, XfXsField a_Field, FieldKind a_Kind, int a_Number, int* a_Count,
                int a_Capacity, T* a_Values) {
  const FieldDef def = Def(a_Field);
  if (!def.name || def.kind != a_Kind) return XF_INVALID_TYPE_CLASS;
  if (!a_Count) return XF_FAILURE;
  Group holder, group;
  int status = OpenFieldGroup(a_Set, def.place, a_Number, holder, group);
  if (status < 0) return status;
  bool exists = false;
  xfDatasetExists(group, def.name, &exists);
  if (!exists) return 1;
  int count = 0;
  status = xfGetPropertyNumber(group, def.name, &count);
  if (status < 0) return status;
  if (count > a_Capacity || (count > 0 && !a_Values)) return XF_INVALID_DIMENSION;
  std::vector<T> values(static_cast<size_t>(count));
  if (count > 0) {
    const H5T_class_t cls = a_Kind == FieldKind::Int ? H5T_INTEGER : H5T_FLOAT;
    const hid_t memType = a_Kind == FieldKind::Int ? H5T_NATIVE_INT : H5T_NATIVE_DOUBLE;
    status = xfpReadDset1D(group, def.name, count, cls, memType, values.data());
    if (status < 0) return status;
    std::copy(values.begin(), values.end(), a_Values);
  }
  *a_Count = count;
  return 1;
}

}  // namespace

hid_t xfCreateCrossSectionGroup(hid_t a_Parent, const char* a_Path, hid_t* a_SetId) {
  if (a_SetId) *a_SetId = -1;
  Group set(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_MESH));
  if (!set.ok()) return XF_FAILURE;
  const struct {
    const char* name;
    const char* type;
  } subgroups[] = {{kGeometry, XF_GROUP_GEOM},
                   {kLineProps, XF_GROUP_LINE},
                   {kPointProps, XF_GROUP_POINT},
                   {kProfiles, XF_GROUP_PROFILES},
                   {kXsecs, XF_GROUP_XSECS}};
  for (const auto& sub : subgroups) {
    Group child(xfpCreateTypedGroup(set, sub.name, sub.type));
    if (!child.ok()) return XF_FAILURE;
  }
  const hid_t id = set.release();
  if (a_SetId) *a_SetId = id;
  return id;
}

int xfSetNumberOfXSecs(hid_t a_Set, int a_NumXSecs, int a_Compression) {
  if (a_NumXSecs < 0) return XF_FAILURE;
  Group xsecs;
  int status = Open(a_Set, kXsecs, xsecs);
  if (status < 0) return status;
  status = xfWriteIntArrayProperty(xsecs, kXsecs, 1, &a_NumXSecs, a_Compression);
  if (status < 0) return status;
  const struct {
    const char* name;
    const char* type;
  } parents[] = {
      {kGeometry, XF_GROUP_GEOM}, {kLineProps, XF_GROUP_LINE}, {kPointProps, XF_GROUP_POINT}};
  for (const auto& parent : parents) {
    status = CreateNumbered(a_Set, parent.name, parent.name, parent.type, a_NumXSecs);
    if (status < 0) return status;
  }
  return 1;
}

int xfGetNumberOfXSecs(hid_t a_Set, int* a_NumXSecs) {
  return ReadCount(a_Set, kXsecs, kXsecs, a_NumXSecs);
}

int xfSetNumberOfLineProperties(hid_t a_Set, int a_NumProps, int a_Compression) {
  if (a_NumProps < 0) return XF_FAILURE;
  Group lines;
  int status = Open(a_Set, kLineProps, lines);
  if (status < 0) return status;
  status = xfWriteIntArrayProperty(lines, kLinePropNumber, 1, &a_NumProps, a_Compression);
  if (status < 0) return status;
  const int created = CreateNumbered(a_Set, kLineProps, kEnums, XF_GROUP_LINE, a_NumProps);
  return created < 0 ? created : status;
}

int xfGetNumberOfLineProperties(hid_t a_Set, int* a_NumProps) {
  return ReadCount(a_Set, kLineProps, kLinePropNumber, a_NumProps);
}

int xfWriteXSecIntField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count,
                        const int* a_Values, int a_Compression) {
  return WriteNumeric(a_Set, a_Field, FieldKind::Int, a_Number, a_Count, a_Values, a_Compression);
}

int xfWriteXSecDoubleField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count,
                           const double* a_Values, int a_Compression) {
  return WriteNumeric(a_Set, a_Field, FieldKind::Double, a_Number, a_Count, a_Values,
                      a_Compression);
}

int xfWriteXSecStringField(hid_t a_Set, XfXsField a_Field, int a_Number, int a_Count, int a_Width,
                           const char* a_Strings) {
  const FieldDef def = Def(a_Field);
  if (!def.name || def.kind != FieldKind::String) return XF_INVALID_TYPE_CLASS;
  Group holder, group;
  int status = OpenFieldGroup(a_Set, def.place, a_Number, holder, group);
  if (status < 0) return status;
  return xfWriteStringArrayProperty(group, def.name, a_Count, a_Width, a_Strings);
}

int xfReadXSecIntField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count, int a_Capacity,
                       int* a_Values) {
  return ReadNumeric(a_Set, a_Field, FieldKind::Int, a_Number, a_Count, a_Capacity, a_Values);
}

int xfReadXSecDoubleField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count,
                          int a_Capacity, double* a_Values) {
  return ReadNumeric(a_Set, a_Field, FieldKind::Double, a_Number, a_Count, a_Capacity, a_Values);
}

int xfGetXSecStringFieldSize(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count,
                             int* a_Width) {
  const FieldDef def = Def(a_Field);
  if (!def.name || def.kind != FieldKind::String) return XF_INVALID_TYPE_CLASS;
  if (!a_Count || !a_Width) return XF_FAILURE;
  Group holder, group;
  int status = OpenFieldGroup(a_Set, def.place, a_Number, holder, group);
  if (status < 0) return status;
  bool exists = false;
  xfDatasetExists(group, def.name, &exists);
  if (!exists) return 1;
  int count = 0, width = 0;
  status = xfGetPropertyStringLength(group, def.name, &count, &width);
  if (status < 0) return status;
  *a_Count = count;
  *a_Width = width;
  return 1;
}

int xfReadXSecStringField(hid_t a_Set, XfXsField a_Field, int a_Number, int* a_Count, int* a_Width,
                          int a_Capacity, char* a_Strings) {
  const FieldDef def = Def(a_Field);
  if (!def.name || def.kind != FieldKind::String) return XF_INVALID_TYPE_CLASS;
  if (!a_Count || !a_Width) return XF_FAILURE;
  Group holder, group;
  int status = OpenFieldGroup(a_Set, def.place, a_Number, holder, group);
  if (status < 0) return status;
  bool exists = false;
  xfDatasetExists(group, def.name, &exists);
  if (!exists) return 1;
  int count = 0, width = 0;
  status = xfGetPropertyStringLength(group, def.name, &count, &width);
  if (status < 0) return status;
  const long long bytes = static_cast<long long>(count) * width;
  if (bytes > a_Capacity || (bytes > 0 && !a_Strings)) return XF_INVALID_DIMENSION;
  std::vector<char> buffer(static_cast<size_t>(bytes));
  if (count > 0) {
    status = xfReadStringArrayProperty(group, def.name, count, width, buffer.data());
    if (status < 0) return status;
    std::memcpy(a_Strings, buffer.data(), buffer.size());
  }
  *a_Count = count;
  *a_Width = width;
  return 1;
}
