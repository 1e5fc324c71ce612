#include "core/shell/GraphicsServices.h"

#include "platform/win/WinUser.h"

#include <cmath>
#include <mutex>

namespace uvo {
FontService::~FontService() = default;
ImageCapture::~ImageCapture() = default;
}  // namespace uvo

namespace {

struct Services {
  std::mutex mutex;
  GuShellHooks hooks;
  HINSTANCE instance = nullptr;
  std::shared_ptr<uvo::FontService> font;
  std::shared_ptr<uvo::ImageCapture> capture;
};

Services& TheServices() {
  static Services services;
  return services;
}

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

namespace uvo::detail {
void ResetGraphicsServices() {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instance = nullptr;
}
}  // namespace uvo::detail

GuShellHooks guSetShellHooks(GuShellHooks hooks) {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  GuShellHooks previous = std::move(s.hooks);
  s.hooks = std::move(hooks);
  return previous;
}

GuShellHooks guShellHooks() {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.hooks;
}

bool guInitialize() {
  const GuShellHooks hooks = guShellHooks();
  if (hooks.setupColorMode) hooks.setupColorMode();
  if (hooks.defaultDialogFont) hooks.defaultDialogFont();
  const HINSTANCE instance = hooks.moduleInstance ? hooks.moduleInstance() : nullptr;
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.instance = instance;
  return true;
}

void xgDialogsInit(const std::string&) {}

HINSTANCE guModuleInstance() {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.instance;
}

std::shared_ptr<uvo::FontService> guFontService() {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.font;
}

void guSetFontService(std::shared_ptr<uvo::FontService> service) {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.font = std::move(service);
}

int guTextExtent(const std::string& text, int* width, int* ascent, int* descent, bool inkBox) {
  uvo::TextExtent extent;
  int result = 0;
  if (const auto font = guFontService()) {
    result = 1;
    if (font->HasCurrentFont()) extent = font->Measure(text, inkBox);
  }
  if (width) *width = Truncated(extent.width);
  if (ascent) *ascent = Truncated(std::fabs(extent.ascent));
  if (descent) *descent = Truncated(std::fabs(extent.descent));
  return result;
}

int guTextWidth(const std::string& text) {
  const auto font = guFontService();
  if (!font || !font->HasCurrentFont()) return 0;
  return Truncated(font->Measure(text, false).width);
}

void guSetImageCapture(std::shared_ptr<uvo::ImageCapture> capture) {
  Services& s = TheServices();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.capture = std::move(capture);
}

bool guSaveImage(const std::function<void(int)>& progress, const std::string& fileName,
                 double scale, bool useScale, int kind, int option1, int option2, int option3) {
  std::shared_ptr<uvo::ImageCapture> capture;
  {
    Services& s = TheServices();
    std::lock_guard<std::mutex> lock(s.mutex);
    capture = s.capture;
  }
  if (!capture || !capture->HasGraphicsDevice()) {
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
