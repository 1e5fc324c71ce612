#include "controls/ui/DlgPosKeeper.h"

#include <string>

#include <gtest/gtest.h>

#include "controls/ui/TestControlsIds.h"
#include "platform/afx/CDialog.h"
#include "platform/afx/CWinApp.h"
#include "platform/afx/ModalDriver.h"
#include "platform/afx/ModalDriverTestApp.h"
#include "platform/win/WindowBackend.h"
#include "testing/ScratchConfig.h"

namespace {

TEST(DlgPosKeeperKeys, IndexWinsOverNameFromOne) {
  const struct {
    int index;
    const char* name;
    const char* suffix;
  } cases[] = {{3, "Mesh Options", "3"},
               {1, "Mesh Options", "1"},
               {0, "Mesh Options", "Mesh Options"},
               {-1, "Mesh Options", "Mesh Options"},
               {12, "", "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    uvo::DlgPosKeeper keeper(nullptr, c.name, c.index, 2);
    std::string x, y, w, h;
    keeper.MakeKeys(x, y, w, h);
    EXPECT_EQ(x, std::string("xPos") + c.suffix);
    EXPECT_EQ(y, std::string("yPos") + c.suffix);
    EXPECT_EQ(w, std::string("xSize") + c.suffix);
    EXPECT_EQ(h, std::string("ySize") + c.suffix);
  }
}

class DlgPosKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kyr::afx::testing::EnsureWindowBackend();
    app.SetRegistryKey("UDAK\\KYR");
    ASSERT_TRUE(parent.Create("IDD_BASE_NAMED"));
    // Centre (300, 250).
    parent.SetWindowPos(nullptr, 100, 100, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(sheet.Create(IDD_BASE_PLAIN, &parent));
  }
  void TearDown() override {
    sheet.DestroyWindow();
    parent.DestroyWindow();
    EXPECT_EQ(kyr::afx::ModalDriver::OpenWindowCount(), 0) << "no window is left open";
  }
  int Profile(const std::string& key) {
    return static_cast<int>(app.GetProfileInt("DlgPos", key.c_str(), -99999));
  }
  CRect Rect() const {
    CRect r;
    sheet.GetWindowRect(&r);
    return r;
  }

  kyr::testing::ScratchConfig config;
  CWinApp app{"KYR controls test"};
  CDialog parent;
  CDialog sheet;
};

TEST_F(DlgPosKeeperTest, SaveWritesPlaceRelativeToTheParentCentre) {
  sheet.SetWindowPos(nullptr, 250, 260, 210, 120, SWP_NOZORDER);
  const struct {
    int mode;
    int width;  // -99999: not written
  } cases[] = {{1, -99999}, {2, 210}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    uvo::DlgPosKeeper keeper(&sheet, "Sheet", 3 + c.mode, c.mode);
    keeper.Save();
    const std::string key = std::to_string(3 + c.mode);
    EXPECT_EQ(Profile("xPos" + key), -50);
    EXPECT_EQ(Profile("yPos" + key), 10);
    EXPECT_EQ(Profile("xSize" + key), c.width);
    EXPECT_EQ(Profile("ySize" + key), c.width == -99999 ? -99999 : 120);
  }
}

TEST_F(DlgPosKeeperTest, RestoreReadsTheSizeOnlyInMode2) {
  app.WriteProfileInt("DlgPos", "xPos3", -50);
  app.WriteProfileInt("DlgPos", "yPos3", 10);
  app.WriteProfileInt("DlgPos", "xSize3", 260);
  app.WriteProfileInt("DlgPos", "ySize3", 170);
  const CSize opened = Rect().Size();
  const struct {
    int mode;
    CSize size;
  } cases[] = {{1, opened}, {2, CSize(260, 170)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    sheet.SetWindowPos(nullptr, 0, 0, opened.cx, opened.cy, SWP_NOZORDER);
    uvo::DlgPosKeeper keeper(&sheet, "ignored", 3, c.mode);
    EXPECT_TRUE(keeper.Restore());
    EXPECT_EQ(Rect().TopLeft(), CPoint(250, 260));
    EXPECT_EQ(Rect().Size(), c.size);
  }
}

TEST_F(DlgPosKeeperTest, FirstOpeningCentresOnTheParent) {
  uvo::DlgPosKeeper keeper(&sheet, "Never Saved", -1, 2);
  EXPECT_TRUE(keeper.Restore());
  const CRect r = Rect();
  EXPECT_EQ(r.left, 300 - r.Width() / 2);
  EXPECT_EQ(r.top, 250 - r.Height() / 2);
}

TEST_F(DlgPosKeeperTest, KeeperWithoutKeyOrModeDoesNothing) {
  sheet.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const struct {
    const char* name;
    int index;
    int mode;
  } cases[] = {{"", -1, 2}, {"", 0, 1}, {"Named", 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uvo::DlgPosKeeper keeper(&sheet, c.name, c.index, c.mode);
    EXPECT_FALSE(keeper.IsActive());
    keeper.Save();
    EXPECT_TRUE(keeper.Restore());
    EXPECT_EQ(Rect().TopLeft(), CPoint(5, 6)) << "not moved";
  }
  for (const std::string key : {"xPos", "xPos-1", "xPos0", "xPos4", "xPosNamed"}) {
    EXPECT_EQ(Profile(key), -99999) << key;
  }
}

TEST_F(DlgPosKeeperTest, PlaceOffEveryMonitorIsShiftedOntoTheWorkArea) {
  const RECT area = ::win::WorkAreaNear(POINT{0, 0});
  app.WriteProfileInt("DlgPos", "xPos7", 50000);
  app.WriteProfileInt("DlgPos", "yPos7", -50000);
  const CSize size = Rect().Size();
  uvo::DlgPosKeeper keeper(&sheet, "", 7, 1);
  keeper.Restore();
  const CRect r = Rect();
  EXPECT_EQ(r.Size(), size) << "shifted, not resized";
  EXPECT_EQ(r.right, area.right);
  EXPECT_EQ(r.top, area.top);
}

}  // namespace
