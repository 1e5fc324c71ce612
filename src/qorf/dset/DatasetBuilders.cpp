#include "qorf/dset/DatasetBuilders.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "qorf/dset/DatasetListServices.h"
#include "qorf/dset/DatasetStorage.h"
#include "qorf/dset/DatasetTimeList.h"
#include "qorf/dset/FunctionRec.h"

namespace pt = boost::posix_time;

namespace datasets {

namespace {

bool InList(const FunctionList& list, const functionrec* dataset) {
  for (const functionrec* d = list.first; d; d = d->next) {
    if (d == dataset) return true;
  }
  return false;
}

// Special durations (not-a-date-time, infinities) never count as equal.
bool SameTime(const pt::time_duration& a, const pt::time_duration& b) {
  return !a.is_special() && !b.is_special() && a.ticks() == b.ticks();
}

}  // namespace

EBuilder::EBuilder(EStorage* storage_, int kind_) : kind(kind_), storage(storage_) {}

EBuilder::~EBuilder() = default;

void EBuilder::SetDataLocation(int code) {
  location = code;
  if (dataset) dataset->dataLocation = code;
}

void EBuilder::SetDataLocations(int code, int code2) {
  location = code;
  location2 = code2;
  if (dataset) {
    dataset->dataLocation = code;
    dataset->dataLocation2 = code2;
  }
}

bool EBuilder::BeginBuild(FunctionList* list_, int valueCount, int activityCount, const char* name,
                          functionrec* existing, bool reopen) {
  if (!storage) return false;
  list = list_;
  dataset = nullptr;
  m_building = false;
  if (existing) {
    if (list && !InList(*list, existing)) return false;
    dataset = existing;
    if (dataset->treeItem) makeTreeItem = false;
  } else {
    dataset = fnNewFunction(list, kind, 0, storage->GetKind());
    if (!dataset) return false;
    dataset->dataLocation = location;
    if (kind == 1) dataset->dataLocation2 = location2;
  }
  if (name) dataset->SetName(name);
  dataset->solutionType = storage->GetKind();
  storage->ResolveFileName(dataset);
  const bool begun = existing && reopen
                         ? storage->ReopenDataset(dataset)
                         : storage->BeginDataset(kind, dataset, valueCount, activityCount);
  if (!begun) {
    dsRemoveDatasetFromList(list, &dataset, true);
    dataset = nullptr;
    return false;
  }
  m_building = true;
  return true;
}

bool EBuilder::AddStep(bool vector, const pt::time_duration& time, int valueCount,
                       int activityCount, float minimum, float maximum, const float* values,
                       const unsigned char* activity) {
  if (!storage || !dataset || !m_building) return false;
  std::vector<pt::time_duration> times;
  dataset->timeList.GetTimes(times);
  for (const pt::time_duration& t : times) {
    if (SameTime(t, time)) return false;
  }
  DatasetTime* step = dataset->timeList.AppendNew();
  step->SetMinMax(minimum, maximum);
  step->SetTime(time);
  return vector
             ? storage->WriteVectorTimeStep(step, time, valueCount, activityCount, values, activity)
             : storage->WriteScalarTimeStep(step, time, valueCount, activityCount, values,
                                            activity);
}

bool EBuilder::AddTimeStep(const pt::time_duration& time, int valueCount, int activityCount,
                           float minimum, float maximum, const float* values,
                           const unsigned char* activity) {
  return AddStep(false, time, valueCount, activityCount, minimum, maximum, values, activity);
}

bool EBuilder::AddTimeStep2(const pt::time_duration& time, int valueCount, int activityCount,
                            float minimum, float maximum, const float* values,
                            const unsigned char* activity) {
  return AddStep(true, time, valueCount, activityCount, minimum, maximum, values, activity);
}

functionrec* EBuilder::EndBuild(bool recordSourceFile, int sourceFlag) {
  if (!storage) return nullptr;
  // A finished dataset is not built again.
  const bool building = dataset && m_building;
  m_building = false;
  // A reference time set after BeginBuild still reaches the dataset.
  if (building && storage->hasReferenceTime) {
    dataset->timeList.SetReferenceTime(storage->referenceTime);
  }
  if (!storage->EndDataset()) {
    if (building) dsRemoveDatasetFromList(list, &dataset, true);
    if (building) dataset = nullptr;
    return nullptr;
  }
  if (!building) return nullptr;
  if (makeTreeItem && (kind == 0 || kind == 1)) {
    dsCreateDatasetTreeItem(dataset, kind == 1, list, parentItem);
  }
  if (list) {
    dsMakeNameUnique(list, dataset, true);
    dsMakeDatasetActive(list->active, dataset);
  }
  dsSortTimeSteps(*dataset);
  if (recordSourceFile) dsSetSourceFile(*dataset, storage->fileName, sourceFlag);
  return dataset;
}

void EBuilder::AbortBuild() {
  if (storage) storage->Abort();
  // A finished dataset belongs to its list and stays.
  if (dataset && m_building) dsRemoveDatasetFromList(list, &dataset, true);
  dataset = nullptr;
  m_building = false;
}

EScalarBuilder::EScalarBuilder(EStorage* storage_) : EBuilder(storage_, 0) {}

bool EScalarBuilder::SetStorage(EStorage* storage_) {
  if (!storage_) return false;
  storage = storage_;
  kind = 0;
  return true;
}

EVectorBuilder::EVectorBuilder(EStorage* storage_) : EBuilder(storage_, 1) {}

bool EVectorBuilder::SetStorage(EStorage* storage_) {
  if (!storage_) return false;
  storage = storage_;
  kind = 1;
  return true;
}

EScalarBuildSetQORF::EScalarBuildSetQORF(const char* fileName, int objectType,
                                         const uvo::UvUuid& guid, const std::string& name,
                                         const std::string& units, int timeUnit)
    : storage(std::make_unique<EStorageQORF>(fileName, objectType, guid, name, units, timeUnit)) {
  builder = std::make_unique<EScalarBuilder>(storage.get());
}

EScalarBuildSetQORF::~EScalarBuildSetQORF() {
  storage.reset();
  builder.reset();
}

EVectorBuildSetQORF::EVectorBuildSetQORF(const char* fileName, int objectType,
                                         const uvo::UvUuid& guid, const std::string& name,
                                         const std::string& units, int timeUnit)
    : storage(std::make_unique<EStorageQORF>(fileName, objectType, guid, name, units, timeUnit)) {
  builder = std::make_unique<EVectorBuilder>(storage.get());
}

EVectorBuildSetQORF::~EVectorBuildSetQORF() {
  storage.reset();
  builder.reset();
}

}  // namespace datasets
