#include "core/time/StartupInstallers.h"

#include "core/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartupInstallers, RunTheInstalledInstallersOnly) {
  kyr::ScopedServices<uvo::core::Services> services{uvo::core::Services{}};
  gnStartGraphicsCallbacks();  // nothing installed: nothing happens
  gnStartWindowCallbacks();

  std::string calls;
  gnSetStartupInstallers({[&calls] { calls += "graphics;"; }, [&calls] { calls += "windows;"; }});
  gnStartGraphicsCallbacks();
  EXPECT_EQ(calls, "graphics;");
  gnStartWindowCallbacks();
  EXPECT_EQ(calls, "graphics;windows;");

  const GnStartupInstallers previous =
      gnSetStartupInstallers({nullptr, [&calls] { calls += "w2;"; }});
  ASSERT_TRUE(previous.graphicsCallbacks);
  gnStartGraphicsCallbacks();
  gnStartWindowCallbacks();
  EXPECT_EQ(calls, "graphics;windows;w2;");
}

// The composition root may install the installers as services directly.
TEST(StartupInstallers, RunInstallersInstalledAsServices) {
  struct Counting : uvo::core::StartupInstaller {
    void Install() override { ++runs; }
    int runs = 0;
  } graphics, windows;
  kyr::ScopedService<uvo::core::Services, uvo::core::StartupInstaller> g(
      &uvo::core::Services::graphicsCallbacksInstaller, graphics);
  kyr::ScopedService<uvo::core::Services, uvo::core::StartupInstaller> w(
      &uvo::core::Services::windowCallbacksInstaller, windows);
  gnStartGraphicsCallbacks();
  gnStartGraphicsCallbacks();
  gnStartWindowCallbacks();
  EXPECT_EQ(graphics.runs, 2);
  EXPECT_EQ(windows.runs, 1);
  EXPECT_TRUE(gnSetStartupInstallers({}).graphicsCallbacks == nullptr)
      << "a service installed directly is not a function the setter can hand back";
}

}  // namespace
