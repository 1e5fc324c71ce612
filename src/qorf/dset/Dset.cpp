#include "qorf/dset/Dset.h"

#include "qorf/dset/DsetInfo.h"
#include "qorf/dset/QuerierBase.h"
#include "qorf/dset/StorageInfoBase.h"

namespace uvo {

struct Dset::Private {
  std::shared_ptr<DsetInfo> info = std::make_shared<DsetInfo>();
  std::shared_ptr<DsetTimeInfo> timeInfo = std::make_shared<DsetTimeInfo>();
  std::shared_ptr<StorageInfoBase> storage;

  std::shared_ptr<QuerierBase> Querier() const {
    return storage ? storage->CreateQuerier() : std::shared_ptr<QuerierBase>();
  }
};

Dset::Dset() : d(std::make_unique<Private>()) {}
Dset::~Dset() = default;

void Dset::SetInfo(const std::shared_ptr<DsetInfo>& info) { d->info = info; }
std::shared_ptr<DsetInfo> Dset::GetInfo() const { return d->info; }
void Dset::SetTimeInfo(const std::shared_ptr<DsetTimeInfo>& timeInfo) { d->timeInfo = timeInfo; }
std::shared_ptr<DsetTimeInfo> Dset::GetTimeInfo() const { return d->timeInfo; }
void Dset::SetStorageInfo(const std::shared_ptr<StorageInfoBase>& storage) { d->storage = storage; }
std::shared_ptr<StorageInfoBase> Dset::GetStorageInfo() const { return d->storage; }

std::string Dset::GetName() const { return d->info->GetName(); }
void Dset::SetName(const std::string& name) { d->info->SetName(name); }
std::string Dset::GetUnits() const { return d->info->GetUnits(); }
void Dset::SetUnits(const std::string& units) { d->info->SetUnits(units); }
int Dset::GetNumComponents() const { return d->info->GetNumComponents(); }
void Dset::SetNumComponents(int count) { d->info->SetNumComponents(count); }
int Dset::GetNumValues() const { return d->info->GetNumValues(); }
void Dset::SetNumValues(int count) { d->info->SetNumValues(count); }
int Dset::GetDataLocation() const { return d->info->GetLocation(); }
void Dset::SetDataLocation(int location) { d->info->SetLocation(location); }
int Dset::GetActivityKind() const { return d->info->GetActivityKind(); }
void Dset::SetActivityKind(int kind) { d->info->SetActivityKind(kind); }
bool Dset::HasNullValue() const { return d->info->HasNullValue(); }
float Dset::GetNullValue() const { return d->info->GetNullValue(); }
void Dset::SetNullValue(float value) { d->info->SetNullValue(value); }
bool Dset::GetLocalCoords() const { return d->info->GetLocalCoords(); }
void Dset::SetLocalCoords(bool local) { d->info->SetLocalCoords(local); }
std::shared_ptr<KyrContourOpts> Dset::GetContourOptions() const {
  return d->info->GetContourOptions();
}
void Dset::SetContourOptions(const std::shared_ptr<KyrContourOpts>& options) {
  d->info->SetContourOptions(options);
}

std::vector<TimeStepInfo> Dset::GetTimeSteps() const { return d->timeInfo->GetTimeSteps(); }
unsigned Dset::NumTimeSteps() const { return d->timeInfo->NumTimeSteps(); }
void Dset::GetMinMax(double& min, double& max) const { d->timeInfo->GetOverallMinMax(min, max); }

void Dset::GetValuesAtTime(const TimeRef& time, bool interpolate,
                           std::shared_ptr<vtkDataArray>& out, int threeComponents) {
  if (auto querier = d->Querier()) {
    querier->SetThreeComponentVectors(threeComponents);
    querier->GetValuesAtTime(time, interpolate, out);
  }
}

void Dset::GetValuesAtStep(int step, std::shared_ptr<vtkDataArray>& out, int threeComponents) {
  if (auto querier = d->Querier()) {
    querier->SetThreeComponentVectors(threeComponents);
    querier->GetValuesAtStep(step, out);
  }
}

void Dset::GetValuesAtIndex(int index, int firstStep, int numSteps, std::vector<float>& out) {
  if (auto querier = d->Querier()) querier->GetValuesAtIndex(index, firstStep, numSteps, out);
}

void Dset::GetActivityAtStep(int step, std::vector<bool>& active) {
  if (auto querier = d->Querier()) querier->GetActivityAtStep(step, active);
}

void Dset::GetActivityAtIndex(int index, int firstStep, int numSteps, std::vector<bool>& active) {
  if (auto querier = d->Querier()) querier->GetActivityAtIndex(index, firstStep, numSteps, active);
}

void Dset::GetActivityAtTime(const TimeRef& time, std::vector<bool>& active) {
  if (d->info->GetActivityKind() == 0) {
    active.clear();
    return;
  }
  if (auto querier = d->Querier()) querier->GetActivityAtTime(time, active);
}

}  // namespace uvo
