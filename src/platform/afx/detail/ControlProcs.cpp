// Window procedures of the standard control classes: the control messages
// (BM_, EM_, CB_, LB_, PBM_, UDM_, TBM_, SBM_) on the widgets behind them.
// What a procedure does not take goes to DefWindowProc, which hands input
// back to the widget.

#include "platform/afx/CProgressCtrl.h"
#include "platform/afx/CRichEditCtrl.h"
#include "platform/afx/CScrollBar.h"
#include "platform/afx/CSliderCtrl.h"
#include "platform/afx/CSpinButtonCtrl.h"
#include "platform/afx/CommCtrl.h"
#include "platform/afx/detail/ControlWidgets.h"
#include "platform/afx/detail/OwnerDraw.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>

#include <algorithm>
#include <cstring>

namespace kyr::afx::detail {
namespace {

template <typename T>
T* WidgetAs(HWND hwnd) {
  return qobject_cast<T*>(WidgetOf(hwnd));
}

// Changes made by the program are not announced as the user's.
struct Quiet {
  explicit Quiet(HWND hwnd) : native(Native(hwnd)) {
    if (native) ++native->notifying;
  }
  ~Quiet() {
    if (native) --native->notifying;
  }
  NativeWindow* native;
};

LRESULT CopyText(const std::string& text, char* buffer) {
  if (!buffer) return static_cast<LRESULT>(text.size());
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

int CompareNoCase(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

// Index where a sorted list takes a new text (after equal ones).
template <typename Texts>
int SortedPosition(int count, const Texts& textAt, const QString& text) {
  int at = 0;
  while (at < count && CompareNoCase(textAt(at), text) <= 0) ++at;
  return at;
}

// Search of a list by prefix or whole text, without regard to case, starting
// after `start` and wrapping around.
template <typename Texts>
int FindText(int count, const Texts& textAt, int start, const QString& text, bool exact) {
  if (count <= 0) return -1;
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % count;
    const QString item = textAt(i);
    if (exact ? CompareNoCase(item, text) == 0 : item.startsWith(text, Qt::CaseInsensitive)) {
      return i;
    }
  }
  return -1;
}

QString TextArg(LPARAM lParam) { return ToQt(reinterpret_cast<const char*>(lParam)); }

}  // namespace

// ---------------------------------------------------------------------------
// Button
// ---------------------------------------------------------------------------

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWindow* n = Native(hwnd);
  auto* button = WidgetAs<QAbstractButton>(hwnd);
  switch (message) {
    case WM_PAINT:
      if ((StyleOf(hwnd) & BS_TYPEMASK) == BS_OWNERDRAW) {
        PaintOwnerDrawButton(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case BM_GETCHECK: {
      auto* box = WidgetAs<QCheckBox>(hwnd);
      if (box) {
        return box->checkState() == Qt::Checked            ? BST_CHECKED
               : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                           : BST_UNCHECKED;
      }
      return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    }
    case BM_SETCHECK: {
      Quiet quiet(hwnd);
      if (auto* box = WidgetAs<QCheckBox>(hwnd)) {
        box->setCheckState(wParam == BST_CHECKED ? Qt::Checked
                           : wParam == BST_INDETERMINATE
                               ? (box->isTristate() ? Qt::PartiallyChecked : Qt::Checked)
                               : Qt::Unchecked);
      } else if (button && button->isCheckable()) {
        button->setChecked(wParam != BST_UNCHECKED);
      }
      return 0;
    }
    case BM_GETSTATE: {
      LRESULT state = ButtonProc(hwnd, BM_GETCHECK, 0, 0);
      if (button && button->isDown()) state |= BST_PUSHED;
      if (button && button->hasFocus()) state |= BST_FOCUS;
      return state;
    }
    case BM_SETSTATE:
      if (button) button->setDown(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = (StyleOf(hwnd) & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
      if (auto* push = WidgetAs<QPushButton>(hwnd)) {
        push->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
      }
      return 0;
    }
    case BM_CLICK:
      if (button && button->isEnabled() && IsWindowEnabled(hwnd)) button->click();
      return 0;
    case BM_SETIMAGE: {
      if (!n) return 0;
      HANDLE old = n->image;
      n->image = reinterpret_cast<HANDLE>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE:
      return n ? reinterpret_cast<LRESULT>(n->image) : 0;
    case WM_GETDLGCODE: {
      const DWORD type = StyleOf(hwnd) & BS_TYPEMASK;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Edit and rich edit
// ---------------------------------------------------------------------------

namespace {

LRESULT LineEditMessage(HWND hwnd, NativeWindow* n, QLineEdit* edit, UINT message, WPARAM wParam,
                        LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case EM_GETSEL: {
      int start = edit->selectionStart();
      int end = start < 0 ? -1 : start + static_cast<int>(edit->selectedText().size());
      if (start < 0) start = end = edit->cursorPosition();
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELRESULT(static_cast<unsigned>(start), static_cast<unsigned>(end));
    }
    case EM_SETSEL: {
      const int length = edit->text().size();
      int start = static_cast<int>(static_cast<LONG>(wParam));
      int end = static_cast<int>(static_cast<LONG>(lParam));
      if (start < 0) {
        edit->deselect();
        return 0;
      }
      if (end < 0 || end > length) end = length;
      start = std::min(start, length);
      if (start > end) std::swap(start, end);
      edit->setSelection(start, end - start);
      return 0;
    }
    case EM_REPLACESEL:
      edit->insert(TextArg(lParam));
      n->modified = true;
      return 0;
    case EM_LIMITTEXT:
      n->textLimit = static_cast<int>(wParam);
      edit->setMaxLength(wParam == 0 ? 32767
                                     : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFF)));
      return 0;
    case EM_GETLIMITTEXT:
      return edit->maxLength();
    case EM_SETPASSWORDCHAR:
      edit->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
      return 0;
    case EM_GETPASSWORDCHAR:
      return edit->echoMode() == QLineEdit::Password ? '*' : 0;
    case EM_CANUNDO:
      return edit->isUndoAvailable() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      edit->undo();
      return TRUE;
    case EM_GETLINECOUNT:
      return 1;
    case EM_LINEINDEX:
      return (static_cast<int>(wParam) <= 0) ? 0 : -1;
    case EM_LINELENGTH:
      return edit->text().size();
    case EM_LINEFROMCHAR:
      return 0;
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam != 0) return 0;
      WORD size = 0;
      std::memcpy(&size, buffer, sizeof size);
      const std::string text = FromQt(edit->text());
      const std::size_t count = std::min<std::size_t>(text.size(), size);
      std::memcpy(buffer, text.data(), count);  // not terminated, as the original
      return static_cast<LRESULT>(count);
    }
    case WM_CUT:
      edit->cut();
      return 0;
    case WM_COPY:
      edit->copy();
      return 0;
    case WM_PASTE:
      edit->paste();
      return 0;
    case WM_CLEAR:
      edit->del();
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

int LineStart(QPlainTextEdit* edit, int line) {
  const QTextBlock block = edit->document()->findBlockByNumber(line);
  if (!block.isValid()) return -1;
  // Positions count CR LF as two characters, as the program's texts do.
  return block.position() + line;
}

LRESULT TextEditMessage(HWND hwnd, NativeWindow* n, QPlainTextEdit* edit, UINT message,
                        WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  QTextCursor cursor = edit->textCursor();
  auto toCrLf = [edit](int position) {
    const QTextBlock block = edit->document()->findBlock(position);
    return position + std::max(block.blockNumber(), 0);
  };
  auto fromCrLf = [edit](int position) {
    // Inverse of toCrLf: each earlier line end counts two.
    int plain = position;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
      const int end = b.position() + b.length() - 1 + b.blockNumber();
      if (position <= end) break;
      --plain;
    }
    return std::max(plain, 0);
  };
  switch (message) {
    case EM_GETSEL:
    case EM_EXGETSEL: {
      const int start = toCrLf(cursor.selectionStart());
      const int end = toCrLf(cursor.selectionEnd());
      if (message == EM_EXGETSEL) {
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) {
          range->cpMin = start;
          range->cpMax = end;
        }
        return 0;
      }
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELRESULT(static_cast<unsigned>(start), static_cast<unsigned>(end));
    }
    case EM_SETSEL:
    case EM_EXSETSEL: {
      int start = 0;
      int end = 0;
      if (message == EM_EXSETSEL) {
        const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
        if (!range) return 0;
        start = range->cpMin;
        end = range->cpMax;
      } else {
        start = static_cast<int>(static_cast<LONG>(wParam));
        end = static_cast<int>(static_cast<LONG>(lParam));
      }
      const int length = edit->document()->characterCount() - 1;
      if (start < 0) {
        cursor.clearSelection();
        edit->setTextCursor(cursor);
        return 0;
      }
      start = std::min(fromCrLf(start), length);
      end = end < 0 ? length : std::min(fromCrLf(end), length);
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      edit->setTextCursor(cursor);
      return 0;
    }
    case EM_REPLACESEL:
      cursor.insertText(TextArg(lParam).remove(QLatin1Char('\r')));
      n->modified = true;
      return 0;
    case EM_GETSELTEXT: {
      const std::string text =
          FromQt(cursor.selectedText().replace(QChar(0x2029), QLatin1String("\r\n")));
      return CopyText(text, reinterpret_cast<char*>(lParam));
    }
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT:
      n->textLimit =
          static_cast<int>(message == EM_LIMITTEXT ? wParam : static_cast<WPARAM>(lParam));
      return 0;
    case EM_GETLIMITTEXT:
      return n->textLimit > 0 ? n->textLimit : 32767;
    case EM_GETLINECOUNT:
      return edit->document()->blockCount();
    case EM_LINESCROLL: {
      // One step of the vertical bar is one line.
      QScrollBar* bar = edit->verticalScrollBar();
      bar->setValue(bar->value() + static_cast<int>(lParam));
      QScrollBar* across = edit->horizontalScrollBar();
      across->setValue(across->value() + static_cast<int>(static_cast<LONG_PTR>(wParam)) *
                                             edit->fontMetrics().averageCharWidth());
      return TRUE;
    }
    case EM_GETFIRSTVISIBLELINE:
      return edit->cursorForPosition(QPoint(1, 1)).blockNumber();
    case EM_LINEINDEX: {
      const int line = static_cast<int>(static_cast<LONG>(wParam));
      return LineStart(edit, line < 0 ? cursor.blockNumber() : line);
    }
    case EM_LINELENGTH: {
      const int index = static_cast<int>(static_cast<LONG>(wParam));
      const QTextBlock block =
          index < 0 ? cursor.block() : edit->document()->findBlock(fromCrLf(index));
      return block.isValid() ? block.length() - 1 : 0;
    }
    case EM_LINEFROMCHAR: {
      const int index = static_cast<int>(static_cast<LONG>(wParam));
      return index < 0 ? cursor.blockNumber()
                       : edit->document()->findBlock(fromCrLf(index)).blockNumber();
    }
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer) return 0;
      WORD size = 0;
      std::memcpy(&size, buffer, sizeof size);
      const QTextBlock block = edit->document()->findBlockByNumber(static_cast<int>(wParam));
      if (!block.isValid()) return 0;
      const std::string text = FromQt(block.text());
      const std::size_t count = std::min<std::size_t>(text.size(), size);
      std::memcpy(buffer, text.data(), count);
      return static_cast<LRESULT>(count);
    }
    case EM_SCROLLCARET:
      edit->ensureCursorVisible();
      return TRUE;
    case EM_CANUNDO:
      return edit->document()->isUndoAvailable() ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
      edit->undo();
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      edit->document()->clearUndoRedoStacks();
      return 0;
    case EM_SETEVENTMASK: {
      const DWORD old = n->eventMask;
      n->eventMask = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK:
      return n->eventMask;
    case EM_SETBKGNDCOLOR:
    case EM_SETCHARFORMAT:
    case EM_SETOPTIONS:
    case EM_AUTOURLDETECT:
      return 0;  // plain text: formats are not kept
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGE*>(lParam);
      if (!range || !range->lpstrText) return 0;
      const int length = GetWindowTextLength(hwnd);
      std::string text(static_cast<std::size_t>(length) + 1, '\0');
      GetWindowText(hwnd, text.data(), length + 1);
      text.resize(static_cast<std::size_t>(length));
      const auto first = static_cast<std::size_t>(
          std::clamp<LONG>(range->chrg.cpMin, 0, static_cast<LONG>(text.size())));
      const auto last = range->chrg.cpMax < 0
                            ? text.size()
                            : static_cast<std::size_t>(std::clamp<LONG>(
                                  range->chrg.cpMax, 0, static_cast<LONG>(text.size())));
      const std::string part = text.substr(first, last > first ? last - first : 0);
      return CopyText(part, range->lpstrText);
    }
    case EM_GETTEXTLENGTHEX:
      return GetWindowTextLength(hwnd);
    case WM_CUT:
      edit->cut();
      return 0;
    case WM_COPY:
      edit->copy();
      return 0;
    case WM_PASTE:
      edit->paste();
      return 0;
    case WM_CLEAR:
      cursor.removeSelectedText();
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWindow* n = Native(hwnd);
  switch (message) {
    case EM_GETMODIFY:
      return n && n->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      if (n) n->modified = wParam != 0;
      return 0;
    case EM_SETREADONLY: {
      const DWORD style = StyleOf(hwnd);
      SetWindowLong(hwnd, GWL_STYLE,
                    static_cast<LONG>(wParam ? (style | ES_READONLY) : (style & ~ES_READONLY)));
      return TRUE;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
      const DWORD style = StyleOf(hwnd);
      if ((style & ES_MULTILINE) && (style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (!(n && n->rich)) NotifyParent(hwnd, EN_SETFOCUS);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (!(n && n->rich)) NotifyParent(hwnd, EN_KILLFOCUS);
      return r;
    }
    case WM_CONTEXTMENU:
      // The edit's own menu (cut, copy, paste).
      if (RedeliverCurrentInput(hwnd, message, wParam, lParam)) return 0;
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      break;
  }
  if (n) {
    bool handled = false;
    LRESULT result = 0;
    if (auto* line = WidgetAs<QLineEdit>(hwnd)) {
      result = LineEditMessage(hwnd, n, line, message, wParam, lParam, &handled);
    } else if (auto* text = WidgetAs<QPlainTextEdit>(hwnd)) {
      result = TextEditMessage(hwnd, n, text, message, wParam, lParam, &handled);
    }
    if (handled) return result;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Static
// ---------------------------------------------------------------------------

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWindow* n = Native(hwnd);
  switch (message) {
    case STM_SETICON:
    case STM_SETIMAGE: {
      if (!n) return 0;
      HANDLE old = n->image;
      n->image =
          reinterpret_cast<HANDLE>(message == STM_SETICON ? static_cast<LPARAM>(wParam) : lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return n ? reinterpret_cast<LRESULT>(n->image) : 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_ENABLE:
      if (StyleOf(hwnd) & SS_NOTIFY) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Combo box
// ---------------------------------------------------------------------------

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWindow* n = Native(hwnd);
  auto* combo = WidgetAs<QComboBox>(hwnd);
  if (!n || !combo) return DefWindowProc(hwnd, message, wParam, lParam);
  const int count = combo->count();
  auto textAt = [combo](int i) { return combo->itemText(i); };
  auto valid = [count](WPARAM index) {
    return static_cast<int>(index) >= 0 && static_cast<int>(index) < count;
  };
  Quiet quiet(hwnd);
  switch (message) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // An owner-drawn combo box without CBS_HASSTRINGS keeps the value as
      // item data.
      auto* owned = dynamic_cast<ComboBoxWidget*>(combo);
      const bool dataOnly = owned && owned->ownerDraw && !(StyleOf(hwnd) & CBS_HASSTRINGS);
      const QString text = dataOnly ? QString() : TextArg(lParam);
      int at = count;
      if (message == CB_INSERTSTRING) {
        const int index = static_cast<int>(static_cast<LONG>(wParam));
        at = (index < 0 || index > count) ? count : index;
      } else if ((StyleOf(hwnd) & CBS_SORT) && !dataOnly) {
        at = SortedPosition(count, textAt, text);
      }
      combo->insertItem(at, text);
      if (dataOnly) {
        combo->setItemData(at, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)),
                           Qt::UserRole);
      }
      if (count == 0) combo->setCurrentIndex(-1);
      return at;
    }
    case WM_PAINT:
      if (auto* owned = dynamic_cast<ComboBoxWidget*>(combo); owned && owned->ownerDraw) {
        PaintOwnerDrawCombo(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case CB_DELETESTRING:
      if (!valid(wParam)) return CB_ERR;
      combo->removeItem(static_cast<int>(wParam));
      return combo->count();
    case CB_RESETCONTENT:
      combo->clear();
      return CB_OKAY;
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
    case CB_SETCURSEL: {
      const int index = static_cast<int>(static_cast<LONG>(wParam));
      if (index < 0 || index >= count) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable()) combo->setEditText(QString());
        return CB_ERR;
      }
      combo->setCurrentIndex(index);
      return index;
    }
    case CB_GETLBTEXT:
      if (!valid(wParam)) return CB_ERR;
      return CopyText(FromQt(combo->itemText(static_cast<int>(wParam))),
                      reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN:
      if (!valid(wParam)) return CB_ERR;
      return static_cast<LRESULT>(FromQt(combo->itemText(static_cast<int>(wParam))).size());
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
      const int found = FindText(count, textAt, static_cast<int>(static_cast<LONG>(wParam)),
                                 TextArg(lParam), message == CB_FINDSTRINGEXACT);
      return found < 0 ? CB_ERR : found;
    }
    case CB_SELECTSTRING: {
      const int found = FindText(count, textAt, static_cast<int>(static_cast<LONG>(wParam)),
                                 TextArg(lParam), false);
      if (found < 0) return CB_ERR;
      combo->setCurrentIndex(found);
      return found;
    }
    case CB_GETITEMDATA:
      if (!valid(wParam)) return CB_ERR;
      return static_cast<LRESULT>(
          combo->itemData(static_cast<int>(wParam), Qt::UserRole).toULongLong());
    case CB_SETITEMDATA:
      if (!valid(wParam)) return CB_ERR;
      combo->setItemData(static_cast<int>(wParam),
                         QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)),
                         Qt::UserRole);
      return CB_OKAY;
    case CB_SHOWDROPDOWN:
      if (wParam) {
        combo->showPopup();
      } else {
        combo->hidePopup();
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return combo->view() && combo->view()->isVisible() ? TRUE : FALSE;
    case CB_LIMITTEXT:
      if (combo->lineEdit())
        combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
      return TRUE;
    case CB_GETEDITSEL: {
      QLineEdit* edit = combo->lineEdit();
      if (!edit) return CB_ERR;
      int start = edit->selectionStart();
      int end = start < 0 ? edit->cursorPosition() : start + edit->selectedText().size();
      if (start < 0) start = end;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      return MAKELRESULT(static_cast<unsigned>(start), static_cast<unsigned>(end));
    }
    case CB_SETEDITSEL: {
      QLineEdit* edit = combo->lineEdit();
      if (!edit) return CB_ERR;
      const int start = static_cast<short>(LOWORD(lParam));
      int end = static_cast<short>(HIWORD(lParam));
      if (start < 0) {
        edit->deselect();
        return TRUE;
      }
      if (end < 0) end = edit->text().size();
      edit->setSelection(start, end - start);
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
      n->droppedWidth = static_cast<int>(wParam);
      return std::max(n->droppedWidth, combo->width());
    case CB_GETDROPPEDWIDTH:
      return std::max(n->droppedWidth, combo->width());
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return CB_ERR;
      GetWindowRect(hwnd, rect);
      rect->bottom =
          rect->top + combo->height() + combo->maxVisibleItems() * combo->fontMetrics().height();
      return TRUE;
    }
    case CB_SETITEMHEIGHT:
      if (auto* owned = dynamic_cast<ComboBoxWidget*>(combo); owned && owned->ownerDraw) {
        if (static_cast<int>(static_cast<LONG>(wParam)) >= 0) {
          owned->itemHeight = static_cast<int>(lParam);
        }
      }
      return CB_OKAY;
    case CB_GETITEMHEIGHT:
      if (auto* owned = dynamic_cast<ComboBoxWidget*>(combo); owned && owned->ownerDraw) {
        return OwnerDrawComboItemHeight(hwnd);
      }
      return combo->fontMetrics().height() + 2;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      NotifyParent(hwnd, CBN_SETFOCUS);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      NotifyParent(hwnd, CBN_KILLFOCUS);
      return r;
    }
    case WM_CUT:
      if (combo->lineEdit()) combo->lineEdit()->cut();
      return 0;
    case WM_COPY:
      if (combo->lineEdit()) combo->lineEdit()->copy();
      return 0;
    case WM_PASTE:
      if (combo->lineEdit()) combo->lineEdit()->paste();
      return 0;
    case WM_CLEAR:
      if (combo->lineEdit()) combo->lineEdit()->del();
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// List box
// ---------------------------------------------------------------------------

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* list = WidgetAs<QListWidget>(hwnd);
  if (!list) return DefWindowProc(hwnd, message, wParam, lParam);
  const int count = list->count();
  auto textAt = [list](int i) { return list->item(i)->text(); };
  auto valid = [count](WPARAM index) {
    return static_cast<int>(index) >= 0 && static_cast<int>(index) < count;
  };
  const bool multiple = list->selectionMode() == QAbstractItemView::MultiSelection ||
                        list->selectionMode() == QAbstractItemView::ExtendedSelection;
  Quiet quiet(hwnd);
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      // An owner-drawn list without LBS_HASSTRINGS keeps the value as item data.
      const bool ownerDraw = IsOwnerDrawList(hwnd);
      const bool dataOnly = ownerDraw && !(StyleOf(hwnd) & LBS_HASSTRINGS);
      const QString text = dataOnly ? QString() : TextArg(lParam);
      int at = count;
      if (message == LB_INSERTSTRING) {
        const int index = static_cast<int>(static_cast<LONG>(wParam));
        at = (index < 0 || index > count) ? count : index;
      } else if ((StyleOf(hwnd) & LBS_SORT) && !dataOnly) {
        at = SortedPosition(count, textAt, text);
      }
      list->insertItem(at, text);
      if (dataOnly) {
        list->item(at)->setData(Qt::UserRole,
                                QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
      }
      if (ownerDraw) MeasureOwnerDrawItem(hwnd, at);
      return at;
    }
    case WM_CREATE:
      if (IsOwnerDrawList(hwnd) && (StyleOf(hwnd) & LBS_OWNERDRAWFIXED)) {
        MeasureOwnerDrawItem(hwnd, -1);
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT:
      if (IsOwnerDrawList(hwnd)) {
        PaintOwnerDrawList(hwnd);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case LB_SETITEMHEIGHT: {
      auto* owner = dynamic_cast<OwnerDrawListWidget*>(list);
      const int height = static_cast<int>(LOWORD(lParam));
      if (height <= 0 || height > 255) return LB_ERR;
      if (owner && !(StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE)) owner->fixedHeight = height;
      for (int i = 0; i < count; ++i) {
        if ((StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE) && i != static_cast<int>(wParam)) continue;
        list->item(i)->setSizeHint(QSize(list->viewport()->width(), height));
      }
      return 0;
    }
    case LB_GETITEMHEIGHT: {
      auto* owner = dynamic_cast<OwnerDrawListWidget*>(list);
      if (owner && owner->fixedHeight > 0 && !(StyleOf(hwnd) & LBS_OWNERDRAWVARIABLE)) {
        return owner->fixedHeight;
      }
      if (valid(wParam)) {
        const int h = list->visualItemRect(list->item(static_cast<int>(wParam))).height();
        if (h > 0) return h;
      }
      return list->fontMetrics().height() + 2;
    }
    case LB_DELETESTRING:
      if (!valid(wParam)) return LB_ERR;
      delete list->takeItem(static_cast<int>(wParam));
      return list->count();
    case LB_RESETCONTENT:
      list->clear();
      return 0;
    case LB_GETCOUNT:
      return count;
    case LB_GETCURSEL: {
      if (multiple) return list->currentRow() < 0 ? LB_ERR : list->currentRow();
      const auto selected = list->selectedItems();
      return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    case LB_SETCURSEL: {
      if (multiple) return LB_ERR;
      const int index = static_cast<int>(static_cast<LONG>(wParam));
      list->clearSelection();
      if (index < 0 || index >= count) {
        list->setCurrentRow(-1);
        return LB_ERR;
      }
      list->setCurrentRow(index);
      list->item(index)->setSelected(true);
      list->scrollToItem(list->item(index));
      return index;
    }
    case LB_GETSEL:
      if (!valid(wParam)) return LB_ERR;
      return list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0;
    case LB_SETSEL: {
      if (!multiple) return LB_ERR;
      const int index = static_cast<int>(static_cast<LONG>(lParam));
      if (index == -1) {
        for (int i = 0; i < count; ++i) list->item(i)->setSelected(wParam != 0);
        return 0;
      }
      if (index < 0 || index >= count) return LB_ERR;
      list->item(index)->setSelected(wParam != 0);
      return 0;
    }
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!multiple) return LB_ERR;
      int first = message == LB_SELITEMRANGE ? LOWORD(lParam) : static_cast<int>(wParam);
      int last = message == LB_SELITEMRANGE ? HIWORD(lParam) : static_cast<int>(lParam);
      bool select = message == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      if (first > last) std::swap(first, last);
      for (int i = std::max(first, 0); i <= last && i < count; ++i)
        list->item(i)->setSelected(select);
      return 0;
    }
    case LB_GETSELCOUNT:
      if (!multiple) return LB_ERR;
      return list->selectedItems().size();
    case LB_GETSELITEMS: {
      if (!multiple) return LB_ERR;
      auto* items = reinterpret_cast<int*>(lParam);
      int written = 0;
      for (int i = 0; i < count && written < static_cast<int>(wParam); ++i) {
        if (list->item(i)->isSelected()) items[written++] = i;
      }
      return written;
    }
    case LB_GETTEXT:
      if (!valid(wParam)) return LB_ERR;
      return CopyText(FromQt(list->item(static_cast<int>(wParam))->text()),
                      reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
      if (!valid(wParam)) return LB_ERR;
      return static_cast<LRESULT>(FromQt(list->item(static_cast<int>(wParam))->text()).size());
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
      const int found = FindText(count, textAt, static_cast<int>(static_cast<LONG>(wParam)),
                                 TextArg(lParam), message == LB_FINDSTRINGEXACT);
      return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
      const int found = FindText(count, textAt, static_cast<int>(static_cast<LONG>(wParam)),
                                 TextArg(lParam), false);
      if (found < 0 || multiple) return LB_ERR;
      ListBoxProc(hwnd, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
      return found;
    }
    case LB_GETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      return static_cast<LRESULT>(
          list->item(static_cast<int>(wParam))->data(Qt::UserRole).toULongLong());
    case LB_SETITEMDATA:
      if (!valid(wParam)) return LB_ERR;
      list->item(static_cast<int>(wParam))
          ->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
      return 0;
    case LB_GETTOPINDEX: {
      QListWidgetItem* top = list->itemAt(1, 1);
      return top ? list->row(top) : 0;
    }
    case LB_SETTOPINDEX:
      if (!valid(wParam)) return LB_ERR;
      list->scrollToItem(list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
      return 0;
    case LB_GETCARETINDEX:
      return list->currentRow();
    case LB_SETCARETINDEX:
      if (!valid(wParam)) return LB_ERR;
      list->setCurrentRow(static_cast<int>(wParam), QItemSelectionModel::NoUpdate);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_SETFOCUS);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (StyleOf(hwnd) & LBS_NOTIFY) NotifyParent(hwnd, LBN_KILLFOCUS);
      return r;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Progress bar
// ---------------------------------------------------------------------------

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = WidgetAs<QProgressBar>(hwnd);
  if (!bar) return DefWindowProc(hwnd, message, wParam, lParam);
  const int previous = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELRESULT(static_cast<unsigned>(bar->minimum()) & 0xFFFF,
                                      static_cast<unsigned>(bar->maximum()) & 0xFFFF);
      bar->setRange(LOWORD(lParam), HIWORD(lParam));
      return old;
    }
    case PBM_SETRANGE32: {
      const LRESULT old = MAKELRESULT(static_cast<unsigned>(bar->minimum()) & 0xFFFF,
                                      static_cast<unsigned>(bar->maximum()) & 0xFFFF);
      bar->setRange(static_cast<int>(static_cast<LONG>(wParam)),
                    static_cast<int>(static_cast<LONG>(lParam)));
      return old;
    }
    case PBM_GETRANGE: {
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
        range->iLow = bar->minimum();
        range->iHigh = bar->maximum();
      }
      return wParam ? bar->minimum() : bar->maximum();
    }
    case PBM_SETPOS:
      bar->setValue(
          std::clamp(static_cast<int>(static_cast<LONG>(wParam)), bar->minimum(), bar->maximum()));
      return previous;
    case PBM_DELTAPOS:
      bar->setValue(std::clamp(previous + static_cast<int>(static_cast<LONG>(wParam)),
                               bar->minimum(), bar->maximum()));
      return previous;
    case PBM_GETPOS:
      return previous;
    case PBM_SETSTEP: {
      const int old = bar->property("kyrStep").toInt();
      bar->setProperty("kyrStep", static_cast<int>(static_cast<LONG>(wParam)));
      return old;
    }
    case PBM_STEPIT: {
      int next = previous + bar->property("kyrStep").toInt();
      // Past the end the bar starts over.
      if (next > bar->maximum())
        next =
            bar->minimum() + (next - bar->maximum()) % std::max(1, bar->maximum() - bar->minimum());
      bar->setValue(next);
      return previous;
    }
    case PBM_SETMARQUEE:
      if (wParam) {
        bar->setRange(0, 0);
      }
      return TRUE;
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR:
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Up-down
// ---------------------------------------------------------------------------

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* ud = dynamic_cast<UpDownWidget*>(WidgetOf(hwnd));
  if (!ud) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      const DWORD style = StyleOf(hwnd);
      if (style & UDS_AUTOBUDDY) ud->buddy = GetWindow(hwnd, GW_HWNDPREV);
      if (ud->buddy && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
        // The arrows sit on the buddy's edge, which gives up their width.
        RECT buddy{};
        GetWindowRect(ud->buddy, &buddy);
        POINT topLeft{buddy.left, buddy.top};
        ScreenToClient(GetParent(hwnd), &topLeft);
        RECT own{};
        GetWindowRect(hwnd, &own);
        const int width = own.right - own.left;
        const int buddyWidth = buddy.right - buddy.left;
        const int height = buddy.bottom - buddy.top;
        if (style & UDS_ALIGNRIGHT) {
          MoveWindow(ud->buddy, topLeft.x, topLeft.y, buddyWidth - width, height, TRUE);
          MoveWindow(hwnd, topLeft.x + buddyWidth - width, topLeft.y, width, height, TRUE);
        } else {
          MoveWindow(ud->buddy, topLeft.x + width, topLeft.y, buddyWidth - width, height, TRUE);
          MoveWindow(hwnd, topLeft.x, topLeft.y, width, height, TRUE);
        }
      }
      return 0;
    }
    case UDM_SETRANGE:
      ud->upper = static_cast<short>(LOWORD(lParam));
      ud->lower = static_cast<short>(HIWORD(lParam));
      return 0;
    case UDM_GETRANGE:
      return MAKELRESULT(static_cast<unsigned>(ud->upper) & 0xFFFF,
                         static_cast<unsigned>(ud->lower) & 0xFFFF);
    case UDM_SETRANGE32:
      ud->lower = static_cast<int>(static_cast<LONG>(wParam));
      ud->upper = static_cast<int>(static_cast<LONG>(lParam));
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = ud->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = ud->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = ud->CurrentPos(nullptr);
      const int wanted = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam))
                                               : static_cast<int>(static_cast<LONG>(lParam));
      ud->pos = std::clamp(wanted, std::min(ud->lower, ud->upper), std::max(ud->lower, ud->upper));
      ud->ShowPos();
      return old;
    }
    case UDM_GETPOS: {
      bool error = false;
      const int pos = ud->CurrentPos(&error);
      return MAKELRESULT(static_cast<unsigned>(pos) & 0xFFFF, error ? 1u : 0u);
    }
    case UDM_GETPOS32: {
      bool error = false;
      const int pos = ud->CurrentPos(&error);
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
      return pos;
    }
    case UDM_SETBUDDY: {
      HWND old = ud->buddy;
      ud->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(ud->buddy);
    case UDM_SETBASE: {
      const int old = ud->base;
      if (wParam != 10 && wParam != 16) return 0;
      ud->base = static_cast<int>(wParam);
      return old;
    }
    case UDM_GETBASE:
      return ud->base;
    case UDM_SETACCEL:
      return TRUE;
    case UDM_GETACCEL:
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Slider
// ---------------------------------------------------------------------------

LRESULT TrackBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* slider = WidgetAs<QSlider>(hwnd);
  if (!slider) return DefWindowProc(hwnd, message, wParam, lParam);
  Quiet quiet(hwnd);
  switch (message) {
    case TBM_GETPOS:
      return slider->sliderPosition();
    case TBM_SETPOS:
      slider->setValue(static_cast<int>(static_cast<LONG>(lParam)));
      return 0;
    case TBM_GETRANGEMIN:
      return slider->minimum();
    case TBM_GETRANGEMAX:
      return slider->maximum();
    case TBM_SETRANGE:
      slider->setRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    case TBM_SETRANGEMIN:
      slider->setMinimum(static_cast<int>(static_cast<LONG>(lParam)));
      return 0;
    case TBM_SETRANGEMAX:
      slider->setMaximum(static_cast<int>(static_cast<LONG>(lParam)));
      return 0;
    case TBM_SETPAGESIZE: {
      const int old = slider->pageStep();
      slider->setPageStep(static_cast<int>(static_cast<LONG>(lParam)));
      return old;
    }
    case TBM_GETPAGESIZE:
      return slider->pageStep();
    case TBM_SETLINESIZE: {
      const int old = slider->singleStep();
      slider->setSingleStep(static_cast<int>(static_cast<LONG>(lParam)));
      return old;
    }
    case TBM_GETLINESIZE:
      return slider->singleStep();
    case TBM_SETTICFREQ:
      slider->setTickInterval(std::max(1, static_cast<int>(wParam)));
      return 0;
    case TBM_CLEARTICS:
      return 0;
    case TBM_SETTIC:
      return TRUE;
    case TBM_GETNUMTICS:
      return (slider->maximum() - slider->minimum()) / std::max(1, slider->tickInterval()) + 1;
    case TBM_SETSEL:
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
    case TBM_CLEARSEL:
    case TBM_SETTOOLTIPS:
    case TBM_SETTIPSIDE:
      return 0;
    case TBM_GETSELSTART:
    case TBM_GETSELEND:
      return -1;
    case TBM_GETTOOLTIPS:
    case TBM_GETBUDDY:
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Scroll bar
// ---------------------------------------------------------------------------

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* bar = WidgetAs<QScrollBar>(hwnd);
  if (!bar) return DefWindowProc(hwnd, message, wParam, lParam);
  Quiet quiet(hwnd);
  switch (message) {
    case SBM_SETPOS: {
      const int old = bar->value();
      bar->setValue(static_cast<int>(static_cast<LONG>(wParam)));
      return old;
    }
    case SBM_GETPOS:
      return bar->value();
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = bar->value();
      bar->setRange(static_cast<int>(static_cast<LONG>(wParam)),
                    static_cast<int>(static_cast<LONG>(lParam)));
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = bar->minimum();
      if (lParam) *reinterpret_cast<int*>(lParam) = bar->maximum();
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// ---------------------------------------------------------------------------
// Dialog
// ---------------------------------------------------------------------------

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Closing a dialog is its Cancel.
      PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      const auto stored = reinterpret_cast<std::intptr_t>(GetProp(hwnd, "KyrDefId"));
      if (stored) return MAKELRESULT(static_cast<unsigned>(stored), DC_HASDEFID);
      for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
          return MAKELRESULT(static_cast<unsigned>(GetDlgCtrlID(child)), DC_HASDEFID);
        }
      }
      return 0;
    }
    case DM_SETDEFID: {
      const LRESULT old = DialogProc(hwnd, DM_GETDEFID, 0, 0);
      if (HIWORD(old) == DC_HASDEFID) {
        HWND previous = GetDlgItem(hwnd, LOWORD(old));
        if (previous && (SendMessage(previous, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
          SendMessage(previous, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
      }
      SetProp(hwnd, "KyrDefId", reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(wParam)));
      HWND next = GetDlgItem(hwnd, static_cast<int>(wParam));
      if (next && (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessage(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      }
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND next = nullptr;
      if (LOWORD(lParam)) {
        next = reinterpret_cast<HWND>(wParam);
      } else {
        next = GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
      }
      if (next) {
        SetFocus(next);
        if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
          SendMessage(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_GETDLGCODE:
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
