#pragma once
// The time steps of a scalar or vector dataset: elapsed time and value range
// of every step, an optional reference date-time that makes the elapsed times
// calendar times, the step currently shown, and the search for the step (or
// the pair of steps with its blending factor) that belongs to a given time.

#include <memory>
#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

#include "core/time/TimeRef.h"  // returned by value

namespace uvo {

class Callback;

// One time step. `elapsed` counts from the dataset's reference date-time
// (or from the program's zero time when the dataset has none).
struct TimeStepInfo {
  kyr::ValueBox<boost::posix_time::time_duration> elapsed;
  double min = 0.0;
  double max = 0.0;
};

class TimeInfoBase {
 public:
  virtual ~TimeInfoBase();

  virtual void SetReferenceTime(const boost::posix_time::ptime& reference) = 0;
  virtual boost::posix_time::ptime GetReferenceTime() const = 0;
  virtual bool HasReferenceTime() const = 0;
  virtual void ClearReferenceTime() = 0;
  virtual bool HasMultipleTimeSteps() const = 0;
  virtual unsigned GetCurrentIndex() = 0;
  virtual void SetCurrentIndex(unsigned index) = 0;
  virtual void SetTimeSteps(const std::vector<TimeStepInfo>& steps) = 0;
  virtual void AddTimeStep(const TimeStepInfo& step) = 0;
  virtual unsigned NumTimeSteps() const = 0;
  // Throw std::out_of_range for an index past the end.
  virtual TimeStepInfo GetTimeStep(unsigned index) const = 0;
  virtual TimeStepInfo GetTimeStepAt(unsigned index) const = 0;
  virtual std::vector<TimeStepInfo> GetTimeSteps() const = 0;
  // Absolute (reference + elapsed) with a reference, else relative.
  // Throws std::out_of_range for an index past the end.
  virtual TimeRef GetTimeRef(unsigned index) const = 0;
  virtual void GetTimeRefs(std::vector<TimeRef>& times) const = 0;

  // The step at `time`: `index` alone (interpolate false) when the time is
  // before the first step, after the last or within 1e-6 of the interval of
  // a step; else the bracketing pair `index`, `next` with `factor` the
  // fraction of the way from index to next (interpolate true). `factor` is
  // written whenever the time lies inside the steps, `next` only when
  // interpolating. Times that need the program's zero time use the callback
  // held by GetTimeCallback; before one is installed, the zero time of the
  // program-wide time settings.
  virtual void FindTimeIndex(const TimeRef& time, unsigned& index, bool& interpolate,
                             unsigned& next, double& factor) const;
  // First and last steps that cover from..to (last is the later step of a
  // bracketing pair).
  virtual void FindTimeRange(const TimeRef& from, const TimeRef& to, unsigned& first,
                             unsigned& last) const;

  // With no steps min/max are the largest float and its negative; an index
  // past the end leaves them unchanged.
  virtual void GetMinMax(unsigned index, double& min, double& max) const = 0;
  // An index past the end is ignored.
  virtual void SetMinMax(unsigned index, double min, double max) = 0;
  virtual void GetOverallMinMax(double& min, double& max) const = 0;
};

class DsetTimeInfo : public TimeInfoBase {
 public:
  DsetTimeInfo();
  ~DsetTimeInfo() override;
  DsetTimeInfo(const DsetTimeInfo& other);
  DsetTimeInfo& operator=(const DsetTimeInfo& other);

  void SetReferenceTime(const boost::posix_time::ptime& reference) override;
  boost::posix_time::ptime GetReferenceTime() const override;
  bool HasReferenceTime() const override;
  void ClearReferenceTime() override;
  bool HasMultipleTimeSteps() const override;
  unsigned GetCurrentIndex() override;
  void SetCurrentIndex(unsigned index) override;
  void SetTimeSteps(const std::vector<TimeStepInfo>& steps) override;
  void AddTimeStep(const TimeStepInfo& step) override;
  unsigned NumTimeSteps() const override;
  TimeStepInfo GetTimeStep(unsigned index) const override;
  TimeStepInfo GetTimeStepAt(unsigned index) const override;
  std::vector<TimeStepInfo> GetTimeSteps() const override;
  TimeRef GetTimeRef(unsigned index) const override;
  void GetTimeRefs(std::vector<TimeRef>& times) const override;
  void GetMinMax(unsigned index, double& min, double& max) const override;
  void SetMinMax(unsigned index, double min, double max) override;
  void GetOverallMinMax(double& min, double& max) const override;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// The process-wide time-zero callback. With reset: drops the held one.
// Otherwise holds `install` when none is held. `out` receives (and the
// result is) what is held afterwards, possibly empty.
std::shared_ptr<Callback> GetTimeCallback(std::shared_ptr<Callback>& out,
                                          const std::shared_ptr<Callback>& install = nullptr,
                                          bool reset = false);

}  // namespace uvo
