#include "core/time/TimeSettingsEditor.h"

#include <gtest/gtest.h>

TEST(TimeSettingsEditor, WithoutEditorNothingHappensAndInstalledEditorAnswers) {
  GtTimeSettingsEditor before = gtSetTimeSettingsEditor({});
  EXPECT_FALSE(gtEditTimeSettings());
  int calls = 0;
  gtSetTimeSettingsEditor([&calls] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(gtEditTimeSettings());
  EXPECT_EQ(calls, 1);
  GtTimeSettingsEditor mine = gtSetTimeSettingsEditor(before);
  EXPECT_TRUE(static_cast<bool>(mine)) << "installing answers the editor before";
}

TEST(TimeSettingsEditor, RefreshTimeStepsCallsTheInstalledHandler) {
  EtRefreshTimeStepsHandler before = etSetRefreshTimeStepsHandler({});
  etRefreshTimeSteps();  // no handler: nothing
  int calls = 0;
  etSetRefreshTimeStepsHandler([&calls] { ++calls; });
  etRefreshTimeSteps();
  EXPECT_EQ(calls, 1);
  etSetRefreshTimeStepsHandler(before);
}
