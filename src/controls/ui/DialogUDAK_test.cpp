#include "controls/ui/DialogUDAK.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>

#include "controls/ui/ControlsIds.h"
#include "controls/ui/ControlsUDAK.h"
#include "controls/ui/DlgItemPrompts.h"
#include "controls/ui/GlobalTimeCtrl.h"
#include "controls/ui/Services.h"
#include "controls/ui/TestControlsIds.h"
#include "core/feedback/BusyCount.h"
#include "core/help/HelpInstall.h"
#include "core/text/UniqueNames.h"
#include "platform/afx/CDataExchange.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/win/WindowBackend.h"
#include "testing/ScratchConfig.h"

using kyr::afx::ModalContext;
using kyr::afx::ModalDriver;
namespace pt = boost::posix_time;

namespace {

constexpr const char* kNamedTemplate = "IDD_BASE_NAMED";

// The time settings template shown through the bare base.
class PlainDialog : public uvo::CDialogUDAK {
 public:
  PlainDialog() : CDialogUDAK("IDD_UVO_GLOBAL_TIME_SETTINGS") {}
  uvo::CEditUDAKInt precision;
  int value = 4;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogUDAK::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UVO_TIME_PRECISION, precision);
    if (!pDX->m_bSaveAndValidate) {
      precision.SetRange(10, 1);
      gnEnableDlgItem(this, IDC_UVO_TIME_PRECISION);
      gnShowDlgItem(this, IDC_UVO_TIME_PRECISION, true);
    }
    DDX_TextUDAK(pDX, IDC_UVO_TIME_PRECISION, value);
  }
};

// A dialog over one of the test templates that records what reaches its
// hooks.
class HookedDialog : public uvo::CDialogUDAK {
 public:
  explicit HookedDialog(UINT templateId, CWnd* parent = nullptr)
      : CDialogUDAK(templateId, parent) {}
  explicit HookedDialog(LPCTSTR templateName, CWnd* parent = nullptr)
      : CDialogUDAK(templateName, parent) {}

  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> sizeChanges;
  int busyCountDuringInit = -1;
  std::string labelRewrite;

  void CanvasSize(int id, int width, int height) override {
    calls.push_back("size " + std::to_string(id) + " " + std::to_string(width) + "x" +
                    std::to_string(height));
  }
  void CanvasButtonDown(int id, int x, int y, const CanvasMouseState* s) override {
    calls.push_back("down" + Mouse(id, x, y, s));
  }
  void CanvasButtonUp(int id, int x, int y, const CanvasMouseState* s) override {
    calls.push_back("up" + Mouse(id, x, y, s));
  }
  void CanvasMouseDrag(int id, int x, int y, const CanvasMouseState* s) override {
    calls.push_back("drag" + Mouse(id, x, y, s));
  }
  void CanvasMouseMove(int id, int x, int y, const CanvasMouseState* s) override {
    calls.push_back("move" + Mouse(id, x, y, s));
  }
  void CanvasKeyDown(int id, UINT key, UINT repeat, UINT flags) override {
    calls.push_back("keydown" + Key(id, key, repeat, flags));
  }
  void CanvasKeyUp(int id, UINT key, UINT repeat, UINT flags) override {
    calls.push_back("keyup" + Key(id, key, repeat, flags));
  }
  void CanvasChar(int id, UINT key, UINT repeat, UINT flags) override {
    calls.push_back("char" + Key(id, key, repeat, flags));
  }
  void OnSizeChanged(int dx, int dy) override { sizeChanges.emplace_back(dx, dy); }
  bool OnLabelText(int id, std::string& text) override {
    if (labelRewrite.empty() || id != IDC_BASE_LABEL) return false;
    text = labelRewrite + " (was " + text + ")";
    return true;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate && busyCountDuringInit < 0) busyCountDuringInit = fbBusyCount;
    CDialogUDAK::DoDataExchange(pDX);
  }

 private:
  static std::string Mouse(int id, int x, int y, const CanvasMouseState* s) {
    return " " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) +
           " button " + std::to_string(s->button) + " double " + std::to_string(s->doubleClick) +
           " shift " + std::to_string(s->shift) + " ctrl " + std::to_string(s->control);
  }
  static std::string Key(int id, UINT key, UINT repeat, UINT flags) {
    return " " + std::to_string(id) + " " + std::to_string(key) + " " + std::to_string(repeat) +
           " " + std::to_string(flags);
  }
};

// Known by no template at construction; the template comes later.
class LateTemplateDialog : public uvo::CDialogUDAK {
 public:
  LateTemplateDialog() { SetTemplateName(kNamedTemplate); }
};

// A tab control that answers the dialog's validate, apply and cancel, and
// takes the focus into its page when asked.
class FakeTab : public CWnd, public uvo::TabPageFocus {
 public:
  explicit FakeTab(bool accepts) : accepts_(accepts) {}
  std::vector<UINT> received;
  std::vector<bool> focusRequests;  // `last` of each request
  bool FocusCurrentPage(bool last) override {
    focusRequests.push_back(last);
    return true;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_UDAK_VALIDATETAB && message <= WM_UDAK_CANCELTAB) {
      received.push_back(message);
      return message == WM_UDAK_VALIDATETAB && accepts_ ? 1 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  bool accepts_;
};

class RecordingHelp : public uvo::HelpHandler {
 public:
  bool ShowHelpByName(const std::string&) override { return false; }
  void ShowHelpForPage(uvo::HelpPropertyPage&) override {}
  void ShowHelpForDialog(uvo::HelpDialog& dialog) override {
    helpIds.push_back(dialog.GetHelpId());
    titles.push_back(dialog.GetTitleText());
  }
  std::vector<int> helpIds;
  std::vector<std::string> titles;
};

class RecordingStatus : public uvo::controls::StatusMessageSink {
 public:
  bool SendStatusMessage(const std::string& text) override {
    texts.push_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

// Input from the toolkit waits in the message queue; a script runs before
// the modal loop gets to it.
void PumpMessages() {
  MSG msg{};
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

CRect WindowRectOf(const CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  return rect;
}

class DialogBase : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
  }
  void TearDown() override {
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    EXPECT_TRUE(driver.Finish().empty());
    EXPECT_EQ(ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }

  // A parent window whose centre is (300, 250).
  CWnd* Parent() {
    if (!parent.GetSafeHwnd()) {
      EXPECT_TRUE(parent.Create(kNamedTemplate));
      parent.SetWindowPos(nullptr, 100, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return &parent;
  }

  // Without a parent (and without a main window) positions are relative to
  // the centre of the primary screen's work area.
  static CPoint ScreenCentre() {
    const RECT area = ::win::WorkAreaNear(POINT{0, 0});
    return CPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  }

  int Profile(const std::string& key, int fallback = -99999) {
    return static_cast<int>(app.GetProfileInt("DlgPos", key.c_str(), fallback));
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR controls test"};
  ModalDriver::Scope driver;
  CDialog parent;
};

TEST_F(DialogBase, DialogIdComesFromTheTemplateIdOrName) {
  const int named = gnIdFromName(-1, kNamedTemplate);
  EXPECT_GE(named, 9999);
  EXPECT_EQ(HookedDialog(kNamedTemplate).GetDialogId(), named);
  EXPECT_EQ(HookedDialog(kNamedTemplate).GetHelpId(), named);
  EXPECT_EQ(HookedDialog(IDD_BASE_PLAIN).GetDialogId(), IDD_BASE_PLAIN);
  EXPECT_EQ(uvo::CDialogUDAK().GetDialogId(), -1);
}

TEST_F(DialogBase, NamedDialogSavesUnderItsIdRelativeToTheScreenCentre) {
  const std::string id = std::to_string(gnIdFromName(-1, kNamedTemplate));
  const CPoint centre = ScreenCentre();
  {
    HookedDialog dialog(kNamedTemplate);
    driver.Push([&](ModalContext& box) {
      dialog.SetWindowPos(nullptr, centre.x + 40, centre.y + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      box.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(Profile("xPos" + id), 40);
  EXPECT_EQ(Profile("yPos" + id), 20);
  EXPECT_EQ(Profile(std::string("xPos") + kNamedTemplate), -99999) << "not under the name";
  // Fixed size: only the position is kept.
  EXPECT_EQ(Profile("xSize" + id), -99999);

  HookedDialog again(kNamedTemplate);
  CRect shown;
  driver.Push([&](ModalContext& box) {
    shown = WindowRectOf(again);
    box.PressButton(IDOK);
  });
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(shown.TopLeft(), CPoint(centre.x + 40, centre.y + 20));
}

TEST_F(DialogBase, PositionIsKeptRelativeToTheParentCentre) {
  // Modeless, so that the parent stays enabled.
  {
    HookedDialog dialog(IDD_BASE_PLAIN, Parent());
    ASSERT_TRUE(dialog.Create(IDD_BASE_PLAIN, Parent()));
    dialog.SetWindowPos(nullptr, 340, 270, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.DestroyWindow();
  }
  EXPECT_EQ(Profile("xPos30000"), 40);
  EXPECT_EQ(Profile("yPos30000"), 20);
  // The parent moves; the dialog keeps its place next to it.
  Parent()->SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  HookedDialog again(IDD_BASE_PLAIN, Parent());
  ASSERT_TRUE(again.Create(IDD_BASE_PLAIN, Parent()));
  EXPECT_EQ(WindowRectOf(again).TopLeft(), CPoint(390, 290));
  again.DestroyWindow();
}

TEST_F(DialogBase, DefaultConstructedDialogSavesNothing) {
  LateTemplateDialog dialog;
  driver.Push([&dialog](ModalContext& box) {
    dialog.SetWindowPos(nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetDialogId(), -1);
  for (const std::string key : {"xPos-1", "xPos", "xPos0", "xPosIDD_BASE_NAMED"}) {
    EXPECT_EQ(Profile(key), -99999) << key;
  }
  EXPECT_EQ(Profile("xPos" + std::to_string(gnIdFromName(-1, kNamedTemplate))), -99999);
}

TEST_F(DialogBase, NothingOrZeroSavedCentresTheDialogOnItsParent) {
  for (const bool storeZero : {false, true}) {
    SCOPED_TRACE(storeZero ? "(0, 0) stored" : "nothing stored");
    if (storeZero) {
      app.WriteProfileInt("DlgPos", "xPos30000", 0);
      app.WriteProfileInt("DlgPos", "yPos30000", 0);
    }
    HookedDialog dialog(IDD_BASE_PLAIN, Parent());
    ASSERT_TRUE(dialog.Create(IDD_BASE_PLAIN, Parent()));
    const CRect shown = WindowRectOf(dialog);
    EXPECT_EQ(shown.left, 300 - shown.Width() / 2);
    EXPECT_EQ(shown.top, 250 - shown.Height() / 2);
    // Closing saves where it is; put the centre back for the next round.
    dialog.DestroyWindow();
    EXPECT_EQ(Profile("xPos30000"), shown.left - 300);
    app.WriteProfileInt("DlgPos", "xPos30000", 0);
    app.WriteProfileInt("DlgPos", "yPos30000", 0);
  }

  // Modal without a parent: centred on the screen.
  HookedDialog dialog(IDD_BASE_PLAIN);
  CRect shown;
  driver.Push([&](ModalContext& box) {
    shown = WindowRectOf(dialog);
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(shown.left, ScreenCentre().x - shown.Width() / 2);
  EXPECT_EQ(shown.top, ScreenCentre().y - shown.Height() / 2);
}

TEST_F(DialogBase, PositionOffEveryScreenComesBackOntoTheWorkArea) {
  const RECT area = ::win::WorkAreaNear(POINT{0, 0});
  const struct { int x, y; } cases[] = {{30000, 30000}, {-30000, 40}, {40, -30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    app.WriteProfileInt("DlgPos", "xPos30000", c.x);
    app.WriteProfileInt("DlgPos", "yPos30000", c.y);
    HookedDialog dialog(IDD_BASE_PLAIN);
    CRect shown;
    driver.Push([&](ModalContext& box) {
      shown = WindowRectOf(dialog);
      box.PressButton(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_GE(shown.left, area.left);
    EXPECT_GE(shown.top, area.top);
    EXPECT_LE(shown.right, area.right);
    EXPECT_LE(shown.bottom, area.bottom);
  }
}

TEST_F(DialogBase, TwoDialogsOfOneTemplateShareTheirPosition) {
  {
    HookedDialog first(IDD_BASE_PLAIN);
    driver.Push([&](ModalContext& box) {
      first.SetWindowPos(nullptr, 150, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      box.PressButton(IDOK);
    });
    first.DoModal();
  }
  HookedDialog second(IDD_BASE_PLAIN);
  CRect shown;
  driver.Push([&](ModalContext& box) {
    shown = WindowRectOf(second);
    box.PressButton(IDOK);
  });
  second.DoModal();
  EXPECT_EQ(shown.TopLeft(), CPoint(150, 160));
}

TEST_F(DialogBase, HoverPromptsGoToTheStatusLineOncePerControl) {
  RecordingStatus status;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, status);
  gnSetDlgItemPrompt(IDD_BASE_PLAIN, IDC_BASE_EDIT, "Type a name.");
  HookedDialog dialog(IDD_BASE_PLAIN);
  driver.Push([&](ModalContext& box) {
    status.texts.clear();
    // The mouse moves over the buttons as the toolkit reports it; the
    // in-house buttons tell the dialog themselves.
    for (int id : {IDOK, IDOK, IDCANCEL, uvo::kDialogHelpCommand}) {
      QWidget* button = box.Control(id);
      ASSERT_NE(button, nullptr);
      QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), button->mapToGlobal(QPoint(3, 3)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(button, &move);
      PumpMessages();
    }
    // The plain edit of the template is not one; an in-house edit would send this.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASE_EDIT, UDAKN_MOUSEOVER),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_BASE_EDIT)->GetSafeHwnd()));
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    dialog.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 1));
    EXPECT_EQ(status.texts,
              (std::vector<std::string>{"Click to accept all changes.", "Click to cancel changes.",
                                        "Click to get help.", "Type a name.", ""}));
    status.texts.clear();
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(status.texts, std::vector<std::string>{""}) << "cleared after the dialog";
  EXPECT_EQ(gnGetDlgItemPrompt(IDD_BASE_PLAIN, IDC_BASE_EDIT), "")
      << "the dialog's prompts go with its window";
}

TEST_F(DialogBase, StatusLineIsClearedAroundTheModalLoop) {
  RecordingStatus status;
  kyr::ScopedService<uvo::controls::Services, uvo::controls::StatusMessageSink> guard(
      &uvo::controls::Services::statusMessages, status);
  HookedDialog dialog(IDD_BASE_PLAIN);
  std::vector<std::string> atOpen;
  driver.Push([&](ModalContext& box) {
    atOpen = status.texts;
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(atOpen, std::vector<std::string>{""});
  EXPECT_EQ(status.texts, (std::vector<std::string>{"", ""}));
}

TEST_F(DialogBase, WithoutAFrameTheStatusMessageGoesNowhere) {
  EXPECT_TRUE(kyr::IsNeutral(kyr::Services<uvo::controls::Services>().statusMessages));
  EXPECT_FALSE(guSendStatusMessage("Click to accept all changes."));
}

TEST_F(DialogBase, SizeGripTakesTheFirstFreeIdFrom13214) {
  const struct {
    UINT templateId;
    int gripId;
    unsigned flags;
  } cases[] = {{IDD_BASE_SIZABLE, 13214, uvo::CDialogUDAK::kResizable},
               {IDD_BASE_GRIP_TAKEN, 13215, uvo::CDialogUDAK::kResizable},
               {IDD_BASE_GRIP_TAKEN_TWICE, 13216, uvo::CDialogUDAK::kResizable},
               {IDD_BASE_PLAIN, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateId);
    HookedDialog dialog(c.templateId);
    int gripId = 0;
    bool gripIsChild = false;
    driver.Push([&](ModalContext& box) {
      gripId = dialog.GetGripId();
      gripIsChild = gripId > 0 && box.HasControl(gripId);
      box.PressButton(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(gripId, c.gripId);
    EXPECT_EQ(dialog.GetFlags() & uvo::CDialogUDAK::kResizable, c.flags);
    if (c.gripId > 0) {
      EXPECT_TRUE(gripIsChild);
    }
  }
}

TEST_F(DialogBase, FixedSizeDialogKeepsOnlyItsPosition) {
  HookedDialog dialog(IDD_BASE_PLAIN);
  EXPECT_EQ(dialog.GetPositionMode(), 2);
  driver.Push([](ModalContext& box) { box.PressButton(IDOK); });
  dialog.DoModal();
  EXPECT_EQ(dialog.GetPositionMode(), 1);
  EXPECT_NE(Profile("xPos30000"), -99999);
  EXPECT_EQ(Profile("xSize30000"), -99999);
  EXPECT_EQ(Profile("ySize30000"), -99999);
}

TEST_F(DialogBase, ResizableDialogHasAMinimumSizeAndReportsEachResize) {
  HookedDialog dialog(IDD_BASE_SIZABLE);
  CRect opened, shrunk, grown, gripBefore, gripAfter;
  driver.Push([&](ModalContext& box) {
    opened = WindowRectOf(dialog);
    EXPECT_EQ(dialog.MinTrackWidth(), opened.Width());
    EXPECT_EQ(dialog.MinTrackHeight(), opened.Height());
    MINMAXINFO info{};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, opened.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, opened.Height());

    dialog.SetWindowPos(nullptr, 0, 0, opened.Width() - 50, opened.Height() - 40,
                        SWP_NOMOVE | SWP_NOZORDER);
    shrunk = WindowRectOf(dialog);
    dialog.sizeChanges.clear();
    gripBefore = WindowRectOf(*dialog.GetDlgItem(dialog.GetGripId()));
    dialog.SetWindowPos(nullptr, 0, 0, opened.Width() + 30, opened.Height() + 20,
                        SWP_NOMOVE | SWP_NOZORDER);
    grown = WindowRectOf(dialog);
    gripAfter = WindowRectOf(*dialog.GetDlgItem(dialog.GetGripId()));
    box.PressButton(IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(shrunk.Size(), opened.Size()) << "not smaller than it opened";
  EXPECT_EQ(grown.Width(), opened.Width() + 30);
  ASSERT_EQ(dialog.sizeChanges.size(), 1u);
  EXPECT_EQ(dialog.sizeChanges[0], std::make_pair(30, 20));
  EXPECT_EQ(dialog.TotalDx(), 30);
  EXPECT_EQ(dialog.TotalDy(), 20);
  EXPECT_EQ(gripAfter.left - gripBefore.left, 30) << "the grip follows";
  EXPECT_EQ(gripAfter.top - gripBefore.top, 20);
  EXPECT_EQ(gripAfter.Size(), gripBefore.Size());
  EXPECT_EQ(Profile("xSize30001"), grown.Width());
  EXPECT_EQ(Profile("ySize30001"), grown.Height());

  // The saved size comes back, and the derived dialog hears of it.
  HookedDialog again(IDD_BASE_SIZABLE);
  CRect reopened;
  driver.Push([&](ModalContext& box) {
    reopened = WindowRectOf(again);
    box.PressButton(IDCANCEL);
  });
  again.DoModal();
  EXPECT_EQ(reopened.Size(), grown.Size());
  EXPECT_EQ(again.TotalDx(), 30);
  EXPECT_EQ(again.TotalDy(), 20);
}

TEST_F(DialogBase, TabControlThatRefusesKeepsTheDialogOpenUnapplied) {
  FakeTab first(true);
  FakeTab second(false);
  HookedDialog dialog(IDD_BASE_PLAIN);
  driver.Push([&](ModalContext& box) {
    ASSERT_TRUE(first.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &dialog, 30501));
    ASSERT_TRUE(second.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &dialog, 30502));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&first));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&second));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&first));
    EXPECT_EQ(dialog.TabControls().size(), 2u);
    dialog.SetWindowPos(nullptr, 111, 122, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(box.PressButton(IDOK));
    EXPECT_TRUE(box.IsOpen()) << "the second tab refused";
    EXPECT_EQ(first.received, std::vector<UINT>{WM_UDAK_VALIDATETAB});
    EXPECT_EQ(second.received, std::vector<UINT>{WM_UDAK_VALIDATETAB});
    EXPECT_EQ(Profile("xPos30000"), -99999) << "nothing saved";
    first.received.clear();
    second.received.clear();
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(first.received, std::vector<UINT>{WM_UDAK_CANCELTAB});
  EXPECT_EQ(second.received, std::vector<UINT>{WM_UDAK_CANCELTAB});
  EXPECT_EQ(Profile("xPos30000"), 111 - ScreenCentre().x);
}

TEST_F(DialogBase, TabControlsThatAcceptAreAppliedOnOk) {
  FakeTab first(true);
  FakeTab second(true);
  HookedDialog dialog(IDD_BASE_PLAIN);
  driver.Push([&](ModalContext& box) {
    ASSERT_TRUE(first.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &dialog, 30501));
    ASSERT_TRUE(second.Create(nullptr, "", WS_CHILD, CRect(0, 0, 5, 5), &dialog, 30502));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&first));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&second));
    box.PressButton(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  const std::vector<UINT> expected{WM_UDAK_VALIDATETAB, WM_UDAK_APPLYTAB};
  EXPECT_EQ(first.received, expected);
  EXPECT_EQ(second.received, expected);
}

TEST_F(DialogBase, TabFromTheStopBeforeATabControlGoesIntoItsPage) {
  FakeTab tab(true);
  HookedDialog dialog(IDD_BASE_PLAIN);
  driver.Push([&](ModalContext& box) {
    // Created last, so it follows the Help button in the tab order.
    ASSERT_TRUE(tab.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 5, 5),
                           &dialog, 30501));
    dialog.SendMessage(WM_UDAK_REGISTERTAB, reinterpret_cast<WPARAM>(&tab));
    // Elsewhere the dialog manager moves the focus as usual.
    const struct {
      int focused;
      bool intoPage;
    } cases[] = {{uvo::kDialogHelpCommand, true}, {IDOK, false}, {IDC_BASE_EDIT, false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.focused);
      CWnd* from = dialog.GetDlgItem(c.focused);
      from->SetFocus();
      ASSERT_EQ(CWnd::GetFocus()->GetSafeHwnd(), from->GetSafeHwnd());
      tab.focusRequests.clear();
      MSG msg{};
      msg.hwnd = from->GetSafeHwnd();
      msg.message = WM_KEYDOWN;
      msg.wParam = VK_TAB;
      const BOOL consumed = dialog.PreTranslateMessage(&msg);
      EXPECT_EQ(tab.focusRequests.size(), c.intoPage ? 1u : 0u);
      if (c.intoPage) {
        EXPECT_TRUE(consumed);
        EXPECT_FALSE(tab.focusRequests[0]) << "Tab goes to the page's first stop";
      }
    }
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
}

TEST_F(DialogBase, CanvasNotificationsReachTheirHooks) {
  POINT at{12, 34};
  const LPARAM point = reinterpret_cast<LPARAM>(&at);
  const struct {
    UINT message;
    UINT flags;
    const char* call;
  } cases[] = {
      {WM_CANVAS_LBUTTONDBLCLK, MK_LBUTTON, "down 77 12,34 button 1 double 1 shift 0 ctrl 0"},
      {WM_CANVAS_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT,
       "down 77 12,34 button 1 double 0 shift 1 ctrl 0"},
      {WM_CANVAS_LBUTTONUP, 0, "up 77 12,34 button 1 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_MBUTTONDBLCLK, 0, "down 77 12,34 button 2 double 1 shift 0 ctrl 0"},
      {WM_CANVAS_MBUTTONDOWN, MK_CONTROL, "down 77 12,34 button 2 double 0 shift 0 ctrl 1"},
      {WM_CANVAS_MBUTTONUP, 0, "up 77 12,34 button 2 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_RBUTTONDBLCLK, 0, "down 77 12,34 button 3 double 1 shift 0 ctrl 0"},
      {WM_CANVAS_RBUTTONDOWN, 0, "down 77 12,34 button 3 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_RBUTTONUP, 0, "up 77 12,34 button 3 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_MOUSEMOVE, 0, "move 77 12,34 button 0 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_MOUSEMOVE, MK_RBUTTON, "drag 77 12,34 button 3 double 0 shift 0 ctrl 0"},
      {WM_CANVAS_MOUSEMOVE, MK_MBUTTON | MK_RBUTTON,
       "drag 77 12,34 button 2 double 0 shift 0 ctrl 0"},
  };
  HookedDialog dialog(IDD_BASE_PLAIN);
  driver.Push([&](ModalContext& box) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.call);
      dialog.calls.clear();
      EXPECT_EQ(dialog.SendMessage(c.message, MAKEWPARAM(77, c.flags), point), 0);
      EXPECT_EQ(dialog.calls, std::vector<std::string>{c.call});
    }
    CanvasKeyRecord key{78, 'A', 2, 0x1E};
    CanvasSizeRecord size{79, 320, 200};
    dialog.calls.clear();
    dialog.SendMessage(WM_CANVAS_KEYDOWN, reinterpret_cast<WPARAM>(&key));
    dialog.SendMessage(WM_CANVAS_KEYUP, reinterpret_cast<WPARAM>(&key));
    dialog.SendMessage(WM_CANVAS_CHAR, reinterpret_cast<WPARAM>(&key));
    dialog.SendMessage(WM_CANVAS_SIZE, reinterpret_cast<WPARAM>(&size));
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"keydown 78 65 2 30", "keyup 78 65 2 30",
                                                      "char 78 65 2 30", "size 79 320x200"}));
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
}

TEST_F(DialogBase, LabelHookRewritesStaticTexts) {
  HookedDialog dialog(IDD_BASE_PLAIN);
  dialog.labelRewrite = "Name";
  driver.Push([&dialog](ModalContext& box) {
    // Cancel is drawn transparent over whatever lies below it.
    EXPECT_NE(dialog.GetDlgItem(IDCANCEL)->GetExStyle() & WS_EX_TRANSPARENT, 0u);
    EXPECT_EQ(box.GetText(IDC_BASE_LABEL), "Name (was Label)");
    EXPECT_EQ(box.GetText(IDOK), "OK") << "buttons are not labels";
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
}

TEST_F(DialogBase, InitialisationRunsInsideABusyScope) {
  const int before = fbBusyCount;
  HookedDialog dialog(IDD_BASE_PLAIN);
  int whileOpen = -1;
  driver.Push([&](ModalContext& box) {
    whileOpen = fbBusyCount;
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.busyCountDuringInit, before + 1);
  EXPECT_EQ(whileOpen, before);
  EXPECT_EQ(fbBusyCount, before);
}

// Its data exchange fails while the dialog opens.
class FailingDialog : public uvo::CDialogUDAK {
 public:
  FailingDialog() : CDialogUDAK(IDD_BASE_PLAIN) {}

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CDialogUDAK::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) throw std::runtime_error("exchange failed");
  }
};

TEST_F(DialogBase, ExceptionInAHandlerLeavesTheProgramNotBusy) {
  // The window procedure reports the failure in a box; the dialog opens
  // regardless, and the busy scope of its initialisation has ended.
  const int before = fbBusyCount;
  FailingDialog dialog;
  std::string reported;
  int countInDialog = -1;
  driver.Push([&](ModalContext& box) {
    reported = box.Kind();
    box.PressButton(IDOK);
  });
  driver.Push([&](ModalContext& box) {
    countInDialog = fbBusyCount;
    box.PressButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(reported, "messagebox");
  EXPECT_EQ(countInDialog, before);
  EXPECT_EQ(fbBusyCount, before);
}

TEST_F(DialogBase, IntegerEditExchangeClampsToItsRange) {
  // What the edit's filter lets through is exchanged: a refused character is
  // simply not typed.
  struct Case {
    const char* typed;
    bool allTyped;
    int expected;
  };
  const Case cases[] = {{"7", true, 7},    {"25", true, 10},   {"-4", true, 1},
                        {" 3 ", false, 3}, {"2.9", false, 10}, {"abc", false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PlainDialog dialog;
    driver.Push([&c](ModalContext& box) {
      EXPECT_EQ(box.GetText(IDC_UVO_TIME_PRECISION), "4");
      EXPECT_EQ(box.SetText(IDC_UVO_TIME_PRECISION, c.typed), c.allTyped);
      box.PressButton(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.value, c.expected);
  }
}

TEST_F(DialogBase, HelpCommandAsksTheDialogHelpHandler) {
  huHelpFirstTime();  // the first request of this scratch profile is done
  auto saved = huDialogHelpHandler;
  auto savedQt = huQtHelpHandler;
  auto recorder = std::make_shared<RecordingHelp>();
  huDialogHelpHandler = recorder;
  PlainDialog dialog;
  driver.Push([&dialog](ModalContext& box) {
    dialog.SendMessage(WM_COMMAND, uvo::kDialogHelpCommand);
    box.PressButton(IDCANCEL);
  });
  dialog.DoModal();
  huDialogHelpHandler = saved;
  huQtHelpHandler = savedQt;
  ASSERT_EQ(recorder->helpIds.size(), 1u);
  EXPECT_EQ(recorder->helpIds[0], dialog.GetDialogId());
  EXPECT_EQ(recorder->titles[0], "Time Settings");
}

TEST(CanvasMouseState, ButtonComesFromTheFlagsLeftFirst) {
  const struct {
    UINT flags;
    int button, shift, control, xButton1;
  } cases[] = {{0, 0, 0, 0, 0},
               {MK_LBUTTON | MK_MBUTTON | MK_RBUTTON, 1, 0, 0, 0},
               {MK_MBUTTON | MK_RBUTTON, 2, 0, 0, 0},
               {MK_RBUTTON | MK_SHIFT, 3, 1, 0, 0},
               {MK_CONTROL | MK_XBUTTON1, 0, 0, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const CanvasMouseState s = CanvasMouseState::FromFlags(c.flags);
    EXPECT_EQ(s.button, c.button);
    EXPECT_EQ(s.shift, c.shift);
    EXPECT_EQ(s.control, c.control);
    EXPECT_EQ(s.xButton1, c.xButton1);
    EXPECT_EQ(s.doubleClick, 0);
  }
}

TEST(GlobalTimeCtrl, CallbackFieldsGiveDaysHoursOrTheFormattedDuration) {
  uvo::CGlobalTimeCtrl control;
  const pt::time_duration duration = pt::hours(10 * 24 + 20) + pt::minutes(30) + pt::seconds(40);
  EXPECT_EQ(control.CallbackFieldText("X", duration), "10");
  EXPECT_EQ(control.CallbackFieldText("XX", duration), "260");
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("X"), 6);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XX"), 6);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XXX"), 16);
  EXPECT_EQ(uvo::CGlobalTimeCtrl::CallbackFieldWidth("XXXXXX"), 16);
}

}  // namespace
