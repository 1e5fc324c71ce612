#include "geom/search/LargePages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Reserving gives the room asked for and keeps what the vector holds, small
// or large (over the size from which the advice applies), fresh or not.
struct ReserveCase {
  const char* name;
  std::size_t held;   // items in the vector before
  std::size_t room;   // its capacity before (at least held)
  std::size_t asked;  // the room asked for
};

void PrintTo(const ReserveCase& row, std::ostream* os) { *os << row.name; }

class LargeReserve : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(LargeReserve, GivesTheRoomAndKeepsTheItems) {
  const ReserveCase& c = GetParam();
  std::vector<std::uint64_t> v;
  v.reserve(c.room);
  for (std::size_t i = 0; i < c.held; ++i) v.push_back(i * 2654435761u);
  const std::uint64_t* before = v.data();
  const std::size_t capacityBefore = v.capacity();
  uvo::gmReserveLarge(v, c.asked);
  ASSERT_EQ(v.size(), c.held);
  EXPECT_GE(v.capacity(), c.asked);
  for (std::size_t i = 0; i < c.held; ++i) ASSERT_EQ(v[i], i * 2654435761u) << i;
  if (capacityBefore >= c.asked) {
    // Enough room already: nothing moves.
    EXPECT_EQ(v.data(), before);
    EXPECT_EQ(v.capacity(), capacityBefore);
  }
  // The new room takes items as any other.
  const std::size_t grow = c.asked - c.held;
  for (std::size_t i = 0; i < grow; ++i) v.push_back(7);
  EXPECT_EQ(v.size(), c.asked);
  if (grow > 0) {
    EXPECT_EQ(v.back(), 7u);
  }
}

constexpr std::size_t kLarge = (std::size_t(16) << 20) / sizeof(std::uint64_t);  // 16 MiB

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeReserve,
    ::testing::Values(ReserveCase{"EmptySmall", 0, 0, 100}, ReserveCase{"EmptyLarge", 0, 0, kLarge},
                      ReserveCase{"HeldItemsMoveIntoLargeRoom", 1000, 1000, kLarge},
                      ReserveCase{"LargeItemsMoveIntoLargerRoom", kLarge / 2, kLarge / 2, kLarge},
                      ReserveCase{"RoomAlreadyThere", 10, kLarge, kLarge / 2},
                      ReserveCase{"NothingAsked", 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReserveCase>& info) { return std::string(info.param.name); });

// The advice never changes memory: ranges that are null, small, unaligned
// or spanning several large pages keep their contents.
TEST(LargePages, AdviceLeavesContentsAlone) {
  std::vector<std::uint32_t> v(std::size_t(10) << 20);  // 40 MiB, written
  std::iota(v.begin(), v.end(), 5u);
  uvo::gmAdviseLargePages(nullptr, std::size_t(64) << 20);
  uvo::gmAdviseLargePages(v.data(), 100);
  uvo::gmAdviseLargePages(reinterpret_cast<const char*>(v.data()) + 3,
                          v.size() * sizeof(std::uint32_t) - 3);
  uvo::gmAdviseLargePages(v.data(), v.size() * sizeof(std::uint32_t));
  for (std::size_t i = 0; i < v.size(); i += 4099) ASSERT_EQ(v[i], i + 5u) << i;
  EXPECT_EQ(v.back(), v.size() + 4u);
}

}  // namespace
