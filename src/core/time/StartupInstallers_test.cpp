#include "core/time/StartupInstallers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StartupInstallers, RunTheInstalledInstallersOnly) {
  const GnStartupInstallers none = gnSetStartupInstallers({});
  gnStartGraphicsCallbacks();  // nothing installed: nothing happens
  gnStartWindowCallbacks();

  std::string calls;
  gnSetStartupInstallers({[&calls] { calls += "graphics;"; }, [&calls] { calls += "windows;"; }});
  gnStartGraphicsCallbacks();
  EXPECT_EQ(calls, "graphics;");
  gnStartWindowCallbacks();
  EXPECT_EQ(calls, "graphics;windows;");

  const GnStartupInstallers previous = gnSetStartupInstallers({nullptr, [&calls] { calls += "w2;"; }});
  ASSERT_TRUE(previous.graphicsCallbacks);
  gnStartGraphicsCallbacks();
  gnStartWindowCallbacks();
  EXPECT_EQ(calls, "graphics;windows;w2;");

  gnSetStartupInstallers(none);
}

}  // namespace
