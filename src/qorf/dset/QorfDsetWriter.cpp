#include "qorf/dset/QorfDsetWriter.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <utility>

#include "qorf/dset/DsetTimeInfo.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"

#include <vtkDataArray.h>
#include <vtkFloatArray.h>

#include "qorf/dset/VtkArrays.h"

namespace uvo {

QorfDatasetSettings::~QorfDatasetSettings() = default;

std::string QorfDatasetSettings::GetTimeUnits() const { return "Days"; }

double QorfDatasetSettings::DaysToTimeUnits(double days) const {
  const std::string units = GetTimeUnits();
  if (units == "Seconds") return days * 86400.0;
  if (units == "Minutes") return days * 1440.0;
  if (units == "Hours") return days * 24.0;
  return days;
}

std::shared_ptr<QorfDatasetSettings> GetQorfDatasetSettings(
    const std::shared_ptr<QorfDatasetSettings>& install, bool reset) {
  static std::shared_ptr<QorfDatasetSettings> held;
  if (reset || !held) held = std::make_shared<QorfDatasetSettings>();
  if (install) held = install;
  return held;
}

struct QorfDsetWriter::Private {
  std::shared_ptr<QorfGroup> group;
  std::string path;
  bool vector = false;
};

QorfDsetWriter::QorfDsetWriter() : d(std::make_unique<Private>()) {}

QorfDsetWriter::~QorfDsetWriter() = default;

namespace {

// The QORF code: 1 for values at points, 0 at cells.
int FileLocation(int location) { return location == 0 ? 1 : 0; }

}  // namespace

void QorfDsetWriter::CreateScalar(hid_t parent, const std::string& name, const std::string& units,
                                  const std::string& timeUnits, int compression, int location) {
  hid_t id = -1;
  xfwCheckId(xfCreateScalarDataset(parent, name.c_str(), units.c_str(), timeUnits.c_str(),
                                   compression, &id));
  d->group = std::make_shared<QorfGroup>(id, name);
  d->path = name;
  d->vector = false;
  xfwCheck(xfScalarDataLocation(id, FileLocation(location)));
}

void QorfDsetWriter::CreateVector(hid_t parent, const std::string& name, const std::string& units,
                                  const std::string& timeUnits, int compression, int location) {
  hid_t id = -1;
  xfwCheckId(xfCreateVectorDataset(parent, name.c_str(), units.c_str(), timeUnits.c_str(),
                                   compression, &id));
  d->group = std::make_shared<QorfGroup>(id, name);
  d->path = name;
  d->vector = true;
  const int code = FileLocation(location);
  xfwCheck(xfVector2DDataLocations(id, code, code));
}

int QorfDsetWriter::AppendTimeStep(const TimeStepInfo& step, vtkDataArray* values) {
  if (!d->group || !d->group->IsOpen() || !values) return xfwCheck(-1);
  const double days = static_cast<double>(step.elapsed.Get().ticks()) / 8.64e10;
  const double time = GetQorfDatasetSettings()->DaysToTimeUnits(days);

  // The file holds floats and at most (x, y).
  vtkFloatArray* floats = vtkFloatArray::SafeDownCast(values);
  Vptr<vtkFloatArray> copy;
  if (!floats || values->GetNumberOfComponents() > 2) {
    copy = VptrNew<vtkFloatArray>();
    CopyVtkArrayComponents(values, copy.get(), values->GetNumberOfComponents() > 2 ? 2 : -1);
    floats = copy.get();
  }
  const int components = floats->GetNumberOfComponents();
  const int count = components > 0 ? static_cast<int>((floats->GetMaxId() + 1) / components) : 0;
  const float* data = count > 0 ? floats->GetPointer(0) : nullptr;
  const auto min = static_cast<float>(step.min);
  const auto max = static_cast<float>(step.max);
  const hid_t id = d->group->GetId();
  if (d->vector) {
    return xfwCheck(xfWriteVectorTimestepMinMax(id, time, count, components, data, min, max));
  }
  return xfwCheck(xfWriteScalarTimestepMinMax(id, time, count, data, min, max));
}

void QorfDsetWriter::AddActivity(const std::vector<bool>& active) {
  if (!d->group || !d->group->IsOpen()) xfwCheck(-1);
  std::vector<unsigned char> bytes(active.begin(), active.end());
  xfwCheck(xfWriteActivityTimestep(d->group->GetId(), static_cast<int>(bytes.size()),
                                   bytes.empty() ? nullptr : bytes.data()));
}

std::string QorfDsetWriter::GetPath() const { return d->path; }

std::shared_ptr<QorfGroup> QorfDsetWriter::GetGroup() const { return d->group; }

}  // namespace uvo
