#include "controls/ui/DialogToolbar.h"

#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/ui/ControlTestSupport.h"
#include "controls/ui/TestControlsIds.h"

namespace {

using kyr::controls::testing::PumpFor;
using kyr::controls::testing::RecordingDialog;
using kyr::controls::testing::WindowTest;

// The host dialog, keeping every toolbar command it receives.
class ToolbarHost : public RecordingDialog {
 public:
  ToolbarHost() : RecordingDialog(IDD_UTIL_TOOLBAR_HOST) {}
  struct Command {
    UINT id;
    int control;
    LPARAM from;
  };
  std::vector<Command> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DIALOG_TOOLBAR_COMMAND) {
      commands.push_back({LOWORD(wParam), static_cast<int>(HIWORD(wParam)), lParam});
      return 0;
    }
    return RecordingDialog::WindowProc(message, wParam, lParam);
  }
};

class DialogToolbar : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(Open(host, IDD_UTIL_TOOLBAR_HOST));
  }
  void TearDown() override {
    host.DestroyWindow();
    PumpFor(10);
    WindowTest::TearDown();
  }
  void Attach() { ASSERT_TRUE(bar.SubclassDlgItem(IDC_UTIL_TOOLBAR, &host)); }
  QWidget* BarWidget() { return kyr::afx::ClientWidget(bar.GetToolBar().GetSafeHwnd()); }
  void Click(int index) {
    CRect r;
    bar.GetToolBar().GetItemRect(index, &r);
    QTest::mouseClick(BarWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.CenterPoint().x, r.CenterPoint().y));
    PumpFor(20);
  }
  bool Enabled(int index) { return (bar.GetToolBar().GetButtonStyle(index) & TBBS_DISABLED) == 0; }

  ToolbarHost host;
  uvo::CDialogToolBar bar;
};

TEST_F(DialogToolbar, WindowClassIsRegisteredOnce) {
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), "DialogToolbarCls", &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  uvo::CDialogToolBar second;  // a second object registers nothing new
  EXPECT_TRUE(GetClassInfo(AfxGetInstanceHandle(), "DialogToolbarCls", &wc));
}

TEST_F(DialogToolbar, RadioGroupReportsThePressedToolAndTheCommands) {
  Attach();
  bar.LoadAndLayout(IDR_UTIL_TOOLS, true, 2);
  ASSERT_EQ(bar.GetToolBar().GetCount(), 5);
  EXPECT_EQ(bar.GetPressed(), 2);
  EXPECT_EQ(bar.GetCheckedIndex(), 2);
  EXPECT_TRUE(bar.IsWindowVisible());

  Click(0);
  EXPECT_EQ(bar.GetPressed(), 0) << "the clicked tool is the pressed one";
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].id, static_cast<UINT>(ID_UTIL_SELECT));
  EXPECT_EQ(host.commands[0].control, IDC_UTIL_TOOLBAR);
  EXPECT_EQ(host.commands[0].from, reinterpret_cast<LPARAM>(&bar));

  bar.SetPressed(1);
  EXPECT_EQ(bar.GetPressed(), 1);
  for (int i : {0, 2, 4}) EXPECT_FALSE(bar.GetToolBar().GetButtonStyle(i) & TBBS_CHECKED) << i;
}

TEST_F(DialogToolbar, PlainButtonsPressNothing) {
  Attach();
  bar.LoadAndLayout(IDR_UTIL_TOOLS, false, 2);
  EXPECT_EQ(bar.GetPressed(), -1);
  Click(4);
  EXPECT_EQ(bar.GetPressed(), -1);
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0].id, static_cast<UINT>(ID_UTIL_FRAME));
}

TEST_F(DialogToolbar, WindowShrinksToItsButtons) {
  Attach();
  CRect before;
  bar.GetWindowRect(&before);
  host.ScreenToClient(&before);
  bar.LoadAndLayout(IDR_UTIL_TOOLS, true, 0);
  CRect after;
  bar.GetWindowRect(&after);
  host.ScreenToClient(&after);
  CRect first, last;
  bar.GetToolBar().GetItemRect(0, &first);
  bar.GetToolBar().GetItemRect(4, &last);
  EXPECT_EQ(after.TopLeft(), before.TopLeft() + first.TopLeft());
  EXPECT_EQ(after.Width(), last.right - first.left);
  EXPECT_EQ(after.Height(), first.Height());
  EXPECT_NE(after.Size(), before.Size());
}

TEST_F(DialogToolbar, EnablingTheWindowEnablesEveryButton) {
  Attach();
  bar.LoadAndLayout(IDR_UTIL_TOOLS, true, 0);
  bar.EnableWindow(FALSE);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Enabled(i)) << i;
  Click(1);
  EXPECT_TRUE(host.commands.empty()) << "a disabled tool sends nothing";
  bar.EnableWindow(TRUE);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Enabled(i)) << i;
}

TEST_F(DialogToolbar, ADisabledWindowLoadsDisabledButtons) {
  Attach();
  bar.EnableWindow(FALSE);
  bar.LoadAndLayout(IDR_UTIL_TOOLS, false, 0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Enabled(i)) << i;
}

TEST_F(DialogToolbar, HotAndDisabledImages) {
  Attach();
  bar.LoadAndLayout(IDR_UTIL_TOOLS, false, 0);
  CToolBar& tools = bar.GetToolBar();
  ASSERT_NE(tools.GetHotImageList(), nullptr);
  ASSERT_NE(tools.GetDisabledImageList(), nullptr);
  EXPECT_EQ(tools.GetHotImageList()->GetImageCount(), tools.GetImageList()->GetImageCount());
  EXPECT_EQ(tools.GetDisabledImageList()->GetImageCount(), tools.GetImageList()->GetImageCount());

  const QImage normal = tools.ButtonPixmap(1).toImage();
  ASSERT_FALSE(normal.isNull());
  CRect r;
  tools.GetItemRect(1, &r);
  // The pointer comes to rest over the tool.
  QMouseEvent move(QEvent::MouseMove, QPointF(r.CenterPoint().x, r.CenterPoint().y), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(BarWidget(), &move);
  PumpFor(20);
  ASSERT_EQ(tools.HotButton(), 1);
  const QImage hot = tools.ButtonPixmap(1).toImage();
  EXPECT_EQ(hot.size(), normal.size());
  EXPECT_NE(hot, normal) << "the tool under the mouse is drawn lighter";

  bar.EnableWindow(FALSE);
  const QImage disabled = tools.ButtonPixmap(1).toImage();
  EXPECT_NE(disabled, normal);
  EXPECT_NE(disabled, hot);
  // Greyed: every pixel of the disabled tool is a shade of grey.
  for (int y = 0; y < disabled.height(); ++y) {
    for (int x = 0; x < disabled.width(); ++x) {
      const QColor c = disabled.pixelColor(x, y);
      if (c.alpha() == 0) continue;
      EXPECT_EQ(c.red(), c.green()) << x << "," << y;
      EXPECT_EQ(c.green(), c.blue()) << x << "," << y;
    }
  }
}

}  // namespace
