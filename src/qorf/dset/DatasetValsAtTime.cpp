#include "qorf/dset/DatasetValsAtTime.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cmath>

#include "core/time/TimeRef.h"
#include "qorf/dset/DatasetAndTimeRef.h"
#include "qorf/dset/DatasetTimeList.h"
#include "qorf/dset/FunctionRec.h"

namespace pt = boost::posix_time;

namespace {

const char* const kUnknownError = "Unknown error";
const char* const kNoNearest = "Unable to retrieve nearest timestep";
const char* const kNoEarlier = "Unknown error.";
const char* const kInvalid = "Dataset or Timestep invalid when trying to read dataset vals.";
const char* const kScalarReadFailed = "Failure in fnGetScalarDataFromAnyFile";
const char* const kVectorReadFailed = "Failure in fnGetVectorDataFromAnyFile";
const char* const kIndicesReadFailed = "Failure in functionrec::GetScalarValues";

// Values this close to the null value count as null.
constexpr double kNullTolerance = 0.000001;

struct Bracket {
  const DatasetTime* earlier = nullptr;
  const DatasetTime* later = nullptr;  // null: the earlier step's values as they are
  double weight = 1.0;                 // of the earlier step, unclamped
  double clampedWeight = 1.0;          // the same within 0 to 1
};

double Days(const pt::time_duration& d) {
  return static_cast<double>(d.total_microseconds()) / 86400000000.0;
}

bool FindSteps(const functionrec& dataset, const uvo::TimeRef& time, bool interpolate,
               Bracket& bracket, std::string& message) {
  const DatasetTimeList& list = dataset.timeList;
  const DatasetTime* nearest = list.FindNearest(time);
  if (!interpolate) {
    if (!nearest) {
      message = kUnknownError;
      return false;
    }
    bracket.earlier = nearest;
    return true;
  }
  if (!nearest) {
    message = kNoNearest;
    return false;
  }
  const uvo::ReferenceType_enum kind = time.GetType();
  const uvo::TimeRef nearestTime = list.StepGlobalTime(*nearest, kind);
  if (nearestTime == time) {
    bracket.earlier = nearest;  // an exact hit within the 1 ms tolerance
  } else if (nearestTime < time) {
    bracket.earlier = nearest;
    bracket.later = nearest->GetNext();
  } else if (nearest == list.GetFirst()) {
    bracket.earlier = nearest;
  } else {
    const DatasetTime* before = list.GetStep(list.IndexOf(nearest) - 1);
    if (!before) {
      message = kUnknownError;
      return false;
    }
    bracket.earlier = before;
    bracket.later = nearest;
  }
  if (bracket.later) {
    const uvo::TimeRef a = list.StepGlobalTime(*bracket.earlier, kind);
    const uvo::TimeRef b = list.StepGlobalTime(*bracket.later, kind);
    const double span = Days(b - a);
    // Two steps at one time (only from files that repeat a time) give the earlier one.
    bracket.weight = span != 0.0 ? Days(b - time) / span : 1.0;
    bracket.clampedWeight = trInterpolationWeight(a, b, time);
  }
  return true;
}

bool IsNull(const functionrec& dataset, float value) {
  return std::fabs(static_cast<double>(value) - dataset.NullValue()) <= kNullTolerance;
}

// earlier := earlier * w + later * (1 - w), null where either value is null.
void Blend(const functionrec& dataset, std::vector<float>& earlier, const std::vector<float>& later,
           std::size_t count, double weight) {
  count = std::min({count, earlier.size(), later.size()});
  const bool hasNull = dataset.HasNullValue();
  for (std::size_t i = 0; i < count; ++i) {
    if (hasNull && (IsNull(dataset, earlier[i]) || IsNull(dataset, later[i]))) {
      earlier[i] = dataset.NullValue();
    } else {
      earlier[i] = static_cast<float>(static_cast<double>(earlier[i]) * weight +
                                      static_cast<double>(later[i]) * (1.0 - weight));
    }
  }
}

// Active only where active in both steps.
void BlendActivity(std::vector<unsigned char>& earlier, const std::vector<unsigned char>& later,
                   int count) {
  if (earlier.empty() || later.empty() || count <= 0) return;
  const std::size_t n = std::min({static_cast<std::size_t>(count), earlier.size(), later.size()});
  for (std::size_t i = 0; i < n; ++i) earlier[i] = (earlier[i] != 0 && later[i] != 0) ? 1 : 0;
}

const functionrec* AsFunctionRec(const std::shared_ptr<uvo::EDataSet>& dataset) {
  return dynamic_cast<const functionrec*>(dataset.get());
}

}  // namespace

struct DatasetValsAtTime::Impl {
  int valueCount = 0;
  int activityCount = 0;
  bool interpolate = false;
};

DatasetValsAtTime::DatasetValsAtTime(int valueCount, int activityCount, bool interpolate) {
  auto impl = std::make_shared<Impl>();
  impl->valueCount = valueCount;
  impl->activityCount = activityCount;
  impl->interpolate = interpolate;
  m_impl = impl;
}

bool DatasetValsAtTime::GetScalarValues(const uvo::DatasetAndTimeRef& datasetAndTime,
                                        std::vector<float>& values,
                                        std::vector<unsigned char>& activity,
                                        std::string& message) const {
  const uvo::TimeRef time = datasetAndTime.GetTimeRef();
  const std::shared_ptr<uvo::EDataSet> held = datasetAndTime.GetDataset();
  return GetScalarValuesAt(AsFunctionRec(held), time, values, activity, message);
}

bool DatasetValsAtTime::GetVectorValues(const uvo::DatasetAndTimeRef& datasetAndTime,
                                        std::vector<float>& values,
                                        std::vector<unsigned char>& activity,
                                        std::string& message) const {
  const uvo::TimeRef time = datasetAndTime.GetTimeRef();
  const std::shared_ptr<uvo::EDataSet> held = datasetAndTime.GetDataset();
  return GetVectorValuesAt(AsFunctionRec(held), time, values, activity, message);
}

bool DatasetValsAtTime::GetScalarValuesAt(const functionrec* dataset, const uvo::TimeRef& time,
                                          std::vector<float>& values,
                                          std::vector<unsigned char>& activity,
                                          std::string& message) const {
  values.clear();
  activity.clear();
  if (!dataset || dataset->timeList.Count() == 0) return false;
  Bracket bracket;
  if (!FindSteps(*dataset, time, m_impl->interpolate, bracket, message)) return false;
  if (!bracket.earlier) {
    message = kNoEarlier;
    return false;
  }
  if (!fnGetScalarDataFromAnyFile(dataset, bracket.earlier, m_impl->valueCount,
                                  m_impl->activityCount, values, activity, false)) {
    message = kScalarReadFailed;
    return false;
  }
  if (!bracket.later) return true;
  std::vector<float> laterValues;
  std::vector<unsigned char> laterActivity;
  if (!fnGetScalarDataFromAnyFile(dataset, bracket.later, m_impl->valueCount, m_impl->activityCount,
                                  laterValues, laterActivity, false)) {
    message = kScalarReadFailed;
    return false;
  }
  Blend(*dataset, values, laterValues, static_cast<std::size_t>(std::max(0, m_impl->valueCount)),
        bracket.clampedWeight);
  BlendActivity(activity, laterActivity, m_impl->activityCount);
  return true;
}

bool DatasetValsAtTime::GetVectorValuesAt(const functionrec* dataset, const uvo::TimeRef& time,
                                          std::vector<float>& values,
                                          std::vector<unsigned char>& activity,
                                          std::string& message) const {
  values.clear();
  activity.clear();
  if (!dataset) {
    message = kInvalid;
    return false;
  }
  Bracket bracket;
  if (!FindSteps(*dataset, time, m_impl->interpolate, bracket, message)) return false;
  if (!bracket.earlier) {
    message = kNoEarlier;
    return false;
  }
  if (!fnGetVectorDataFromAnyFile(dataset, bracket.earlier, m_impl->valueCount,
                                  m_impl->activityCount, values, activity)) {
    message = kVectorReadFailed;
    return false;
  }
  if (!bracket.later) return true;
  std::vector<float> laterValues;
  std::vector<unsigned char> laterActivity;
  if (!fnGetVectorDataFromAnyFile(dataset, bracket.later, m_impl->valueCount, m_impl->activityCount,
                                  laterValues, laterActivity)) {
    message = kVectorReadFailed;
    return false;
  }
  // x and y are blended and null-tested each on their own.
  Blend(*dataset, values, laterValues,
        2 * static_cast<std::size_t>(std::max(0, m_impl->valueCount)), bracket.weight);
  BlendActivity(activity, laterActivity, m_impl->activityCount);
  return true;
}

bool DatasetValsAtTime::GetScalarValuesAtIndices(const functionrec* dataset,
                                                 const uvo::TimeRef& time,
                                                 const std::vector<int>& indices,
                                                 std::vector<float>& values,
                                                 std::string& message) const {
  values.clear();
  if (!dataset) {
    message = kInvalid;
    return false;
  }
  Bracket bracket;
  if (!FindSteps(*dataset, time, m_impl->interpolate, bracket, message)) return false;
  if (!bracket.earlier) {
    message = kNoEarlier;
    return false;
  }
  const int first = dataset->timeList.IndexOf(bracket.earlier);
  const int last = bracket.later ? dataset->timeList.IndexOf(bracket.later) : first;
  const std::size_t rows = bracket.later ? 2 : 1;
  std::vector<std::vector<float>> table;
  const bool read = first >= 0 && last >= 0 &&
                    dataset->GetScalarValues(indices, first, last, table, m_impl->valueCount,
                                             m_impl->activityCount, false);
  const bool shaped =
      table.size() == rows && std::all_of(table.begin(), table.end(), [&indices](const auto& row) {
        return row.size() == indices.size();
      });
  if (!read || !shaped) {
    message = kIndicesReadFailed;
    return false;
  }
  values = table[0];
  if (bracket.later) Blend(*dataset, values, table[1], indices.size(), bracket.weight);
  return true;
}
