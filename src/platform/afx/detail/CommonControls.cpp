// Registration of the common control classes and the in-place label editor
// the tree and the list share.

#include "platform/afx/detail/CommonControls.h"

#include <QAbstractItemView>
#include <QWidget>

#include <cstring>
#include <map>

namespace kyr::afx::detail {
namespace {

struct LabelEditState {
  HWND edit = nullptr;
  WNDPROC editProc = nullptr;
  LabelEditFinish finish = nullptr;
  bool ending = false;
};

std::map<HWND, LabelEditState>& LabelEdits() {
  static std::map<HWND, LabelEditState> edits;
  return edits;
}

HWND LabelEditOwner(HWND edit) {
  for (const auto& [control, state] : LabelEdits()) {
    if (state.edit == edit) return control;
  }
  return nullptr;
}

// The editor takes every key; Enter keeps the text, Escape drops it and
// losing the focus keeps it, as the controls' own editors do.
LRESULT LabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = LabelEditOwner(edit);
  if (!control) return DefWindowProc(edit, message, wParam, lParam);
  const WNDPROC base = LabelEdits()[control].editProc;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndLabelEdit(control, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
      break;
    case WM_KILLFOCUS: {
      const LRESULT r = CallWindowProc(base, edit, message, wParam, lParam);
      EndLabelEdit(control, false);
      return r;
    }
    default:
      break;
  }
  return CallWindowProc(base, edit, message, wParam, lParam);
}

}  // namespace

void RegisterCommonControlClasses() {
  EnsureBackend();
  RegisterControlClass(WC_TREEVIEW, &TreeViewProc, CS_DBLCLKS);
  RegisterControlClass(WC_LISTVIEW, &ListViewProc, CS_DBLCLKS);
  RegisterControlClass(WC_TABCONTROL, &TabControlProc, CS_DBLCLKS);
  RegisterControlClass(WC_HEADER, &HeaderProc, CS_DBLCLKS);
}

QWidget* CreateCommonControlWidget(NativeWindow& n, const std::string& cls, const CREATESTRUCT& cs,
                                   QWidget* parent) {
  if (cls == "systreeview32") return CreateTreeViewWidget(n, cs, parent);
  if (cls == "syslistview32") return CreateListViewWidget(n, cs, parent);
  if (cls == "systabcontrol32") return CreateTabControlWidget(n, cs, parent);
  if (cls == "sysheader32") return CreateHeaderWidget(n, cs, parent);
  return nullptr;
}

void CopyTextOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
}

HWND BeginLabelEdit(HWND control, const RECT& rect, const std::string& text,
                    LabelEditFinish finish) {
  EndLabelEdit(control, false);
  HWND edit = CreateWindowEx(
      0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect.left,
      rect.top, rect.right - rect.left, rect.bottom - rect.top, control, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  LabelEditState state;
  state.edit = edit;
  state.finish = finish;
  state.editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelEditProc)));
  LabelEdits()[control] = state;
  if (QWidget* w = WidgetOf(edit)) w->raise();
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  return edit;
}

void EndLabelEdit(HWND control, bool cancel) {
  auto it = LabelEdits().find(control);
  if (it == LabelEdits().end() || it->second.ending) return;
  it->second.ending = true;
  const HWND edit = it->second.edit;
  const LabelEditFinish finish = it->second.finish;
  std::string text;
  if (!cancel && IsWindow(edit)) {
    const int length = GetWindowTextLength(edit);
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(edit, text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
  }
  // The editor goes first, so that the notification sees no editor.
  LabelEdits().erase(it);
  if (IsWindow(edit)) {
    if (GetFocus() == edit && IsWindow(control)) SetFocus(control);
    DestroyWindow(edit);
  }
  if (finish && IsWindow(control)) finish(control, cancel ? nullptr : text.c_str());
}

HWND LabelEditOf(HWND control) {
  auto it = LabelEdits().find(control);
  return it == LabelEdits().end() ? nullptr : it->second.edit;
}

LRESULT ItemViewDefWindowProc(HWND hwnd, QAbstractItemView* view, UINT message, WPARAM wParam,
                              LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      NotifyParentHeader(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      view->viewport()->update();
      return r;
    }
    case WM_DESTROY:
      EndLabelEdit(hwnd, true);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kyr::afx::detail
