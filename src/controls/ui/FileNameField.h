#pragma once
// A static text of a dialog turned into a file or folder field: a browse
// button at its left, the chosen path shortened with "..." in the middle to
// fit, "(none selected)" when nothing is chosen, and the whole path in a tool
// tip. The browse button opens an open-file, save-file or folder dialog; the
// dialog may take the browsing over and is told when the path changes.

#include <memory>
#include <string>

#include "controls/ui/BasicControls.h"
#include "controls/ui/Toolbars.h"

// Field to dialog, before browsing (wParam: the field's id); nonzero: the
// dialog has browsed itself.
inline constexpr UINT WM_UDAK_FILENAME_BROWSING = WM_USER + 311;
// Field to dialog: the path has changed (wParam: the field's id).
inline constexpr UINT WM_UDAK_FILENAME_CHANGED = WM_USER + 306;

namespace uvo {

class CStaticFileName : public CStaticUDAK {
 public:
  // Kinds of browse button.
  static constexpr int kTextButton = 0;
  static constexpr int kBitmapButton = 2;
  static constexpr int kImageListButton = 3;
  // Browse buttons take the first free id from here.
  static constexpr int kFirstButtonId = 505;

  CStaticFileName();
  ~CStaticFileName() override;

  // A text button (any kind but 2 and 3) with `caption`.
  void AttachBrowseButton(int kind, bool open, const std::string& filter,
                          const std::string& caption, bool folder = false);
  // A bitmap button (kind 2) showing bitmap resource `bitmapId`.
  void AttachBrowseButton(int kind, bool open, const std::string& filter, UINT bitmapId,
                          bool folder = false);
  // An image-list button (kind 3) showing `image` (owned from here); null
  // asks the application callbacks for the browse image.
  void AttachBrowseButton(int kind, bool open, const std::string& filter, mfc::ToolImage* image,
                          bool folder = false);

  void SetFileName(const std::string& path);
  CString GetFileName() const;
  std::string GetFileNameString() const { return GetText(); }
  void ClearFileName();
  void NoOverwritePrompt() { m_overwritePrompt = false; }

  CButton* BrowseButton() const { return m_browseButton.get(); }
  bool IsOpen() const { return m_open; }
  bool IsFolder() const { return m_folder; }
  bool HasOverwritePrompt() const { return m_overwritePrompt; }
  const std::string& Filter() const { return m_filter; }

  // What the field shows with no path.
  static constexpr const char* kNoneSelected = "(none selected)";

 protected:
  void PreSubclassWindow() override;

  void OnEnable(BOOL enable);
  void OnShowWindow(BOOL show, UINT status);
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnBrowse(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // Removes an earlier button; the static's rectangle in its dialog's
  // client coordinates afterwards.
  CRect DropButton(bool moveStatic);
  void RefreshDisplay();
  void ShowNoneSelected();
  UINT FreeButtonId() const;
  DWORD ButtonStyle() const;
  void PlaceBitmapButton(CRect field, int width, int height, int gap, CRect& button);

  std::unique_ptr<CButton> m_browseButton;
  std::string m_filter;
  bool m_open = false;
  bool m_folder = false;
  bool m_overwritePrompt = true;
};

}  // namespace uvo
