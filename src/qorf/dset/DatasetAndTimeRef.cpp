#include "qorf/dset/DatasetAndTimeRef.h"

#include "qorf/dset/EDataSet.h"

namespace uvo {

struct DatasetAndTimeRef::Private {
  std::weak_ptr<EDataSet> dataset;
  bool hasTime = false;
  TimeRef time;
};

DatasetAndTimeRef::NoTimeRef::NoTimeRef() : std::runtime_error("There is no time reference.") {}

DatasetAndTimeRef::DatasetAndTimeRef() : d(std::make_shared<Private>()) {}

DatasetAndTimeRef::DatasetAndTimeRef(const std::shared_ptr<EDataSet>& dataset, const TimeRef& time)
    : d(std::make_shared<Private>()) {
  d->dataset = dataset;
  d->hasTime = true;
  d->time = time;
}

DatasetAndTimeRef::DatasetAndTimeRef(const DatasetAndTimeRef& other)
    : d(std::make_shared<Private>(*other.d)) {}

DatasetAndTimeRef& DatasetAndTimeRef::operator=(const DatasetAndTimeRef& other) {
  if (this != &other) *d = *other.d;
  return *this;
}

DatasetAndTimeRef::~DatasetAndTimeRef() = default;

bool DatasetAndTimeRef::operator==(const DatasetAndTimeRef& other) const {
  return d->dataset.lock() == other.d->dataset.lock() && d->hasTime == other.d->hasTime &&
         d->time == other.d->time;
}

std::shared_ptr<EDataSet> DatasetAndTimeRef::GetDataset() const { return d->dataset.lock(); }

bool DatasetAndTimeRef::HasDataset() const { return !d->dataset.expired(); }

void DatasetAndTimeRef::ResetDataset() { d->dataset.reset(); }

void DatasetAndTimeRef::SetDataset(const std::shared_ptr<EDataSet>& dataset) {
  d->dataset = dataset;
}

TimeRef DatasetAndTimeRef::GetTimeRef() const {
  if (!d->hasTime) throw NoTimeRef();
  return d->time;
}

void DatasetAndTimeRef::SetTimeRef(const TimeRef& time) {
  d->time = time;
  d->hasTime = true;
}

}  // namespace uvo
