#include "core/ui/QDialogPositionKeeper.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <memory>
#include <string>

#include "platform/afx/CWinApp.h"
#include "platform/afx/CWnd.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "testing/TestScratch.h"

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;

// A toolkit dialog with the position memory of the dialog base: restored in
// its show handler, saved when the object goes.
class RememberingDialog : public QDialog {
 public:
  explicit RememberingDialog(const QString& name) : keeper_(this) { setObjectName(name); }
  ~RememberingDialog() override { keeper_.SavePosition(); }
  int restores = 0;

 protected:
  void showEvent(QShowEvent* event) override {
    restores += keeper_.RestorePosition();
    QDialog::showEvent(event);
  }

 private:
  uvo::QDialogPositionKeeper keeper_;
};

class DialogPositionMemory : public ::testing::Test {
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
    app_->m_pMainWnd = nullptr;
    main_.DestroyWindow();
    app_.reset();
  }

  int Stored(const std::string& key, int fallback = -99999) {
    return static_cast<int>(app_->GetProfileInt("DlgPos", key.c_str(), fallback));
  }
  // Centre of the main window (100, 50) - (600, 450).
  static constexpr int kCentreX = 350;
  static constexpr int kCentreY = 250;

  ScratchFolder config_;
  EnvGuard configDir_{"KYR_CONFIG_DIR", config_.Path().c_str()};
  std::unique_ptr<CWinApp> app_;
  CWnd main_;
};

TEST_F(DialogPositionMemory, KeysFollowTheObjectName) {
  RememberingDialog dialog("QDlgMesh\xC3\xA9");  // UTF-8 e acute in the toolkit's name
  uvo::QDialogPositionKeeper keeper(&dialog);
  std::string x, y, w, h;
  keeper.PositionKeys(x, y, w, h);
  EXPECT_EQ(x, "xPosQDlgMesh\xE9");
  EXPECT_EQ(y, "yPosQDlgMesh\xE9");
  EXPECT_EQ(w, "xSizeQDlgMesh\xE9");
  EXPECT_EQ(h, "ySizeQDlgMesh\xE9");
}

TEST_F(DialogPositionMemory, FirstShowKeepsTheToolkitPlacementAndDestructionStoresTheFrame) {
  QRect frame;
  {
    RememberingDialog dialog("QDlgFirst");
    dialog.setGeometry(40, 60, 220, 130);
    const QRect before = dialog.geometry();
    dialog.show();
    EXPECT_EQ(dialog.restores, 1);
    EXPECT_EQ(dialog.geometry(), before);
    dialog.move(dialog.pos() + QPoint(15, 25));
    dialog.hide();
    EXPECT_EQ(Stored("xPosQDlgFirst"), -99999) << "nothing is stored before the object goes";
    frame = dialog.frameGeometry();
  }
  EXPECT_EQ(Stored("xPosQDlgFirst"), frame.left() - kCentreX);
  EXPECT_EQ(Stored("yPosQDlgFirst"), frame.top() - kCentreY);
  EXPECT_EQ(Stored("xSizeQDlgFirst"), frame.width());
  EXPECT_EQ(Stored("ySizeQDlgFirst"), frame.height());
}

TEST_F(DialogPositionMemory, NextDialogOfTheNameReturnsRelativeToTheMovedMainWindow) {
  app_->WriteProfileInt("DlgPos", "xPosQDlgBack", -300);
  app_->WriteProfileInt("DlgPos", "yPosQDlgBack", -200);
  app_->WriteProfileInt("DlgPos", "xSizeQDlgBack", 260);
  app_->WriteProfileInt("DlgPos", "ySizeQDlgBack", 170);
  main_.MoveWindow(120, 70, 500, 400);  // centre (370, 270)

  RememberingDialog dialog("QDlgBack");
  dialog.setGeometry(300, 300, 100, 80);
  dialog.show();
  EXPECT_EQ(dialog.frameGeometry(), QRect(70, 70, 260, 170));

  // Moved by the user, hidden and shown again: back to the stored place.
  dialog.move(200, 200);
  dialog.hide();
  dialog.show();
  EXPECT_EQ(dialog.frameGeometry(), QRect(70, 70, 260, 170));
}

TEST_F(DialogPositionMemory, StoredZeroZeroRestoresNeitherPositionNorSize) {
  app_->WriteProfileInt("DlgPos", "xPosQDlgZero", 0);
  app_->WriteProfileInt("DlgPos", "yPosQDlgZero", 0);
  app_->WriteProfileInt("DlgPos", "xSizeQDlgZero", 500);
  app_->WriteProfileInt("DlgPos", "ySizeQDlgZero", 500);
  RememberingDialog dialog("QDlgZero");
  dialog.setGeometry(30, 40, 150, 90);
  const QRect before = dialog.geometry();
  dialog.show();
  EXPECT_EQ(dialog.geometry(), before);
}

TEST_F(DialogPositionMemory, PositionOffTheScreenComesBackOntoTheWorkArea) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  app_->WriteProfileInt("DlgPos", "xPosQDlgFar", 5000);
  app_->WriteProfileInt("DlgPos", "yPosQDlgFar", -2000);
  app_->WriteProfileInt("DlgPos", "xSizeQDlgFar", 240);
  app_->WriteProfileInt("DlgPos", "ySizeQDlgFar", 160);
  RememberingDialog dialog("QDlgFar");
  dialog.show();
  EXPECT_EQ(dialog.frameGeometry(), QRect(area.right() + 1 - 240, area.top(), 240, 160));
}

TEST_F(DialogPositionMemory, DialogsWithoutANameShareTheBareKeys) {
  {
    RememberingDialog first("");
    first.setGeometry(10, 20, 100, 100);
  }
  const int firstX = Stored("xPos");
  {
    RememberingDialog second("");
    second.setGeometry(50, 20, 100, 100);
  }
  EXPECT_EQ(Stored("xPos"), firstX + 40) << "the last one destroyed wins";
}

TEST_F(DialogPositionMemory, WithoutAMainWindowNothingIsRestoredOrSaved) {
  app_->WriteProfileInt("DlgPos", "xPosQDlgAlone", -300);
  app_->WriteProfileInt("DlgPos", "yPosQDlgAlone", -200);
  app_->m_pMainWnd = nullptr;
  {
    RememberingDialog dialog("QDlgAlone");
    dialog.setGeometry(30, 40, 150, 90);
    const QRect before = dialog.geometry();
    dialog.show();
    EXPECT_EQ(dialog.geometry(), before);
  }
  EXPECT_EQ(Stored("xPosQDlgAlone"), -300);
  EXPECT_EQ(Stored("xSizeQDlgAlone"), -99999);
}

}  // namespace
