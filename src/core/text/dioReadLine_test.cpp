#include "core/text/dioReadLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A stream over the bytes, in memory so that nothing touches the disk.
FilePtr StreamOf(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return FilePtr(f);
}

std::vector<std::string> AllLines(std::FILE* f) {
  std::vector<std::string> lines;
  std::string line;
  while (dioReadLine(line, f)) lines.push_back(line);
  EXPECT_EQ(line, "");
  return lines;
}

struct ReadLineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

void PrintTo(const ReadLineCase& row, std::ostream* os) { *os << row.name; }

class DioReadLineTest : public ::testing::TestWithParam<ReadLineCase> {};

TEST_P(DioReadLineTest, SplitsAsTheLineEndsSay) {
  auto f = StreamOf(GetParam().bytes);
  EXPECT_EQ(AllLines(f.get()), GetParam().lines);
}

using S = std::string;
INSTANTIATE_TEST_SUITE_P(
    LineEnds, DioReadLineTest,
    ::testing::Values(
        ReadLineCase{"Lf", "a\nb\n", {"a", "b"}}, ReadLineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        ReadLineCase{"LoneCr", "a\rb\r", {"a", "b"}},
        ReadLineCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
        ReadLineCase{"CrNulLf", S("a\r\0\nb", 5), {"a", "b"}},
        ReadLineCase{"CrCrOtherLeavesAnEmptyLine", "a\r\rb", {"a", "", "b"}},
        ReadLineCase{"NoFinalLineEnd", "a\nlast", {"a", "last"}},
        ReadLineCase{"EmptyLinesCount", "\n\nx\n", {"", "", "x"}},
        ReadLineCase{"NulBytesDropped", S("a\0b\n\0\n", 6), {"ab", ""}},
        ReadLineCase{"CtrlZAloneAtTheEndIsTheEnd", "a\n\x1A", {"a"}},
        ReadLineCase{"CtrlZWithALineEndIsALine", "a\n\x1A\n", {"a", "\x1A"}},
        ReadLineCase{"CtrlZInsideALineIsKept", "a\x1A\n", {"a\x1A"}}, ReadLineCase{"Empty", "", {}},
        ReadLineCase{"LongLine", std::string(100000, 'x') + "\n", {std::string(100000, 'x')}}),
    [](const ::testing::TestParamInfo<ReadLineCase>& info) {
      return std::string(info.param.name);
    });

TEST(DioReadLine, CountsLinesPerStream) {
  static int neverRead = 0;
  EXPECT_EQ(dioGetLineNumber(reinterpret_cast<std::FILE*>(&neverRead)), -1);
  auto f = StreamOf("a\nb\nc");
  auto g = StreamOf("x\n");
  std::string line;
  ASSERT_TRUE(dioReadLine(line, f.get()));
  EXPECT_EQ(dioGetLineNumber(f.get()), 0);
  ASSERT_TRUE(dioReadLine(line, g.get()));
  ASSERT_TRUE(dioReadLine(line, f.get()));
  ASSERT_TRUE(dioReadLine(line, f.get()));
  EXPECT_EQ(line, "c");
  EXPECT_EQ(dioGetLineNumber(f.get()), 2);
  EXPECT_EQ(dioGetLineNumber(g.get()), 0);
  EXPECT_FALSE(dioReadLine(line, f.get()));
  EXPECT_EQ(dioGetLineNumber(f.get()), 2);

  // Read again from the start (as a new stream at a reused address would be).
  std::rewind(f.get());
  ASSERT_TRUE(dioReadLine(line, f.get()));
  EXPECT_EQ(dioGetLineNumber(f.get()), 0);
  dioSetLineNumber(g.get(), 10);
  EXPECT_EQ(dioGetLineNumber(g.get()), 10);
}

// Restores the strict switch however the test ends.
class StrictScope {
 public:
  explicit StrictScope(int value) : old_(dioSetStrict(value)) {}
  ~StrictScope() { dioSetStrict(old_); }

 private:
  int old_;
};

TEST(DioReadWord, TakesWordsAndQuotedWordsOffTheFront) {
  std::string line = " ,\tone,two  \"face name, bold\"\"\"end";
  std::string word;
  ASSERT_TRUE(dioReadWord(line, word));
  EXPECT_EQ(word, "one");
  EXPECT_EQ(line, "two  \"face name, bold\"\"\"end");
  ASSERT_TRUE(dioReadWord(line, word));
  EXPECT_EQ(word, "two");
  ASSERT_TRUE(dioReadWord(line, word));
  EXPECT_EQ(word, "face name, bold");
  ASSERT_TRUE(dioReadWord(line, word));
  EXPECT_EQ(word, "");
  EXPECT_EQ(line, "end");
  ASSERT_TRUE(dioReadWord(line, word));
  EXPECT_EQ(word, "end");
  EXPECT_FALSE(dioReadWord(line, word));
  EXPECT_EQ(word, "");
}

TEST(DioReadWord, MissingCloseQuoteFailsOrThrowsWhenStrict) {
  std::string line = "\"open ended";
  std::string word;
  EXPECT_FALSE(dioReadWord(line, word));
  EXPECT_EQ(line, "open ended");

  StrictScope strict(1);
  line = "\"open ended";
  EXPECT_THROW(dioReadWord(line, word), uvo::ioNoCloseQuote);
  line = " , ";
  EXPECT_THROW(dioReadWord(line, word), uvo::ioNoText);
}

struct IntCase {
  const char* name;
  std::string line;
  bool ok;
  int value;
  std::string rest;
};

void PrintTo(const IntCase& row, std::ostream* os) { *os << row.name; }

class DioReadIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(DioReadIntTest, ReadsTheLeadingNumberOfTheNextWord) {
  std::string line = GetParam().line;
  int value = -777;
  EXPECT_EQ(dioReadInt(line, value), GetParam().ok);
  EXPECT_EQ(value, GetParam().ok ? GetParam().value : -777);
  EXPECT_EQ(line, GetParam().rest);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DioReadIntTest,
    ::testing::Values(IntCase{"Plain", "12 3", true, 12, "3"},
                      IntCase{"Negative", "-11 0", true, -11, "0"},
                      IntCase{"TruncatesTowardZero", "-2.9,x", true, -2, "x"},
                      IntCase{"Exponent", "1.5e2", true, 150, ""},
                      IntCase{"TrailingLettersBelongToTheWord", "12abc 4", true, 12, "4"},
                      IntCase{"HexReadsItsLeadingZero", "0x1A", true, 0, ""},
                      IntCase{"NaNIsZero", "nAn 5", true, 0, "5"},
                      IntCase{"BeyondIntIsClamped", "1e20", true, 2147483647, ""},
                      IntCase{"NotANumberIsNotConsumed", "abc 5", false, 0, "abc 5"},
                      IntCase{"InfinityIsNotANumber", "inf", false, 0, "inf"},
                      IntCase{"Nothing", "  ", false, 0, "  "}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

TEST(DioReadInt, ThrowsOnlyWhileStrictIsOne) {
  std::string line = "word";
  int value = 0;
  {
    StrictScope strict(1);
    EXPECT_THROW(dioReadInt(line, value), uvo::ioTextNotANumber);
    EXPECT_EQ(line, "word");
  }
  StrictScope lenient(2);
  EXPECT_FALSE(dioReadInt(line, value));
}

}  // namespace
