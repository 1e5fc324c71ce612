#include "controls/ui/Sliders.h"

#include <string>

#include <gtest/gtest.h>

#include "controls/ui/BasicControls.h"
#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/DialogItems.h"
#include "controls/ui/NumberEdits.h"
#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDataExchange.h"

namespace {

using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

class Sliders : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_NUMBERS));
    ASSERT_TRUE(whole.SubclassDlgItem(IDC_CTL_SLIDER, &dialog));
    ASSERT_TRUE(real.SubclassDlgItem(IDC_CTL_FLOAT_SLIDER, &dialog));
  }
  void TearDown() override {
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }
  std::string TextOf(int id) {
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text.GetString();
  }
  // The thumb moved by the user: the trackbar reports it to the dialog,
  // which reflects it back to the slider.
  static void MoveThumb(CSliderCtrl& slider, int position) {
    slider.SetPos(position);
    slider.GetParent()->SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                                    reinterpret_cast<LPARAM>(slider.m_hWnd));
  }

  RecordingDialog dialog{IDD_CTL_NUMBERS};
  uvo::CSliderCtrlUDAK whole;
  uvo::CSliderCtrlUDAKFloat real;
};

TEST_F(Sliders, FloatRangeMapsOntoPositions) {
  real.SetPrecision(2);
  real.SetRange(2.5, 0.5);
  EXPECT_EQ(real.GetMin(), 0.5);
  EXPECT_EQ(real.GetMax(), 2.5);
  EXPECT_EQ(real.GetRangeMin(), 50);
  EXPECT_EQ(real.GetRangeMax(), 250);
  real.SetValue(1.37);
  EXPECT_EQ(real.GetPos(), 137);
  EXPECT_EQ(real.GetValue(), 1.37);
}

TEST_F(Sliders, SetRangeTakesEitherOrder) {
  real.SetRange(5.0, 1.0);
  EXPECT_EQ(real.GetMin(), 1.0);
  EXPECT_EQ(real.GetMax(), 5.0);
  EXPECT_EQ(real.GetRangeMin(), 1);
  EXPECT_EQ(real.GetRangeMax(), 5);
}

TEST_F(Sliders, StepsInValueUnits) {
  real.SetPrecision(1);
  real.SetRange(0.0, 10.0);
  real.SetLineSize(0.5);
  EXPECT_EQ(real.GetLineSize(), 5);
  EXPECT_EQ(real.SetLineSize(0.2), 0.5);
  real.SetPageSize(2.0);
  EXPECT_EQ(real.SetPageSize(1.0), 2.0);
  EXPECT_EQ(real.GetPageSize(), 10);
}

TEST_F(Sliders, ThumbMoveSendsTheValueToTheLinkedEdit) {
  uvo::CEditUDAKFloat edit;
  edit.SubclassDlgItem(IDC_CTL_FLOAT_SLIDER_EDIT, &dialog);
  real.SetPrecision(2);
  real.SetRange(0.5, 2.5);
  ASSERT_TRUE(gnLinkDlgItems(&dialog, IDC_CTL_FLOAT_SLIDER, IDC_CTL_FLOAT_SLIDER_EDIT));
  MoveThumb(real, 137);
  EXPECT_EQ(edit.m_value, 1.37);
  EXPECT_EQ(edit.GetPrecision(), 2);
  EXPECT_EQ(TextOf(IDC_CTL_FLOAT_SLIDER_EDIT), "1.37");
}

TEST_F(Sliders, TypedValueMovesTheSliderWithoutAnEcho) {
  uvo::CEditUDAKFloat edit;
  edit.SubclassDlgItem(IDC_CTL_FLOAT_SLIDER_EDIT, &dialog);
  real.SetPrecision(1);
  real.SetRange(0.0, 10.0);
  ASSERT_TRUE(gnLinkDlgItems(&dialog, IDC_CTL_FLOAT_SLIDER, IDC_CTL_FLOAT_SLIDER_EDIT));
  edit.SetValue(4.25, 2);
  // The edit's precision is taken over: positions now count hundredths.
  EXPECT_EQ(real.GetPrecision(), 2);
  EXPECT_EQ(real.GetValue(), 4.25);
  EXPECT_EQ(real.GetPos(), 425);
  EXPECT_EQ(real.GetRangeMax(), 1000);
  // Receiving did not send the value back (the edit keeps its own text).
  EXPECT_EQ(TextOf(IDC_CTL_FLOAT_SLIDER_EDIT), "4.25");
  EXPECT_EQ(real.GetLinkId(), IDC_CTL_FLOAT_SLIDER_EDIT);
}

TEST_F(Sliders, PrecisionChangeKeepsValueUnits) {
  real.SetPrecision(2);
  real.SetRange(0.5, 2.5);
  real.SetLineSize(0.1);
  real.SetPageSize(0.5);
  real.SetValue(1.37);
  uvo::LinkValue record = uvo::LinkValue::Double(1.375, 3);
  real.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
  EXPECT_EQ(real.GetPrecision(), 3);
  EXPECT_EQ(real.GetRangeMin(), 500);
  EXPECT_EQ(real.GetRangeMax(), 2500);
  EXPECT_EQ(real.GetLineSize(), 100);
  EXPECT_EQ(real.GetPageSize(), 500);
  EXPECT_EQ(real.GetPos(), 1375);
  // -1 leaves the precision as it is.
  record = uvo::LinkValue::Double(2.0, -1);
  real.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
  EXPECT_EQ(real.GetPrecision(), 3);
  EXPECT_EQ(real.GetPos(), 2000);
}

TEST_F(Sliders, WholeSliderTakesEveryKind) {
  whole.SetRange(-100, 100);
  const struct {
    uvo::LinkValue record;
    int position;
  } cases[] = {
      {uvo::LinkValue::Int(42), 42},
      {uvo::LinkValue::Double(-7.9, 2), -7},
      {uvo::LinkValue::Text("15abc"), 15},
  };
  for (const auto& c : cases) {
    uvo::LinkValue record = c.record;
    whole.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&record));
    EXPECT_EQ(whole.GetPos(), c.position);
  }
  uvo::LinkValue unknown;
  unknown.kind = 9;
  whole.SendMessage(WM_UDAK_LINKVALUE, reinterpret_cast<WPARAM>(&unknown));
  EXPECT_EQ(whole.GetPos(), 15);
}

TEST_F(Sliders, PlainPartnerGetsText) {
  whole.SetRange(0, 100);
  whole.SetPos(33);
  // Linking pushes the value at once.
  whole.SendMessage(WM_UDAK_LINK, IDC_CTL_SLIDER_EDIT);
  EXPECT_EQ(TextOf(IDC_CTL_SLIDER_EDIT), "33");
  MoveThumb(whole, 60);
  EXPECT_EQ(TextOf(IDC_CTL_SLIDER_EDIT), "60");
  real.SetPrecision(1);
  real.SetRange(0.0, 10.0);
  real.SendMessage(WM_UDAK_LINK, IDC_CTL_FLOAT_SLIDER_EDIT);
  MoveThumb(real, 25);
  EXPECT_EQ(TextOf(IDC_CTL_FLOAT_SLIDER_EDIT), "2.5");
}

TEST_F(Sliders, UnlinkedThumbMoveSendsNothing) {
  MoveThumb(whole, 10);
  EXPECT_EQ(TextOf(IDC_CTL_SLIDER_EDIT), "");
}

TEST_F(Sliders, HoverTellsTheDialog) {
  real.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(dialog.Count(IDC_CTL_FLOAT_SLIDER, UDAKN_MOUSEOVER), 1);
}

TEST_F(Sliders, FloatSliderAsksForItsTip) { EXPECT_NE(real.GetStyle() & TBS_TOOLTIPS, 0U); }

// A float slider and its edit in a modal dialog answered by the driver.
class SliderDialog : public CDialog {
 public:
  SliderDialog() : CDialog(IDD_CTL_NUMBERS) {}
  double value = 0.0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    slider.SetPrecision(1);
    slider.SetRange(0.0, 10.0);
    slider.SetValue(2.0);
    gnLinkDlgItems(this, IDC_CTL_FLOAT_SLIDER, IDC_CTL_FLOAT_SLIDER_EDIT);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CTL_FLOAT_SLIDER, slider);
    DDX_Control(pDX, IDC_CTL_FLOAT_SLIDER_EDIT, edit);
    if (pDX->m_bSaveAndValidate) value = slider.GetValue();
  }

 private:
  uvo::CSliderCtrlUDAKFloat slider;
  uvo::CEditUDAKFloat edit;
};

TEST_F(Sliders, ModalDialogTypedValueReachesTheSlider) {
  SliderDialog sliderDialog;
  driver.Push([](kyr::afx::ModalContext& box) {
    EXPECT_EQ(box.GetText(IDC_CTL_FLOAT_SLIDER_EDIT), "2.0");
    EXPECT_TRUE(box.SetText(IDC_CTL_FLOAT_SLIDER_EDIT, "7.5"));
    EXPECT_TRUE(box.PressButton(IDOK));
  });
  EXPECT_EQ(sliderDialog.DoModal(), IDOK);
  EXPECT_EQ(sliderDialog.value, 7.5);
}

}  // namespace
