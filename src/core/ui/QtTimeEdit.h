#pragma once
// One-line editor of a relative time (a duration) in one of the relative
// display formats. The clock-like formats 0 to 3 get a validator that repairs
// incomplete entries, and typed digits overwrite the fixed-width fields
// (minutes, seconds, and hours after the days) in place.

#include <memory>

#include <QLineEdit>  // base class

class QEvent;

namespace uvo {

class TimeFormat;
class TimeRef;

class QtTimeEdit : public QLineEdit {
 public:
  explicit QtTimeEdit(QWidget* parent = nullptr);
  ~QtTimeEdit() override;

  // Copies the format; formats 0 to 3 get a new validator, a decimal format
  // drops the one an earlier clock-like format installed. Shows the stored
  // time again in the new format.
  void SetTimeFormat(const TimeFormat& format);
  // Shows the time in the current format and keeps a copy of it.
  void SetTime(const TimeRef& time);
  // The text as a relative time. A text that does not read (in the clock
  // formats even once repaired as the validator would repair it) gives the
  // time last set, or zero when that was absolute.
  TimeRef GetTime() const;

 protected:
  bool event(QEvent* e) override;

 private:
  // Whether a typed digit replaces the character at `pos`.
  bool IsOverwritable(const QString& text, int pos) const;

  std::unique_ptr<TimeFormat> m_format;
  std::unique_ptr<TimeRef> m_time;
};

}  // namespace uvo
