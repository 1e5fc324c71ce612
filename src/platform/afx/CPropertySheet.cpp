#include "platform/afx/CPropertySheet.h"

#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/detail/Backend.h"
#include "platform/afx/detail/CommonControls.h"
#include "platform/afx/detail/DialogContext.h"
#include "platform/res/DialogLayout.h"
#include "platform/res/Resources.h"
#include "platform/win/WindowBackend.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kSheetMargin = 7;
constexpr int kSheetButtonWidth = 75;
constexpr int kSheetButtonHeight = 23;
constexpr int kSheetButtonGap = 6;

// The driver's view of a sheet: controls of the shown page first, then the
// sheet's own buttons.
class SheetModalContext final : public kyr::afx::detail::DialogModalContext {
 public:
  explicit SheetModalContext(CPropertySheet* sheet)
      : DialogModalContext(sheet, sheet->m_hWnd), sheet_(sheet) {}

  std::string Kind() const override { return "propertysheet"; }
  int PageCount() const override { return sheet_->GetPageCount(); }
  int ActivePage() const override { return sheet_->GetActiveIndex(); }
  std::string PageTitle(int index) const override {
    CPropertyPage* page = sheet_->GetPage(index);
    return page ? std::string(page->GetTitle().GetString()) : std::string();
  }
  bool ShowPage(int index) override {
    if (index < 0 || index >= PageCount() || !IsOpen()) return false;
    if (sheet_->IsWizard()) return false;  // a wizard has no tabs to click
    CTabCtrl* tab = sheet_->GetTabControl();
    if (!tab || !tab->m_hWnd) return false;
    // As a click on the tab arrives: the tab asks, then changes, then tells.
    NMHDR header{tab->m_hWnd, static_cast<UINT_PTR>(tab->GetDlgCtrlID()), TCN_SELCHANGING};
    if (::SendMessage(sheet_->m_hWnd, WM_NOTIFY, header.idFrom,
                      reinterpret_cast<LPARAM>(&header)) != 0) {
      return false;
    }
    tab->SetCurSel(index);
    header.code = TCN_SELCHANGE;
    ::SendMessage(sheet_->m_hWnd, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    return ActivePage() == index;
  }

 protected:
  HWND Item(int id) const override {
    if (!IsWindow(hwnd_)) return nullptr;
    if (CPropertyPage* page = sheet_->GetActivePage()) {
      if (page->m_hWnd) {
        if (HWND item = ::GetDlgItem(page->m_hWnd, id)) return item;
      }
    }
    return ::GetDlgItem(hwnd_, id);
  }

 private:
  CPropertySheet* sheet_;
};

HWND SheetButton(HWND sheet, int id) { return sheet ? ::GetDlgItem(sheet, id) : nullptr; }

void ShowSheetButton(HWND sheet, int id, bool show, bool enable) {
  if (HWND button = SheetButton(sheet, id)) {
    ::ShowWindow(button, show ? SW_SHOWNA : SW_HIDE);
    ::EnableWindow(button, enable ? TRUE : FALSE);
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(PSM_SETWIZBUTTONS, HandleSetWizButtons)
  ON_MESSAGE(PSM_GETTABCONTROL, HandleGetTabControl)
  ON_MESSAGE(PSM_CHANGED, HandleChanged)
  ON_MESSAGE(PSM_UNCHANGED, HandleUnchanged)
  ON_MESSAGE(PSM_SETCURSEL, HandleSetCurSel)
  ON_MESSAGE(PSM_PRESSBUTTON, HandlePressButton)
  ON_MESSAGE(PSM_QUERYSIBLINGS, HandleQuerySiblings)
  ON_MESSAGE(PSM_GETCURRENTPAGEHWND, HandleCurrentPage)
  ON_MESSAGE(PSM_CANCELTOCLOSE, HandleCancelToClose)
  ON_MESSAGE(PSM_APPLY, HandleApply)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { m_psh.dwSize = sizeof(PROPSHEETHEADER); }

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : CPropertySheet() {
  Construct(captionId, parent, selectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet() {
  Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
  for (CPropertyPage* page : pages_) page->sheet_ = nullptr;
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT selectPage) {
  CString caption;
  if (captionId != 0) caption.LoadString(captionId);
  Construct(caption.GetString(), parent, selectPage);
}

void CPropertySheet::Construct(LPCTSTR caption, CWnd* parent, UINT selectPage) {
  caption_ = caption ? caption : "";
  m_pParentWnd = parent;
  m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page || GetPageIndex(page) >= 0) return;
  page->sheet_ = this;
  pages_.push_back(page);
  if (m_hWnd && tab_) {
    tab_->InsertItem(GetPageCount() - 1, page->GetTitle().GetString());
    if (active_ < 0) ShowPage(0);
  }
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = pages_[static_cast<std::size_t>(index)];
  const bool wasActive = index == active_;
  if (m_hWnd && tab_) tab_->DeleteItem(index);
  if (page->m_hWnd) page->DestroyWindow();
  page->sheet_ = nullptr;
  pages_.erase(pages_.begin() + index);
  if (index < active_) {
    --active_;
  } else if (wasActive) {
    active_ = -1;
    if (m_hWnd && !pages_.empty()) ShowPage(std::min(index, GetPageCount() - 1));
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i] == page) return static_cast<int>(i);
  }
  return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  // Before the window exists the start page counts as the active one.
  if (!m_hWnd) return GetPage(static_cast<int>(m_psh.nStartPage));
  return GetPage(active_);
}

int CPropertySheet::GetActiveIndex() const {
  if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
  return active_;
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (index == active_) {
    // The same page again: laid out anew where the tabs are now.
    UpdatePageArea();
    CPropertyPage* page = GetPage(index);
    if (page->m_hWnd) {
      page->SetWindowPos(&CWnd::wndTop, pageArea_.left, pageArea_.top, 0, 0, SWP_NOSIZE);
    }
    return TRUE;
  }
  if (!LeaveActivePage()) return FALSE;
  return ShowPage(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
  return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetTitle(LPCTSTR title, UINT style) {
  caption_ = title ? title : "";
  if (style & PSH_PROPTITLE) {
    m_psh.dwFlags |= PSH_PROPTITLE;
  } else {
    m_psh.dwFlags &= ~PSH_PROPTITLE;
  }
  if (m_hWnd) {
    const CString shown =
        (m_psh.dwFlags & PSH_PROPTITLE) ? CString("Properties for ") + caption_ : caption_;
    SetWindowText(shown.GetString());
  }
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
  wizardButtons_ = flags;
  UpdateButtons();
}

void CPropertySheet::SetFinishText(LPCTSTR text) {
  finishText_ = text ? text : "";
  if (HWND finish = SheetButton(m_hWnd, ID_WIZFINISH)) ::SetWindowText(finish, text);
  // With a finish text the wizard shows Finish instead of Next and no Back.
  wizardButtons_ = PSWIZB_FINISH;
  UpdateButtons();
}

CTabCtrl* CPropertySheet::GetTabControl() const {
  return tab_ && tab_->m_hWnd ? tab_.get() : nullptr;
}

void CPropertySheet::UpdateButtons() {
  if (!m_hWnd) return;
  if (IsWizard()) {
    const bool finishShown = (m_psh.dwFlags & PSH_WIZARDHASFINISH) ||
                             (wizardButtons_ & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
    const bool nextShown = (m_psh.dwFlags & PSH_WIZARDHASFINISH) || !finishShown;
    ShowSheetButton(m_hWnd, ID_WIZBACK, true, (wizardButtons_ & PSWIZB_BACK) != 0);
    ShowSheetButton(m_hWnd, ID_WIZNEXT, nextShown, (wizardButtons_ & PSWIZB_NEXT) != 0);
    ShowSheetButton(m_hWnd, ID_WIZFINISH, finishShown, (wizardButtons_ & PSWIZB_FINISH) != 0);
    // The default button follows what Enter should do.
    const int def = finishShown && !nextShown ? ID_WIZFINISH : ID_WIZNEXT;
    ::SendMessage(m_hWnd, DM_SETDEFID, static_cast<WPARAM>(def), 0);
    return;
  }
  bool anyModified = false;
  for (CPropertyPage* page : pages_) anyModified = anyModified || (page->m_hWnd && page->modified_);
  if (HWND apply = SheetButton(m_hWnd, ID_APPLY_NOW)) {
    ::EnableWindow(apply, anyModified ? TRUE : FALSE);
  }
}

BOOL CPropertySheet::BuildWindow(HWND owner, DWORD style, DWORD exStyle) {
  kyr::afx::detail::EnsureBackend();
  kyr::afx::detail::RegisterCommonControlClasses();
  if (pages_.empty()) return FALSE;
  // The page area fits the largest page.
  int pageWidth = 0;
  int pageHeight = 0;
  for (CPropertyPage* page : pages_) {
    const kyr::res::DialogTemplate* tpl = page->FindTemplate();
    if (!tpl) return FALSE;
    const kyr::res::PixelRect size = kyr::res::DuToPixels(kyr::res::DuRect{0, 0, tpl->cx, tpl->cy});
    pageWidth = std::max(pageWidth, size.width);
    pageHeight = std::max(pageHeight, size.height);
  }
  const CString shown =
      (m_psh.dwFlags & PSH_PROPTITLE) ? CString("Properties for ") + caption_ : caption_;
  if (!CreateEx(exStyle | WS_EX_CONTROLPARENT, "#32770", shown.GetString(), style, 0, 0, 100, 100,
                owner, nullptr)) {
    return FALSE;
  }
  tab_ = std::make_unique<CTabCtrl>();
  CRect tabRect(kSheetMargin, kSheetMargin, kSheetMargin + pageWidth, kSheetMargin + pageHeight);
  const DWORD tabStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | (IsWizard() ? 0 : WS_VISIBLE);
  if (!tab_->Create(tabStyle, tabRect, this, AFX_IDC_TAB_CONTROL)) {
    DestroyWindow();
    return FALSE;
  }
  for (int i = 0; i < GetPageCount(); ++i) tab_->InsertItem(i, GetPage(i)->GetTitle().GetString());
  RECT display{0, 0, pageWidth, pageHeight};
  if (!IsWizard()) {
    tab_->AdjustRect(TRUE, &display);
    const int width = display.right - display.left;
    const int height = display.bottom - display.top;
    tab_->MoveWindow(kSheetMargin, kSheetMargin, width, height);
    pageArea_ =
        RECT{kSheetMargin - display.left, kSheetMargin - display.top,
             kSheetMargin - display.left + pageWidth, kSheetMargin - display.top + pageHeight};
    tabRect = CRect(kSheetMargin, kSheetMargin, kSheetMargin + width, kSheetMargin + height);
  } else {
    pageArea_ =
        RECT{kSheetMargin, kSheetMargin, kSheetMargin + pageWidth, kSheetMargin + pageHeight};
    tabRect = CRect(pageArea_);
  }
  // The row of buttons, right-aligned under the pages.
  std::vector<std::pair<int, const char*>> buttons;
  if (IsWizard()) {
    buttons = {{ID_WIZBACK, "< &Back"},
               {ID_WIZNEXT, "&Next >"},
               {ID_WIZFINISH, "Finish"},
               {IDCANCEL, "Cancel"}};
  } else {
    buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    if (!(m_psh.dwFlags & PSH_NOAPPLYNOW)) buttons.emplace_back(ID_APPLY_NOW, "&Apply");
  }
  if (m_psh.dwFlags & PSH_HASHELP) buttons.emplace_back(IDHELP, "&Help");
  const int top = tabRect.bottom + kSheetMargin;
  int places = static_cast<int>(buttons.size());
  // Next and Finish share a place unless the wizard always shows Finish.
  const bool finishShares = IsWizard() && !(m_psh.dwFlags & PSH_WIZARDHASFINISH);
  if (finishShares) --places;
  int x = tabRect.right - places * kSheetButtonWidth - (places - 1) * kSheetButtonGap;
  int nextX = x;
  for (const auto& [id, text] : buttons) {
    DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    if (id == IDOK || id == ID_WIZNEXT)
      buttonStyle = (buttonStyle & ~BS_PUSHBUTTON) | BS_DEFPUSHBUTTON;
    int at = x;
    if (id == ID_WIZFINISH && finishShares) {
      at = nextX;
    } else {
      if (id == ID_WIZNEXT) nextX = x;
      x += kSheetButtonWidth + kSheetButtonGap;
    }
    const char* label =
        id == ID_WIZFINISH && !finishText_.IsEmpty() ? finishText_.GetString() : text;
    ::CreateWindowEx(0, "Button", label, buttonStyle, at, top, kSheetButtonWidth,
                     kSheetButtonHeight, m_hWnd,
                     reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
  const int clientWidth = tabRect.right + kSheetMargin;
  const int clientHeight = top + kSheetButtonHeight + kSheetMargin;
  // Centred on the owner (or the screen).
  RECT around{};
  if (owner && ::IsWindowVisible(owner)) {
    ::GetWindowRect(owner, &around);
  } else {
    around = win::WorkAreaNear(POINT{0, 0});
  }
  MoveWindow((around.left + around.right) / 2 - clientWidth / 2,
             (around.top + around.bottom) / 2 - clientHeight / 2, clientWidth, clientHeight, FALSE);
  if (HWND apply = SheetButton(m_hWnd, ID_APPLY_NOW)) ::EnableWindow(apply, FALSE);
  active_ = -1;
  int start = static_cast<int>(m_psh.nStartPage);
  if (start < 0 || start >= GetPageCount()) start = 0;
  if (!ShowPage(start) && !ShowPage(0)) {
    DestroyWindow();
    return FALSE;
  }
  UpdateButtons();
  if (!OnInitDialog()) return m_hWnd != nullptr;
  return m_hWnd != nullptr;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

BOOL CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || !m_hWnd) return FALSE;
  const int previous = active_;
  if (!page->m_hWnd) {
    if (!page->CreatePage(m_hWnd, POINT{pageArea_.left, pageArea_.top})) return FALSE;
  }
  UpdatePageArea();
  active_ = index;
  if (!page->OnSetActive()) {
    // The page did not take the activation: the one before stays.
    active_ = previous;
    if (tab_ && tab_->m_hWnd && previous >= 0) tab_->SetCurSel(previous);
    return FALSE;
  }
  for (CPropertyPage* other : pages_) {
    if (other != page && other->m_hWnd) other->ShowWindow(SW_HIDE);
  }
  page->SetWindowPos(&CWnd::wndTop, pageArea_.left, pageArea_.top, 0, 0, SWP_NOSIZE);
  page->ShowWindow(SW_SHOWNA);
  if (tab_ && tab_->m_hWnd) tab_->SetCurSel(index);
  UpdateButtons();
  return TRUE;
}

void CPropertySheet::UpdatePageArea() {
  // A page fills the display area of the tab control where it is now (a
  // sheet may have moved it in OnInitDialog).
  if (!IsWizard() && tab_ && tab_->m_hWnd) {
    CRect area;
    tab_->GetWindowRect(area);
    ScreenToClient(area);
    const CPoint corner = area.TopLeft();
    area.OffsetRect(-corner.x, -corner.y);
    tab_->AdjustRect(FALSE, area);
    area.OffsetRect(corner.x, corner.y);
    const int width = pageArea_.right - pageArea_.left;
    const int height = pageArea_.bottom - pageArea_.top;
    pageArea_ = RECT{area.left, area.top, area.left + width, area.top + height};
  }
}

BOOL CPropertySheet::LeaveActivePage() {
  CPropertyPage* page = GetPage(active_);
  if (!page || !page->m_hWnd) return TRUE;
  return page->OnKillActive();
}

void CPropertySheet::Next(bool forward) {
  CPropertyPage* page = GetPage(active_);
  if (!page) return;
  const LRESULT answer = forward ? page->OnWizardNext() : page->OnWizardBack();
  if (answer == -1) return;
  int target = active_ + (forward ? 1 : -1);
  if (answer != 0) {
    // A template id names the page to go to.
    target = -1;
    for (int i = 0; i < GetPageCount(); ++i) {
      if (GetPage(i)->m_lpszTemplateName ==
          MAKEINTRESOURCE(static_cast<UINT>(static_cast<std::uintptr_t>(answer)))) {
        target = i;
      }
    }
  }
  if (target < 0 || target >= GetPageCount()) return;
  if (!LeaveActivePage()) return;
  ShowPage(target);
}

void CPropertySheet::Finish() {
  CPropertyPage* page = GetPage(active_);
  if (!page) return;
  // The last page's data is saved as on leaving it.
  if (!LeaveActivePage()) return;
  if (!page->OnWizardFinish()) return;
  Close(ID_WIZFINISH);
}

bool CPropertySheet::ApplyAll() {
  if (!LeaveActivePage()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (!page->m_hWnd) continue;
    if (!page->OnApply()) {
      if (i != active_) ShowPage(i);
      return false;
    }
  }
  for (CPropertyPage* page : pages_) page->modified_ = FALSE;
  UpdateButtons();
  return true;
}

void CPropertySheet::OkPressed() {
  if (ApplyAll()) Close(IDOK);
}

void CPropertySheet::CancelPressed() {
  CPropertyPage* page = GetPage(active_);
  if (page && page->m_hWnd && !page->OnQueryCancel()) return;
  for (CPropertyPage* each : pages_) {
    if (each->m_hWnd) each->OnReset();
  }
  Close(IDCANCEL);
}

void CPropertySheet::Close(int result) {
  if (ContinueModal()) {
    EndModalLoop(result);
    return;
  }
  m_nModalResult = result;
  if (modeless_ && m_hWnd) DestroyWindow();
}

void CPropertySheet::EndDialog(int result) { Close(result); }

BOOL CPropertySheet::PressButton(int button) {
  if (!m_hWnd) return FALSE;
  static const int kIds[] = {ID_WIZBACK,   ID_WIZNEXT, ID_WIZFINISH, IDOK,
                             ID_APPLY_NOW, IDCANCEL,   IDHELP};
  if (button < 0 || button >= static_cast<int>(std::size(kIds))) return FALSE;
  const int id = kIds[button];
  HWND item = SheetButton(m_hWnd, id);
  if (item && !::IsWindowEnabled(item)) return FALSE;
  ::SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(item));
  return TRUE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  const bool fromSheetButton =
      code == BN_CLICKED &&
      (lParam == 0 || reinterpret_cast<HWND>(lParam) == SheetButton(m_hWnd, id));
  if (fromSheetButton) {
    switch (id) {
      case IDOK:
        if (IsWizard()) break;
        OkPressed();
        return TRUE;
      case IDCANCEL:
        CancelPressed();
        return TRUE;
      case ID_APPLY_NOW:
        ApplyAll();
        return TRUE;
      case ID_WIZBACK:
        Next(false);
        return TRUE;
      case ID_WIZNEXT:
        Next(true);
        return TRUE;
      case ID_WIZFINISH:
        Finish();
        return TRUE;
      case IDHELP: {
        CPropertyPage* page = GetActivePage();
        if (page && page->m_hWnd) {
          NMHDR header{m_hWnd, 0, PSN_HELP};
          page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        }
        return TRUE;
      }
      default:
        break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && tab_ && header->hwndFrom == tab_->m_hWnd) {
    if (header->code == TCN_SELCHANGING) {
      // The page being left may refuse.
      *pResult = LeaveActivePage() ? FALSE : TRUE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      ShowPage(tab_->GetCurSel());
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CPropertySheet::HandleSetWizButtons(WPARAM, LPARAM lParam) {
  SetWizardButtons(static_cast<DWORD>(lParam));
  return 0;
}

LRESULT CPropertySheet::HandleGetTabControl(WPARAM, LPARAM) {
  return reinterpret_cast<LRESULT>(tab_ ? tab_->m_hWnd : nullptr);
}

LRESULT CPropertySheet::HandleChanged(WPARAM wParam, LPARAM) {
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd && page->m_hWnd == reinterpret_cast<HWND>(wParam)) page->modified_ = TRUE;
  }
  UpdateButtons();
  return 0;
}

LRESULT CPropertySheet::HandleUnchanged(WPARAM wParam, LPARAM) {
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd && page->m_hWnd == reinterpret_cast<HWND>(wParam)) page->modified_ = FALSE;
  }
  UpdateButtons();
  return 0;
}

LRESULT CPropertySheet::HandleSetCurSel(WPARAM wParam, LPARAM lParam) {
  int index = static_cast<int>(wParam);
  if (lParam) {
    index = -1;
    for (int i = 0; i < GetPageCount(); ++i) {
      if (GetPage(i)->m_hWnd == reinterpret_cast<HWND>(lParam)) index = i;
    }
  }
  return SetActivePage(index);
}

LRESULT CPropertySheet::HandlePressButton(WPARAM wParam, LPARAM) {
  PressButton(static_cast<int>(wParam));
  return 0;
}

LRESULT CPropertySheet::HandleQuerySiblings(WPARAM wParam, LPARAM lParam) {
  for (CPropertyPage* page : pages_) {
    if (!page->m_hWnd) continue;
    if (const LRESULT answer = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return answer;
  }
  return 0;
}

LRESULT CPropertySheet::HandleCurrentPage(WPARAM, LPARAM) {
  CPropertyPage* page = GetPage(active_);
  return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
}

LRESULT CPropertySheet::HandleCancelToClose(WPARAM, LPARAM) {
  // Changes can no longer be undone: Cancel reads Close and OK goes.
  cancelIsClose_ = true;
  if (HWND ok = SheetButton(m_hWnd, IDOK)) ::ShowWindow(ok, SW_HIDE);
  if (HWND cancel = SheetButton(m_hWnd, IDCANCEL)) ::SetWindowText(cancel, "Close");
  return 0;
}

LRESULT CPropertySheet::HandleApply(WPARAM, LPARAM) { return ApplyAll() ? TRUE : FALSE; }

INT_PTR CPropertySheet::DoModal() {
  kyr::afx::detail::EnsureBackend();
  HWND owner = nullptr;
  if (m_pParentWnd && m_pParentWnd->m_hWnd) {
    owner = ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT);
  } else if (CWnd* main = AfxGetMainWnd()) {
    owner = main->m_hWnd;
  }
  const bool enableOwner = owner && ::IsWindowEnabled(owner);
  if (enableOwner) ::EnableWindow(owner, FALSE);
  modeless_ = false;
  m_nModalResult = -1;
  BeginModalState();
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  if (BuildWindow(owner, style, WS_EX_DLGMODALFRAME)) {
    if (ContinueModal()) {
      if (QWidget* widget = kyr::afx::detail::WidgetOf(m_hWnd)) {
        widget->setWindowModality(Qt::ApplicationModal);
      }
      ShowWindow(SW_SHOWNORMAL);
      RunModalLoop();
    }
  } else {
    m_continueModal = false;
  }
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  if (enableOwner) ::EnableWindow(owner, TRUE);
  if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
  if (m_hWnd) DestroyWindow();
  active_ = -1;
  AfxFlushDestroyedWindows();
  return m_nModalResult;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (parent) m_pParentWnd = parent;
  if (style == static_cast<DWORD>(-1)) {
    style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  }
  HWND owner =
      m_pParentWnd && m_pParentWnd->m_hWnd ? ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT) : nullptr;
  modeless_ = true;
  m_continueModal = false;
  if (!BuildWindow(owner, style & ~WS_VISIBLE, exStyle)) return FALSE;
  if (style & WS_VISIBLE) ShowWindow(SW_SHOWNORMAL);
  return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // Ctrl+Tab and Ctrl+Shift+Tab turn the pages.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 &&
      !IsWizard() && GetPageCount() > 1) {
    const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    SetActivePage((active_ + step + GetPageCount()) % GetPageCount());
    return TRUE;
  }
  return ::IsDialogMessage(m_hWnd, pMsg);
}

void CPropertySheet::OnModalLoopIdle() {
  if (!kyr::afx::ModalDriver::Active()) return;
  SheetModalContext context(this);
  kyr::afx::ModalDriver::ModalLoopStarted(context);
}
