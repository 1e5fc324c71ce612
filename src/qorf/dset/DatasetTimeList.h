#pragma once
// The time steps of a dataset as a chain of steps, each with its time after
// the dataset's reference date-time, its value range and the place of its
// values in a solution file; the searches for the step at or nearest a time;
// the union of the times of several datasets; the time units of solution
// files and the one-time prompt for units a file does not state.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

#include "core/time/TimeRef.h"  // returned by value

class DatasetTime {
 public:
  DatasetTime(const DatasetTime&) = delete;
  DatasetTime& operator=(const DatasetTime&) = delete;

  DatasetTime* GetNext() const { return m_next; }
  void SetNext(DatasetTime* next) { m_next = next; }
  // Position of the step's values in a binary or text solution file; 0 for
  // steps whose values are found by their index.
  std::uint64_t GetFilePosition() const { return m_filePosition; }
  void SetFilePosition(std::uint64_t position) { m_filePosition = position; }
  // Non-owning: holders must not outlive the list.
  std::shared_ptr<DatasetTime> GetSelf() const { return m_self; }

  boost::posix_time::time_duration GetTime() const;
  void SetTime(const boost::posix_time::time_duration& time);

  void SetMinMax(double minimum, double maximum);
  // Widens the range to hold the value.
  void ExtendRange(double value);
  // Copies the range; false when it is empty (minimum above maximum by more
  // than 1e-6), as it is until a range is set or extended.
  bool GetMinMax(float& minimum, float& maximum) const;
  bool GetMinMax(double& minimum, double& maximum) const;
  // File position, time and range of the other step.
  void CopyValues(const DatasetTime& other);

 private:
  friend class DatasetTimeList;
  DatasetTime();
  ~DatasetTime();

  DatasetTime* m_next = nullptr;
  std::uint64_t m_filePosition = 0;
  std::shared_ptr<DatasetTime> m_self;
  kyr::ValueBox<boost::posix_time::time_duration> m_time;
  double m_min;
  double m_max;
};

class DatasetTimeList {
 public:
  // A time unit code outside 0 (seconds) to 3 (days).
  class UnknownTimeUnit : public std::exception {
   public:
    const char* what() const noexcept override;  // "Unknown time unit"
  };

  DatasetTimeList();
  ~DatasetTimeList();
  DatasetTimeList(const DatasetTimeList&) = delete;
  DatasetTimeList& operator=(const DatasetTimeList&) = delete;

  int Count() const;
  // Null when the list is shorter.
  DatasetTime* GetStep(int index) const;
  // -1 when the step is not in the list.
  int IndexOf(const DatasetTime* step) const;
  // A new step (time 0, empty range) linked after the last.
  DatasetTime* AppendNew();
  DatasetTime* GetFirst() const { return m_first; }
  // Replaces the head of the chain (for reordering; the list keeps owning
  // whatever chain it then holds).
  void SetFirst(DatasetTime* step) { m_first = step; }
  // Deletes every step.
  void Clear();
  void GetTimes(std::vector<boost::posix_time::time_duration>& times) const;

  void SetReferenceTime(const boost::posix_time::ptime& reference);
  void ResetReferenceTime();
  void CopyReferenceTime(const DatasetTimeList& other);
  // False when the reference is a special value (not-a-date-time).
  bool HasReferenceTime() const;
  boost::posix_time::ptime GetReferenceTime() const;

  // The step's time, absolute (reference + time) when the list has a
  // reference, else relative.
  uvo::TimeRef StepTimeRef(const DatasetTime& step) const;
  // StepTimeRef brought into `kind` through the program's zero time.
  uvo::TimeRef StepGlobalTime(const DatasetTime& step, uvo::ReferenceType_enum kind) const;
  // In the kind of the program-wide time settings.
  uvo::TimeRef StepGlobalTimeDefault(const DatasetTime& step) const;
  // StepGlobalTimeDefault written with the program-wide time format.
  std::string StepTimeText(const DatasetTime& step) const;
  void GetTimeRefs(std::vector<uvo::TimeRef>& times) const;
  void GetGlobalTimes(std::vector<uvo::TimeRef>& times) const;

  // The step nearest the time (the earlier on a tie); null when empty.
  DatasetTime* FindNearest(const uvo::TimeRef& time) const;
  // The last step not later than the time (1 ms tolerance); the first step
  // for earlier times; null when empty.
  DatasetTime* FindAtOrBefore(const uvo::TimeRef& time) const;

 private:
  DatasetTime* m_first = nullptr;
  kyr::ValueBox<boost::posix_time::ptime> m_reference;  // not-a-date-time: none
};

// The sorted union of the times of the lists, in the kind of the
// program-wide time settings; times equal to the microsecond merge, special
// values never do. With `clear`, `out` is emptied first; what it held
// otherwise takes part in the union (brought into the same kind).
void dsUnionOfTimes(const std::vector<const DatasetTimeList*>& lists,
                    std::vector<uvo::TimeRef>& out, bool clear);

// The length of one time unit of solution files.
class DatasetTimeUnit {
 public:
  // 0 seconds, 1 minutes, 2 hours, 3 days; any other code throws
  // DatasetTimeList::UnknownTimeUnit.
  explicit DatasetTimeUnit(int code);
  double DaysPerUnit() const { return m_days; }
  // Not-a-date-time when the day count lies outside +/-3615897 days.
  boost::posix_time::time_duration ToDuration(double value) const;
  double ToValue(const boost::posix_time::time_duration& duration) const;

 private:
  double m_days;
};

// What the dataset time-information dialog is given and gives back.
struct DatasetTimeInfoDlgParams {
  bool useReferenceTime = false;
  kyr::ValueBox<boost::posix_time::ptime> referenceTime;
  bool offerUnits = true;  // the dialog lets the user pick the unit
  int unit = 0;
  std::string text;
};
// The dialog is qorf::DatasetTimeInfoDialog (qorf/Services.h), installed by
// the dataset user interface; until then the question is answered
// "cancelled".

// Asks once per object for the time units and reference time of a file that
// does not state them.
class DatasetTimeUnitsPrompt {
 public:
  // Reference time preset to the program's zero time; unit 0 (seconds).
  DatasetTimeUnitsPrompt();
  // Shows the dialog the first time only.
  void Ask();
  bool WillAsk() const { return m_ask; }
  int GetUnit() const { return m_unit; }
  void SetUnit(int unit) { m_unit = unit; }
  bool GetUseReferenceTime() const { return m_useReferenceTime; }
  boost::posix_time::ptime GetReferenceTime() const;

 private:
  bool m_ask = true;
  bool m_useReferenceTime = false;
  kyr::ValueBox<boost::posix_time::ptime> m_referenceTime;
  int m_unit = 0;
};
