#include "controls/ui/AutoHideBarEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoHideBarEntry, StartsWithTheGivenFrameAndNothingElse) {
  uvo::AutoHideBarEntry entry(nullptr);
  EXPECT_EQ(entry.frame, nullptr);
  EXPECT_EQ(entry.controlBar, nullptr);
  EXPECT_TRUE(entry.title.empty());
  for (const RECT& r : {entry.paneRect, entry.tabRect}) {
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
  }
  auto* frame = reinterpret_cast<uvo::CDrawFrameUDAK*>(0x1000);
  EXPECT_EQ(uvo::AutoHideBarEntry(frame).frame, frame);
}

TEST(AutoHideBarEntry, StyleDecidesTabImageAndTitle) {
  const struct {
    int style;
    bool tab, image, title;
  } cases[] = {{0, true, false, false},  {1, true, true, true},    {2, true, true, false},
               {4, true, true, true},    {6, true, true, true},    {8, false, false, false},
               {9, false, false, false}, {12, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    uvo::AutoHideBarEntry entry(nullptr);
    entry.style = c.style;
    EXPECT_EQ(entry.HasTab(), c.tab);
    EXPECT_EQ(entry.ShowsImage(), c.image);
    EXPECT_EQ(entry.ShowsTitle(), c.title);
  }
}

TEST(AutoHideBarEntry, ImageOutsideTheListDrawsNone) {
  const struct {
    int style, image, count, drawn;
  } cases[] = {{1, 2, 3, 2}, {1, 3, 3, -1}, {1, -1, 3, -1},
               {2, 0, 1, 0}, {8, 0, 1, -1}, {0, 0, 1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.image));
    uvo::AutoHideBarEntry entry(nullptr);
    entry.style = c.style;
    entry.image = c.image;
    EXPECT_EQ(entry.ImageToDraw(c.count), c.drawn);
  }
}

}  // namespace
