#include "core/ids/UvUuid.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/LogScratchTest.h"

namespace {

const std::string kRejected = "Failed to convert string to UUID - invalid uuid string";
const std::string kSentinelText = "cccccccc-cccc-cccc-cccc-cccccccccccc";
const std::string kSample = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";

// Sends the program log to a scratch file so that tests can read what the
// parser wrote.
class UuidLogFixture : public uvo::testing::LogScratchTest {
 protected:
  // How many records of the log file hold the text.
  int LogCount(const std::string& text) const {
    std::ifstream in(LogFile());
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }
};

struct ParseCase {
  const char* name;
  std::string text;
  std::string expected;  // ToString of the result
  bool valid;
  bool logged;
};

void PrintTo(const ParseCase& row, std::ostream* os) { *os << row.name; }

class UvUuidParse : public UuidLogFixture, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(UvUuidParse, ReadsTextAsStoredFilesHoldIt) {
  const auto& c = GetParam();
  const uvo::UvUuid uuid(c.text);
  EXPECT_EQ(uuid.ToString(), c.expected);
  EXPECT_EQ(uuid.valid, c.valid);
  EXPECT_EQ(LogCount(kRejected), c.logged ? 1 : 0);
  if (c.logged) {
    EXPECT_EQ(LogCount("  debug"), 2) << "Start Log and the rejection, both debug";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UvUuidParse,
    ::testing::Values(
        ParseCase{"Empty", "", kSentinelText, false, false},
        ParseCase{"ThirtyOneChars", kSample.substr(0, 31), kSentinelText, false, false},
        ParseCase{"ThirtyOneNoDashes", "6ba7b8109dad41d180b400c04fd430c", kSentinelText, false,
                  false},
        ParseCase{"Nil", "00000000-0000-0000-0000-000000000000",
                  "00000000-0000-0000-0000-000000000000", true, false},
        ParseCase{"LowerCase", kSample, kSample, true, false},
        ParseCase{"UpperCase", "6BA7B810-9DAD-41D1-80B4-00C04FD430C8", kSample, true, false},
        ParseCase{"Braces", "{" + kSample + "}", kSample, true, false},
        ParseCase{"BracesNoDashes", "{6ba7b8109dad41d180b400c04fd430c8}", kSample, true, false},
        ParseCase{"NoDashes", "6ba7b8109dad41d180b400c04fd430c8", kSample, true, false},
        ParseCase{"TrailingCharacters", kSample + " and more", kSample, true, false},
        ParseCase{"TrailingAfterBrace", "{" + kSample + "}x", kSample, true, false},
        ParseCase{"NonHexHighDigitReadsF", "x" + kSample.substr(1), "f" + kSample.substr(1), true,
                  false},
        ParseCase{"NonHexLowDigitMakesFF", "6x" + kSample.substr(2), "ff" + kSample.substr(2), true,
                  false},
        ParseCase{"MissingSecondDash", "6ba7b810-9dad41d1-80b4-00c04fd430c8", kSentinelText, false,
                  true},
        ParseCase{"MissingLastDash", "6ba7b810-9dad-41d1-80b400c04fd430c8", kSentinelText, false,
                  true},
        ParseCase{"CutAfter34", kSample.substr(0, 34), kSentinelText, false, true},
        ParseCase{"BraceNotClosed", "{" + kSample, kSentinelText, false, true},
        ParseCase{"BraceClosedWrongly", "{" + kSample + "]", kSentinelText, false, true},
        ParseCase{"VersionZero", "6ba7b810-9dad-01d1-80b4-00c04fd430c8",
                  "6ba7b810-9dad-01d1-80b4-00c04fd430c8", false, false},
        ParseCase{"VersionSix", "6ba7b810-9dad-61d1-80b4-00c04fd430c8",
                  "6ba7b810-9dad-61d1-80b4-00c04fd430c8", false, false},
        ParseCase{"VersionFifteen", "6ba7b810-9dad-f1d1-80b4-00c04fd430c8",
                  "6ba7b810-9dad-f1d1-80b4-00c04fd430c8", false, false},
        ParseCase{"VersionOne", "6ba7b810-9dad-11d1-80b4-00c04fd430c8",
                  "6ba7b810-9dad-11d1-80b4-00c04fd430c8", true, false},
        ParseCase{"VersionFive", "6ba7b810-9dad-51d1-80b4-00c04fd430c8",
                  "6ba7b810-9dad-51d1-80b4-00c04fd430c8", true, false},
        ParseCase{"SentinelText", kSentinelText, kSentinelText, false, false}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(UvUuid, DefaultIsValidNil) {
  const uvo::UvUuid nil;
  EXPECT_TRUE(nil.valid);
  EXPECT_EQ(nil.ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(uvo::UvUuid("00000000-0000-0000-0000-000000000000"), nil);
}

TEST(UvUuid, SentinelIsAllCcAndInvalid) {
  const auto sentinel = uvo::UvUuid::InvalidSentinel();
  EXPECT_FALSE(sentinel.valid);
  for (unsigned char b : sentinel.bytes) EXPECT_EQ(b, 0xCC);
  EXPECT_EQ(sentinel.ToString(), kSentinelText);
  EXPECT_EQ(uvo::UvUuid(""), sentinel);
}

TEST(UvUuid, BytesFollowTheTextOrder) {
  const uvo::UvUuid uuid("00112233-4455-6677-8899-aabbccddeeff");
  for (std::size_t i = 0; i < uuid.bytes.size(); ++i)
    EXPECT_EQ(uuid.bytes[i], static_cast<unsigned char>(i * 0x11)) << "byte " << i;
}

TEST(UvUuid, GeneratedUuidsAreVersionFourAndParseBack) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    uvo::UvUuid uuid = uvo::UvUuid::InvalidSentinel();
    uuid.Generate();
    ASSERT_TRUE(uuid.valid);
    const std::string text = uuid.ToString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t pos : {8u, 13u, 18u, 23u}) ASSERT_EQ(text[pos], '-') << text;
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;

    const uvo::UvUuid back(text);
    EXPECT_EQ(back, uuid) << text;
    EXPECT_TRUE(back.valid);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);
}

using UuidBytes = std::array<unsigned char, 16>;

UuidBytes GenerateBytes() {
  uvo::UvUuid uuid = uvo::UvUuid::InvalidSentinel();
  uuid.Generate();
  return uuid.bytes;
}

// Version 4 in the high nibble of byte 6, the RFC 4122 variant (10xx) in
// the high bits of byte 8.
::testing::AssertionResult IsVersionFour(const UuidBytes& bytes) {
  if (bytes[6] >> 4 != 4) return ::testing::AssertionFailure() << "version " << (bytes[6] >> 4);
  if ((bytes[8] & 0xC0) != 0x80)
    return ::testing::AssertionFailure() << "variant byte " << static_cast<int>(bytes[8]);
  return ::testing::AssertionSuccess();
}

TEST(UvUuid, ManyGeneratedUuidsAreDistinctVersionFour) {
  constexpr int kCount = 20000;
  std::set<UuidBytes> seen;
  for (int i = 0; i < kCount; ++i) {
    const UuidBytes bytes = GenerateBytes();
    ASSERT_TRUE(IsVersionFour(bytes)) << "id " << i;
    seen.insert(bytes);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCount));
}

TEST(UvUuid, ThreadsGenerateDistinctUuids) {
  constexpr int kPerThread = 2000;
  std::vector<UuidBytes> first;
  std::vector<UuidBytes> second;
  auto fill = [](std::vector<UuidBytes>* out) {
    for (int i = 0; i < kPerThread; ++i) out->push_back(GenerateBytes());
  };
  std::thread a(fill, &first);
  std::thread b(fill, &second);
  a.join();
  b.join();

  std::set<UuidBytes> seen(first.begin(), first.end());
  seen.insert(second.begin(), second.end());
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * kPerThread));
  for (const UuidBytes& bytes : second) ASSERT_TRUE(IsVersionFour(bytes));
}

// A child made by fork() holds a copy of the parent's generator; unless it
// seeds afresh, its next id equals the parent's next id.
TEST(UvUuid, ForkedChildDoesNotRepeatParentUuids) {
  GenerateBytes();  // the parent's generator exists before the fork
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(channel[0]);
    const UuidBytes bytes = GenerateBytes();
    const bool written =
        write(channel[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(channel[1]);
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  UuidBytes fromChild{};
  const ssize_t got = read(channel[0], fromChild.data(), fromChild.size());
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, static_cast<ssize_t>(fromChild.size()));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const UuidBytes fromParent = GenerateBytes();
  EXPECT_TRUE(IsVersionFour(fromChild));
  EXPECT_NE(fromChild, fromParent);
}

// Seeding once per thread, not once per id: ten thousand ids took about
// ten seconds when every id seeded its own generator.
TEST(UvUuid, GeneratingIsCheap) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10000; ++i) GenerateBytes();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::seconds(3));
}

TEST(UvUuid, OrdersByBytes) {
  const uvo::UvUuid low("00000000-0000-4000-8000-000000000001");
  const uvo::UvUuid high("00000000-0000-4000-8000-000000000002");
  EXPECT_LT(low, high);
  EXPECT_NE(low, high);
  EXPECT_EQ(low, uvo::UvUuid("{00000000-0000-4000-8000-000000000001}"));
}

}  // namespace
