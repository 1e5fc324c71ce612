#include "core/text/UniqueNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct UniqueCase {
  const char* label;
  std::vector<std::string> taken;
  std::string name;
  std::string expected;
};

std::ostream& operator<<(std::ostream& out, const UniqueCase& c) { return out << c.label; }

class MakeUniqueNameTest : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(MakeUniqueNameTest, ListAndSetFormsAgree) {
  const UniqueCase& c = GetParam();
  std::string fromList = c.name;
  const bool listChanged = MakeUniqueName(c.taken, fromList);
  EXPECT_EQ(fromList, c.expected);
  EXPECT_EQ(listChanged, c.expected != c.name);

  UniqueNameSet set(c.taken);
  std::string fromSet = c.name;
  EXPECT_EQ(set.MakeUnique(fromSet), c.expected != c.name);
  EXPECT_EQ(fromSet, c.expected);
  EXPECT_EQ(set.Size(), UniqueNameSet(c.taken).Size()) << "MakeUnique must leave the set alone";
}

INSTANTIATE_TEST_SUITE_P(
    Rule, MakeUniqueNameTest,
    ::testing::Values(
        UniqueCase{"free_name_unchanged", {"Mesh (2)"}, "Mesh", "Mesh"},
        UniqueCase{"empty_list_unchanged", {}, "Mesh", "Mesh"},
        UniqueCase{"plain_name_gets_2", {"Mesh"}, "Mesh", "Mesh (2)"},
        UniqueCase{
            "number_steps_past_taken", {"Coverage", "Coverage (2)"}, "Coverage", "Coverage (3)"},
        UniqueCase{"text_in_brackets_is_no_number", {"Data (x)"}, "Data (x)", "Data (x) (2)"},
        UniqueCase{"number_without_blank", {"Mesh(7)"}, "Mesh(7)", "Mesh(8)"},
        UniqueCase{"last_bracket_counts", {"A (1) (4)", "A (1) (5)"}, "A (1) (4)", "A (1) (6)"},
        UniqueCase{"case_sensitive", {"mesh"}, "Mesh", "Mesh"},
        UniqueCase{"empty_brackets", {"()"}, "()", "() (2)"},
        UniqueCase{"bracket_not_at_end", {"(3) x"}, "(3) x", "(3) x (2)"},
        UniqueCase{"negative_number", {"T (-1)", "T (0)"}, "T (-1)", "T (1)"},
        UniqueCase{"leading_zeros_read_as_number", {"M (007)"}, "M (007)", "M (8)"},
        UniqueCase{"gap_is_used", {"S", "S (2)", "S (4)"}, "S", "S (3)"},
        UniqueCase{"no_opening_bracket", {"x)"}, "x)", "x) (2)"},
        UniqueCase{"huge_number_is_text",
                   {"N (12345678901234567890)"},
                   "N (12345678901234567890)",
                   "N (12345678901234567890) (2)"}),
    [](const ::testing::TestParamInfo<UniqueCase>& info) { return std::string(info.param.label); });

TEST(UniqueNameSet, ClaimingManyNamesOfOneStemGivesEveryNumberOnce) {
  UniqueNameSet set({"Item"});
  std::vector<std::string> claimed;
  for (int i = 0; i < 500; ++i) claimed.push_back(set.Claim("Item"));
  for (int i = 0; i < 500; ++i) EXPECT_EQ(claimed[i], "Item (" + std::to_string(i + 2) + ")");
  EXPECT_EQ(set.Size(), 501u);
}

TEST(UniqueNameSet, RemembersRunsOnlyWhileTheyHold) {
  UniqueNameSet set({"A", "A (2)", "A (3)", "A (4)"});
  EXPECT_EQ(set.Claim("A"), "A (5)");
  // A freed number inside the remembered run is found again.
  set.Erase("A (3)");
  EXPECT_EQ(set.Claim("A"), "A (3)");
  EXPECT_EQ(set.Claim("A"), "A (6)");
  // A name inserted from outside past the run is stepped over.
  set.Insert("A (7)");
  EXPECT_EQ(set.Claim("A"), "A (8)");
  // Starting inside the run from a numbered name.
  EXPECT_EQ(set.Claim("A (2)"), "A (9)");
}

TEST(UniqueNameSet, ClaimOfAFreeNameKeepsIt) {
  UniqueNameSet set;
  EXPECT_EQ(set.Claim("  spaced  "), "  spaced  ");
  EXPECT_TRUE(set.Contains("  spaced  "));
  EXPECT_EQ(set.Claim("  spaced  "), "  spaced   (2)");
}

TEST(NextUniqueName, OneStepOfTheRule) {
  EXPECT_EQ(gnNextUniqueName("Mesh"), "Mesh (2)");
  EXPECT_EQ(gnNextUniqueName("Mesh (2)"), "Mesh (3)");
  EXPECT_EQ(gnNextUniqueName("Mesh (9)"), "Mesh (10)");
  EXPECT_EQ(gnNextUniqueName(""), " (2)");
}

// Ids worked out by hand from the hash rule (signed bytes, 32-bit wrap).
TEST(IdFromName, HashOfTheCharactersPlusBase) {
  struct Case {
    int base;
    const char* name;
    int id;
  };
  for (const Case& c :
       {Case{-1, "", 9999}, Case{100, "", 10100}, Case{-1, "a", 1640541429},
        Case{-1, "IDD_UVO_GLOBAL_TIME_SETTINGS", 1448705},
        Case{100, "IDD_UVO_GLOBAL_TIME_SETTINGS", 1448806}, Case{-1, "Caf\xE9", 1332640931}}) {
    EXPECT_EQ(gnIdFromName(c.base, c.name), c.id) << c.name << " base " << c.base;
  }
}

}  // namespace
