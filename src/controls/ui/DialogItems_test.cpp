#include "controls/ui/DialogItems.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/NumberEdits.h"
#include "controls/ui/TestControlsIds.h"
#include "core/base/PlatformPaths.h"
#include "platform/afx/CButton.h"
#include "platform/win/WindowBackend.h"

namespace {

using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

TEST(IconSize, FollowsTheResolution) {
  const struct {
    double dpi;
    int size;
  } cases[] = {{72, 16}, {96, 16}, {96.5, 32}, {97, 32}, {120, 32}, {144, 32}};
  for (const auto& c : cases) {
    EXPECT_EQ(gnIconSize(c.dpi), c.size) << c.dpi;
    EXPECT_EQ(gnToolImageSize(c.dpi), c.size) << c.dpi;
  }
}

TEST(StringConversions, CopyBothWays) {
  EXPECT_EQ(gnToStdString(CString("abc")), "abc");
  EXPECT_STREQ(gnToCString("x y").GetString(), "x y");
  std::vector<std::string> out = {"old"};
  gnToStdStrings({CString("a"), CString("")}, out);
  EXPECT_EQ(out, (std::vector<std::string>{"a", ""}));
  std::vector<CString> back = {CString("stale")};
  EXPECT_EQ(gnToCStrings({"1", "2", "3"}, back), 3);
  ASSERT_EQ(back.size(), 3U);
  EXPECT_STREQ(back[2].GetString(), "3");
}

// The marker files of the diagnostics folder decide the resolution.
class ScreenDpi : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = uvo::paths::DiagnosticsFolder();
    uvo::dialog_items::ResetScreenDpiMarkers();
  }
  void TearDown() override {
    std::remove(Marker("debug_bitmaps16").c_str());
    std::remove(Marker("debug_bitmaps32").c_str());
    uvo::dialog_items::ResetScreenDpiMarkers();
  }
  std::string Marker(const std::string& name) const { return folder_ + name + ".dbg"; }
  void Touch(const std::string& name) const { std::ofstream(Marker(name)) << ""; }

  std::string folder_;
};

TEST_F(ScreenDpi, MarkerFilesDecide) {
  Touch("debug_bitmaps16");
  EXPECT_EQ(gnScreenDpi(), 96.0);
  EXPECT_EQ(gnIconSize(gnScreenDpi()), 16);
  uvo::dialog_items::ResetScreenDpiMarkers();
  Touch("debug_bitmaps32");
  // The second marker wins when both exist: every icon is 32.
  EXPECT_EQ(gnScreenDpi(), 97.0);
  EXPECT_EQ(gnIconSize(gnScreenDpi()), 32);
}

TEST_F(ScreenDpi, EachMarkerIsTestedOncePerRun) {
  EXPECT_GT(gnScreenDpi(), 0.0);
  Touch("debug_bitmaps32");
  EXPECT_NE(gnScreenDpi(), 97.0) << "the first answer is kept";
}

class DialogItems : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(dialog, IDD_CTL_SIMPLE));
  }
  void TearDown() override {
    dialog.DestroyWindow();
    WindowTest::TearDown();
  }
  CWnd* Item(int id) { return dialog.GetDlgItem(id); }
  std::string TextOf(int id) {
    CString text;
    Item(id)->GetWindowText(text);
    return text.GetString();
  }
  CRect ClientRectOf(int id) {
    CRect rect;
    Item(id)->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
  }

  RecordingDialog dialog{IDD_CTL_SIMPLE};
};

TEST_F(DialogItems, MissingItemsAnswerFalse) {
  constexpr int kMissing = 31999;
  EXPECT_FALSE(gnEnableDlgItem(&dialog, kMissing));
  EXPECT_FALSE(gnEnableDlgItem(&dialog, kMissing, true));
  EXPECT_FALSE(gnShowDlgItem(&dialog, kMissing, false));
  EXPECT_FALSE(gnSetDlgItemText(&dialog, kMissing, "x"));
  EXPECT_FALSE(gnSetDlgItemDouble(&dialog, kMissing, 1.0, 2));
  EXPECT_FALSE(gnSetDlgItemInt(&dialog, kMissing, 1));
  EXPECT_FALSE(gnLinkDlgItems(&dialog, IDC_CTL_TEXT, kMissing));
  EXPECT_EQ(gnOffsetDlgItem(&dialog, kMissing, 1, 1, 0, 0), nullptr);
  EXPECT_EQ(gnOffsetWindow(nullptr, Item(IDC_CTL_TEXT), 1, 1, 0, 0), nullptr);
  EXPECT_FALSE(gnEnableDlgItem(nullptr, IDC_CTL_TEXT));
}

TEST_F(DialogItems, EnableEveryForm) {
  const int id = IDC_CTL_TEXT;
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id, false));
  EXPECT_FALSE(Item(id)->IsWindowEnabled());
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id));
  EXPECT_TRUE(Item(id)->IsWindowEnabled());
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id, FALSE));
  EXPECT_FALSE(Item(id)->IsWindowEnabled());
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id, TRUE));
  EXPECT_TRUE(Item(id)->IsWindowEnabled());
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id, static_cast<BYTE>(0)));
  EXPECT_FALSE(Item(id)->IsWindowEnabled());
  EXPECT_TRUE(gnEnableDlgItem(&dialog, id, static_cast<BYTE>(1)));
  EXPECT_TRUE(Item(id)->IsWindowEnabled());
}

TEST_F(DialogItems, ShowEveryForm) {
  const int id = IDC_CTL_LABEL;
  EXPECT_TRUE(gnShowDlgItem(&dialog, id, false));
  EXPECT_FALSE(Item(id)->IsWindowVisible());
  EXPECT_TRUE(gnShowDlgItem(&dialog, id));
  EXPECT_TRUE(Item(id)->IsWindowVisible());
  EXPECT_TRUE(gnShowDlgItem(&dialog, id, 0U));
  EXPECT_FALSE(Item(id)->IsWindowVisible());
  EXPECT_TRUE(gnShowDlgItem(&dialog, id, TRUE));
  EXPECT_TRUE(Item(id)->IsWindowVisible());
}

TEST_F(DialogItems, NumbersAndTextsIntoItems) {
  EXPECT_TRUE(gnSetDlgItemText(&dialog, IDC_CTL_TEXT, "hello"));
  EXPECT_EQ(TextOf(IDC_CTL_TEXT), "hello");
  EXPECT_TRUE(gnSetDlgItemInt(&dialog, IDC_CTL_TEXT, -42));
  EXPECT_EQ(TextOf(IDC_CTL_TEXT), "-42");
  // A plain item gets the program's number text, not a number edit's rules.
  EXPECT_TRUE(gnSetDlgItemDouble(&dialog, IDC_CTL_TEXT, 1.005, 2));
  EXPECT_EQ(TextOf(IDC_CTL_TEXT), uvo::number_edit::NumberText(1.005, 2));
  EXPECT_TRUE(gnSetDlgItemDouble(&dialog, IDC_CTL_TEXT, 2.0, -1));
  EXPECT_EQ(TextOf(IDC_CTL_TEXT), "2.0");
  // A number edit keeps its value and range.
  uvo::CEditUDAKFloat edit;
  edit.SubclassDlgItem(IDC_CTL_TEXT, &dialog);
  edit.SetRange(0.0, 1.0);
  EXPECT_TRUE(gnSetDlgItemDouble(&dialog, IDC_CTL_TEXT, 5.0, 1));
  EXPECT_EQ(edit.m_value, 1.0);
  EXPECT_EQ(TextOf(IDC_CTL_TEXT), "1.0");
  EXPECT_TRUE(gnSetDlgItemInt(&dialog, IDC_CTL_TEXT, -3));
  EXPECT_EQ(edit.m_value, 0.0);
  edit.UnsubclassWindow();
}

TEST_F(DialogItems, OffsetMovesAndResizes) {
  const CRect before = ClientRectOf(IDC_CTL_TEXT);
  EXPECT_EQ(gnOffsetDlgItem(&dialog, IDC_CTL_TEXT, 5, -2, 10, 4), Item(IDC_CTL_TEXT));
  const CRect after = ClientRectOf(IDC_CTL_TEXT);
  EXPECT_EQ(after.left, before.left + 5);
  EXPECT_EQ(after.top, before.top - 2);
  EXPECT_EQ(after.Width(), before.Width() + 10);
  EXPECT_EQ(after.Height(), before.Height() + 4);
}

TEST_F(DialogItems, CheckBoxColon) {
  auto* box = static_cast<CButton*>(Item(IDC_CTL_CHECK));
  const struct {
    int check;
    bool forceOff;
    const char* before;
    const char* after;
  } cases[] = {
      {BST_CHECKED, false, "Keep", "Keep:"},   {BST_CHECKED, false, "Keep:", "Keep:"},
      {BST_UNCHECKED, false, "Keep:", "Keep"}, {BST_UNCHECKED, false, "Keep", "Keep"},
      {BST_CHECKED, true, "Keep:", "Keep"},    {BST_CHECKED, false, "", ":"},
  };
  for (const auto& c : cases) {
    box->SetCheck(c.check);
    box->SetWindowText(c.before);
    gnSetCheckColon(box, c.forceOff);
    EXPECT_EQ(TextOf(IDC_CTL_CHECK), c.after) << c.before << " check " << c.check;
  }
}

TEST_F(DialogItems, RadioGroupExchange) {
  int choice = 2;
  EXPECT_EQ(gnExchangeRadio(&dialog, IDC_CTL_RADIO_A, &choice, false), 0);
  EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_CTL_RADIO_C), 1U);
  dialog.CheckRadioButton(IDC_CTL_RADIO_A, IDC_CTL_RADIO_C, IDC_CTL_RADIO_B);
  EXPECT_EQ(gnExchangeRadio(&dialog, IDC_CTL_RADIO_A, &choice, true), 0);
  EXPECT_EQ(choice, 1);
}

TEST_F(DialogItems, WindowOffItsMonitorComesBack) {
  CRect rect;
  dialog.GetWindowRect(&rect);
  const CRect area = win::WorkAreaNear(rect.CenterPoint());
  // Half off the right edge: moved left until its right edge touches.
  dialog.MoveWindow(area.right - rect.Width() / 2, area.top + 10, rect.Width(), rect.Height());
  gnKeepOnMonitor(&dialog);
  CRect moved;
  dialog.GetWindowRect(&moved);
  EXPECT_EQ(moved.right, area.right);
  EXPECT_EQ(moved.top, area.top + 10);
  EXPECT_EQ(moved.Width(), rect.Width());
  // Above and left of the work area: moved right and down.
  dialog.MoveWindow(area.left - 30, area.top - 20, rect.Width(), rect.Height());
  gnKeepWindowOnMonitor(&dialog);
  dialog.GetWindowRect(&moved);
  EXPECT_EQ(moved.left, area.left);
  EXPECT_EQ(moved.top, area.top);
  // Inside already: left where it is.
  dialog.MoveWindow(area.left + 40, area.top + 50, rect.Width(), rect.Height());
  gnKeepOnMonitor(&dialog);
  dialog.GetWindowRect(&moved);
  EXPECT_EQ(moved.TopLeft(), CPoint(area.left + 40, area.top + 50));
}

}  // namespace
