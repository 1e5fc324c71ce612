#pragma once
// A tool-tip window for help tips: a small subset of HTML (<b>, <i>, <u>,
// <big>, <small>, <br>, <font>, <body>), an icon at its left, a shaded
// background, a border and a degree of transparency. A help tip is shown at
// a screen point and stays until the user clicks, turns the wheel or presses
// a key, or until the next tip of the same window replaces it.
//
// Texts are Windows-1252.

#include <memory>
#include <string>

#include "platform/win/WinDef.h"  // BYTE, COLORREF, HWND, POINT

class QWidget;

namespace uvo {

class CPPToolTip {
 public:
  // The standard icons a tip can carry.
  enum class Icon { None, Hand, Question, Exclamation, Asterisk, Application };

  // Background effects: the begin colour alone, or the three colours shaded
  // from top (begin) through the middle (mid) to the bottom (end) in bands of
  // `granularity` pixels (0 or 1: smooth). Other numbers paint the begin colour.
  static constexpr int kEffectSolid = 0;
  static constexpr int kEffectShadeVertical = 8;

  struct Settings {
    int effect = kEffectSolid;
    BYTE granularity = 0;
    COLORREF colourBegin = 0x00E1FFFF;  // the system's pale yellow tip colour
    COLORREF colourMid = 0x00E1FFFF;
    COLORREF colourEnd = 0x00E1FFFF;
    COLORREF borderColour = 0;
    int borderWidth = 1;
    int borderHeight = 1;
    BYTE transparency = 0;  // 0 opaque to 100 invisible
  };

  CPPToolTip();
  ~CPPToolTip();
  CPPToolTip(const CPPToolTip&) = delete;
  CPPToolTip& operator=(const CPPToolTip&) = delete;

  // Makes the tip window for `owner` (which may be null). False when there is
  // no toolkit application to show it.
  bool Create(HWND owner);
  bool IsCreated() const;
  HWND GetOwner() const { return owner_; }

  void SetEffectBk(int effect, BYTE granularity = 0);
  void SetColorBk(COLORREF begin, COLORREF mid, COLORREF end);
  // A solid border of `colour`, `width` pixels at the sides and `height`
  // pixels at top and bottom.
  void SetBorder(COLORREF colour, int width, int height);
  // Values above 100 count as 100.
  void SetTransparency(BYTE percent);
  const Settings& GetSettings() const { return settings_; }

  // Shows `html` with `icon` at the screen point (moved as little as needed
  // to stay on the screen), replacing the tip shown before. Nothing happens
  // before Create.
  void ShowHelpTooltip(POINT point, const std::string& html, Icon icon);
  void HideTooltip();

  bool IsVisible() const;
  // The tip shown last (also after it was hidden).
  const std::string& GetText() const { return text_; }
  Icon GetIcon() const { return icon_; }
  // The tip window, null before Create.
  QWidget* Window() const;

 private:
  class TipWindow;
  HWND owner_ = nullptr;
  Settings settings_;
  std::string text_;
  Icon icon_ = Icon::None;
  std::unique_ptr<TipWindow> window_;
};

}  // namespace uvo
