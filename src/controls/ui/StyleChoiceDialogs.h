#pragma once
// Small dialogs that edit one display attribute each: the style, width and
// colour of a line, and the diameter and colour of a point. The caller sets
// the value members (or passes them to the constructor), runs DoModal and,
// after IDOK, reads the same members.

#include "controls/ui/BasicControls.h"
#include "controls/ui/ColorStyleButtons.h"
#include "controls/ui/DialogUDAK.h"
#include "controls/ui/NumberEdits.h"

namespace uvo {

class CDlgChooseLineStyle : public CDialogUDAK {
 public:
  static constexpr UINT kTemplateId = 3220;
  static constexpr int kDashedId = 2341;
  static constexpr int kSolidId = 2310;
  static constexpr int kWidthId = 2143;
  static constexpr int kWidthLabelId = 2187;
  static constexpr int kColourId = 5129;
  static constexpr int kSpinId = 5414;

  CDlgChooseLineStyle(float width, int style, COLORREF colour, CWnd* parent = nullptr);

  float width;
  int style;  // 1 dashed, 0 solid
  COLORREF colour;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void EnableWidth(bool enable);

  CEditUDAKFloat m_width;
  CColorButton m_colour;
  CSpinButtonCtrlUDAK m_spin;
};

class CDlgChoosePointRadius : public CDialogUDAK {
 public:
  static constexpr UINT kTemplateId = 109;
  static constexpr int kSizeId = 5136;
  static constexpr int kColourId = 5132;
  static constexpr int kSpinId = 5414;

  CDlgChoosePointRadius(int pointSize, COLORREF colour, CWnd* parent = nullptr);

  int pointSize;  // shown as "Diameter:"
  COLORREF colour;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CEditUDAKInt m_size;
  CColorButton m_colour;
  CSpinButtonCtrlUDAK m_spin;
};

}  // namespace uvo
