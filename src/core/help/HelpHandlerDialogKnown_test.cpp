#include "core/help/HelpHandlerDialogKnown.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/help/HelpSite.h"
#include "core/help/detail/HelpTestFixture.h"
#include "core/program/ProductVersion.h"

namespace {

using uvo::testing::FakeHelpDialog;
using uvo::testing::FakeHelpPage;

const std::string kRoot = "http://help.test.example/";

// The online table as the help site serves it.
const std::string kOnlineTable =
    "<html><body>\n"
    "<ul><li><a href=\"/KYR:Navigation\">Not a row yet</a> | 1</li>\n"
    "<h2>Wiki Page | Dialog ID</h2>\n"
    "<li><a href=\"/uvo/KYR:Some_Page\" title=\"KYR:Some Page\">Some page</a> | 1234</li>\n"
    "<li><a href=\"/uvo/KYR:Other\">Other</a> | 1234</li>\n"
    "<li><a href=\"https://elsewhere.example/Scatter\">Scatter</a> | QDlgScatterOptions</li>\n"
    "<li><a href=\"/uvo/KYR:Page_Tab\">Tab</a> | 0x10</li>\n"
    "</ul>\n"
    "<li><a href=\"/uvo/KYR:After\">After the list</a> | 77</li>\n";

// The network as the test wants it.
class ScriptedNetwork : public uvo::HelpHandlerDialogKnown::impl {
 public:
  bool connected = true;
  bool reachable = true;
  int reachChecks = 0;
  bool IsConnected() override { return connected; }
  bool CanReachHelpSite() override {
    ++reachChecks;
    return reachable;
  }
};

class OnlineHelpTest : public uvo::testing::HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    profile_["Preferences/Help Site Host"] = "help.test.example";
    huSetDialogHelpTableFetcher(
        [this](const std::string& url) -> std::unique_ptr<uvo::HelpTableSource> {
          urls_.push_back(url);
          if (!tableText_) return nullptr;
          return std::make_unique<uvo::HelpTableTextSource>(*tableText_);
        });
    auto network = std::make_unique<ScriptedNetwork>();
    network_ = network.get();
    handler_ = std::make_unique<uvo::HelpHandlerDialogKnown>(std::move(network));
  }

  std::optional<std::string> tableText_ = kOnlineTable;
  std::vector<std::string> urls_;
  ScriptedNetwork* network_ = nullptr;
  std::unique_ptr<uvo::HelpHandlerDialogKnown> handler_;
};

TEST_F(OnlineHelpTest, DialogInTheTableOpensItsPage) {
  FakeHelpDialog dialog(1234, "Some Dialog");
  handler_->ShowHelpForDialog(dialog);
  FakeHelpPage page(16, "Sheet Tab");
  handler_->ShowHelpForPage(page);
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{kRoot + "uvo/KYR:Some_Page", kRoot + "uvo/KYR:Page_Tab"}));
  EXPECT_TRUE(boxes_.empty());
  const std::string version =
      uvo::ProductVersion(uvo::ProductVersion::kProductNumber).ToStringMajorMinor(false);
  EXPECT_EQ(urls_, (std::vector<std::string>{kRoot + "uvo/KYR:KYR_" + version + "_Dialog_Help"}))
      << "the table is read once per handler";
}

TEST_F(OnlineHelpTest, TableStopsAtTheEndOfTheList) {
  FakeHelpDialog dialog(1, "x");
  handler_->ShowHelpForDialog(dialog);
  const uvo::HelpHandlerDialogKnown::impl& table = handler_->Impl();
  EXPECT_TRUE(table.loaded);
  EXPECT_EQ(table.idTable, (uvo::HelpIdTable{{1234, kRoot + "uvo/KYR:Some_Page"},
                                             {16, kRoot + "uvo/KYR:Page_Tab"}}))
      << "rows before the header and after </ul> are not read; the first row of an id wins";
  EXPECT_EQ(table.nameTable,
            (uvo::HelpNameTable{{"QDlgScatterOptions", "https://elsewhere.example/Scatter"}}));
}

TEST_F(OnlineHelpTest, UnknownDialogSearchesForItsTitleWithoutMessage) {
  FakeHelpDialog dialog(999, "Map -> Mesh");
  handler_->ShowHelpForDialog(dialog);
  FakeHelpPage page(998, "Preferences General");
  handler_->ShowHelpForPage(page);
  EXPECT_EQ(Opened(), (std::vector<std::string>{
                          kRoot + "uvo/Special:Search?search=Map -> Mesh&go=Go",
                          kRoot + "uvo/Special:Search?search=Preferences General&go=Go"}));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(OnlineHelpTest, ByNameOpensThePageOrSearches) {
  EXPECT_TRUE(handler_->ShowHelpByName("QDlgScatterOptions"));
  EXPECT_TRUE(handler_->ShowHelpByName("QDlgUnknown"));
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{"https://elsewhere.example/Scatter",
                                      kRoot + "uvo/Special:Search?search=QDlgUnknown&go=Go"}));
  gnSetLauncher([](const GnLaunchRequest&) { return 0L; });
  EXPECT_FALSE(handler_->ShowHelpByName("QDlgUnknown")) << "the search's result is passed on";
}

TEST_F(OnlineHelpTest, NoNetworkShowsTheMessageAndOpensNothing) {
  network_->connected = false;
  FakeHelpDialog dialog(1234, "Some Dialog");
  handler_->ShowHelpForDialog(dialog);
  EXPECT_FALSE(handler_->ShowHelpByName("QDlgScatterOptions"));
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(network_->reachChecks, 0);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0],
            "Cannot connect to the network. A connection is needed to use the online help.");
  EXPECT_TRUE(urls_.empty()) << "nothing is looked up without a network";
}

TEST_F(OnlineHelpTest, UnreachableSiteNamesTheHost) {
  network_->reachable = false;
  FakeHelpDialog dialog(1234, "Some Dialog");
  handler_->ShowHelpForDialog(dialog);
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Unable to access help.test.example."}));
  EXPECT_EQ(handler_->Impl().errorText, "Unable to access help.test.example.");
}

TEST_F(OnlineHelpTest, ErrorsStayQuietWhenNotToBeShown) {
  network_->connected = false;
  handler_->Impl().showErrors = false;
  FakeHelpDialog dialog(1234, "Some Dialog");
  handler_->ShowHelpForDialog(dialog);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_FALSE(handler_->Impl().errorText.empty());
}

TEST_F(OnlineHelpTest, TableThatCannotBeOpenedCountsAsLoadedAndEmpty) {
  tableText_.reset();
  FakeHelpDialog dialog(1234, "Some Dialog");
  handler_->ShowHelpForDialog(dialog);
  handler_->ShowHelpForDialog(dialog);
  EXPECT_EQ(urls_.size(), 1u) << "not tried again";
  EXPECT_TRUE(handler_->Impl().loaded);
  EXPECT_EQ(Opened(),
            (std::vector<std::string>(2, kRoot + "uvo/Special:Search?search=Some Dialog&go=Go")));
}

TEST_F(OnlineHelpTest, EmptyLinkEndsTheLoadingAndKeepsTheRowsBefore) {
  tableText_ =
      "Wiki Page\n<li><a href=\"/KYR:A\">A</a> | 5</li>\n<li><a href=\"\">broken</a> | 6</li>\n"
      "<li><a href=\"/KYR:C\">C</a> | 7</li>\n";
  FakeHelpDialog known(5, "A");
  handler_->ShowHelpForDialog(known);
  EXPECT_FALSE(handler_->Impl().loaded);
  EXPECT_EQ(handler_->Impl().idTable, (uvo::HelpIdTable{{5, kRoot + "KYR:A"}}));
  FakeHelpDialog after(7, "C dialog");
  handler_->ShowHelpForDialog(after);
  EXPECT_EQ(urls_.size(), 2u) << "a failed load is tried again";
  EXPECT_EQ(Opened(), (std::vector<std::string>{
                          kRoot + "KYR:A", kRoot + "uvo/Special:Search?search=C dialog&go=Go"}));
}

TEST_F(OnlineHelpTest, FailedTransferIsTriedAgain) {
  class Failing : public uvo::HelpTableSource {
   public:
    bool ReadLine(std::string& line) override {
      if (lines_++ == 0) {
        line = "Dialog ID";
        return true;
      }
      throw std::runtime_error("connection reset");
    }

   private:
    int lines_ = 0;
  };
  huSetDialogHelpTableFetcher(
      [this](const std::string& url) -> std::unique_ptr<uvo::HelpTableSource> {
        urls_.push_back(url);
        return std::make_unique<Failing>();
      });
  EXPECT_TRUE(handler_->ShowHelpByName("QDlgScatterOptions"));
  EXPECT_FALSE(handler_->Impl().loaded);
  handler_->ShowHelpByName("QDlgScatterOptions");
  EXPECT_EQ(urls_.size(), 2u);
  EXPECT_TRUE(boxes_.empty());
}

TEST(HelpSite, AddressesFollowTheHostSetting) {
  uvo::testing::HelpTest::ResetHelpState();
  std::map<std::string, std::string> profile;
  settings::ProfileAccess access;
  access.getString = [&](const std::string& s, const std::string& k, const std::string& d) {
    const auto it = profile.find(s + "/" + k);
    return it == profile.end() ? d : it->second;
  };
  const settings::ProfileAccess saved = settings::InstallProfileAccess(access);
  EXPECT_EQ(huHelpSiteRoot(), std::string("http://") + huDefaultHelpSiteHost + "/");
  profile["Preferences/Help Site Host"] = "wiki.local";
  EXPECT_EQ(huHelpSiteRoot(), "http://wiki.local/");
  std::vector<std::string> opened;
  kyr::ScopedServices<uvo::core::Services> services;
  gnSetLauncher([&](const GnLaunchRequest& r) {
    opened.push_back(r.arguments.at(0));
    return 1L;
  });
  EXPECT_TRUE(huOpenWikiPage("KYR:KYR"));
  EXPECT_TRUE(huSearchWiki("Mesh & Grid"));
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "http://wiki.local/index.php?title=KYR:KYR",
                        "http://wiki.local/uvo/Special:Search?search=Mesh & Grid&go=Go"}));
  settings::InstallProfileAccess(saved);
}

TEST(HelpSite, HostWithoutNameCannotBeReached) { EXPECT_FALSE(huCanConnectToHost("", 100)); }

}  // namespace
