#include "core/diag/Exception.h"

#include <gtest/gtest.h>

using uvo::exceptions::Exception;

TEST(Exception, ReportFramesMessageWithoutFurtherLines) {
  const Exception e("User Escape");
  EXPECT_STREQ(e.what(), "User Escape");
  EXPECT_EQ(e.Report(),
            "=======EXCEPTION=========\n"
            "User Escape\n"
            "======END EXCEPTION======\n");
}

TEST(Exception, AddedLinesComeBeforeTheClosingFrame) {
  Exception e("utiStoreNode");
  e.AddLine("while merging nodes");
  e.AddLine("");  // an empty text still gives its own line
  EXPECT_EQ(e.Report(),
            "=======EXCEPTION=========\n"
            "utiStoreNode\n"
            "while merging nodes\n"
            "\n"
            "======END EXCEPTION======\n");
}

TEST(Exception, ReportLeavesStoredTextOpen) {
  Exception e("User Escape");
  const std::string first = e.Report();
  EXPECT_EQ(e.Report(), first);

  e.AddLine("later");
  EXPECT_EQ(e.Report(),
            "=======EXCEPTION=========\n"
            "User Escape\n"
            "later\n"
            "======END EXCEPTION======\n");
}

TEST(Exception, CopyKeepsMessageAndLinesIndependently) {
  Exception original("User Escape");
  original.AddLine("one");
  Exception copy(original);
  copy.AddLine("two");

  EXPECT_STREQ(copy.what(), "User Escape");
  EXPECT_NE(copy.Report().find("one\ntwo\n======END"), std::string::npos) << copy.Report();
  EXPECT_EQ(original.Report().find("two"), std::string::npos) << original.Report();
}

TEST(Exception, LinesAddedOnTheWayOutReachTheHandler) {
  try {
    try {
      throw Exception("utHashTableInit");
    } catch (Exception& e) {
      e.AddLine("in the import of mesh.2dm");
      throw;
    }
  } catch (const std::runtime_error& e) {
    const auto* ours = dynamic_cast<const Exception*>(&e);
    ASSERT_NE(ours, nullptr);
    EXPECT_STREQ(e.what(), "utHashTableInit");
    EXPECT_NE(ours->Report().find("utHashTableInit\nin the import of mesh.2dm\n"),
              std::string::npos)
        << ours->Report();
  }
}
