#include "widgets/base/ui/QDialogUVO.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/help/HelpHandler.h"
#include "core/help/HelpInstall.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/TestScratch.h"

// A dialog class outside any namespace keeps its whole name as help key.
class GlobalTestDialog : public uvo::QDialogUVO {
  Q_OBJECT
 public:
  using uvo::QDialogUVO::QDialogUVO;
};

namespace testdlg {
class NamespacedDialog : public uvo::QDialogUVO {
  Q_OBJECT
 public:
  using uvo::QDialogUVO::QDialogUVO;
};
}  // namespace testdlg

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;

class RecordingCallback : public uvo::QDialogUvoCallback {
 public:
  void OnHelp(const std::string& helpKey) override { keys.push_back(helpKey); }
  std::vector<std::string> keys;
};

class QDialogUVOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureApplication();
    app_ = std::make_unique<CWinApp>("KYR 0.1 (64-bit)");
    app_->SetRegistryKey("UDAK\\KYR");
    ASSERT_TRUE(
        main_.CreateEx(0, nullptr, "Main", WS_OVERLAPPED, 100, 50, 500, 400, nullptr, nullptr));
    app_->m_pMainWnd = &main_;
  }
  void TearDown() override {
    uvo::QDialogUVO::SetCallback(nullptr);
    app_->m_pMainWnd = nullptr;
    main_.DestroyWindow();
    app_.reset();
  }
  int Stored(const std::string& key) {
    return static_cast<int>(app_->GetProfileInt("DlgPos", key.c_str(), -99999));
  }

  ScratchFolder scratch_;
  EnvGuard configDir_{"KYR_CONFIG_DIR", scratch_.Path().c_str()};
  EnvGuard diagDir_{"KYR_DIAG_DIR", scratch_.Path().c_str()};
  std::unique_ptr<CWinApp> app_;
  CWnd main_;
};

TEST_F(QDialogUVOTest, FrameIsApplicationModalWithoutContextHelp) {
  uvo::QDialogUVO dialog;
  EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_TRUE(dialog.GetHelpId().empty());
  EXPECT_EQ(std::string(dialog.metaObject()->className()), "uvo::QDialogUVO");
}

struct HelpCase {
  const char* name;
  int dialogKind;  // 0 base, 1 outside a namespace, 2 in a namespace
  const char* helpId;
  const char* expectedKey;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class QDialogUVOHelp : public QDialogUVOTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(QDialogUVOHelp, SlotPassesTheHelpKey) {
  const HelpCase& c = GetParam();
  auto callback = std::make_shared<RecordingCallback>();
  uvo::QDialogUVO::SetCallback(callback);
  std::unique_ptr<uvo::QDialogUVO> dialog;
  if (c.dialogKind == 0) dialog = std::make_unique<uvo::QDialogUVO>();
  if (c.dialogKind == 1) dialog = std::make_unique<GlobalTestDialog>();
  if (c.dialogKind == 2) dialog = std::make_unique<testdlg::NamespacedDialog>();
  dialog->SetHelpId(c.helpId);
  // Through the meta-object, as a button box's helpRequested reaches it.
  ASSERT_TRUE(QMetaObject::invokeMethod(dialog.get(), "HelpRequested"));
  EXPECT_EQ(callback->keys, std::vector<std::string>{c.expectedKey});
}

INSTANTIATE_TEST_SUITE_P(Keys, QDialogUVOHelp,
                         ::testing::Values(HelpCase{"Base", 0, "", "QDialogUVO"},
                                           HelpCase{"OutsideNamespace", 1, "", "GlobalTestDialog"},
                                           HelpCase{"InNamespace", 2, "", "NamespacedDialog"},
                                           HelpCase{"HelpIdWins", 2, "Mesh Options",
                                                    "Mesh Options"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QDialogUVOTest, WithoutCallbackHelpDoesNothing) {
  uvo::QDialogUVO::SetCallback(nullptr);
  testdlg::NamespacedDialog dialog;
  EXPECT_EQ(dialog.RequestHelp(), 0);
  dialog.HelpRequested();  // must not fail
}

TEST_F(QDialogUVOTest, HelpModuleInstallationReachesTheDialogs) {
  uvo::QDialogUVO dialog;  // the base is in use, so its registrar is installed
  huInstallHelpHandler(0);
  EXPECT_NE(dynamic_cast<uvo::HuQDialogUvoCallback*>(uvo::QDialogUVO::GetCallback().get()),
            nullptr);
  huQtHelpHandler.reset();
  huDialogHelpHandler.reset();
}

TEST_F(QDialogUVOTest, ClassNameWithoutDialogIsEmptyAndLogged) {
  // The log file of this process goes to a scratch folder of its own.
  static ScratchFolder logFolder;
  uvo::UvLog::SetFileNameProvider([] { return logFolder.Path() + "/debug.log"; });
  uvo::UvLog::Instance()->TakeCollected();
  EXPECT_EQ(GetDialogClassName(nullptr), "");
  const uvo::UvLog::Messages messages = uvo::UvLog::Instance()->TakeCollected();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].second, "XM_ENSURE_TRUE(a_dlg, \"\") failed");
}

TEST_F(QDialogUVOTest, CenterOnWindowCentresOnTheNativeWindow) {
  uvo::QDialogUVO dialog;
  dialog.resize(201, 101);
  dialog.CenterOnWindow(main_.GetSafeHwnd());  // (100, 50) - (600, 450)
  EXPECT_EQ(dialog.pos(), QPoint((100 + 600 - 201) / 2, (50 + 450 - 101) / 2));
}

TEST_F(QDialogUVOTest, PositionIsSavedOnDestructionAndRestoredOnShow) {
  QRect frame;
  {
    uvo::QDialogUVO first;
    first.setObjectName("QDlgPlace");
    std::string x, y, w, h;
    first.PositionKeys(x, y, w, h);
    EXPECT_EQ(x + y + w + h, "xPosQDlgPlaceyPosQDlgPlacexSizeQDlgPlaceySizeQDlgPlace");
    first.setGeometry(40, 60, 220, 130);
    first.show();
    EXPECT_EQ(first.geometry(), QRect(40, 60, 220, 130)) << "first show keeps its place";
    first.move(70, 90);
    first.hide();
    EXPECT_EQ(Stored("xPosQDlgPlace"), -99999) << "nothing is stored before destruction";
    frame = first.frameGeometry();
  }
  EXPECT_EQ(Stored("xPosQDlgPlace"), frame.left() - 350);
  EXPECT_EQ(Stored("ySizeQDlgPlace"), frame.height());

  uvo::QDialogUVO second;
  second.setObjectName("QDlgPlace");
  second.setGeometry(300, 300, 100, 80);
  second.show();
  EXPECT_EQ(second.frameGeometry(), frame);
}

TEST_F(QDialogUVOTest, DialogsOfOneNameShareOnePosition) {
  QRect frame;
  {
    uvo::QDialogUVO first;
    first.setObjectName("QDlgShared");
    first.setGeometry(80, 70, 240, 150);
    first.show();
    first.move(120, 140);
    frame = first.frameGeometry();
  }
  uvo::QDialogUVO same;
  same.setObjectName("QDlgShared");
  same.setGeometry(10, 10, 100, 60);
  uvo::QDialogUVO other;
  other.setObjectName("QDlgOther");
  other.setGeometry(10, 10, 100, 60);
  const QRect otherBefore = other.geometry();
  same.show();
  other.show();
  EXPECT_EQ(same.frameGeometry(), frame);
  EXPECT_EQ(other.geometry(), otherBefore) << "another name keeps its own place";
  same.hide();
  other.hide();
}

TEST_F(QDialogUVOTest, ExecRunsApplicationModalAndReturnsTheAnswer) {
  for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
    uvo::QDialogUVO dialog;
    dialog.setObjectName("QDlgExec");
    bool wasModal = false;
    QTimer::singleShot(0, &dialog, [&] {
      wasModal = QApplication::activeModalWidget() == &dialog;
      dialog.done(answer);
    });
    EXPECT_EQ(dialog.exec(), answer);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.isVisible());
  }
  EXPECT_NE(Stored("xSizeQDlgExec"), -99999) << "stored when the objects went";
}

TEST_F(QDialogUVOTest, EmptyObjectNameUsesTheBareEntries) {
  {
    uvo::QDialogUVO dialog;
    std::string x, y, w, h;
    dialog.PositionKeys(x, y, w, h);
    EXPECT_EQ(x, "xPos");
    EXPECT_EQ(y, "yPos");
    EXPECT_EQ(w, "xSize");
    EXPECT_EQ(h, "ySize");
    dialog.setGeometry(200, 210, 150, 90);
  }
  EXPECT_NE(Stored("xPos"), -99999);
  EXPECT_NE(Stored("ySize"), -99999);
}

TEST_F(QDialogUVOTest, ZeroOffsetsCountAsNoStoredPosition) {
  // Sizes alone do not count: with offsets (0, 0) the dialog stays as it is.
  app_->WriteProfileInt("DlgPos", "xPosQDlgZero", 0);
  app_->WriteProfileInt("DlgPos", "yPosQDlgZero", 0);
  app_->WriteProfileInt("DlgPos", "xSizeQDlgZero", 400);
  app_->WriteProfileInt("DlgPos", "ySizeQDlgZero", 300);
  uvo::QDialogUVO dialog;
  dialog.setObjectName("QDlgZero");
  dialog.setGeometry(30, 40, 120, 80);
  dialog.show();
  EXPECT_EQ(dialog.geometry(), QRect(30, 40, 120, 80));
  dialog.hide();
  // A one-pixel offset does count.
  app_->WriteProfileInt("DlgPos", "xPosQDlgOne", 1);
  app_->WriteProfileInt("DlgPos", "yPosQDlgOne", 0);
  uvo::QDialogUVO moved;
  moved.setObjectName("QDlgOne");
  moved.setGeometry(30, 40, 120, 80);
  moved.show();
  EXPECT_EQ(moved.frameGeometry().topLeft(), QPoint(350 + 1, 250)) << "main window centre + offset";
  moved.hide();
}

TEST_F(QDialogUVOTest, IconComesFromTheLowerCaseAbbreviation) {
  // This test program's name begins with "kyr", and its resources hold the icon.
  EXPECT_EQ(DialogIconPath(), ":/icons/kyr.ico");
  ASSERT_TRUE(QFile::exists(QString::fromStdString(DialogIconPath())));
  uvo::QDialogUVO dialog;
  EXPECT_FALSE(dialog.windowIcon().isNull());
  EXPECT_FALSE(QFile::exists(":/icons/KYR.ico")) << "the upper-case name is not the one";
}

struct FitCase {
  const char* name;
  int dx, dy, width, height;  // relative to the work area's top-left corner
  int expectedDx, expectedDy;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitToMonitor : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToMonitor, RectangleEndsInsideTheWorkArea) {
  kyr::afx::testing::EnsureApplication();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const FitCase& c = GetParam();
  const int width = c.width < 0 ? area.width() + 300 : c.width;
  const int height = c.height < 0 ? area.height() + 200 : c.height;
  int left = area.left() + (c.dx == 9999 ? area.width() - width / 2 : c.dx);
  int top = area.top() + (c.dy == 9999 ? area.height() - height / 2 : c.dy);
  FitToMonitorWorkArea(left, top, width, height);
  const int expectedLeft =
      c.expectedDx == 9999 ? area.left() + area.width() - width : area.left() + c.expectedDx;
  const int expectedTop =
      c.expectedDy == 9999 ? area.top() + area.height() - height : area.top() + c.expectedDy;
  EXPECT_EQ(left, expectedLeft);
  EXPECT_EQ(top, expectedTop);
}

// 9999 marks "half off the far edge" as input and "flush with the far edge" as result.
INSTANTIATE_TEST_SUITE_P(Cases, FitToMonitor,
                         ::testing::Values(FitCase{"Inside", 10, 20, 100, 50, 10, 20},
                                           FitCase{"OffRightAndBottom", 9999, 9999, 200, 100, 9999,
                                                   9999},
                                           FitCase{"OffLeftAndTop", -80, -60, 200, 100, 0, 0},
                                           FitCase{"LargerThanWorkArea", 9999, 9999, -1, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#include "QDialogUVO_test.moc"
