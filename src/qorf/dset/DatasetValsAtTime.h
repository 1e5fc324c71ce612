#pragma once
// The values of a dataset at any time: those of the nearest time step, or a
// linear interpolation in time between the two steps around it. Failures
// come back as false with a message text.

#include <memory>
#include <string>
#include <vector>

class functionrec;

namespace uvo {
class DatasetAndTimeRef;
class TimeRef;
}  // namespace uvo

class DatasetValsAtTime {
 public:
  // Counts per time step of the values and activity flags to read.
  DatasetValsAtTime(int valueCount, int activityCount, bool interpolate);

  // The dataset of the reference must be a functionrec; a reference without
  // a time throws uvo::DatasetAndTimeRef::NoTimeRef.
  bool GetScalarValues(const uvo::DatasetAndTimeRef& datasetAndTime, std::vector<float>& values,
                       std::vector<unsigned char>& activity, std::string& message) const;
  // Values as (x, y) pairs.
  bool GetVectorValues(const uvo::DatasetAndTimeRef& datasetAndTime, std::vector<float>& values,
                       std::vector<unsigned char>& activity, std::string& message) const;
  bool GetScalarValuesAt(const functionrec* dataset, const uvo::TimeRef& time,
                         std::vector<float>& values, std::vector<unsigned char>& activity,
                         std::string& message) const;
  bool GetVectorValuesAt(const functionrec* dataset, const uvo::TimeRef& time,
                         std::vector<float>& values, std::vector<unsigned char>& activity,
                         std::string& message) const;
  // The values at 0-based value indices only; no activity.
  bool GetScalarValuesAtIndices(const functionrec* dataset, const uvo::TimeRef& time,
                                const std::vector<int>& indices, std::vector<float>& values,
                                std::string& message) const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> m_impl;
};
