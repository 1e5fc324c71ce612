#include "qorf/dset/QorfQuerier.h"

#include <algorithm>

#include <vtkDataArray.h>
#include <vtkFloatArray.h>
#include <vtkType.h>

#include "core/time/TimeRef.h"
#include "qorf/dset/Dset.h"
#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"

namespace uvo {

struct QorfQuerier::Private {
  std::weak_ptr<Dset> dset;
  int threeComponents = 0;
  std::string fileName;
  std::string groupPath;
  bool keptOpen = false;
  std::shared_ptr<QorfFile> file;
  std::shared_ptr<QorfGroup> group;
};

QorfQuerier::QorfQuerier(const std::shared_ptr<Dset>& dset)
    : QuerierBase(dset), d(std::make_unique<Private>()) {
  d->dset = dset;
}

QorfQuerier::~QorfQuerier() {
  d->group.reset();  // the group before its file
  d->file.reset();
}

void QorfQuerier::SetFileName(const std::string& fileName) { d->fileName = fileName; }

void QorfQuerier::SetGroupPath(const std::string& groupPath) { d->groupPath = groupPath; }

void QorfQuerier::KeepOpen(const std::shared_ptr<QorfFile>& file,
                           const std::shared_ptr<QorfGroup>& group) {
  d->file = file;
  d->group = group;
  d->keptOpen = true;
}

void QorfQuerier::SetThreeComponentVectors(int flag) { d->threeComponents = flag; }

void QorfQuerier::EnsureOpen(bool readOnly) {
  if (d->group && d->group->IsOpen()) return;
  d->group.reset();
  d->file = std::make_shared<QorfFile>();
  d->file->Open(d->fileName, readOnly);
  auto group = std::make_shared<QorfGroup>();
  group->Open(d->file->GetId(), d->groupPath);
  d->group = group;
}

void QorfQuerier::GetValuesAtStep(int step, Vptr<vtkDataArray>& out) {
  std::shared_ptr<Dset> dset = d->dset.lock();
  if (!dset) return;
  EnsureOpen(true);
  if (!out || !vtkFloatArray::SafeDownCast(out.get())) {
    out = VptrAdopt(vtkDataArray::CreateDataArray(VTK_FLOAT));
  }
  auto* array = vtkFloatArray::SafeDownCast(out.get());
  const int stored = dset->GetNumComponents();
  int components = stored;
  if (components == 2 && d->threeComponents) components = 3;
  const int n = dset->GetNumValues();
  array->SetNumberOfComponents(components);
  array->SetNumberOfTuples(n);
  const hid_t id = d->group->GetId();
  if (stored == 1) {
    xfwCheck(xfReadScalarValuesTimestep(id, step + 1, n, n > 0 ? array->GetPointer(0) : nullptr));
  } else {
    std::vector<float> xy(2 * static_cast<std::size_t>(std::max(n, 0)));
    xfwCheck(xfReadVectorValuesTimestep(id, step + 1, n, 2, xy.data()));
    for (int i = 0; i < n; ++i) {
      array->SetComponent(i, 0, xy[2 * static_cast<std::size_t>(i)]);
      array->SetComponent(i, 1, xy[2 * static_cast<std::size_t>(i) + 1]);
      for (int c = 2; c < components; ++c) array->SetComponent(i, c, 0.0);
    }
  }
  array->Modified();
}

void QorfQuerier::GetValuesRange(int step, int start, int count, Vptr<vtkDataArray>& out) {
  if (!d->dset.lock()) return;
  EnsureOpen(true);
  auto array = VptrNew<vtkFloatArray>();
  array->SetNumberOfComponents(1);
  array->SetNumberOfTuples(std::max(count, 0));
  xfwCheck(xfReadScalarValuesTimestepFloatPortion(d->group->GetId(), step + 1, start + 1, count,
                                                  count > 0 ? array->GetPointer(0) : nullptr));
  out = array;
}

void QorfQuerier::GetValuesAtIndex(int index, int firstStep, int numSteps,
                                   std::vector<float>& out) {
  if (!d->dset.lock()) return;
  EnsureOpen(true);
  out.assign(static_cast<std::size_t>(std::max(numSteps, 0)), 0.0f);
  xfwCheck(
      xfReadScalarValuesAtIndex(d->group->GetId(), index + 1, firstStep + 1, numSteps, out.data()));
}

void QorfQuerier::GetActivityAtStep(int step, std::vector<bool>& active) {
  if (!d->dset.lock()) return;
  EnsureOpen(true);
  int n = 0;
  xfwCheck(xfGetDatasetNumActive(d->group->GetId(), &n));
  if (n <= 0) return;  // no activity stored: the caller's vector stays as it was
  std::vector<unsigned char> bytes(static_cast<std::size_t>(n));
  xfwCheck(xfReadActivityTimestep(d->group->GetId(), step + 1, n, bytes.data()));
  active.assign(bytes.size(), false);
  for (std::size_t i = 0; i < bytes.size(); ++i) active[i] = bytes[i] != 0;
}

void QorfQuerier::GetActivityAtTime(const TimeRef& time, std::vector<bool>& active) {
  std::shared_ptr<Dset> dset = d->dset.lock();
  if (!dset || !dset->GetTimeInfo()) return;
  EnsureOpen(true);
  unsigned index = 0;
  unsigned next = 0;
  bool between = false;
  double factor = 0.0;
  dset->GetTimeInfo()->FindTimeIndex(time, index, between, next, factor);
  GetActivityAtStep(static_cast<int>(index), active);
  if (!between) return;
  // Active only when active at both bracketing steps.
  std::vector<bool> later;
  GetActivityAtStep(static_cast<int>(next), later);
  const std::size_t n = std::min(active.size(), later.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (active[i] != later[i]) active[i] = false;
  }
}

int QorfQuerier::GetValuesAtIndices(int step, const std::vector<int>& indices, float* out) {
  std::shared_ptr<Dset> dset = d->dset.lock();
  if (!dset) return 0;
  const int components = dset->GetNumComponents();
  if (components != 1) return components;
  if (indices.empty()) return 0;
  try {
    EnsureOpen(false);
    return xfwCheck(xfReadScalarValuesAtIndices(d->group->GetId(), static_cast<int>(indices.size()),
                                                indices.data(), step + 1, 1, out));
  } catch (const doz::IVeduzivere&) {
    return 0;
  }
}

}  // namespace uvo
