#include "core/time/TimeSettingsEditor.h"

#include <utility>

namespace {

GtTimeSettingsEditor& EditorSlot() {
  static GtTimeSettingsEditor editor;
  return editor;
}

EtRefreshTimeStepsHandler& RefreshSlot() {
  static EtRefreshTimeStepsHandler handler;
  return handler;
}

}  // namespace

bool gtEditTimeSettings() {
  // A copy, so that an editor may replace itself while it runs.
  GtTimeSettingsEditor editor = EditorSlot();
  return editor ? editor() : false;
}

GtTimeSettingsEditor gtSetTimeSettingsEditor(GtTimeSettingsEditor editor) {
  return std::exchange(EditorSlot(), std::move(editor));
}

void etRefreshTimeSteps() {
  EtRefreshTimeStepsHandler handler = RefreshSlot();
  if (handler) handler();
}

EtRefreshTimeStepsHandler etSetRefreshTimeStepsHandler(EtRefreshTimeStepsHandler handler) {
  return std::exchange(RefreshSlot(), std::move(handler));
}
