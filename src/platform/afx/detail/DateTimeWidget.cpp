// The date-time picker: fields parsed from a format, edited with the arrow
// keys, digits and an up-down child, with callback fields served by the
// parent window.

#include "platform/afx/CDateTimeCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/CommonControls.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace kyr::afx::detail {
namespace {

enum class FieldKind {
  Literal,
  Day,
  WeekdayName,
  Month,
  MonthName,
  Year,
  Hour12,
  Hour24,
  Minute,
  Second,
  AmPm,
  Callback,
};

struct Field {
  FieldKind kind = FieldKind::Literal;
  std::string token;  // the format letters, or the literal text
};

bool Editable(FieldKind kind) {
  return kind != FieldKind::Literal && kind != FieldKind::WeekdayName;
}

int DaysIn(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[std::clamp(month, 1, 12) - 1];
}

std::vector<Field> ParseFormat(const std::string& format) {
  std::vector<Field> fields;
  auto literal = [&fields](const std::string& text) {
    if (text.empty()) return;
    if (!fields.empty() && fields.back().kind == FieldKind::Literal) {
      fields.back().token += text;
    } else {
      fields.push_back(Field{FieldKind::Literal, text});
    }
  };
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'') {
      const std::size_t close = format.find('\'', i + 1);
      const std::size_t end = close == std::string::npos ? format.size() : close;
      literal(end == i + 1 ? std::string("'") : format.substr(i + 1, end - i - 1));
      i = close == std::string::npos ? format.size() : close + 1;
      continue;
    }
    std::size_t run = i;
    while (run < format.size() && format[run] == c) ++run;
    const std::string token = format.substr(i, run - i);
    const std::size_t n = token.size();
    FieldKind kind = FieldKind::Literal;
    switch (c) {
      case 'd':
        kind = n <= 2 ? FieldKind::Day : FieldKind::WeekdayName;
        break;
      case 'M':
        kind = n <= 2 ? FieldKind::Month : FieldKind::MonthName;
        break;
      case 'y':
        kind = FieldKind::Year;
        break;
      case 'h':
        kind = FieldKind::Hour12;
        break;
      case 'H':
        kind = FieldKind::Hour24;
        break;
      case 'm':
        kind = FieldKind::Minute;
        break;
      case 's':
        kind = FieldKind::Second;
        break;
      case 't':
        kind = FieldKind::AmPm;
        break;
      case 'X':
        kind = FieldKind::Callback;
        break;
      default:
        break;
    }
    if (kind == FieldKind::Literal) {
      literal(token);
    } else {
      fields.push_back(Field{kind, token});
    }
    i = run;
  }
  return fields;
}

SYSTEMTIME Now() {
  const QDateTime now = QDateTime::currentDateTime();
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(now.date().year());
  st.wMonth = static_cast<WORD>(now.date().month());
  st.wDay = static_cast<WORD>(now.date().day());
  st.wDayOfWeek = static_cast<WORD>(now.date().dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(now.time().hour());
  st.wMinute = static_cast<WORD>(now.time().minute());
  st.wSecond = static_cast<WORD>(now.time().second());
  return st;
}

bool Valid(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 &&
         st.wDay >= 1 && st.wDay <= DaysIn(st.wYear, st.wMonth) && st.wHour < 24 &&
         st.wMinute < 60 && st.wSecond < 60;
}

std::int64_t Key(const SYSTEMTIME& st) {
  return ((((static_cast<std::int64_t>(st.wYear) * 13 + st.wMonth) * 32 + st.wDay) * 24 +
           st.wHour) *
              60 +
          st.wMinute) *
             60 +
         st.wSecond;
}

void FixWeekday(SYSTEMTIME& st) {
  const QDate date(st.wYear, st.wMonth, st.wDay);
  if (date.isValid()) st.wDayOfWeek = static_cast<WORD>(date.dayOfWeek() % 7);
}

class DateTimeWidget : public QWidget {
 public:
  DateTimeWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    value = Now();
    value.wMilliseconds = 0;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
  }

  SYSTEMTIME value{};
  bool none = false;
  bool hasMin = false;
  bool hasMax = false;
  SYSTEMTIME minTime{};
  SYSTEMTIME maxTime{};
  std::string format;  // empty: the style's own
  std::vector<Field> fields;
  int selected = -1;
  std::string typed;
  HWND upDown = nullptr;

  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }

  std::string DefaultFormat() const {
    const DWORD style = Style();
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
      return win::RegionalTimePattern(LOCALE_USER_DEFAULT);
    std::string shortDate = win::RegionalShortDatePattern(LOCALE_USER_DEFAULT);
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) {
      const std::size_t y = shortDate.find("yy");
      if (y != std::string::npos && shortDate.find("yyyy") == std::string::npos)
        shortDate.insert(y, "yy");
      return shortDate;
    }
    if (style & DTS_LONGDATEFORMAT) return "dddd, MMMM dd, yyyy";
    return shortDate;
  }

  void Reformat() {
    fields = ParseFormat(format.empty() ? DefaultFormat() : format);
    selected = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (Editable(fields[i].kind)) {
        selected = static_cast<int>(i);
        break;
      }
    }
    typed.clear();
    update();
  }

  std::string FieldText(const Field& f) const {
    const SYSTEMTIME& st = value;
    const std::size_t n = f.token.size();
    char buffer[32];
    auto number = [&](int v, int width) {
      std::snprintf(buffer, sizeof buffer, "%0*d", width, v);
      return std::string(buffer);
    };
    const QLocale locale;
    switch (f.kind) {
      case FieldKind::Literal:
        return f.token;
      case FieldKind::Day:
        return number(st.wDay, n >= 2 ? 2 : 1);
      case FieldKind::WeekdayName: {
        const int dow = st.wDayOfWeek == 0 ? 7 : st.wDayOfWeek;
        return FromQt(locale.dayName(dow, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
      }
      case FieldKind::Month:
        return number(st.wMonth, n >= 2 ? 2 : 1);
      case FieldKind::MonthName:
        return FromQt(
            locale.monthName(st.wMonth, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
      case FieldKind::Year:
        if (n == 1) return number(st.wYear % 10, 1);
        if (n == 2) return number(st.wYear % 100, 2);
        return number(st.wYear, 4);
      case FieldKind::Hour12: {
        const int h = st.wHour % 12 == 0 ? 12 : st.wHour % 12;
        return number(h, n >= 2 ? 2 : 1);
      }
      case FieldKind::Hour24:
        return number(st.wHour, n >= 2 ? 2 : 1);
      case FieldKind::Minute:
        return number(st.wMinute, n >= 2 ? 2 : 1);
      case FieldKind::Second:
        return number(st.wSecond, n >= 2 ? 2 : 1);
      case FieldKind::AmPm: {
        const std::string marker = st.wHour < 12 ? "AM" : "PM";
        return n == 1 ? marker.substr(0, 1) : marker;
      }
      case FieldKind::Callback: {
        NMDATETIMEFORMAT request{};
        request.nmhdr.code = DTN_FORMAT;
        request.pszFormat = f.token.c_str();
        request.st = st;
        request.pszDisplay = request.szDisplay;
        NotifyParent(hwnd_, &request.nmhdr);
        const char* shown = request.pszDisplay ? request.pszDisplay : request.szDisplay;
        return std::string(shown, strnlen(shown, 64));
      }
    }
    return {};
  }

  std::string DisplayText() const {
    if (none) return {};
    std::string text;
    for (const Field& f : fields) text += FieldText(f);
    return text;
  }

  // Sets the value when it is valid and inside the range; announces changes.
  bool Assign(SYSTEMTIME st, bool announce) {
    st.wMilliseconds = 0;
    if (!Valid(st)) return false;
    if (hasMin && Key(st) < Key(minTime)) st = minTime;
    if (hasMax && Key(st) > Key(maxTime)) st = maxTime;
    FixWeekday(st);
    const bool changed = Key(st) != Key(value) || none;
    value = st;
    none = false;
    update();
    if (announce && changed) Announce();
    return true;
  }

  void Announce() {
    NMDATETIMECHANGE change{};
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = none ? GDT_NONE : GDT_VALID;
    change.st = value;
    NotifyParent(hwnd_, &change.nmhdr);
  }

  void MoveField(int direction) {
    typed.clear();
    if (fields.empty()) return;
    int i = selected;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      i += direction;
      if (i < 0 || i >= static_cast<int>(fields.size())) return;
      if (Editable(fields[static_cast<std::size_t>(i)].kind)) {
        selected = i;
        update();
        return;
      }
    }
  }

  void StepField(int delta) {
    if (selected < 0 || none) return;
    typed.clear();
    SYSTEMTIME st = value;
    auto wrap = [](int v, int low, int high) {
      const int span = high - low + 1;
      return ((v - low) % span + span) % span + low;
    };
    switch (fields[static_cast<std::size_t>(selected)].kind) {
      case FieldKind::Day:
        st.wDay = static_cast<WORD>(wrap(st.wDay + delta, 1, DaysIn(st.wYear, st.wMonth)));
        break;
      case FieldKind::Month:
      case FieldKind::MonthName:
        st.wMonth = static_cast<WORD>(wrap(st.wMonth + delta, 1, 12));
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        break;
      case FieldKind::Year:
        st.wYear = static_cast<WORD>(std::clamp(st.wYear + delta, 1601, 9999));
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        break;
      case FieldKind::Hour12:
      case FieldKind::Hour24:
        st.wHour = static_cast<WORD>(wrap(st.wHour + delta, 0, 23));
        break;
      case FieldKind::Minute:
        st.wMinute = static_cast<WORD>(wrap(st.wMinute + delta, 0, 59));
        break;
      case FieldKind::Second:
        st.wSecond = static_cast<WORD>(wrap(st.wSecond + delta, 0, 59));
        break;
      case FieldKind::AmPm:
        st.wHour = static_cast<WORD>((st.wHour + 12) % 24);
        break;
      case FieldKind::Callback:
        CallbackKey(delta > 0 ? VK_UP : VK_DOWN);
        return;
      default:
        return;
    }
    Assign(st, true);
  }

  void TypeDigit(int digit) {
    if (selected < 0 || none) return;
    const FieldKind kind = fields[static_cast<std::size_t>(selected)].kind;
    typed += static_cast<char>('0' + digit);
    const int v = std::stoi(typed);
    SYSTEMTIME st = value;
    std::size_t maxDigits = 2;
    switch (kind) {
      case FieldKind::Day:
        if (v >= 1 && v <= DaysIn(st.wYear, st.wMonth)) st.wDay = static_cast<WORD>(v);
        break;
      case FieldKind::Month:
        if (v >= 1 && v <= 12) {
          st.wMonth = static_cast<WORD>(v);
          st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        }
        break;
      case FieldKind::Year:
        maxDigits = 4;
        if (typed.size() == 4 && v >= 1601) st.wYear = static_cast<WORD>(v);
        if (typed.size() == 2 && fields[static_cast<std::size_t>(selected)].token.size() <= 2) {
          st.wYear = static_cast<WORD>(2000 + v);
          maxDigits = 2;
        }
        break;
      case FieldKind::Hour12:
        if (v >= 1 && v <= 12) st.wHour = static_cast<WORD>((st.wHour >= 12 ? 12 : 0) + v % 12);
        break;
      case FieldKind::Hour24:
        if (v <= 23) st.wHour = static_cast<WORD>(v);
        break;
      case FieldKind::Minute:
        if (v <= 59) st.wMinute = static_cast<WORD>(v);
        break;
      case FieldKind::Second:
        if (v <= 59) st.wSecond = static_cast<WORD>(v);
        break;
      default:
        typed.clear();
        return;
    }
    Assign(st, true);
    if (typed.size() >= maxDigits) typed.clear();
  }

  void CallbackKey(int virtualKey) {
    NMDATETIMEWMKEYDOWN key{};
    key.nmhdr.code = DTN_WMKEYDOWN;
    key.nVirtKey = virtualKey;
    key.pszFormat = fields[static_cast<std::size_t>(selected)].token.c_str();
    key.st = value;
    NotifyParent(hwnd_, &key.nmhdr);
    Assign(key.st, true);
    update();
  }

  int FieldAt(int x) const {
    const QFontMetrics metrics(font());
    int left = TextLeft();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const int width = metrics.horizontalAdvance(ToQt(FieldText(fields[i])));
      if (x < left + width) {
        for (std::size_t j = i; j < fields.size(); ++j) {
          if (Editable(fields[j].kind)) return static_cast<int>(j);
        }
        return selected;
      }
      left += width;
    }
    return selected;
  }

  int TextLeft() const { return (Style() & DTS_SHOWNONE) ? height() : 4; }

  QRect DropButton() const {
    const DWORD style = Style();
    if ((style & DTS_UPDOWN) || (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return {};
    const int w = std::min(height(), 18);
    return QRect(width() - w - 1, 1, w, height() - 2);
  }

  void ShowCalendar() {
    NotifyParentHeader(hwnd_, DTN_DROPDOWN);
    auto* popup = new QCalendarWidget(nullptr);
    popup->setWindowFlags(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setSelectedDate(QDate(value.wYear, value.wMonth, value.wDay));
    const HWND hwnd = hwnd_;
    QObject::connect(popup, &QCalendarWidget::clicked, popup, [popup, hwnd](const QDate& date) {
      if (auto* self = dynamic_cast<DateTimeWidget*>(WidgetOf(hwnd))) {
        SYSTEMTIME st = self->value;
        st.wYear = static_cast<WORD>(date.year());
        st.wMonth = static_cast<WORD>(date.month());
        st.wDay = static_cast<WORD>(date.day());
        self->Assign(st, true);
      }
      popup->close();
    });
    QObject::connect(popup, &QObject::destroyed, [hwnd] {
      if (IsWindow(hwnd)) NotifyParentHeader(hwnd, DTN_CLOSEUP);
    });
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const DWORD dtsStyle = Style();
    if (dtsStyle & DTS_SHOWNONE) {
      QStyleOptionButton box;
      box.initFrom(this);
      box.rect = QRect(3, (height() - 13) / 2, 13, 13);
      box.state |= none ? QStyle::State_Off : QStyle::State_On;
      style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    }
    const QFontMetrics metrics(font());
    int x = TextLeft();
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.setPen(palette().color(isEnabled() && !none ? QPalette::Active : QPalette::Disabled,
                                   QPalette::Text));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const QString text = ToQt(FieldText(fields[i]));
      const int w = metrics.horizontalAdvance(text);
      if (static_cast<int>(i) == selected && hasFocus() && !none) {
        painter.fillRect(QRect(x, (height() - metrics.height()) / 2, w, metrics.height()),
                         palette().highlight());
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(x, baseline, text);
        painter.setPen(palette().color(QPalette::Text));
      } else {
        painter.drawText(x, baseline, text);
      }
      x += w;
    }
    const QRect drop = DropButton();
    if (!drop.isEmpty()) {
      QStyleOption arrow;
      arrow.initFrom(this);
      arrow.rect = drop.adjusted(3, 3, -3, -3);
      style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
  }

  void resizeEvent(QResizeEvent*) override {
    if (upDown && IsWindow(upDown)) {
      const int w = std::min(16, width() / 3);
      MoveWindow(upDown, width() - w, 0, w, height(), TRUE);
    }
  }

 private:
  HWND hwnd_;
};

DateTimeWidget* Picker(HWND hwnd) { return dynamic_cast<DateTimeWidget*>(WidgetOf(hwnd)); }

// The user's text goes to the parent, which may turn it into a time.
void FinishUserString(HWND hwnd, const char* text) {
  DateTimeWidget* picker = Picker(hwnd);
  if (!picker || !text) return;
  NMDATETIMESTRING parse{};
  parse.nmhdr.code = DTN_USERSTRING;
  parse.pszUserString = text;
  parse.st = picker->value;
  parse.dwFlags = static_cast<DWORD>(GDT_ERROR);
  NotifyParent(hwnd, &parse.nmhdr);
  if (!IsWindow(hwnd)) return;
  if (parse.dwFlags == static_cast<DWORD>(GDT_VALID)) {
    picker->Assign(parse.st, true);
  } else if (parse.dwFlags == static_cast<DWORD>(GDT_NONE) && (picker->Style() & DTS_SHOWNONE)) {
    const bool changed = !picker->none;
    picker->none = true;
    picker->update();
    if (changed) picker->Announce();
  }
}

// DTS_APPCANPARSE: an edit over the text, starting with `start` (the shown
// text when empty).
void BeginUserString(HWND hwnd, const std::string& start) {
  DateTimeWidget* picker = Picker(hwnd);
  if (!picker) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const RECT area{picker->TextLeft(), 0, picker->DropButton().left(), client.bottom};
  HWND edit =
      BeginLabelEdit(hwnd, area, start.empty() ? picker->DisplayText() : start, &FinishUserString);
  if (edit && !start.empty()) SendMessage(edit, EM_SETSEL, start.size(), start.size());
}

}  // namespace

QWidget* CreateDateTimeWidget(NativeWindow& native, const CREATESTRUCT&, QWidget* parent) {
  native.kind = WidgetKind::DateTime;
  return new DateTimeWidget(native.hwnd, parent);
}

LRESULT DateTimeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  DateTimeWidget* picker = Picker(hwnd);
  if (!picker) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      picker->Reformat();
      const DWORD style = picker->Style();
      if ((style & DTS_UPDOWN) || (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        // The arrows are a child window of their own, as in the original.
        RECT client{};
        GetClientRect(hwnd, &client);
        const int w = std::min<int>(16, (client.right - client.left) / 3);
        picker->upDown =
            CreateWindowEx(0, "msctls_updown32", nullptr, WS_CHILD | WS_VISIBLE, client.right - w,
                           0, w, client.bottom, hwnd, nullptr, nullptr, nullptr);
        if (picker->upDown)
          SendMessage(picker->upDown, UDM_SETRANGE32, static_cast<WPARAM>(-1000), 1000);
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->hwndFrom == picker->upDown && header->code == UDN_DELTAPOS) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        picker->StepField(change->iDelta > 0 ? 1 : -1);
        return 1;  // the arrows keep no position of their own
      }
      return 0;
    }
    case WM_VSCROLL:
      return 0;
    case DTM_GETSYSTEMTIME: {
      if (picker->none) return GDT_NONE;
      if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) *st = picker->value;
      return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME:
      if (wParam == static_cast<WPARAM>(GDT_NONE)) {
        if (!(picker->Style() & DTS_SHOWNONE)) return FALSE;
        picker->none = true;
        picker->update();
        return TRUE;
      }
      return lParam && picker->Assign(*reinterpret_cast<const SYSTEMTIME*>(lParam), false) ? TRUE
                                                                                           : FALSE;
    case DTM_GETRANGE: {
      auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
      DWORD flags = 0;
      if (range && picker->hasMin) {
        range[0] = picker->minTime;
        flags |= GDTR_MIN;
      }
      if (range && picker->hasMax) {
        range[1] = picker->maxTime;
        flags |= GDTR_MAX;
      }
      return flags;
    }
    case DTM_SETRANGE: {
      const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      picker->hasMin = range && (wParam & GDTR_MIN) && Valid(range[0]);
      picker->hasMax = range && (wParam & GDTR_MAX) && Valid(range[1]);
      if (picker->hasMin) picker->minTime = range[0];
      if (picker->hasMax) picker->maxTime = range[1];
      picker->Assign(picker->value, false);
      return TRUE;
    }
    case DTM_SETFORMAT:
      picker->format = lParam ? reinterpret_cast<const char*>(lParam) : "";
      picker->Reformat();
      return TRUE;
    case DTM_GETMONTHCAL:
    case DTM_GETMCCOLOR:
    case DTM_GETMCFONT:
    case DTM_SETMCCOLOR:
    case DTM_SETMCFONT:
      return 0;
    case WM_GETTEXT: {
      const std::string text = picker->DisplayText();
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
      std::memcpy(buffer, text.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(picker->DisplayText().size());
    case WM_SETTEXT:
      return FALSE;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      picker->update();
      NotifyParentHeader(hwnd, NM_SETFOCUS);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KILLFOCUS:
      picker->typed.clear();
      picker->update();
      NotifyParentHeader(hwnd, NM_KILLFOCUS);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_KEYDOWN: {
      const int key = static_cast<int>(wParam);
      if (key == VK_F2 && (picker->Style() & DTS_APPCANPARSE)) {
        BeginUserString(hwnd, std::string());
        return 0;
      }
      if (picker->selected >= 0 &&
          picker->fields[static_cast<std::size_t>(picker->selected)].kind == FieldKind::Callback &&
          key != VK_LEFT && key != VK_RIGHT && key != VK_TAB) {
        picker->CallbackKey(key);
        return 0;
      }
      switch (key) {
        case VK_LEFT:
          picker->MoveField(-1);
          return 0;
        case VK_RIGHT:
          picker->MoveField(1);
          return 0;
        case VK_UP:
        case VK_ADD:
          picker->StepField(1);
          return 0;
        case VK_DOWN:
        case VK_SUBTRACT:
          picker->StepField(-1);
          return 0;
        case VK_HOME:
          picker->selected = -1;
          picker->MoveField(1);
          return 0;
        case VK_END:
          picker->selected = static_cast<int>(picker->fields.size());
          picker->MoveField(-1);
          return 0;
        default:
          if (key >= '0' && key <= '9') return 0;  // typed with WM_CHAR
          if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return 0;
          return 0;
      }
    }
    case WM_CHAR:
      // A letter starts the user's own text where the parent can parse it.
      if ((picker->Style() & DTS_APPCANPARSE) && std::isalpha(static_cast<int>(wParam))) {
        BeginUserString(hwnd, std::string(1, static_cast<char>(wParam)));
        return 0;
      }
      if (wParam >= '0' && wParam <= '9') picker->TypeDigit(static_cast<int>(wParam - '0'));
      if (wParam == ' ' && (picker->Style() & DTS_SHOWNONE)) {
        picker->none = !picker->none;
        picker->update();
        picker->Announce();
      }
      return 0;
    case WM_KEYUP:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      const QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if ((picker->Style() & DTS_SHOWNONE) && point.x() < picker->TextLeft()) {
        picker->none = !picker->none;
        picker->update();
        picker->Announce();
        return 0;
      }
      if (picker->DropButton().contains(point)) {
        picker->ShowCalendar();
        return 0;
      }
      picker->selected = picker->FieldAt(point.x());
      picker->typed.clear();
      picker->update();
      return 0;
    }
    case WM_MOUSEWHEEL:
      picker->StepField(static_cast<short>(HIWORD(wParam)) > 0 ? 1 : -1);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
