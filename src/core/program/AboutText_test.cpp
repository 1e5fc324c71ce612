#include "core/program/AboutText.h"

#include "core/Services.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/diag/UvLogState.h"
#include "core/program/ProductVersion.h"
#include "testing/TestScratch.h"

namespace {

using uvo::testing::EnvGuard;
using uvo::testing::ScratchFolder;

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

AboutTextParts SampleParts() {
  AboutTextParts parts;
  parts.productCode = "KYR";
  parts.fullVersion = "5.1.2 (64-bit)";
  parts.buildDate = "Feb 12 2018";
  parts.longName = "KYR";
  parts.year = 2024;
  parts.graphicsVersion = "2.1 Mesa 22.3.6";
  parts.mappingSdkVersion = 191;
  parts.cadKitVersion = "4.3.2";
  return parts;
}

const std::vector<std::string> kSampleLines = {
    "KYR 5.1.2 (64-bit) beta",
    "Build Date: Feb 12 2018",
    "",
    "KYR beta",
    "Copyright (C) 2024 The KYR Project",
    "The KYR Project",
    "All rights reserved.",
    "https://kyr.example.org/",
    "",
    "Using graphics library 2.1 Mesa 22.3.6",
    "",
    "Technical Support",
    "https://kyr.example.org/support/",
    "support@kyr.example.org",
    "Telephone support: none",
    "",
    "Global Mapper SDK version: 1.91",
    "Teigha SDK version: 4.3.2",
    "",
    "See license.rtf in the installation folder of this application",
    " for information about the following libraries, some of which may",
    " be used by this application: BUGTRAP, FREETYPE, GMOCK, HDF5,",
    " NETCDF, QT, Ticpp, VTK, Xerces, Boost, SourceGrid.",
    "",
};

TEST(AboutTextCompose, LinesInOrderEndingWithTwoLineBreaks) {
  const std::string text = wgComposeAboutText(SampleParts());
  std::vector<std::string> expected = kSampleLines;
  expected.push_back("");  // the text ends with CR LF CR LF
  EXPECT_EQ(SplitCrLf(text), expected);
  EXPECT_EQ(text.substr(text.size() - 15), "SourceGrid.\r\n\r\n");
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // no bare line feeds
}

struct ExtraCase {
  std::string name;
  std::optional<std::string> first;
  std::optional<std::string> second;
};

void PrintTo(const ExtraCase& row, std::ostream* os) { *os << row.name; }

class AboutTextExtras : public ::testing::TestWithParam<ExtraCase> {};

TEST_P(AboutTextExtras, FirstAfterWebAddressSecondLastWithoutLineEnd) {
  AboutTextParts parts = SampleParts();
  parts.firstExtra = GetParam().first;
  parts.secondExtra = GetParam().second;

  std::vector<std::string> expected = kSampleLines;
  if (parts.firstExtra) expected.insert(expected.begin() + 8, *parts.firstExtra);
  expected.push_back("");
  if (parts.secondExtra) expected.push_back(*parts.secondExtra);
  const std::string text = wgComposeAboutText(parts);
  EXPECT_EQ(SplitCrLf(text), expected);
  if (parts.secondExtra) {
    EXPECT_EQ(text.substr(text.size() - parts.secondExtra->size() - 11),
              "Grid.\r\n\r\n\r\n" + *parts.secondExtra);
  }
}

INSTANTIATE_TEST_SUITE_P(Optional, AboutTextExtras,
                         ::testing::Values(ExtraCase{"FirstOnly", "Licensed to: Harbour Works",
                                                     std::nullopt},
                                           ExtraCase{"SecondOnly", std::nullopt, "Expires 1"},
                                           ExtraCase{"Both", "Site licence", "Expires 1"},
                                           ExtraCase{"EmptyTexts", "", ""}),
                         [](const auto& info) { return info.param.name; });

struct SdkCase {
  std::string name;
  int number;
  std::string text;
};

void PrintTo(const SdkCase& row, std::ostream* os) { *os << row.name; }

class AboutTextMappingSdk : public ::testing::TestWithParam<SdkCase> {};

TEST_P(AboutTextMappingSdk, VersionIsHundredthsInStreamForm) {
  AboutTextParts parts = SampleParts();
  parts.mappingSdkVersion = GetParam().number;
  EXPECT_EQ(SplitCrLf(wgComposeAboutText(parts)).at(16),
            "Global Mapper SDK version: " + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Numbers, AboutTextMappingSdk,
                         ::testing::Values(SdkCase{"Fraction", 191, "1.91"},
                                           SdkCase{"Whole", 200, "2"}, SdkCase{"Tenth", 230, "2.3"},
                                           SdkCase{"None", 0, "0"},
                                           SdkCase{"SixDigits", 1234567, "12345.7"}),
                         [](const auto& info) { return info.param.name; });

TEST(AboutTextProgramName, CodeVersionPlatformAndBeta) {
  EXPECT_EQ(wgComposeProgramName("KYR", uvo::ProductVersion(5, 1, 2)), "KYR 5.1.2 (64-bit) beta");

  guProgramType = 1;
  const std::string name = wgProgramNameText();
  EXPECT_EQ(guProgramType, 2);
  EXPECT_EQ(name, "KYR " + uvo::ProductVersion(uvo::ProductVersion::kProductNumber).ToString(true) +
                      " beta");
  EXPECT_EQ(&wgProgramVersion(), &wgProgramVersion());  // made once
}

TEST(AboutTextLocalYear, YearOfLocalDateOrRuntimeError) {
  {
    EnvGuard tz("TZ", "UTC");
    tzset();
    EXPECT_EQ(wgLocalYear(1700000000), 2023);  // 2023-11-14
    EXPECT_EQ(wgLocalYear(0), 1970);
    try {
      wgLocalYear(std::numeric_limits<std::time_t>::max());
      ADD_FAILURE() << "no error for a year beyond the calendar";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "could not convert calendar time to local time");
    }
  }
  tzset();  // back to the zone of the environment for the tests that follow
}

// The shown text and its labels, with the program's hooks reset afterwards.
class AboutTextShown : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string logFile = scratch_ / "debug.log";
    uvo::UvLog::SetFileNameProvider([logFile] { return logFile; });
    uvo::detail::ResetUvLogInstance();
    gnSetTextDialogShower(
        [this](const std::string& text, const std::string& heading, const std::string& title) {
          shown_.push_back({text, heading, title});
        });
  }
  void TearDown() override {
    uvo::QuietModeOff();
    wgSetAboutNotices(AboutNotices{});
    uvo::detail::ResetUvLogInstance();
    uvo::UvLog::SetFileNameProvider({});
  }

  struct Shown {
    std::string text, heading, title;
  };
  kyr::ScopedServices<uvo::core::Services> services_;  // dialog and version providers
  ScratchFolder scratch_;
  std::vector<Shown> shown_;
};

TEST_F(AboutTextShown, AboutCommandShowsProgramStateAndProviders) {
  wgSetGraphicsVersionProvider([] { return std::string("4.5 (Compatibility Profile) Mesa"); });
  wgSetMappingSdkVersionProvider([] { return 200; });
  wgSetCadKitVersionProvider([] { return std::string("DXF only"); });
  AboutNotices notices;
  notices.company = "Harbour Works Ltd";
  notices.supportPhone = "+44 20 0000 0000";
  wgSetAboutNotices(notices);

  const int year = wgLocalYear(std::time(nullptr));
  wgAboutText("KYR");
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].title, "About KYR");
  EXPECT_EQ(shown_[0].heading, "About KYR");

  const auto lines = SplitCrLf(shown_[0].text);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], wgProgramNameText());
  EXPECT_EQ(lines[1], "Build Date: " + uvo::gnBuildDate());
  EXPECT_EQ(lines[3], "KYR beta");
  EXPECT_EQ(lines[4], "Copyright (C) " + std::to_string(year) + " The KYR Project");
  EXPECT_EQ(lines[5], "Harbour Works Ltd");
  EXPECT_EQ(lines[9], "Using graphics library 4.5 (Compatibility Profile) Mesa");
  EXPECT_EQ(lines[14], "+44 20 0000 0000");
  EXPECT_EQ(lines[16], "Global Mapper SDK version: 2");
  EXPECT_EQ(lines[17], "Teigha SDK version: DXF only");
}

TEST_F(AboutTextShown, WithoutProvidersLabelsStandBare) {
  wgAboutText("KYR", "first", "second");
  ASSERT_EQ(shown_.size(), 1u);
  const auto lines = SplitCrLf(shown_[0].text);
  EXPECT_EQ(lines[8], "first");
  EXPECT_EQ(lines[10], "Using graphics library ");
  EXPECT_EQ(lines[17], "Global Mapper SDK version: 0");
  EXPECT_EQ(lines[18], "Teigha SDK version: ");
  EXPECT_EQ(lines.back(), "second");
}

TEST_F(AboutTextShown, TextDialogMakesLineFeedsCrLfAndStaysQuiet) {
  EXPECT_EQ(gnShowTextDialog("a\nb\r\nc\n\nd\re", "Heading", "Title"), 1);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].text, "a\r\nb\r\nc\r\n\r\nd\re");
  EXPECT_EQ(shown_[0].heading, "Heading");
  EXPECT_EQ(shown_[0].title, "Title");

  uvo::QuietModeOn(1);
  EXPECT_EQ(gnShowTextDialog("x", "h", "t"), 1);
  wgAboutText("KYR");
  EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(AboutTextShown, WithoutDialogTextGoesToLogUncollected) {
  gnSetTextDialogShower({});
  EXPECT_EQ(gnShowTextDialog("line one\nline two", "Heading", "Title"), 1);
  EXPECT_EQ(uvo::UvLog::Instance()->CollectedCount(), 0u);
  EXPECT_NE(uvo::testing::ReadFile(scratch_ / "debug.log").find("line two"), std::string::npos);
}

}  // namespace
