#include "core/shell/GraphicsServices.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"
#include "platform/win/WinUser.h"

#include <cmath>
#include <mutex>
#include <utility>

namespace uvo {
FontService::~FontService() = default;
ImageCapture::~ImageCapture() = default;
}  // namespace uvo

namespace {

struct ShellState {
  std::mutex mutex;
  HINSTANCE instance = nullptr;
};

ShellState& ShellTheState() {
  static ShellState state;
  return state;
}

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

// The steps given as a struct of functions; a missing one does nothing.
class HookShellSteps final : public uvo::core::ShellGraphicsSteps {
 public:
  explicit HookShellSteps(GuShellHooks hooks) : value(std::move(hooks)) {}
  void SetupColorMode() override {
    if (value.setupColorMode) value.setupColorMode();
  }
  void DefaultDialogFont() override {
    if (value.defaultDialogFont) value.defaultDialogFont();
  }
  HINSTANCE ModuleInstance() override {
    return value.moduleInstance ? value.moduleInstance() : nullptr;
  }
  void ReleasePalette() override {
    if (value.releasePalette) value.releasePalette();
  }
  void FreeSavedFonts() override {
    if (value.freeSavedFonts) value.freeSavedFonts();
  }
  GuShellHooks value;
};

class NeutralFontService final : public uvo::FontService, public kyr::NeutralService {
 public:
  bool HasCurrentFont() const override { return false; }
  uvo::TextExtent Measure(const std::string&, bool) const override { return {}; }
};

class NeutralImageCapture final : public uvo::ImageCapture, public kyr::NeutralService {
 public:
  bool HasGraphicsDevice() const override { return false; }
  void CaptureAndSave(const std::function<void(int)>&, int, double, const std::string&, int, int,
                      int) override {}
};

}  // namespace

namespace uvo::core {

FontService* NoFontService() {
  static NeutralFontService service;
  return &service;
}

ImageCapture* NoImageCapture() {
  static NeutralImageCapture service;
  return &service;
}

}  // namespace uvo::core

namespace uvo::detail {
void ResetGraphicsServices() {
  ShellState& s = ShellTheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instance = nullptr;
}
}  // namespace uvo::detail

GuShellHooks guSetShellHooks(GuShellHooks hooks) {
  return uvo::core::detail::ExchangeValue<HookShellSteps>(&uvo::core::Services::shellSteps,
                                                          std::move(hooks), false);
}

bool guInitialize() {
  uvo::core::ShellGraphicsSteps& steps = *uvo::core::CoreServices().shellSteps;
  steps.SetupColorMode();
  steps.DefaultDialogFont();
  const HINSTANCE instance = steps.ModuleInstance();
  ShellState& s = ShellTheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instance = instance;
  return true;
}

void xgDialogsInit(const std::string&) {}

HINSTANCE guModuleInstance() {
  ShellState& s = ShellTheState();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.instance;
}

std::shared_ptr<uvo::FontService> guFontService() {
  return uvo::core::detail::SharedMember(&uvo::core::Services::fontService);
}

void guSetFontService(std::shared_ptr<uvo::FontService> service) {
  uvo::core::detail::InstallOwned(&uvo::core::Services::fontService, std::move(service));
}

int guTextExtent(const std::string& text, int* width, int* ascent, int* descent, bool inkBox) {
  uvo::TextExtent extent;
  int result = 0;
  const uvo::FontService* font = uvo::core::CoreServices().fontService;
  if (!kyr::IsNeutral(font)) {
    result = 1;
    if (font->HasCurrentFont()) extent = font->Measure(text, inkBox);
  }
  if (width) *width = Truncated(extent.width);
  if (ascent) *ascent = Truncated(std::fabs(extent.ascent));
  if (descent) *descent = Truncated(std::fabs(extent.descent));
  return result;
}

int guTextWidth(const std::string& text) {
  const uvo::FontService* font = uvo::core::CoreServices().fontService;
  if (!font->HasCurrentFont()) return 0;
  return Truncated(font->Measure(text, false).width);
}

void guSetImageCapture(std::shared_ptr<uvo::ImageCapture> capture) {
  uvo::core::detail::InstallOwned(&uvo::core::Services::imageCapture, std::move(capture));
}

bool guSaveImage(const std::function<void(int)>& progress, const std::string& fileName,
                 double scale, bool useScale, int kind, int option1, int option2, int option3) {
  uvo::ImageCapture* capture = uvo::core::CoreServices().imageCapture;
  if (!capture->HasGraphicsDevice()) {
    MessageBeep(MB_OK);
    return false;
  }
  if (kind < 0 || kind > 3) return false;
  if (fileName.empty()) return false;
  capture->CaptureAndSave(progress, kind + 2, useScale ? scale : 1.0, fileName, option1, option2,
                          option3);
  return true;
}

bool guSaveImage(const std::function<void(int)>& progress, const char* fileName, double scale,
                 bool useScale, int kind, int option1, int option2, int option3) {
  return guSaveImage(progress, std::string(fileName ? fileName : ""), scale, useScale, kind,
                     option1, option2, option3);
}
