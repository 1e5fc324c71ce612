#include "qorf/wrap/XmWrapErrors.h"

#include <gtest/gtest.h>
#include <hdf5.h>

#include "core/diag/UvLog.h"
#include "core/program/AboutText.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

TEST(XmWrapErrors, CheckPassesNonNegativeAndThrowsFixedText) {
  EXPECT_EQ(xfwCheck(0), 0);
  EXPECT_EQ(xfwCheck(7), 7);
  try {
    xfwCheck(-1);
    FAIL() << "no exception";
  } catch (const doz::IVeduzivere& e) {
    EXPECT_NE(dynamic_cast<const ziv::IZEzovOzadi*>(&e), nullptr);
    EXPECT_STREQ(e.what(), "Error reading HDF5 file.");
  }
  zaz::AZEdovuDozer original("Invalid dataset.");
  const zaz::AZEdovuDozer copy(original);
  EXPECT_STREQ(copy.what(), "Invalid dataset.");
  EXPECT_STREQ(uvo::ioError("bad line").what(), "bad line");
}

TEST(XmWrapErrors, EQORFErrorsFormatsFiveLinesPerError) {
  uvo::EQORFErrors errors;
  EXPECT_EQ(errors.ToString(), "");
  errors.m_messages = {"msg"};
  errors.m_details1 = {"d1"};
  errors.m_details2 = {"d2"};
  EXPECT_EQ(errors.ToString(), "QORF Errors:\n\tmsg\n\t\td1\n\t\td2\n\n");
}

class XmWrapErrorList : public uvo::xmtest::ScratchQorf {
 protected:
  void SetUp() override {
    ScratchQorf::SetUp();
    gnSetTextDialogShower(
        [this](const std::string& text, const std::string& heading, const std::string& title) {
          m_shown = text;
          m_heading = heading;
          m_title = title;
        });
  }
  void TearDown() override {
    gnSetTextDialogShower({});
    ScratchQorf::TearDown();
  }
  void ClearErrors() {
    hid_t id = 0;
    ASSERT_GT(xfOpenFile(Path("t.h5").c_str(), &id, true), 0);  // an open empties the list
    xfCloseFile(id);
  }
  std::string m_shown, m_heading, m_title;
};

TEST_F(XmWrapErrorList, EmptyListGivesEmptyTextAndNoDialog) {
  ClearErrors();
  std::string text = "old";
  EXPECT_EQ(xfwGetErrorText(-1, text), 1);
  EXPECT_EQ(text, "");
  std::vector<std::string> list = {"kept"};
  EXPECT_EQ(xfwGetErrors(list), 1);
  EXPECT_EQ(list, std::vector<std::string>{"kept"});
  EXPECT_EQ(xfwReportErrors(-1), 1);
  EXPECT_EQ(m_shown, "");
}

TEST_F(XmWrapErrorList, MessagesFormattedAppendedAndShown) {
  ClearErrors();
  xfpAddErrorMessage("one");
  xfpAddErrorMessage("two");
  int count = 0;
  EXPECT_EQ(xfwGetErrorCount(count), 2);
  EXPECT_EQ(count, 2);
  std::vector<std::string> list = {"first"};
  EXPECT_EQ(xfwGetErrors(list), 1);
  EXPECT_EQ(list, (std::vector<std::string>{"first", "one", "two"}));
  std::string text;
  EXPECT_EQ(xfwGetErrorText(-1, text), 1);
  EXPECT_EQ(text, "QORF errors:\none\r\ntwo\r\n");
  // A count that differs from the library's is refused.
  EXPECT_THROW(xfwGetErrorText(3, text), ziv::IZEzovOzadi);
  EXPECT_EQ(xfwReportErrors(-1), 1);
  EXPECT_EQ(m_title, "HDF5 Errors");
  EXPECT_EQ(m_heading, "HDF5 Errors (for debugging)");
  EXPECT_EQ(m_shown, "QORF errors:\r\none\r\ntwo\r\n");
  auto log = uvo::UvLog::Instance();
  log->TakeCollected();
  EXPECT_EQ(xfwLogErrors(), 1);
  EXPECT_EQ(log->TakeCollected(),
            (uvo::UvLog::Messages{{uvlog::error, "one"}, {uvlog::error, "two"}}));
  xfpClearErrorMessages();
}

}  // namespace
