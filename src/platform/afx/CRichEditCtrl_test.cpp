#include "platform/afx/CRichEditCtrl.h"

#include "platform/afx/detail/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RichEdit, LineScrollMovesTheFirstVisibleLine) {
  kyr::afx::detail::EnsureBackend();
  EXPECT_TRUE(AfxInitRichEdit2());
  CWnd parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
  CRichEditCtrl rich;
  ASSERT_TRUE(rich.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL,
                          CRect(0, 0, 200, 100), &parent, 5));
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  rich.SetWindowText(text.c_str());
  EXPECT_EQ(rich.GetLineCount(), 51);
  EXPECT_EQ(rich.GetFirstVisibleLine(), 0);
  struct Step {
    int lines;
    int expected;
  };
  // Up past the first line stops there.
  const Step steps[] = {{10, 10}, {-3, 7}, {-100, 0}, {2, 2}};
  for (const Step& step : steps) {
    EXPECT_TRUE(rich.LineScroll(step.lines));
    EXPECT_EQ(rich.GetFirstVisibleLine(), step.expected) << step.lines;
  }
  parent.DestroyWindow();
  kyr::afx::testing::PumpAll();
}

}  // namespace
