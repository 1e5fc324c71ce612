#include "core/shell/DialogPositions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using uvo::DialogMonitor;
using uvo::DialogRect;

// The profile in memory; writes are also recorded in order.
class MemoryProfile : public uvo::DialogPositionProfile {
 public:
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override {
    const auto it = values.find(section + "/" + key);
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteInt(const std::string& section, const std::string& key, int value) override {
    values[section + "/" + key] = value;
    writes.emplace_back(section + "/" + key, value);
  }
  std::map<std::string, int> values;
  std::vector<std::pair<std::string, int>> writes;
};

// Two side-by-side screens; the left one has a task bar of 40 pixels at the bottom.
const std::vector<DialogMonitor> kScreens = {
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
    {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}},
};

TEST(DialogPositions, KeysFollowTheObjectNameOrTheNumber) {
  const uvo::DialogPositionKeys keys = uvo::DialogPositionKeysFor("QDlgMeshOptions");
  EXPECT_EQ(keys.xPos, "xPosQDlgMeshOptions");
  EXPECT_EQ(keys.yPos, "yPosQDlgMeshOptions");
  EXPECT_EQ(keys.xSize, "xSizeQDlgMeshOptions");
  EXPECT_EQ(keys.ySize, "ySizeQDlgMeshOptions");
  EXPECT_EQ(uvo::DialogPositionKeysFor("").xPos, "xPos");
  EXPECT_EQ(uvo::NativeDialogPositionKeys("IDD_TIME", 130).ySize, "ySize130");
  EXPECT_EQ(uvo::NativeDialogPositionKeys("IDD_TIME", 0).xSize, "xSizeIDD_TIME");
}

TEST(DialogPositions, CentreHalvesTruncateTowardZero) {
  const uvo::DialogPoint centre = uvo::DialogReferenceCentre(-101, -3, 0, 0);
  EXPECT_EQ(centre.x, -50);
  EXPECT_EQ(centre.y, -1);
  const uvo::DialogPoint big = uvo::DialogReferenceCentre(100, 50, 1101, 851);
  EXPECT_EQ(big.x, 600);
  EXPECT_EQ(big.y, 450);
}

struct KeepCase {
  const char* name;
  DialogRect rect;
  int left;
  int top;
};

void PrintTo(const KeepCase& row, std::ostream* os) { *os << row.name; }

class KeepOnWorkArea : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepOnWorkArea, MovesWithoutResizing) {
  const KeepCase& c = GetParam();
  int left = c.rect.left;
  int top = c.rect.top;
  KeepOnNearestWorkArea(left, top, c.rect.width, c.rect.height, kScreens);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, KeepOnWorkArea,
    ::testing::Values(KeepCase{"Inside", {100, 100, 400, 300}, 100, 100},
                      KeepCase{"OverTheTaskBar", {100, 900, 400, 300}, 100, 740},
                      KeepCase{"LeftOfTheScreens", {-250, 10, 400, 300}, 0, 10},
                      KeepCase{"AboveTheScreens", {50, -80, 400, 300}, 50, 0},
                      KeepCase{"MostlyOnTheSecondScreen", {1800, 900, 400, 300}, 1920, 724},
                      KeepCase{"MostlyOnTheFirstScreen", {1700, 100, 400, 300}, 1520, 100},
                      KeepCase{"RemovedMonitorFarRight", {5000, 200, 400, 300}, 2800, 200},
                      KeepCase{"RemovedMonitorBelow", {300, 3000, 400, 300}, 300, 740},
                      KeepCase{"LargerThanTheWorkArea", {-10, -10, 2500, 1200}, 0, 0}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

TEST(DialogPositions, NoMonitorMovesNothing) {
  int left = 5000;
  int top = -700;
  KeepOnNearestWorkArea(left, top, 100, 100, {});
  EXPECT_EQ(left, 5000);
  EXPECT_EQ(top, -700);
}

class DialogPositionStore : public ::testing::Test {
 protected:
  MemoryProfile profile_;
  const uvo::DialogPositionKeys keys_ = uvo::DialogPositionKeysFor("QDlgTest");
  // Frame with a title bar of 30 and borders of 8; main window centred at (960, 520).
  const DialogRect frame_{200, 150, 416, 338};
  const DialogRect client_{208, 180, 400, 300};
  const uvo::DialogPoint centre_{960, 520};
};

TEST_F(DialogPositionStore, NothingStoredRestoresNothing) {
  EXPECT_FALSE(uvo::RestoredDialogGeometry(profile_, keys_, frame_, client_, centre_, kScreens));
}

TEST_F(DialogPositionStore, PositionZeroZeroRestoresNotEvenTheSize) {
  uvo::SaveDialogPosition(profile_, keys_, {960, 520, 600, 500}, centre_);
  EXPECT_EQ(profile_.values["DlgPos/xPosQDlgTest"], 0);
  EXPECT_EQ(profile_.values["DlgPos/xSizeQDlgTest"], 600);
  EXPECT_FALSE(uvo::RestoredDialogGeometry(profile_, keys_, frame_, client_, centre_, kScreens));
}

TEST_F(DialogPositionStore, SaveWritesRelativePositionAndSizeInOrder) {
  uvo::SaveDialogPosition(profile_, keys_, frame_, centre_);
  EXPECT_EQ(profile_.writes,
            (std::vector<std::pair<std::string, int>>{{"DlgPos/xPosQDlgTest", -760},
                                                      {"DlgPos/yPosQDlgTest", -370},
                                                      {"DlgPos/xSizeQDlgTest", 416},
                                                      {"DlgPos/ySizeQDlgTest", 338}}));
}

TEST_F(DialogPositionStore, RestoreFollowsTheMainWindowAndKeepsTheFrameOffsets) {
  profile_.values = {{"DlgPos/xPosQDlgTest", -760},
                     {"DlgPos/yPosQDlgTest", -370},
                     {"DlgPos/xSizeQDlgTest", 516},
                     {"DlgPos/ySizeQDlgTest", 438}};
  // The main window moved 100 to the right and 50 down since.
  const auto client =
      uvo::RestoredDialogGeometry(profile_, keys_, frame_, client_, {1060, 570}, kScreens);
  ASSERT_TRUE(client);
  EXPECT_EQ(client->left, 308);
  EXPECT_EQ(client->top, 230);
  EXPECT_EQ(client->width, 500);
  EXPECT_EQ(client->height, 400);
}

TEST_F(DialogPositionStore, MissingOrDamagedSizeKeepsTheCurrentSize) {
  profile_.values = {
      {"DlgPos/xPosQDlgTest", 10}, {"DlgPos/yPosQDlgTest", 0}, {"DlgPos/ySizeQDlgTest", -5}};
  const auto client =
      uvo::RestoredDialogGeometry(profile_, keys_, frame_, client_, centre_, kScreens);
  ASSERT_TRUE(client);
  EXPECT_EQ(client->left, 978);
  EXPECT_EQ(client->top, 550);
  EXPECT_EQ(client->width, 400);
  EXPECT_EQ(client->height, 300);
}

TEST_F(DialogPositionStore, OffScreenPositionComesBackOntoTheNearestWorkArea) {
  // Stored while a third screen stood to the right.
  profile_.values = {{"DlgPos/xPosQDlgTest", 3000},
                     {"DlgPos/yPosQDlgTest", 100},
                     {"DlgPos/xSizeQDlgTest", 616},
                     {"DlgPos/ySizeQDlgTest", 438}};
  const auto client =
      uvo::RestoredDialogGeometry(profile_, keys_, frame_, client_, centre_, kScreens);
  ASSERT_TRUE(client);
  EXPECT_EQ(client->left, 3200 - 616 + 8);
  EXPECT_EQ(client->top, 1024 - 438 + 30) << "moved up onto the second screen as well";
  EXPECT_EQ(client->width, 600);
  EXPECT_EQ(client->height, 400);
}

}  // namespace
