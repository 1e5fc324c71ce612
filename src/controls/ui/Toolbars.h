#pragma once
// Toolbars: the main window's frame toolbars (CToolBarUDAK: placed by side,
// check-style buttons, a fixed column count when floating), toolbars inside
// dialogs (CToolBarInDialog: their own tool tips and status-bar prompts,
// images by screen resolution), and the application callbacks through which
// the control library asks for tool images. Both toolbars make their normal,
// hot and disabled images from one bitmap strip.

#include <memory>
#include <string>

#include "platform/afx/CControlBar.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageList.h"

class CDC;

namespace uvo {

// Tool tip text requests of a toolbar (WM_NOTIFY).
inline constexpr UINT kToolTipNeedTextA = static_cast<UINT>(-520);
inline constexpr UINT kToolTipNeedTextW = static_cast<UINT>(-530);
// uFlags of a request: the id is the tool's window.
inline constexpr UINT kToolIdIsWindow = 0x1;

struct ToolTipTextA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  void* hinst;
  UINT uFlags;
  LPARAM lParam;
};

struct ToolTipTextW {
  NMHDR hdr;
  wchar_t* lpszText;
  wchar_t szText[80];
  void* hinst;
  UINT uFlags;
  LPARAM lParam;
};

// The three image lists of a toolbar from one strip: normal (masked), hot
// (lightened by 4 per cent) and disabled (grey, then lightened three times
// by 8 per cent); pixels of the mask colour stay as they are.
struct ToolbarImages {
  CImageList normal;
  CImageList hot;
  CImageList disabled;

  // `size`-pixel square images, `count` of them; false when the strip has no
  // size.
  bool Make(CDC& dc, CBitmap& strip, int count, int size, COLORREF mask);
  // Hands the lists to the toolbar (the old ones are deleted first).
  bool Apply(CToolBar& bar, CBitmap& strip, int count, int size, COLORREF mask);
};

// The prompt of a command: its string resource (at most 256 characters) up
// to the first line break; empty when there is none.
std::string gnToolPrompt(UINT commandId);

class CToolBarUDAK : public CToolBar {
 public:
  CToolBarUDAK();
  ~CToolBarUDAK() override;

  // side: 1 left, 2 right, 3 bottom, anything else top. `columns` > 0 makes
  // a floating bar that many buttons wide. Without a resource (null) a plain
  // top bar is made. FALSE when the bar or its resource fails.
  BOOL CreateToolBar(CWnd* parent, LPCTSTR resource, const char* title, int side, BOOL checkButtons,
                     BOOL flat, int columns, BOOL dock, BOOL hideSysMenu, UINT id = AFX_IDW_TOOLBAR,
                     BOOL transparent = FALSE);
  BOOL LoadToolBarEx(LPCTSTR resource, const char* title);
  void SetToolbarImages(CBitmap* strip, int count, COLORREF maskColour);
  void SetImageSize(int pixels) { m_imageSize = pixels; }
  int GetImageSizePixels() const { return m_imageSize; }

  // The window style CreateToolBar uses for a side.
  static DWORD SideStyle(int side);

  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  const ToolbarImages& Images() const { return m_images; }
  BOOL HasCheckButtons() const { return m_checkButtons; }

 protected:
  ToolbarImages m_images;
  BOOL m_hideSysMenu = TRUE;
  BOOL m_sysMenuRemoved = FALSE;
  BOOL m_checkButtons = FALSE;
  BOOL m_transparent = FALSE;
  int m_imageSize = 16;

 private:
  // Removes the close box of the floating frame once per float.
  void FollowFloatingState();
};

class CToolBarInDialog : public CToolBar {
 public:
  CToolBarInDialog();
  ~CToolBarInDialog() override;

  // 16-pixel images, 32 on screens above 96 dpi.
  void SetToolbarImages(CBitmap* strip, int count, COLORREF maskColour);
  static int ImageSizeForScreen();
  // The prompt of the button under a point of the bar's client area.
  std::string PromptAt(CPoint point) const;
  // A dialog has no frame that updates the buttons when idle: they keep the
  // states they are given.
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

  const ToolbarImages& Images() const { return m_images; }

 protected:
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  ToolbarImages m_images;
};

namespace mfc {

// A tool image: its transparent colour and its bitmap.
struct ToolImage {
  int transparent = 0;
  CBitmap bitmap;
};

// What the control library asks of the application for tool images.
class Callbacks {
 public:
  virtual ~Callbacks();
  // Draws tool image `index` (when >= 0) into a new bitmap compatible with
  // `dc`, stored in `image`, and sets the transparent colour in every case.
  virtual void GetToolImage(CDC* dc, ToolImage* image, int index) = 0;
  // The tool image of browse buttons.
  virtual int GetBrowseImageIndex();
};

// The process-wide callbacks: with `clear` the held instance is released;
// otherwise `callbacks` is kept only when none is held. Answers the instance
// held now (an empty argument without `clear` just reads it).
std::shared_ptr<Callbacks> SetCallbacks(std::shared_ptr<Callbacks> callbacks, BOOL clear = FALSE);

}  // namespace mfc

namespace mfc_ns {

// The program's tool images for the control library. Until the program's
// tool image list exists every picture is the placeholder bitmap.
class KYRCallbacks : public mfc::Callbacks {
 public:
  // The background of the tool images, their transparent colour.
  static constexpr COLORREF kToolImageMask = RGB(240, 240, 240);
  // The folder picture.
  static constexpr int kBrowseImage = 139;

  void GetToolImage(CDC* dc, mfc::ToolImage* image, int index) override;
  int GetBrowseImageIndex() override { return kBrowseImage; }
};

}  // namespace mfc_ns
}  // namespace uvo

// Stores one uvo::mfc_ns::KYRCallbacks as the process-wide callbacks,
// keeping an instance already stored; the start-up installer of the native
// window callbacks.
void gnInstallWindowCallbacks();
