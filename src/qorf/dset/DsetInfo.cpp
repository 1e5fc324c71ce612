#include "qorf/dset/DsetInfo.h"

namespace uvo {

struct DsetInfo::Private {
  std::string name;
  UvUuid guid;
  std::string units;
  int components = 1;
  bool marker = false;
  int values = 0;
  int location = 0;
  int activityKind = 0;
  int tag = 0;
  bool hasNull = false;
  float nullValue = -9999999.0f;
  std::weak_ptr<ObjectDsets> geometry;
  std::shared_ptr<KyrContourOpts> contours;
  bool localCoords = false;
};

InfoBase::~InfoBase() = default;

DsetInfo::DsetInfo() : d(std::make_unique<Private>()) { d->guid.Generate(); }
DsetInfo::~DsetInfo() = default;
DsetInfo::DsetInfo(const DsetInfo& other) : d(std::make_unique<Private>(*other.d)) {}
DsetInfo& DsetInfo::operator=(const DsetInfo& other) {
  if (this != &other) *d = *other.d;
  return *this;
}

void DsetInfo::SetName(const std::string& name) { d->name = name; }
std::string DsetInfo::GetName() const { return d->name; }
void DsetInfo::SetGuid(const UvUuid& guid) { d->guid = guid; }
UvUuid DsetInfo::GetGuid() const { return d->guid; }
void DsetInfo::SetUnits(const std::string& units) { d->units = units; }
std::string DsetInfo::GetUnits() const { return d->units; }
void DsetInfo::SetNumComponents(int count) { d->components = count; }
int DsetInfo::GetNumComponents() const { return d->components; }
void DsetInfo::SetMarker(bool marker) { d->marker = marker; }
bool DsetInfo::GetMarker() const { return d->marker; }
void DsetInfo::SetNumValues(int count) { d->values = count; }
int DsetInfo::GetNumValues() const { return d->values; }
void DsetInfo::SetLocation(int location) { d->location = location; }
int DsetInfo::GetLocation() const { return d->location; }
void DsetInfo::SetActivityKind(int kind) { d->activityKind = kind; }
int DsetInfo::GetActivityKind() const { return d->activityKind; }
void DsetInfo::SetTag(int tag) { d->tag = tag; }
int DsetInfo::GetTag() const { return d->tag; }
void DsetInfo::SetHasNullValue(bool has) { d->hasNull = has; }
bool DsetInfo::HasNullValue() const { return d->hasNull; }
void DsetInfo::SetNullValue(float value) {
  d->nullValue = value;
  d->hasNull = true;
}
float DsetInfo::GetNullValue() const { return d->nullValue; }
void DsetInfo::SetGeometry(const std::shared_ptr<ObjectDsets>& geometry) { d->geometry = geometry; }
std::shared_ptr<ObjectDsets> DsetInfo::GetGeometry() const { return d->geometry.lock(); }
void DsetInfo::SetContourOptions(const std::shared_ptr<KyrContourOpts>& options) {
  d->contours = options;
}
std::shared_ptr<KyrContourOpts> DsetInfo::GetContourOptions() const { return d->contours; }
void DsetInfo::SetLocalCoords(bool local) { d->localCoords = local; }
bool DsetInfo::GetLocalCoords() const { return d->localCoords; }

}  // namespace uvo
