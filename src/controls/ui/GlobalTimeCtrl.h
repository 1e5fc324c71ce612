#pragma once
// Date-time picker that shows a time reference: an absolute time with the
// display format's picker pattern, a relative time (a duration from the
// zero time) with the relative pattern, whose callback fields "X" it
// answers itself.

#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

#include "core/time/TimeFormat.h"
#include "core/time/TimeRef.h"
#include "platform/afx/CDateTimeCtrl.h"

namespace uvo {

class CGlobalTimeCtrl : public CDateTimeCtrl {
 public:
  CGlobalTimeCtrl();
  ~CGlobalTimeCtrl() override;

  // Shows the time in the given format; a relative time is shown as the
  // zero time plus the duration.
  void SetTimeRef(const TimeRef& time, const TimeFormat& format,
                  const boost::posix_time::ptime& zeroTime);
  // The time shown, of the kind last set.
  TimeRef GetTimeRef() const;

  // The text of a callback field for the duration: one "X" the whole
  // days, two the whole hours, three to six the relative format's text.
  std::string CallbackFieldText(const std::string& field,
                                const boost::posix_time::time_duration& duration) const;
  // Characters a callback field needs: 6 for one or two "X", else 16.
  static int CallbackFieldWidth(const std::string& field);

 protected:
  void OnFormat(NMHDR* header, LRESULT* result);
  void OnFormatQuery(NMHDR* header, LRESULT* result);

  DECLARE_MESSAGE_MAP()

 private:
  TimeFormat m_format;
  ReferenceType_enum m_type;
  kyr::ValueBox<boost::posix_time::ptime> m_zeroTime;
};

}  // namespace uvo
