#include "core/units/EnumText.h"
#include "core/units/etexception.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>

namespace uvo {
namespace {

// A 16-bit scoped enumeration, as some tables use.
enum class Colour : short { Red = 0, Green = 1, Blue = 2, Other = 9 };

class ColourNames : public EnumText<Colour> {
 public:
  ColourNames() {
    Add(Colour::Red, "red");
    Add(Colour::Green, "green");
  }
};

class ColourNamesWithOther : public ColourNames {
 public:
  ColourNamesWithOther() {
    Add(Colour::Other, "other");
    SetUnknown(Colour::Other);
  }
};

// The message of the etexception that `f` throws; fails when it throws none.
template <class F>
std::string ThrownMessage(F f) {
  try {
    f();
  } catch (const etexception& e) {
    return e.what();
  }
  ADD_FAILURE() << "no etexception thrown";
  return {};
}

TEST(EnumText, LooksUpValuesAndTextsBothWays) {
  const ColourNames names;
  EXPECT_STREQ(names.Text(Colour::Red), "red");
  EXPECT_STREQ(names.Text(Colour::Green), "green");
  EXPECT_EQ(names.Enum("green"), Colour::Green);
  EXPECT_EQ(names.Enum(std::string("red")), Colour::Red);
}

TEST(EnumText, WithoutFallbackMissingValueThrows) {
  const ColourNames names;
  EXPECT_EQ(ThrownMessage([&] { names.Text(static_cast<Colour>(7)); }), "enum value not found: 7");
  EXPECT_EQ(ThrownMessage([&] { names.Text(static_cast<Colour>(-3)); }),
            "enum value not found: -3");
  EXPECT_EQ(ThrownMessage([&] { names.Text(Colour::Other); }), "enum value not found: 9");
}

TEST(EnumText, WithoutFallbackMissingTextThrows) {
  const ColourNames names;
  // Case counts, and the whole text must match.
  EXPECT_EQ(ThrownMessage([&] { names.Enum("RED"); }), "Unrecognized text: RED");
  EXPECT_EQ(ThrownMessage([&] { names.Enum("re"); }), "Unrecognized text: re");
  EXPECT_EQ(ThrownMessage([&] { names.Enum(std::string("red ")); }), "Unrecognized text: red ");
  EXPECT_EQ(ThrownMessage([&] { names.Enum(static_cast<const char*>(nullptr)); }),
            "Unrecognized text: ");
}

TEST(EnumText, FallbackAnswersMissingValuesAndTexts) {
  const ColourNamesWithOther names;
  EXPECT_STREQ(names.Text(static_cast<Colour>(7)), "other");
  EXPECT_STREQ(names.Text(Colour::Blue), "other");
  EXPECT_STREQ(names.Text(Colour::Red), "red");
  EXPECT_EQ(names.Enum("RED"), Colour::Other);
  EXPECT_EQ(names.Enum(""), Colour::Other);
  EXPECT_EQ(names.Enum("green"), Colour::Green);
}

TEST(EnumText, AddingATakenValueOrTextChangesNothing) {
  ColourNames names;
  names.Add(Colour::Blue, "red");     // text taken
  names.Add(Colour::Red, "crimson");  // value taken
  EXPECT_STREQ(names.Text(Colour::Red), "red");
  EXPECT_EQ(names.Enum("red"), Colour::Red);
  EXPECT_EQ(ThrownMessage([&] { names.Text(Colour::Blue); }), "enum value not found: 2");
  EXPECT_EQ(ThrownMessage([&] { names.Enum("crimson"); }), "Unrecognized text: crimson");
}

TEST(EnumText, FallbackMissingFromTheTableStillFailsCleanly) {
  ColourNames names;
  names.SetUnknown(Colour::Blue);  // never added
  EXPECT_EQ(ThrownMessage([&] { names.Text(static_cast<Colour>(7)); }), "enum value not found: 7");
  EXPECT_EQ(names.Enum("purple"), Colour::Blue);
}

TEST(EnumText, ComparesTextsAsBytes) {
  EnumText<int> names;
  names.Add(1,
            "\xB0"
            "C");
  names.Add(2, std::string("a\0b", 3));
  EXPECT_EQ(names.Enum("\xB0"
                       "C"),
            1);
  EXPECT_EQ(names.Enum(std::string("a\0b", 3)), 2);
  EXPECT_EQ(ThrownMessage([&] {
              names.Enum(
                  "\xC2\xB0"
                  "C");
            }),
            "Unrecognized text: \xC2\xB0"
            "C");
  EXPECT_EQ(ThrownMessage([&] { names.Enum("a"); }), "Unrecognized text: a");
}

TEST(EnumText, CopiesAreIndependentAndMovedFromTablesStayUsable) {
  ColourNamesWithOther original;
  ColourNamesWithOther copy = original;
  copy.Add(Colour::Blue, "blue");
  EXPECT_STREQ(copy.Text(Colour::Blue), "blue");
  EXPECT_STREQ(copy.Text(static_cast<Colour>(7)), "other");
  EXPECT_STREQ(original.Text(Colour::Blue), "other");

  ColourNamesWithOther moved = std::move(original);
  EXPECT_STREQ(moved.Text(Colour::Green), "green");
  EXPECT_STREQ(moved.Text(Colour::Blue), "other");
  // The moved-from table reads as empty and takes new pairs.
  EXPECT_THROW(original.Text(Colour::Green), etexception);
  original.Add(Colour::Green, "verde");
  EXPECT_STREQ(original.Text(Colour::Green), "verde");

  // Assignment replaces the rows and keeps the source's fallback.
  copy = moved;
  EXPECT_EQ(copy.Enum("blue"), Colour::Other);
  EXPECT_STREQ(copy.Text(Colour::Blue), "other");
}

TEST(Etexception, IsAStandardExceptionWhoseCopyKeepsTheMessage) {
  const etexception original("enum value not found: 42");
  const etexception copy(original);
  const std::exception& base = copy;
  EXPECT_STREQ(base.what(), "enum value not found: 42");
  EXPECT_STREQ(original.what(), "enum value not found: 42");
}

}  // namespace
}  // namespace uvo
