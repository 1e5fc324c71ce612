#include "core/plot/PlotRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "testing/TestScratch.h"

namespace {

using uvo::testing::ScratchFolder;

// Sends the program log to a scratch folder and hands out what it collected.
class PlotRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string logFile = scratch_ / "debug.log";
    uvo::UvLog::SetFileNameProvider([logFile] { return logFile; });
    uvo::detail::ResetUvLogInstance();
  }
  void TearDown() override {
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider({});
  }
  uvo::UvLog::Messages Logged() { return uvo::UvLog::Instance()->TakeCollected(); }

  ScratchFolder scratch_;
};

// A sink that accepts only `capacity` bytes, like a full disk.
class LimitedBuffer : public std::streambuf {
 public:
  explicit LimitedBuffer(std::size_t capacity) : bytes_(capacity) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
  }

 private:
  std::vector<char> bytes_;
};

std::string Bytes(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

TEST_F(PlotRecords, WrittenFileReadsBackEqual) {
  const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  const std::vector<std::uint32_t> colors = {0xFF33FF00u, 0u, 0xFFFFFFFFu};
  const std::vector<double> reals = {0.0,
                                     -0.0,
                                     1.5,
                                     -9999.0,
                                     1e-310,
                                     6.02214076e23,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::infinity()};
  const std::vector<std::string> texts = {"abc", "",
                                          "Water level (\xB0"
                                          "C)",
                                          std::string(1023, 'z')};
  const std::string path = scratch_ / "plot.bin";
  {
    std::ofstream out(path, std::ios::binary);
    for (auto v : ints) ASSERT_TRUE(pltWriteInt(out, v));
    for (auto v : colors) ASSERT_TRUE(pltWriteLong(out, v));
    for (auto v : reals) ASSERT_TRUE(pltWriteDouble(out, v));
    for (const auto& t : texts) ASSERT_TRUE(pltWriteText(out, t));
    ASSERT_TRUE(pltWriteDouble(out, std::nan("")));
  }
  EXPECT_EQ(uvo::testing::ReadFile(path).size(),
            ints.size() * 4 + colors.size() * 4 + (reals.size() + 1) * 8 + texts.size() * 1024);

  std::ifstream in(path, std::ios::binary);
  for (auto v : ints) {
    std::int32_t got = 7;
    ASSERT_TRUE(pltReadInt(in, got));
    EXPECT_EQ(got, v);
  }
  for (auto v : colors) {
    std::uint32_t got = 7;
    ASSERT_TRUE(pltReadLong(in, got));
    EXPECT_EQ(got, v);
  }
  for (auto v : reals) {
    double got = 7;
    ASSERT_TRUE(pltReadDouble(in, got));
    EXPECT_EQ(std::memcmp(&got, &v, sizeof v), 0) << v;  // bit for bit, -0.0 included
  }
  for (const auto& t : texts) {
    std::string got;
    ASSERT_TRUE(pltReadText(in, got));
    EXPECT_EQ(got, t);
  }
  double nan = 0;
  ASSERT_TRUE(pltReadDouble(in, nan));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_TRUE(Logged().empty());
}

TEST_F(PlotRecords, RecordsAreLittleEndianWithFixedWidths) {
  std::ostringstream out;
  pltWriteInt(out, 0x01020304);
  pltWriteLong(out, 0xFF33FF00u);
  pltWriteDouble(out, 1.0);
  EXPECT_EQ(out.str(), Bytes("04 03 02 01 00 ff 33 ff 00 00 00 00 00 00 f0 3f "));

  std::ostringstream text;
  pltWriteText(text, "abc");
  EXPECT_EQ(text.str(), "abc" + std::string(1021, '\0'));
}

TEST_F(PlotRecords, TextOfLimitWidthEndsRecordWithItsZero) {
  std::ostringstream exact;
  ASSERT_TRUE(pltWriteText(exact, std::string(1023, 'a')));
  EXPECT_EQ(exact.str(), std::string(1023, 'a') + '\0');

  std::ostringstream longer;
  ASSERT_TRUE(pltWriteText(longer, std::string(1500, 'b')));
  EXPECT_EQ(longer.str(), std::string(1023, 'b') + '\0');
}

TEST_F(PlotRecords, ReaderIgnoresBytesAfterZeroAndCutsUnterminatedRecord) {
  std::istringstream in(std::string("ok") + '\0' + std::string(1021, 'x') + std::string(1024, 'y'));
  std::string first;
  ASSERT_TRUE(pltReadText(in, first));
  EXPECT_EQ(first, "ok");

  char buffer[kPlotTextRecordSize];
  ASSERT_TRUE(pltReadText(in, buffer));
  EXPECT_EQ(std::string(buffer), std::string(1023, 'y'));
}

struct ShortReadCase {
  std::string name;
  std::size_t available;  // bytes in the file, fewer than the record
  int kind;               // 0 int, 1 long, 2 double, 3 text
};

void PrintTo(const ShortReadCase& row, std::ostream* os) { *os << row.name; }

class PlotRecordsShortRead : public PlotRecords,
                             public ::testing::WithParamInterface<ShortReadCase> {};

TEST_P(PlotRecordsShortRead, LogsAndLeavesValue) {
  const ShortReadCase& c = GetParam();
  std::istringstream in(std::string(c.available, '\x11'));
  bool ok = true;
  switch (c.kind) {
    case 0: {
      std::int32_t v = 42;
      ok = pltReadInt(in, v);
      EXPECT_EQ(v, 42);
      break;
    }
    case 1: {
      std::uint32_t v = 42;
      ok = pltReadLong(in, v);
      EXPECT_EQ(v, 42u);
      break;
    }
    case 2: {
      double v = 42;
      ok = pltReadDouble(in, v);
      EXPECT_EQ(v, 42.0);
      break;
    }
    default: {
      std::string v = "kept";
      ok = pltReadText(in, v);
      EXPECT_EQ(v, "kept");
    }
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(Logged(), (uvo::UvLog::Messages{{uvlog::error, "Error reading binary file."}}));
}

INSTANTIATE_TEST_SUITE_P(
    Records, PlotRecordsShortRead,
    ::testing::Values(ShortReadCase{"IntEmpty", 0, 0}, ShortReadCase{"IntThreeBytes", 3, 0},
                      ShortReadCase{"LongTwoBytes", 2, 1}, ShortReadCase{"DoubleSevenBytes", 7, 2},
                      ShortReadCase{"TextOneShort", 1023, 3}, ShortReadCase{"TextEmpty", 0, 3}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlotRecords, ShortWriteLogsAndReportsFalse) {
  LimitedBuffer full(10);
  std::ostream out(&full);
  EXPECT_TRUE(pltWriteInt(out, 1));        // 4 of 10 bytes
  EXPECT_FALSE(pltWriteDouble(out, 2.0));  // needs 8, 6 left
  EXPECT_FALSE(pltWriteText(out, "abc"));  // the stream has failed
  EXPECT_EQ(Logged(), (uvo::UvLog::Messages{{uvlog::error, "Error writing binary file."},
                                            {uvlog::error, "Error writing binary file."}}));

  std::ofstream closed;  // never opened
  EXPECT_FALSE(pltWriteLong(closed, 5u));
  EXPECT_EQ(Logged().size(), 1u);
}

}  // namespace
