#include "core/messages/MessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/graphics/AppCallbacks.h"
#include "core/messages/CollectedOutput.h"
#include "core/messages/MessageBoxRegistry.h"
#include "platform/win/WinUser.h"
#include "testing/MessagesLogTest.h"

namespace {

struct BoxCall {
  std::string text;
  UINT style = 0;
};

// Stands in for the native box: records each call and answers by script.
class MessageBoxesTest : public uvo::testing::MessagesLogTest {
 protected:
  void SetUp() override {
    MessagesLogTest::SetUp();
    savedBox_ = gnMessageBoxFunction;
    gnMessageBoxFunction = [this](HWND owner, std::string text, UINT style) {
      EXPECT_EQ(owner, nullptr);
      calls_.push_back({text, style});
      if (duringBox_) duringBox_(text);
      return answer_;
    };
  }
  void TearDown() override {
    gnMessageBoxFunction = savedBox_;
    MessagesLogTest::TearDown();
  }

  GnMessageBoxFunction savedBox_;
  std::vector<BoxCall> calls_;
  int answer_ = 0;
  std::function<void(const std::string&)> duringBox_;
};

struct BoxCase {
  const char* name;
  std::function<int()> call;  // the function under test; bool answers as 0 / 1
  int boxAnswer;              // what the user chose (native id; 0: box not shown)
  UINT style;
  int result;
  std::vector<std::string> log;
};

void PrintTo(const BoxCase& row, std::ostream* os) { *os << row.name; }

std::string PrintCaseName(const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; }

class MessageBoxFunctions : public MessageBoxesTest,
                            public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxFunctions, ShowTheStyleLogQuestionAndAnswerAndMapTheChoice) {
  const BoxCase& c = GetParam();
  answer_ = c.boxAnswer;
  EXPECT_EQ(c.call(), c.result);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].text, "Go on?");
  EXPECT_EQ(calls_[0].style, c.style);
  EXPECT_EQ(LogTexts(), c.log);
}

int OkCancel(int type) {
  bool answer = true;
  gnMessageWithOkCancel(type, "Go on?", &answer);
  return answer ? 1 : 0;
}

int YesNo(int type) {
  bool answer = false;
  gnMessageWithYesNo(type, "Go on?", answer);  // the by-reference form forwards
  return answer ? 1 : 0;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxFunctions,
    ::testing::Values(
        BoxCase{"OkInformation",
                [] {
                  gnMessageWithOk(0, "Go on?");
                  return 0;
                },
                IDOK,
                0x40,
                0,
                {"gnMessageWithOk(): Go on?"}},
        BoxCase{"OkTextPlainForUnknownType",
                [] {
                  gnMessageWithOkText(9, "Go on?");
                  return 0;
                },
                IDOK,
                0x00,
                0,
                {"gnMessageWithOk(): Go on?"}},
        BoxCase{"OkCancelChosenOk",
                [] { return OkCancel(3); },
                IDOK,
                0x11,
                1,
                {"gnMessageWithOkCancel(): Go on?", "gnMessageWithOkCancel() response: 1"}},
        BoxCase{"OkCancelEscape",
                [] { return OkCancel(0); },
                IDCANCEL,
                0x41,
                0,
                {"gnMessageWithOkCancel(): Go on?", "gnMessageWithOkCancel() response: 0"}},
        BoxCase{"OkCancelBoxNotShown",
                [] { return OkCancel(2); },
                0,
                0x31,
                0,
                {"gnMessageWithOkCancel(): Go on?", "gnMessageWithOkCancel() response: 0"}},
        BoxCase{"YesNoChosenYes",
                [] { return YesNo(1); },
                IDYES,
                0x24,
                1,
                {"gnMessageWithYesNo(): Go on?", "gnMessageWithYesNo() response: 1"}},
        BoxCase{"YesNoChosenNo",
                [] { return YesNo(2); },
                IDNO,
                0x34,
                0,
                {"gnMessageWithYesNo(): Go on?", "gnMessageWithYesNo() response: 0"}},
        BoxCase{"YesNoCancelYes",
                [] { return gnMessageWithYesNoCancel(1, "Go on?"); },
                IDYES,
                0x23,
                1,
                {"gnMessageWithYesNoCancel(): Go on?", "gnMessageWithYesNoCancel() response: 6"}},
        BoxCase{"YesNoCancelNo",
                [] { return gnMessageWithYesNoCancel(1, "Go on?"); },
                IDNO,
                0x23,
                0,
                {"gnMessageWithYesNoCancel(): Go on?", "gnMessageWithYesNoCancel() response: 7"}},
        BoxCase{"YesNoCancelEscape",
                [] { return gnMessageWithYesNoCancel(3, "Go on?"); },
                IDCANCEL,
                0x13,
                -1,
                {"gnMessageWithYesNoCancel(): Go on?", "gnMessageWithYesNoCancel() response: 2"}},
        BoxCase{"YesNoCancelBoxNotShown",
                [] { return gnMessageWithYesNoCancel(3, "Go on?"); },
                0,
                0x13,
                -1,
                {"gnMessageWithYesNoCancel(): Go on?", "gnMessageWithYesNoCancel() response: 0"}},
        BoxCase{"CustomThreeFirst",
                [] { return gnMessageWithCustom(1, "Go on?", "A", "B", "C"); },
                IDYES,
                0x23,
                1,
                {"gnMessageWithCustom(): Go on?", "gnMessageWithCustom() response: 1"}},
        BoxCase{"CustomThreeSecond",
                [] { return gnMessageWithCustom(1, "Go on?", "A", "B", "C"); },
                IDNO,
                0x23,
                0,
                {"gnMessageWithCustom(): Go on?", "gnMessageWithCustom() response: 0"}},
        BoxCase{"CustomThreeEscape",
                [] { return gnMessageWithCustom(1, "Go on?", "A", "B", "C"); },
                IDCANCEL,
                0x23,
                -1,
                {"gnMessageWithCustom(): Go on?", "gnMessageWithCustom() response: -1"}},
        BoxCase{"CustomTwoFirst",
                [] { return gnMessageWithCustom(0, "Go on?", "A", "B"); },
                IDOK,
                0x41,
                1,
                {"gnMessageWithCustom(): Go on?", "gnMessageWithCustom() response: 1"}},
        BoxCase{"CustomTwoEscape",
                [] { return gnMessageWithCustom(0, "Go on?", "A", "B"); },
                IDCANCEL,
                0x41,
                0,
                {"gnMessageWithCustom(): Go on?", "gnMessageWithCustom() response: 0"}}),
    PrintCaseName);

TEST_F(MessageBoxesTest, CustomButtonTextsAreRegisteredOnlyWhileTheBoxIsUp) {
  std::vector<std::string> seen;
  duringBox_ = [&](const std::string& text) {
    const gnMessageButtonTexts* texts = gnFindMessageButtonTexts(text);
    ASSERT_NE(texts, nullptr);
    seen.push_back(std::to_string(texts->count));
    for (int i = 0; i < texts->count; ++i) seen.push_back(texts->texts[i]);
    EXPECT_EQ(gnFindMessageCheckBox(text), nullptr);
  };
  answer_ = IDYES;
  gnMessageWithCustom(1, "Which?", "Save", "Discard", "Back");
  answer_ = IDOK;
  gnMessageWithCustom(1, "Which?", "Overwrite", "Skip");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"3", "Save", "Discard", "Back", "2", "Overwrite", "Skip"}));
  EXPECT_EQ(gnFindMessageButtonTexts("Which?"), nullptr);
}

// The native box ticks or unticks its check box as the user did: after the
// box the working flag is the opposite of the tick.
TEST_F(MessageBoxesTest, AskAgainTickedAndAnsweredNoClearsBothFlags) {
  duringBox_ = [](const std::string& text) {
    gnMessageCheckBox* box = gnFindMessageCheckBox(text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Don't ask again");
    EXPECT_TRUE(*box->flag);  // starts unticked
    *box->flag = false;       // the user ticks it
  };
  answer_ = IDNO;
  bool answer = true;
  bool askAgain = true;
  gnMessageWithYesNo(1, "Delete?", &answer, &askAgain);
  EXPECT_FALSE(answer);
  EXPECT_FALSE(askAgain);
  EXPECT_EQ(gnFindMessageCheckBox("Delete?"), nullptr);
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"gnMessageWithYesNo(): Delete?",
                                                  "gnMessageWithYesNo() response: 0"}));
}

TEST_F(MessageBoxesTest, ShowAgainFalseStartsTickedAndStaysFalse) {
  bool sawTicked = false;
  duringBox_ = [&](const std::string& text) {
    gnMessageCheckBox* box = gnFindMessageCheckBox(text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Don't show again");
    sawTicked = !*box->flag;
  };
  answer_ = IDOK;
  bool showAgain = false;
  gnMessageWithOk(0, "Done.", &showAgain);
  EXPECT_TRUE(sawTicked);
  EXPECT_FALSE(showAgain);
}

TEST_F(MessageBoxesTest, BoxesWithoutFlagsHaveNoCheckBox) {
  duringBox_ = [](const std::string& text) { EXPECT_EQ(gnFindMessageCheckBox(text), nullptr); };
  gnMessageWithOk(0, "Done.");
  bool answer = false;
  gnMessageWithYesNo(1, "Sure?", &answer);
  gnMessageWithOkCancel(1, "Sure?", &answer);
  EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(MessageBoxesTest, QuietModeAnswersWithoutShowingOrLogging) {
  uvo::QuietModeOn(1);
  bool answer = false;
  gnMessageWithOkCancel(2, "Overwrite?", &answer);
  EXPECT_TRUE(answer);
  EXPECT_EQ(gnMessageWithYesNoCancel(1, "Save?"), 1);
  EXPECT_EQ(gnMessageWithCustom(1, "Which?", "A", "B", "C"), 1);
  bool showAgain = true;
  gnMessageWithOk(0, "Done.", &showAgain);
  EXPECT_TRUE(showAgain);
  bool askAgain = false;
  gnMessageWithYesNo(1, "Sure?", &answer, &askAgain);
  EXPECT_FALSE(askAgain);
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(LogTexts().empty());

  uvo::QuietModeOn(0);
  answer = true;
  gnMessageWithYesNo(1, "Sure?", &answer);
  EXPECT_FALSE(answer);
  EXPECT_EQ(gnMessageWithCustom(1, "Which?", "A", "B"), 0);
  uvo::QuietModeOn(7);
  EXPECT_EQ(gnMessageWithYesNoCancel(1, "Save?"), 7);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(MessageBoxesTest, QuietModeLogsOnlyTheQuestionWhenAsked) {
  uvo::QuietModeOn(1);
  uvo::SetLogAutoAnswered(true);
  EXPECT_EQ(gnMessageWithYesNoCancel(1, "Save?"), 1);
  gnMessageWithOk(0, "Done.");
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{"gnMessageWithYesNoCancel(): Save?",
                                                  "gnMessageWithOk(): Done."}));
}

// Without the toolkit application the collected output goes below the message.
TEST_F(MessageBoxesTest, ShowMessageAppendsTheCollectedOutputOnce) {
  auto log = uvo::UvLog::Instance();
  log->Log("reader.cpp", 12, uvlog::warning, "first");
  log->Log("reader.cpp", 13, uvlog::warning, "second");
  answer_ = IDOK;
  gnShowMessage(2, "Import failed.");
  gnShowMessage(2, "Import failed.");
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].text, "Import failed.\nOther Output Encountered:\n---first\n\n---second\n\n");
  EXPECT_EQ(calls_[0].style, 0x10u);
  EXPECT_EQ(calls_[1].text, "Import failed.");
  EXPECT_EQ(log->CollectedCount(), 0u);
}

TEST_F(MessageBoxesTest, ShowMessageTypesChooseTheIcon) {
  for (int type : {0, 1, 2, 5}) gnShowMessage(type, "Note");
  ASSERT_EQ(calls_.size(), 4u);
  EXPECT_EQ(calls_[0].style, 0x40u);  // information
  EXPECT_EQ(calls_[1].style, 0x30u);  // warning
  EXPECT_EQ(calls_[2].style, 0x10u);  // error
  EXPECT_EQ(calls_[3].style, 0x30u);  // unknown types warn
}

TEST_F(MessageBoxesTest, ShowMessagePassesTheShowAgainFlag) {
  duringBox_ = [](const std::string& text) {
    gnMessageCheckBox* box = gnFindMessageCheckBox(text);
    ASSERT_NE(box, nullptr);
    *box->flag = false;
  };
  bool showAgain = true;
  gnShowMessage(0, "Note", &showAgain);
  EXPECT_FALSE(showAgain);
}

TEST_F(MessageBoxesTest, CollectedMessagesWithoutToolkitGoIntoAWarningBox) {
  EXPECT_FALSE(gnShowCollectedMessages());
  EXPECT_TRUE(calls_.empty());

  auto log = uvo::UvLog::Instance();
  log->Log("a.cpp", 1, uvlog::error, "bad node");
  log->Log("a.cpp", 2, uvlog::info, "read 3 nodes");
  uvo::QuietModeOn(1);
  EXPECT_FALSE(gnShowCollectedMessages());
  EXPECT_EQ(log->CollectedCount(), 2u);  // kept for a later call
  uvo::QuietModeOff();

  EXPECT_TRUE(
      gnShowCollectedMessages(nullptr, false));  // the show flag is for the toolkit dialog only
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].text, "---bad node\n\n---read 3 nodes\n\n");
  EXPECT_EQ(calls_[0].style, 0x30u);
  EXPECT_EQ(log->CollectedCount(), 0u);
}

TEST_F(MessageBoxesTest, NestedBoxesWithTheSameTextKeepTheirOwnCheckBoxes) {
  bool outerSeen = false;
  duringBox_ = [&](const std::string& text) {
    gnMessageCheckBox* outer = gnFindMessageCheckBox(text);
    ASSERT_NE(outer, nullptr);
    if (outerSeen) return;  // the nested box
    outerSeen = true;
    bool innerAnswer = false;
    bool innerAskAgain = true;
    gnMessageWithYesNo(1, text.c_str(), &innerAnswer, &innerAskAgain);
    // After the nested box the outer registration is found again, intact.
    EXPECT_EQ(gnFindMessageCheckBox(text), outer);
    *outer->flag = false;
  };
  answer_ = IDYES;
  bool answer = false;
  bool askAgain = true;
  gnMessageWithYesNo(1, "Again?", &answer, &askAgain);
  EXPECT_TRUE(answer);
  EXPECT_FALSE(askAgain);
  EXPECT_EQ(gnFindMessageCheckBox("Again?"), nullptr);
}

// Counts the message scopes alive.
class CountingCallbacks : public uvo::general::Callbacks {
 public:
  class Scope : public uvo::general::MessageBeginEnd {
   public:
    explicit Scope(int& open) : open_(open) { ++open_; }
    ~Scope() override { --open_; }

   private:
    int& open_;
  };
  std::shared_ptr<uvo::general::MessageBeginEnd> MessageBegin() override {
    return std::make_shared<Scope>(open);
  }
  int open = 0;
};

TEST_F(MessageBoxesTest, EveryBoxHoldsTheMessageScopeWhileItIsUp) {
  uvo::general::Callbacks::Instance(nullptr, true);
  auto callbacks = std::make_shared<CountingCallbacks>();
  ASSERT_EQ(uvo::general::Callbacks::Instance(callbacks), callbacks);
  std::vector<int> openDuringBox;
  duringBox_ = [&](const std::string&) { openDuringBox.push_back(callbacks->open); };
  bool answer = false;
  gnMessageWithOk(0, "a");
  gnMessageWithOkCancel(0, "b", &answer);
  gnMessageWithYesNo(0, "c", &answer);
  gnMessageWithYesNoCancel(0, "d");
  gnMessageWithCustom(0, "e", "1", "2", "3");
  gnMessageWithCustom(0, "f", "1", "2");
  gnShowMessage(0, "g");
  uvo::general::Callbacks::Instance(nullptr, true);
  EXPECT_EQ(openDuringBox, std::vector<int>(7, 1));
  EXPECT_EQ(callbacks->open, 0);
}

}  // namespace
