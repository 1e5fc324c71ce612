#include "controls/ui/Toolbars.h"

#include <algorithm>
#include <mutex>

#include "controls/ui/ControlsIds.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/GreyBitmap.h"
#include "controls/ui/Services.h"
#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CString.h"
#include "platform/gdi/CDC.h"

namespace uvo {

namespace {

constexpr double kHotLightening = 0.04;
// Tool tips take at most this many characters.
constexpr std::size_t kTipLength = 79;
constexpr std::size_t kPromptLength = 256;

// A copy of `source` with every pixel but the mask colour lightened.
bool MakeLightenedCopy(CDC& dc, CBitmap& source, COLORREF mask, double amount, CBitmap& out) {
  if (!bitmaps::MakeCopy(dc, source, out)) return false;
  BITMAP info{};
  out.GetBitmap(&info);
  CDC pixels;
  pixels.CreateCompatibleDC(&dc);
  CBitmap* old = pixels.SelectObject(&out);
  for (int y = 0; y < info.bmHeight; ++y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF pixel = pixels.GetPixel(x, y) & 0xFFFFFF;
      if (pixel != (mask & 0xFFFFFF)) pixels.SetPixelV(x, y, bitmaps::Lightened(pixel, amount));
    }
  }
  pixels.SelectObject(old);
  return true;
}

bool FillList(CImageList& list, int size, int count, CBitmap& bitmap, COLORREF mask) {
  list.DeleteImageList();
  if (!list.Create(size, size, ILC_COLORDDB | ILC_MASK, count, 0)) return false;
  if (list.Add(&bitmap, mask) < 0) return false;
  // A strip may hold more pictures than the bar has buttons.
  while (list.GetImageCount() > count) list.Remove(list.GetImageCount() - 1);
  return true;
}

}  // namespace

bool ToolbarImages::Make(CDC& dc, CBitmap& strip, int count, int size, COLORREF mask) {
  CBitmap hotCopy;
  CBitmap greyCopy;
  if (!MakeLightenedCopy(dc, strip, mask, kHotLightening, hotCopy)) return false;
  if (!bitmaps::MakeGreyedCopy(dc, strip, mask, greyCopy)) return false;
  return FillList(normal, size, count, strip, mask) && FillList(hot, size, count, hotCopy, mask) &&
         FillList(disabled, size, count, greyCopy, mask);
}

bool ToolbarImages::Apply(CToolBar& bar, CBitmap& strip, int count, int size, COLORREF mask) {
  // The bar must not show lists that are being rebuilt.
  bar.SetImageList(nullptr);
  bar.SetHotImageList(nullptr);
  bar.SetDisabledImageList(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const bool made = Make(dc, strip, count, size, mask);
  if (!made) return false;
  bar.SetImageList(&normal);
  bar.SetHotImageList(&hot);
  bar.SetDisabledImageList(&disabled);
  if (bar.GetSafeHwnd()) bar.Invalidate();
  return true;
}

std::string gnToolPrompt(UINT commandId) {
  CString text;
  if (commandId == 0 || !text.LoadString(commandId)) return {};
  std::string prompt = text.GetString();
  if (prompt.size() > kPromptLength) prompt.resize(kPromptLength);
  const std::size_t lineBreak = prompt.find('\n');
  if (lineBreak != std::string::npos) prompt.resize(lineBreak);
  return prompt;
}

// Frame toolbars.

CToolBarUDAK::CToolBarUDAK() = default;
CToolBarUDAK::~CToolBarUDAK() = default;

DWORD CToolBarUDAK::SideStyle(int side) {
  const DWORD common = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  switch (side) {
    case 1:
      return common | CBRS_LEFT;
    case 2:
      return common | CBRS_RIGHT;
    case 3:
      return common | CBRS_BOTTOM;
    default:
      return common | CBRS_TOP;
  }
}

BOOL CToolBarUDAK::CreateToolBar(CWnd* parent, LPCTSTR resource, const char* title, int side,
                                 BOOL checkButtons, BOOL flat, int columns, BOOL dock,
                                 BOOL hideSysMenu, UINT id, BOOL transparent) {
  if (resource == nullptr) return Create(parent, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR);
  const DWORD style = SideStyle(side);
  const BOOL created =
      flat ? CreateEx(parent, TBSTYLE_FLAT, style | CBRS_GRIPPER, CRect(0, 0, 0, 0), id)
           : Create(parent, style, id);
  if (!created) return FALSE;
  m_checkButtons = checkButtons;
  m_transparent = transparent;
  if (!LoadToolBarEx(resource, title)) return FALSE;
  if (columns > 0) {
    const int buttonWidth = LOWORD(static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE)));
    m_nMRUWidth = columns * (buttonWidth > 0 ? buttonWidth : GetButtonSize().cx);
  }
  if (dock) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
      EnableDocking(CBRS_ALIGN_ANY);
      frame->EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(this);
    }
    m_hideSysMenu = hideSysMenu;
  }
  return TRUE;
}

BOOL CToolBarUDAK::LoadToolBarEx(LPCTSTR resource, const char* title) {
  if (resource == nullptr || !LoadToolBar(resource)) return FALSE;
  if (m_transparent) ModifyStyle(0, TBSTYLE_TRANSPARENT);
  if (title != nullptr) SetWindowText(title);
  if (m_checkButtons) {
    for (int i = 0; i < GetCount(); ++i) {
      const UINT buttonStyle = GetButtonStyle(i);
      if (!(buttonStyle & TBBS_SEPARATOR)) SetButtonStyle(i, buttonStyle | TBBS_CHECKGROUP);
    }
  }
  if (m_pDockBar != nullptr) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(reinterpret_cast<CWnd*>(m_pDockBar)->GetParent())) {
      frame->RecalcLayout();
    }
  }
  return TRUE;
}

void CToolBarUDAK::SetToolbarImages(CBitmap* strip, int count, COLORREF maskColour) {
  if (strip == nullptr || count <= 0) return;
  m_images.Apply(*this, *strip, count, m_imageSize, maskColour);
}

CSize CToolBarUDAK::CalcDynamicLayout(int length, DWORD mode) {
  // A bar that has just been put into a floating frame is laid out there
  // before anything moves it.
  FollowFloatingState();
  // A bar docked at a side keeps the column count it has when floating.
  if (mode & LM_VERTDOCK) return CToolBar::CalcDynamicLayout(-1, LM_MRUWIDTH | LM_COMMIT);
  return CToolBar::CalcDynamicLayout(length, mode);
}

void CToolBarUDAK::FollowFloatingState() {
  if (!m_hideSysMenu || !GetSafeHwnd()) return;
  if (!IsFloating()) {
    m_sysMenuRemoved = FALSE;
    return;
  }
  // A floating bar has no close box.
  if (m_sysMenuRemoved) return;
  if (auto* frame = dynamic_cast<CMiniDockFrameWnd*>(GetTopLevelParent())) {
    frame->ModifyStyle(WS_SYSMENU, 0);
    m_sysMenuRemoved = TRUE;
  }
}

void CToolBarUDAK::OnUpdateCmdUI(CFrameWnd* target, BOOL) {
  // Buttons whose command has no handler stay enabled.
  CToolBar::OnUpdateCmdUI(target, FALSE);
}

BOOL CToolBarUDAK::PreTranslateMessage(MSG* pMsg) { return CToolBar::PreTranslateMessage(pMsg); }

LRESULT CToolBarUDAK::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CToolBar::WindowProc(message, wParam, lParam);
  // The window layer reports moves as WM_MOVE and WM_SIZE as well.
  if (message == WM_WINDOWPOSCHANGED || message == WM_MOVE || message == WM_SIZE) {
    FollowFloatingState();
  }
  return result;
}

// Dialog toolbars.

BEGIN_MESSAGE_MAP(CToolBarInDialog, CToolBar)
  ON_WM_MOUSEMOVE()
  ON_NOTIFY_EX_RANGE(kToolTipNeedTextA, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(kToolTipNeedTextW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CToolBarInDialog::CToolBarInDialog() = default;
CToolBarInDialog::~CToolBarInDialog() = default;

int CToolBarInDialog::ImageSizeForScreen() { return gnScreenDpi() > 96.0 ? 32 : 16; }

void CToolBarInDialog::SetToolbarImages(CBitmap* strip, int count, COLORREF maskColour) {
  if (strip == nullptr || count <= 0) return;
  m_images.Apply(*this, *strip, count, ImageSizeForScreen(), maskColour);
}

std::string CToolBarInDialog::PromptAt(CPoint point) const {
  const int index = HitTest(point);
  if (index < 0) return {};
  return gnToolPrompt(GetItemID(index));
}

void CToolBarInDialog::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CToolBarInDialog::OnMouseMove(UINT flags, CPoint point) {
  guSendStatusMessage(PromptAt(point));
  CToolBar::OnMouseMove(flags, point);
}

BOOL CToolBarInDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
  if (header == nullptr) return FALSE;
  std::string tip;
  UINT_PTR id = header->idFrom;
  const UINT flags = header->code == kToolTipNeedTextA
                         ? reinterpret_cast<ToolTipTextA*>(header)->uFlags
                         : reinterpret_cast<ToolTipTextW*>(header)->uFlags;
  if (flags & kToolIdIsWindow)
    id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
  if (id != 0) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    tip = PromptAt(cursor);
  }
  if (tip.size() > kTipLength) tip.resize(kTipLength);
  if (header->code == kToolTipNeedTextA) {
    auto* text = reinterpret_cast<ToolTipTextA*>(header);
    std::copy(tip.begin(), tip.end(), text->szText);
    text->szText[tip.size()] = '\0';
    text->lpszText = text->szText;
  } else {
    auto* text = reinterpret_cast<ToolTipTextW*>(header);
    // The prompts are Windows-1252; the first 256 code points match Latin-1.
    for (std::size_t i = 0; i < tip.size(); ++i) {
      text->szText[i] = static_cast<wchar_t>(static_cast<unsigned char>(tip[i]));
    }
    text->szText[tip.size()] = L'\0';
    text->lpszText = text->szText;
  }
  *result = 0;
  if (header->hwndFrom != nullptr) {
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  }
  return TRUE;
}

// Application callbacks.

namespace mfc {

Callbacks::~Callbacks() = default;

int Callbacks::GetBrowseImageIndex() { return -1; }

std::shared_ptr<Callbacks> SetCallbacks(std::shared_ptr<Callbacks> callbacks, BOOL clear) {
  // One instance for the process, filled once at start-up.
  static std::mutex guard;
  static std::shared_ptr<Callbacks> held;
  std::lock_guard<std::mutex> lock(guard);
  if (clear) {
    held.reset();
  } else if (callbacks && !held) {
    held = std::move(callbacks);
  }
  return held;
}

}  // namespace mfc

namespace mfc_ns {

void KYRCallbacks::GetToolImage(CDC* dc, mfc::ToolImage* image, int index) {
  if (image == nullptr) return;
  image->transparent = static_cast<int>(kToolImageMask);
  if (index < 0) return;
  CBitmap placeholder;
  BITMAP info{};
  if (!placeholder.LoadBitmap(IDB_UVO_TOOL_PLACEHOLDER) || placeholder.GetBitmap(&info) == 0) {
    return;
  }
  const int size = gnScreenDpi() > 96.0 ? 32 : 16;
  CDC screen;
  if (dc == nullptr) screen.CreateCompatibleDC(nullptr);
  CDC& target = dc != nullptr ? *dc : screen;
  image->bitmap.DeleteObject();
  image->bitmap.CreateCompatibleBitmap(&target, size, size);
  CDC from;
  CDC to;
  from.CreateCompatibleDC(&target);
  to.CreateCompatibleDC(&target);
  CBitmap* oldFrom = from.SelectObject(&placeholder);
  CBitmap* oldTo = to.SelectObject(&image->bitmap);
  ::StretchBlt(to.m_hDC, 0, 0, size, size, from.m_hDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  from.SelectObject(oldFrom);
  to.SelectObject(oldTo);
}

}  // namespace mfc_ns
}  // namespace uvo

void gnInstallWindowCallbacks() {
  uvo::mfc::SetCallbacks(std::make_shared<uvo::mfc_ns::KYRCallbacks>());
}
