#include "core/time/TimeSettingsEditor.h"

#include "core/Services.h"

#include <gtest/gtest.h>

TEST(TimeSettingsEditor, WithoutEditorNothingHappensAndInstalledEditorAnswers) {
  kyr::ScopedServices<uvo::core::Services> services{uvo::core::Services{}};
  EXPECT_FALSE(gtEditTimeSettings());
  int calls = 0;
  gtSetTimeSettingsEditor([&calls] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(gtEditTimeSettings());
  EXPECT_EQ(calls, 1);
  GtTimeSettingsEditor mine = gtSetTimeSettingsEditor({});
  EXPECT_TRUE(static_cast<bool>(mine)) << "installing answers the editor before";
  EXPECT_FALSE(gtEditTimeSettings());
}

TEST(TimeSettingsEditor, RefreshTimeStepsCallsTheInstalledHandler) {
  kyr::ScopedServices<uvo::core::Services> services{uvo::core::Services{}};
  etRefreshTimeSteps();  // no handler: nothing
  int calls = 0;
  etSetRefreshTimeStepsHandler([&calls] { ++calls; });
  etRefreshTimeSteps();
  EXPECT_EQ(calls, 1);
}
