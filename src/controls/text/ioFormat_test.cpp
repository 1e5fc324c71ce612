#include "controls/text/ioFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Args = std::vector<ioArg>;

template <class... T>
Args Make(T&&... values) {
  Args args;
  args.reserve(sizeof...(T));
  (args.emplace_back(std::forward<T>(values)), ...);
  return args;
}

std::string FormatWith(const std::string& format, const Args& args) {
  std::vector<const ioArg*> pointers;
  for (const ioArg& a : args) pointers.push_back(&a);
  std::string out = "left over";
  const int n = ioFormat(out, format, pointers.data(), static_cast<int>(pointers.size()));
  EXPECT_EQ(n, static_cast<int>(out.size())) << format;
  return out;
}

// Kept alive for the borrowed string arguments of the table.
const std::string kStdText = "std text";

struct Row {
  const char* name;
  std::string format;
  std::function<Args()> args;
  std::string expected;
};

class FormatTable : public ::testing::TestWithParam<Row> {};

TEST_P(FormatTable, GivesTheExpectedText) {
  const Row& row = GetParam();
  EXPECT_EQ(FormatWith(row.format, row.args()), row.expected) << "format: " << row.format;
}

const Row kRows[] = {
    {"IntAndDouble", "%d items, %5.2f m", [] { return Make(3, 2.5); }, "3 items,  2.50 m"},
    {"StringLetterWithInt", "%s", [] { return Make(7); }, "7"},
    {"IntLetterWithDouble", "%d", [] { return Make(1.5); }, "1.500000"},
    {"HexWith64Bit", "%x", [] { return Make(std::int64_t{255}); }, "255"},
    {"MissingArgumentStays", "%d %d", [] { return Make(1); }, "1 %d"},
    {"PercentPercent", "100%% of %s", [] { return Make("x"); }, "100% of x"},
    {"StarWidth", "%*d", [] { return Make(5, 42); }, "   42"},
    {"StarWidthAfterText", "w=%*d", [] { return Make(4, 7); }, "w=   7"},
    {"StarWidthAndPrecision", "%*.*f", [] { return Make(8, 3, 3.14159); }, "   3.142"},
    {"NegativeStarWidthJustifiesLeft", "%*d|", [] { return Make(-4, 7); }, "7   |"},
    {"NegativeStarPrecisionCountsAsNone", "%.*f", [] { return Make(-1, 2.5); }, "2.500000"},
    {"StarTakesTheLeadingIntOfAChar", "%*d", [] { return Make('\3', 9); }, "  9"},
    {"StarWithoutArgument", "%*d", [] { return Args{}; }, "%*d"},
    {"StarFilledThenValueMissing", "w=%*d", [] { return Make(4); }, "w=%4d"},
    {"NullCString", "[%s]", [] { return Make(static_cast<const char*>(nullptr)); }, "[NULL]"},
    {"NullStdString", "[%s]", [] { return Make(static_cast<const std::string*>(nullptr)); },
     "[NULL]"},
    {"NullStringPadded", "[%6s]", [] { return Make(static_cast<const char*>(nullptr)); },
     "[  NULL]"},
    {"StdString", "<%s>", [] { return Make(kStdText); }, "<std text>"},
    {"StringWidthLeft", "%-5s|", [] { return Make("ab"); }, "ab   |"},
    {"StringPrecisionCuts", "%.2s", [] { return Make("abcdef"); }, "ab"},
    {"TrailingPercent", "50%", [] { return Make(1); }, "50%"},
    {"NoLetterEndsConversions", "%d and %5 ", [] { return Make(1, 2); }, "1 and %5 "},
    {"ArgumentsBeyondTheLastAreIgnored", "%d", [] { return Make(1, 2, 3); }, "1"},
    {"PercentNNeverWrites", "%n", [] { return Make(5); }, "5"},
    {"PointerPrintsDecimal", "%p", [] { return Make(12); }, "12"},
    {"UpperEWithDoublePrintsF", "%E", [] { return Make(2.5); }, "2.500000"},
    {"UpperGWithDoublePrintsF", "%G", [] { return Make(0.25); }, "0.250000"},
    {"ExponentKept", "%.2e", [] { return Make(1500.0); }, "1.50e+03"},
    {"FloatPrintsAsDouble", "%g", [] { return Make(0.5f); }, "0.5"},
    {"LengthModifierDropped", "%I64d", [] { return Make(3); }, "3"},
    {"LongLongModifierDropped", "%lld", [] { return Make(-3); }, "-3"},
    {"PositionDropped", "%1$d", [] { return Make(3); }, "3"},
    {"ByteStoreModifierDropped", "%hhn", [] { return Make(300); }, "300"},
    {"IntAsHex", "%04X", [] { return Make(255); }, "00FF"},
    {"NegativeIntAsUnsigned", "%u", [] { return Make(-1); }, "4294967295"},
    {"UnsignedAsHex", "%x", [] { return Make(255u); }, "ff"},
    {"UnsignedStringLetter", "%s", [] { return Make(7u); }, "7"},
    {"SixtyFourBitIsUnsigned", "%d", [] { return Make(std::int64_t{-1}); }, "18446744073709551615"},
    {"SixtyFourBitDropsWidth", "[%-10.3x]", [] { return Make(std::int64_t{42}); }, "[42]"},
    {"CharAsLetter", "%c%c", [] { return Make('o', 'k'); }, "ok"},
    {"CharWidenedWithSign", "%d", [] { return Make(static_cast<char>(-1)); }, "-1"},
    {"CharAsUnsigned", "%u", [] { return Make(static_cast<char>(-1)); }, "4294967295"},
    {"CharStringLetter", "%s", [] { return Make('z'); }, "z"},
    {"UnknownKindPrintsNothing", "[%d]", [] { return Make(ioArg::Raw(42, 7)); }, "[]"},
    {"RawIntKind", "%d", [] { return Make(ioArg::Raw(ioArg::kInt, 17)); }, "17"},
    {"OwnedText", "%s",
     [] {
       char* text = new char[3]{'h', 'i', '\0'};
       return Make(ioArg::OwnedText(text));
     },
     "hi"},
    {"OwnedString", "%s", [] { return Make(ioArg::OwnedString(new std::string("yo"))); }, "yo"},
};

INSTANTIATE_TEST_SUITE_P(Formatter, FormatTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(FormatterLimits, ANumberIsCutAt511Characters) {
  const std::string wide = FormatWith("%99999999999d", Make(1));
  EXPECT_EQ(wide, std::string(511, ' ')) << "a width beyond any int is cut, not refused";
  const std::string precise = FormatWith("%.600f", Make(1.0));
  ASSERT_EQ(precise.size(), 511u);
  EXPECT_EQ(precise.substr(0, 2), "1.");
  EXPECT_EQ(precise.find_first_not_of('0', 2), std::string::npos);
  const std::string leftWide = FormatWith("%-700d|", Make(5));
  EXPECT_EQ(leftWide, "5" + std::string(510, ' ') + "|");
}

TEST(FormatterLimits, AStringIsNeverCut) {
  const std::string text(2000, 'q');
  EXPECT_EQ(FormatWith("%s", Make(text)), text);
  EXPECT_EQ(FormatWith("%.5000s", Make(text)), text);
  // Padding stops 511 characters beyond the text.
  EXPECT_EQ(FormatWith("%600s", Make("ab")), std::string(511, ' ') + "ab");
  EXPECT_EQ(FormatWith("%20s", Make("ab")), std::string(18, ' ') + "ab");
}

TEST(FormatterArgs, OwnershipFollowsTheRecord) {
  ioArg owned = ioArg::OwnedString(new std::string("kept"));
  EXPECT_EQ(owned.borrowed, 0);
  ioArg moved(std::move(owned));
  EXPECT_EQ(owned.borrowed, 1) << "the moved-from record must not free the text";
  EXPECT_EQ(moved.borrowed, 0);
  EXPECT_EQ(moved.Format("%s"), "kept");
  EXPECT_EQ(ioArg(3).borrowed, 1);
  EXPECT_EQ(ioArg("x").kind, ioArg::kCString);
  EXPECT_EQ(ioArg(kStdText).kind, ioArg::kString);
  EXPECT_EQ(ioArg(std::size_t{4}).kind, ioArg::kInt64);
  EXPECT_EQ(ioArg(1.0f).kind, ioArg::kFloat);
}

TEST(FormatterArgs, ANullArgumentPrintsNothingAndGivesStarZero) {
  const ioArg seven(7);
  const ioArg* args[] = {nullptr, &seven};
  std::string out;
  ioFormat(out, "[%d][%d]", args, 2);
  EXPECT_EQ(out, "[][7]");
  ioFormat(out, "[%*d]", args, 2);
  EXPECT_EQ(out, "[7]");
  ioFormat(out, "[%d]", nullptr, 3);
  EXPECT_EQ(out, "[%d]") << "no argument array means no arguments";
}

TEST(FormatterBuffers, SprintfCutsToTheBufferAndEndsWithNul) {
  struct {
    char buffer[8];
    char guard[8];
  } area;
  std::memset(&area, '#', sizeof area);
  const ioArg text("abcdefghijkl");
  EXPECT_EQ(ioSprintf(area.buffer, sizeof area.buffer, "%s", &text), 7);
  EXPECT_STREQ(area.buffer, "abcdefg");
  EXPECT_EQ(std::string(area.guard, sizeof area.guard), std::string(8, '#'));

  char array[32];
  const ioArg n(3);
  const ioArg x(2.5);
  EXPECT_EQ(ioSprintf(array, "%d items, %5.2f m", &n, &x), 16);
  EXPECT_STREQ(array, "3 items,  2.50 m");

  char one = '#';
  EXPECT_EQ(ioSprintf(&one, 0, "%s", &text), 0);
  EXPECT_EQ(one, '#') << "a zero size writes nothing";
  EXPECT_EQ(ioSprintf(&one, 1, "%s", &text), 0);
  EXPECT_EQ(one, '\0');
}

std::string ReadAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char chunk[256];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
  return text;
}

TEST(FormatterFiles, EveryFileFormWritesItsText) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const ioArg a(1), b(2.5), c("c");
  EXPECT_EQ(ioFprintf(file, "none\n"), 5);
  EXPECT_EQ(gnFprintf1(file, "%d\n", &a), 2);
  EXPECT_EQ(gnFprintf2(file, "%d %.1f\n", &a, &b), 6);
  EXPECT_EQ(gnFprintf3(file, "%d %.1f %s\n", &a, &b, &c), 8);
  std::vector<ioArg> many;
  many.reserve(11);
  for (int i = 1; i <= 11; ++i) many.emplace_back(i);
  EXPECT_EQ(ioFprintf(file, "%d%d%d%d%d%d%d%d%d%d%d\n", &many[0], &many[1], &many[2], &many[3],
                      &many[4], &many[5], &many[6], &many[7], &many[8], &many[9], &many[10]),
            14);
  EXPECT_EQ(ReadAll(file), "none\n1\n1 2.5\n1 2.5 c\n1234567891011\n");
  std::fclose(file);
}

TEST(FormatterFiles, AFailedWriteAnswersNegative) {
  const ioArg a(1);
  EXPECT_LT(gnFprintf1(nullptr, "%d", &a), 0);
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full here";
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_LT(gnFprintf1(full, "%d", &a), 0);
  std::fclose(full);
}

// Well-formed specifications print exactly as C's printf prints them.
TEST(FormatterFuzz, WellFormedSpecificationsMatchPrintf) {
  std::mt19937 random(20261218);
  const std::string flagSet = "-+ #0";
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 4000; ++round) {
    std::string spec = "%";
    for (char f : flagSet) {
      if (pick(4) == 0) spec += f;
    }
    if (pick(2)) spec += std::to_string(1 + pick(30));
    if (pick(2)) spec += "." + std::to_string(pick(20));
    const bool real = pick(2);
    const char letter = real ? "feg"[pick(3)] : "dxXu"[pick(4)];
    spec += letter;
    const std::string format = "a" + spec + "b";
    char expected[512];
    std::string got;
    if (real) {
      const double v = std::ldexp(static_cast<double>(random()) - 2147483648.0, pick(60) - 30);
      std::snprintf(expected, sizeof expected, format.c_str(), v);
      got = FormatWith(format, Make(v));
    } else {
      const int v = static_cast<int>(random());
      if (letter == 'd')
        std::snprintf(expected, sizeof expected, format.c_str(), v);
      else
        std::snprintf(expected, sizeof expected, format.c_str(), static_cast<unsigned>(v));
      got = FormatWith(format, Make(v));
    }
    ASSERT_EQ(got, expected) << "format " << format;
  }
}

// Formats made of anything at all: nothing may read past the arguments or
// write past the buffer, and the text stays within its bound.
TEST(FormatterFuzz, ArbitraryFormatsStayInBounds) {
  std::mt19937 random(7);
  const std::string alphabet = "%%%%**..--++ #0123456789dxXucCsSfegEGnpiIl$hqz abc\t\n";
  const std::vector<std::string> texts = {"", "s", std::string(40, 'w')};
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 20000; ++round) {
    std::string format;
    const int length = pick(40);
    for (int i = 0; i < length; ++i) format += alphabet[pick(static_cast<int>(alphabet.size()))];
    Args args;
    const int count = pick(5);
    args.reserve(count);
    for (int i = 0; i < count; ++i) {
      switch (pick(9)) {
        case 0:
          args.emplace_back(static_cast<int>(random()));
          break;
        case 1:
          args.emplace_back(static_cast<std::int64_t>(random()) << 20);
          break;
        case 2:
          args.emplace_back(static_cast<unsigned>(random()));
          break;
        case 3:
          args.emplace_back(std::ldexp(static_cast<double>(random()), pick(600) - 300));
          break;
        case 4:
          args.emplace_back(static_cast<char>(random()));
          break;
        case 5:
          args.emplace_back(texts[pick(3)].c_str());
          break;
        case 6:
          args.emplace_back(&texts[pick(3)]);
          break;
        case 7: {
          // Raw records of the value kinds and of unknown kinds (a raw
          // pointer kind would point anywhere).
          static const int kinds[] = {0, 1, 2, 3, 4, 5, 10, 11, -1};
          args.emplace_back(ioArg::Raw(kinds[pick(9)], random()));
          break;
        }
        default:
          args.emplace_back(static_cast<const char*>(nullptr));
          break;
      }
    }
    const std::string out = FormatWith(format, args);
    // Each "*" adds at most 11 characters to the format; each conversion
    // gives at most 511 characters beyond its text.
    const std::size_t bound = format.size() + static_cast<std::size_t>(count) * (11 + 511 + 40);
    ASSERT_LE(out.size(), bound) << "format " << format;
    if (format.find('%') == std::string::npos) {
      ASSERT_EQ(out, format);
    }

    struct {
      char buffer[16];
      char guard[16];
    } area;
    std::memset(&area, '#', sizeof area);
    const ioArg* a1 = count > 0 ? &args[0] : nullptr;
    const ioArg* a2 = count > 1 ? &args[1] : nullptr;
    const ioArg* a3 = count > 2 ? &args[2] : nullptr;
    const int copied = ioSprintf(area.buffer, sizeof area.buffer, format, a1, a2, a3);
    ASSERT_LE(copied, 15);
    ASSERT_EQ(area.buffer[copied], '\0');
    ASSERT_EQ(std::string(area.guard, sizeof area.guard), std::string(16, '#'))
        << "format " << format;
  }
}

}  // namespace
