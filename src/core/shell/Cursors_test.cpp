#include "core/shell/Cursors.h"

#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CursorCase {
  int number;
  LPCSTR expected;  // system cursor id
};

void PrintTo(const CursorCase& row, std::ostream* os) { *os << "cursor " << row.number; }

class LoadProgramCursor : public ::testing::TestWithParam<CursorCase> {};

// The program's own cursor resources are not loaded here, so the numbers
// that name them fall back to the arrow; the system cursors are themselves.
TEST_P(LoadProgramCursor, GivesTheCursorOrTheArrow) {
  EXPECT_EQ(guLoadCursor(GetParam().number), LoadCursor(nullptr, GetParam().expected));
  EXPECT_NE(guLoadCursor(GetParam().number), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LoadProgramCursor,
                         ::testing::Values(CursorCase{0, IDC_ARROW}, CursorCase{1, IDC_IBEAM},
                                           CursorCase{3, IDC_WAIT}, CursorCase{4, IDC_NO},
                                           CursorCase{2, IDC_ARROW}, CursorCase{9, IDC_ARROW},
                                           CursorCase{13, IDC_ARROW}, CursorCase{296, IDC_ARROW},
                                           CursorCase{-1, IDC_ARROW}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                           const int n = info.param.number;
                           return n < 0 ? std::string("Minus") + std::to_string(-n)
                                        : std::to_string(n);
                         });

TEST(GraphicsCursor, BecomesTheCurrentCursor) {
  guSetGraphicsCursor(3);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  guSetGraphicsCursor(0);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace
