#include "core/process/FileBrowser.h"

#include "core/Services.h"
#include "core/process/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Records what would be started instead of opening a browser.
class FileBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    gnSetLauncher([this](const GnLaunchRequest& request) {
      requests_.push_back(request);
      return 4242L;
    });
  }

  std::vector<std::string> OnlyArguments() {
    EXPECT_EQ(requests_.size(), 1u);
    if (requests_.empty()) return {};
    EXPECT_EQ(requests_[0].program, "xdg-open");
    EXPECT_EQ(requests_[0].workingFolder, "");
    return requests_[0].arguments;
  }

  kyr::ScopedServices<uvo::core::Services> services_;
  std::vector<GnLaunchRequest> requests_;
};

TEST_F(FileBrowser, FileOpensItsFolderAsOneArgument) {
  EXPECT_EQ(gnShowInFileBrowser("C:/data/a b.tif"), 4242L);
  EXPECT_EQ(OnlyArguments(), std::vector<std::string>{"C:/data/"});
}

TEST_F(FileBrowser, FolderWithEitherSeparatorOpensThatFolder) {
  gnShowInFileBrowser("C:\\data\\");
  gnShowInFileBrowser("/home/u/data/");
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].arguments, std::vector<std::string>{"C:/data/"});
  EXPECT_EQ(requests_[1].arguments, std::vector<std::string>{"/home/u/data/"});
}

TEST_F(FileBrowser, PathWithoutFolderOpensTheCurrentFolder) {
  gnShowInFileBrowser("a.tif");
  gnShowInFileBrowser("");
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].arguments, std::vector<std::string>{"./"});
  EXPECT_EQ(requests_[1].arguments, std::vector<std::string>{"./"});
}

TEST_F(FileBrowser, FolderNamedLikeAnOptionIsNotTakenForOne) {
  gnShowInFileBrowser("--help/x.tif");
  EXPECT_EQ(OnlyArguments(), std::vector<std::string>{"./--help/"});
}

TEST_F(FileBrowser, TempFolderTextMapsToTheDiagnosticsFolder) {
  const char* old = std::getenv("KYR_DIAG_DIR");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("KYR_DIAG_DIR", "/scratch/diag", 1);
  gnShowInFileBrowser("C:\\Temp\\DebugLog1.txt");
  if (saved)
    setenv("KYR_DIAG_DIR", saved->c_str(), 1);
  else
    unsetenv("KYR_DIAG_DIR");
  EXPECT_EQ(OnlyArguments(), std::vector<std::string>{"/scratch/diag/"});
}

class BrowseForFolderCallback : public ::testing::Test {
 protected:
  using Sent = std::tuple<void*, unsigned int, std::uintptr_t, std::intptr_t>;
  void SetUp() override {
    gnSetWindowMessageSender(
        [this](void* window, unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
          sent_.emplace_back(window, message, wParam, lParam);
          return std::intptr_t{0};
        });
  }

  kyr::ScopedServices<uvo::core::Services> services_;
  std::vector<Sent> sent_;
};

TEST_F(BrowseForFolderCallback, InitialisationSelectsTheCallersFolder) {
  int window = 0;
  const std::string folder = "/home/u/data/";
  const auto data = reinterpret_cast<std::intptr_t>(folder.c_str());
  EXPECT_EQ(gnBrowseForFolderCallback(&window, gnBrowseEventInitialized, 0, data), 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], Sent(&window, 1126u, 1u, data));
}

TEST_F(BrowseForFolderCallback, OtherEventsAndMissingDataDoNothing) {
  int window = 0;
  const std::string folder = "/home/u/data/";
  const auto data = reinterpret_cast<std::intptr_t>(folder.c_str());
  EXPECT_EQ(gnBrowseForFolderCallback(&window, gnBrowseEventInitialized, 0, 0), 0);
  EXPECT_EQ(gnBrowseForFolderCallback(&window, 2, 77, data), 0);
  EXPECT_TRUE(sent_.empty());

  gnSetWindowMessageSender(nullptr);
  EXPECT_EQ(gnBrowseForFolderCallback(&window, gnBrowseEventInitialized, 0, data), 0);
}

}  // namespace
