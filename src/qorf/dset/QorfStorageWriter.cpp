#include "qorf/dset/QorfStorageWriter.h"

#include <H5Fpublic.h>

#include "core/diag/CustomMessageException.h"
#include "qorf/dset/Dset.h"
#include "qorf/dset/QorfDsetWriter.h"
#include "qorf/dset/QorfStorageInfo.h"
#include "qorf/wrap/XmWrapFiles.h"

#include <vtkDataArray.h>

namespace uvo {

StorageWriterBase::StorageWriterBase(const std::shared_ptr<Dset>& dset) : m_dset(dset) {}

StorageWriterBase::~StorageWriterBase() = default;

struct QorfStorageWriter::Private {
  std::weak_ptr<Dset> dset;
  std::string prefix;
  std::shared_ptr<QorfFile> file;
  std::shared_ptr<QorfGroup> parent;
  std::shared_ptr<QorfDsetWriter> writer = std::make_shared<QorfDsetWriter>();
};

QorfStorageWriter::QorfStorageWriter(const std::shared_ptr<Dset>& dset)
    : StorageWriterBase(dset), d(std::make_unique<Private>()) {
  d->dset = dset;
}

QorfStorageWriter::~QorfStorageWriter() = default;

void QorfStorageWriter::SetFile(const std::shared_ptr<QorfFile>& file) { d->file = file; }

void QorfStorageWriter::SetParentGroup(const std::shared_ptr<QorfGroup>& parent) {
  d->parent = parent;
}

void QorfStorageWriter::SetGroupPath(const std::string& prefix) { d->prefix = prefix; }

namespace {

std::shared_ptr<Dset> LockOrThrow(const std::weak_ptr<Dset>& dset) {
  std::shared_ptr<Dset> locked = dset.lock();
  if (!locked) throw CustomMessageException("Adding timestep to deleted dataset.");
  return locked;
}

}  // namespace

void QorfStorageWriter::CreateDataset() {
  std::shared_ptr<Dset> dset = LockOrThrow(d->dset);
  std::string name = dset->GetName();
  if (name.empty()) name = "new dataset";
  if (!d->prefix.empty()) name = d->prefix + "/" + name;

  hid_t parent = d->file ? d->file->GetId() : -1;
  if (d->parent && d->parent->GetId() >= 1) parent = d->parent->GetId();

  const std::string timeUnits = GetQorfDatasetSettings()->GetTimeUnits();
  if (dset->GetNumComponents() == 1) {
    d->writer->CreateScalar(parent, name, dset->GetUnits(), timeUnits, -1, dset->GetDataLocation());
  } else {
    d->writer->CreateVector(parent, name, dset->GetUnits(), timeUnits, -1, dset->GetDataLocation());
  }
}

int QorfStorageWriter::AddTimeStep(const TimeStepInfo& step, vtkDataArray* values) {
  std::shared_ptr<Dset> dset = LockOrThrow(d->dset);
  const int wanted = dset->GetNumComponents();
  const int components = values ? values->GetNumberOfComponents() : 0;
  // A scalar takes exactly one component; a vector (x, y) or (x, y, 0).
  const bool fits = wanted == 1 ? components == 1 : (components == wanted || components == 3);
  if (!fits) throw CustomMessageException("Incorrect number of components for dataset");
  const vtkIdType tuples = (values->GetMaxId() + 1) / components;
  if (tuples != dset->GetNumValues()) {
    throw CustomMessageException("Trying to store incorrect number of values in dataset.");
  }
  return d->writer->AppendTimeStep(step, values);
}

void QorfStorageWriter::AddActivity(const std::vector<bool>& active) {
  d->writer->AddActivity(active);
}

void QorfStorageWriter::Finish() {
  std::shared_ptr<Dset> dset = d->dset.lock();
  if (!dset) return;  // nothing left to attach the storage info to
  auto info = std::make_shared<QorfStorageInfo>(dset);
  info->SetFileName(d->file ? d->file->GetPath() : std::string());
  std::string path;
  if (d->parent) path = d->parent->GetPath() + "/";
  path += d->writer->GetPath();
  info->SetGroupPath(path);
  std::shared_ptr<QorfGroup> group = d->writer->GetGroup();
  if (d->file && d->file->IsInMemory()) {
    info->KeepOpen(d->file, group);
    H5Fflush(d->file->GetId(), H5F_SCOPE_GLOBAL);
  } else if (group) {
    group->Close();
  }
  dset->SetStorageInfo(info);
}

}  // namespace uvo
