#pragma once
// A small modal picker for one date and time ("Reference Time"), and the
// date helpers the rest of the program uses: today's date in parts, Julian
// day numbers, and a date-time as text in the user's regional form.

#include <memory>
#include <string>

#include "controls/ui/DialogUDAK.h"
#include "core/base/PosixTimeFwd.h"
#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/CString.h"

namespace uvo {

class CDlgRefTime : public CDialogUDAK {
 public:
  static constexpr UINT kTemplateId = 463;
  static constexpr int kDateId = 5234;
  static constexpr int kTimeId = 5235;

  explicit CDlgRefTime(const boost::posix_time::ptime& value, CWnd* parent = nullptr);
  ~CDlgRefTime() override;

  const boost::posix_time::ptime& Value() const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CDateTimeCtrl m_date;
  CDateTimeCtrl m_time;
  std::unique_ptr<boost::posix_time::ptime> m_value;  // the header only declares the type
};

}  // namespace uvo

// Runs the picker on `t`; a not-a-date-time starts from the local time now.
// `t` keeps its value unless the user pressed "Select".
void guEditReferenceTime(boost::posix_time::ptime& t, CWnd* parent = nullptr);

// Today's local date: month 1..12, day 1..31, four-digit year. Returns 1.
int guCurrentDate(int* month, int* day, int* year);

// toJulian: *julian = the Julian day number of t's date + hour / 24
// (minutes and seconds are not counted). Otherwise t takes the date and the
// whole hour from *julian and keeps its own minutes and whole seconds.
// False, and nothing changed, for a special date-time going to a Julian day
// or a value that is not finite coming back.
bool guJulianDate(bool toJulian, double* julian, boost::posix_time::ptime& t);

// Bit 1 of `parts` asks for the date (the user's short date pattern, always
// with a four-digit year), bit 2 for the time (the user's time pattern); a
// null or special date-time gives an empty text.
CString guDateTimeText(const boost::posix_time::ptime* t, int parts);
std::string guDateTimeString(const boost::posix_time::ptime* t, int parts);

// Writes the date-time with a pattern in the letters of the native date-time
// picker (d dd ddd dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt;
// 'quoted' text is literal, '' a quote), with the user's month and day names.
std::string guFormatPickerPattern(const boost::posix_time::ptime& t, const std::string& pattern);

// The user's short date pattern with its year made four digits: the
// registry's "Control Panel\International" sShortDate, else the regional
// short date form, else "M/d/yyyy".
std::string guShortDatePattern();
