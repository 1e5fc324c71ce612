#include "controls/ui/FileNameField.h"

#include <algorithm>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/ui/FileDialogs.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/WinGdi.h"

namespace uvo {

namespace {

// The file dialogs get text buffers of this size; longer texts are cut.
constexpr std::size_t kBrowseBuffer = 1024;
// ShowWindow status of a show caused by the parent.
constexpr UINT kParentClosing = 1;
constexpr UINT kParentOpening = 3;

void CopyCut(const std::string& text, std::vector<char>& buffer) {
  buffer.assign(kBrowseBuffer, '\0');
  const std::size_t length = std::min(text.size(), kBrowseBuffer - 1);
  std::copy_n(text.begin(), length, buffer.begin());
}

int Border() { return std::max(::GetSystemMetrics(SM_CXBORDER), 0); }

CRect RectInParent(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  if (CWnd* parent = window->GetParent()) parent->ScreenToClient(&rect);
  return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStaticFileName, CStaticUDAK)
  ON_WM_ENABLE()
  ON_WM_SHOWWINDOW()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_UDAK_REFLECTCLICK, OnBrowse)
END_MESSAGE_MAP()

CStaticFileName::CStaticFileName() = default;

CStaticFileName::~CStaticFileName() = default;

void CStaticFileName::PreSubclassWindow() {
  CStaticUDAK::PreSubclassWindow();
  m_browseButton.reset();
  ModifyStyle(SS_ELLIPSISMASK, SS_PATHELLIPSIS | SS_NOTIFY);
}

UINT CStaticFileName::FreeButtonId() const {
  CWnd* dialog = GetParent();
  int id = kFirstButtonId;
  while (dialog != nullptr && dialog->GetDlgItem(id) != nullptr) ++id;
  return static_cast<UINT>(id);
}

DWORD CStaticFileName::ButtonStyle() const {
  return (GetStyle() & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_TABSTOP;
}

CRect CStaticFileName::DropButton(bool moveStatic) {
  CRect field = RectInParent(const_cast<CStaticFileName*>(this));
  if (m_browseButton && m_browseButton->GetSafeHwnd()) {
    // The field takes back the room of the old button.
    const CRect old = RectInParent(m_browseButton.get());
    field.left = old.left;
    if (moveStatic) MoveWindow(field.left, field.top, field.Width(), field.Height());
    m_browseButton->SendMessage(WM_CLOSE);
    if (m_browseButton->GetSafeHwnd()) m_browseButton->DestroyWindow();
  }
  m_browseButton.reset();
  return field;
}

void CStaticFileName::PlaceBitmapButton(CRect field, int width, int height, int gap,
                                        CRect& button) {
  const int b = Border();
  button.left = field.left;
  button.top = field.top - 3 + (field.Height() / 2 - height / 2) - b;
  button.right = button.left + width + 2 * b + 6;
  button.bottom = button.top + height + 2 * b + 6;
  const int left = button.right + b + gap;
  MoveWindow(left, field.top, std::max<int>(field.right - left, 0), field.Height());
}

void CStaticFileName::AttachBrowseButton(int kind, bool open, const std::string& filter,
                                         const std::string& caption, bool folder) {
  if (kind == kBitmapButton || kind == kImageListButton) return;  // need a picture
  m_open = open;
  m_filter = filter;
  m_folder = folder;
  CWnd* dialog = GetParent();
  if (dialog == nullptr) return;
  const CRect field = DropButton(true);
  const int b = Border();
  int reference = field.Height() + 2 * b;
  for (int id : {IDOK, IDCANCEL}) {
    CWnd* standard = dialog->GetDlgItem(id);
    if (standard == nullptr || standard->GetClassName() != "Button") continue;
    const DWORD type = standard->GetStyle() & 0xF;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) continue;
    reference = RectInParent(standard).Height();
    break;
  }
  CClientDC dc(this);
  CFont* font = CFont::FromHandle(GetFont());
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(caption).cx + 4 * b;
  if (old) dc.SelectObject(old);
  CRect button;
  button.left = field.left;
  button.right = button.left + width;
  button.top = field.top + (field.Height() / 2 - reference / 2);
  button.bottom = button.top + reference;
  auto made = std::make_unique<CButtonUDAKReflect>();
  if (made->Create(caption.c_str(), ButtonStyle() | BS_PUSHBUTTON, button, dialog,
                   FreeButtonId())) {
    made->SetFont(GetFont());
    // The field browses for every kind of button.
    made->SetOwner(this);
    m_browseButton = std::move(made);
  }
  const int left = button.right + b;
  MoveWindow(left, field.top, std::max<int>(field.right - left, 0), field.Height());
  ClearFileName();
}

void CStaticFileName::AttachBrowseButton(int kind, bool open, const std::string& filter,
                                         UINT bitmapId, bool folder) {
  if (kind != kBitmapButton) return;
  m_open = open;
  m_filter = filter;
  m_folder = folder;
  CWnd* dialog = GetParent();
  if (dialog == nullptr) return;
  const CRect field = DropButton(false);
  CBitmap picture;
  BITMAP info{};
  if (!picture.LoadBitmap(bitmapId) || picture.GetBitmap(&info) == 0) {
    // No picture, no button; the field keeps the room it has now.
    MoveWindow(field.left, field.top, field.Width(), field.Height());
    ClearFileName();
    return;
  }
  CRect button;
  PlaceBitmapButton(field, info.bmWidth, info.bmHeight, 3, button);
  auto made = std::make_unique<CBitmapButtonUDAKReflect>();
  if (made->Create("", ButtonStyle() | BS_OWNERDRAW, button, dialog, FreeButtonId())) {
    made->LoadImages(static_cast<int>(bitmapId));
    made->SetOwner(this);
    m_browseButton = std::move(made);
  }
  ClearFileName();
}

void CStaticFileName::AttachBrowseButton(int kind, bool open, const std::string& filter,
                                         mfc::ToolImage* image, bool folder) {
  std::unique_ptr<mfc::ToolImage> owned(image);
  if (kind != kImageListButton) return;
  m_open = open;
  m_filter = filter;
  m_folder = folder;
  CWnd* dialog = GetParent();
  if (dialog == nullptr) return;
  if (!owned) {
    owned = std::make_unique<mfc::ToolImage>();
    if (auto callbacks = mfc::SetCallbacks(nullptr)) {
      CClientDC dc(this);
      callbacks->GetToolImage(&dc, owned.get(), callbacks->GetBrowseImageIndex());
    }
  }
  const CRect field = DropButton(false);
  BITMAP info{};
  if (owned->bitmap.GetSafeHandle() == nullptr || owned->bitmap.GetBitmap(&info) == 0) {
    MoveWindow(field.left, field.top, field.Width(), field.Height());
    ClearFileName();
    return;
  }
  CRect button;
  PlaceBitmapButton(field, info.bmWidth, info.bmHeight, 5, button);
  auto made = std::make_unique<CBitmapButtonUDAKReflectEX>();
  if (made->Create("", ButtonStyle() | BS_OWNERDRAW, button, dialog, FreeButtonId())) {
    made->SetImage(owned->bitmap, static_cast<COLORREF>(owned->transparent));
    // Next in the tab order after the field.
    made->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    made->SetOwner(this);
    m_browseButton = std::move(made);
  }
  ClearFileName();
}

void CStaticFileName::SetFileName(const std::string& path) {
  SetText(path);
  if (path.empty()) {
    // An emptied path must not leave the old one on show.
    ShowNoneSelected();
    return;
  }
  RefreshDisplay();
}

CString CStaticFileName::GetFileName() const { return CString(GetText().c_str()); }

void CStaticFileName::ClearFileName() {
  SetText(std::string());
  ShowNoneSelected();
}

void CStaticFileName::ShowNoneSelected() {
  if (GetSafeHwnd()) SetWindowText(kNoneSelected);
}

void CStaticFileName::RefreshDisplay() {
  const std::string& path = GetText();
  if (path.empty()) {
    UvLog::Instance()->Log(__FILE__, __LINE__, static_cast<uvlog::MessageTypeEnum>(3),
                           "file-name field refreshed without a path");
    return;
  }
  if (!GetSafeHwnd()) return;
  // Room for the "..." the shortening may add.
  std::vector<char> buffer(path.size() + 1 + 4, '\0');
  std::copy(path.begin(), path.end(), buffer.begin());
  CRect client;
  GetClientRect(&client);
  CClientDC windowDc(this);
  CDC dc;
  dc.CreateCompatibleDC(&windowDc);
  CFont* font = CFont::FromHandle(GetFont());
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // DrawTextEx writes the shortened text back (DrawText only reads it).
  ::DrawTextEx(dc.m_hDC, buffer.data(), -1, &client,
               DT_MODIFYSTRING | DT_PATH_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM, nullptr);
  if (old) dc.SelectObject(old);
  SetWindowText(buffer.data());
}

void CStaticFileName::OnEnable(BOOL enable) {
  if (m_browseButton && m_browseButton->GetSafeHwnd()) m_browseButton->EnableWindow(enable);
  if (!GetText().empty()) RefreshDisplay();
  CStaticUDAK::OnEnable(enable);
}

void CStaticFileName::OnShowWindow(BOOL show, UINT status) {
  if (status != kParentClosing && status != kParentOpening) {
    if (m_browseButton && m_browseButton->GetSafeHwnd()) {
      m_browseButton->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    if (!GetText().empty()) RefreshDisplay();
  }
  CStaticUDAK::OnShowWindow(show, status);
}

void CStaticFileName::OnSize(UINT type, int cx, int cy) {
  if (!GetText().empty()) RefreshDisplay();
  CStaticUDAK::OnSize(type, cx, cy);
}

void CStaticFileName::OnMouseMove(UINT flags, CPoint point) {
  // The hover notification, then the tip of a cut text.
  CStaticUDAK::OnMouseMove(flags, point);
}

LRESULT CStaticFileName::OnBrowse(WPARAM, LPARAM) {
  CWnd* dialog = GetParent();
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  if (dialog != nullptr && dialog->SendMessage(WM_UDAK_FILENAME_BROWSING, id, 0) != 0) return 0;
  const std::string& path = GetText();
  const std::size_t slash = path.find_last_of("/\\");
  const std::string folderPart =
      slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string namePart = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<char> folder;
  std::vector<char> name;
  std::vector<char> filter;
  CopyCut(folderPart, folder);
  CopyCut(namePart, name);
  CopyCut(m_filter, filter);
  bool chosen = false;
  if (!m_open) {
    chosen = gnSaveFileDialog("Save", folder.data(), name.data(), filter.data(), nullptr, nullptr,
                              0, m_overwritePrompt);
  } else if (m_folder) {
    std::string start = folder.data();
    chosen = gnBrowseForFolder("Select directory", start, true,
                               dialog != nullptr ? dialog->GetSafeHwnd() : nullptr);
    if (chosen) {
      CopyCut(start, folder);
      name.assign(kBrowseBuffer, '\0');
    }
  } else {
    chosen = gnOpenFileDialog("Open", folder.data(), name.data(), filter.data());
  }
  if (!chosen) return 0;
  SetFileName(std::string(folder.data()) + name.data());
  if (dialog != nullptr) dialog->SendMessage(WM_UDAK_FILENAME_CHANGED, id, 0);
  return 0;
}

}  // namespace uvo
