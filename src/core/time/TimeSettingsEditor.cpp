#include "core/time/TimeSettingsEditor.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <utility>

namespace {

class FunctionEditor final : public uvo::core::TimeSettingsEditor {
 public:
  explicit FunctionEditor(GtTimeSettingsEditor editor) : value(std::move(editor)) {}
  bool Edit() override {
    // A copy, so that an editor may replace itself while it runs.
    GtTimeSettingsEditor editor = value;
    return editor();
  }
  GtTimeSettingsEditor value;
};

class FunctionRefresher final : public uvo::core::TimeStepsRefresher {
 public:
  explicit FunctionRefresher(EtRefreshTimeStepsHandler handler) : value(std::move(handler)) {}
  void RefreshTimeSteps() override {
    EtRefreshTimeStepsHandler handler = value;
    handler();
  }
  EtRefreshTimeStepsHandler value;
};

}  // namespace

bool gtEditTimeSettings() { return uvo::core::CoreServices().timeSettingsEditor->Edit(); }

GtTimeSettingsEditor gtSetTimeSettingsEditor(GtTimeSettingsEditor editor) {
  const bool empty = !editor;
  return uvo::core::detail::ExchangeValue<FunctionEditor>(&uvo::core::Services::timeSettingsEditor,
                                                          std::move(editor), empty);
}

void etRefreshTimeSteps() { uvo::core::CoreServices().timeStepsRefresher->RefreshTimeSteps(); }

EtRefreshTimeStepsHandler etSetRefreshTimeStepsHandler(EtRefreshTimeStepsHandler handler) {
  const bool empty = !handler;
  return uvo::core::detail::ExchangeValue<FunctionRefresher>(
      &uvo::core::Services::timeStepsRefresher, std::move(handler), empty);
}
