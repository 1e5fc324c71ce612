#pragma once
// The start-up and close steps of the graphics utilities, text measurement
// with the graphics window's font and the saving of the graphics view as an
// image. The graphics core and the native dialog base own the work; they
// install it here at start-up, and until then each step does nothing (text
// measures 0, saving an image beeps and fails).

#include "platform/win/WinDef.h"  // HINSTANCE

#include <functional>
#include <memory>
#include <string>

// Steps of other subsystems that the shell utilities run.
struct GuShellHooks {
  std::function<void()> setupColorMode;       // graphics core: colours for the display's depth
  std::function<void()> defaultDialogFont;    // dialog base: Arial 8 points
  std::function<HINSTANCE()> moduleInstance;  // dialog base: the program's instance handle
  std::function<void()> releasePalette;       // graphics core
  std::function<void()> freeSavedFonts;       // dialog base: fonts of the colour text buttons
};

// Installs the hooks as the shell steps of the core's services (a missing
// function means "nothing") and returns the ones installed this way before.
GuShellHooks guSetShellHooks(GuShellHooks hooks);

// Sets up the colour mode and the default dialog font and caches the
// program's module instance. Called once after the main graphics window
// exists; returns true.
bool guInitialize();

// A start-up step kept for the start-up sequence; the text is not read.
void xgDialogsInit(const std::string& settings);

// The module instance cached by guInitialize (null before).
HINSTANCE guModuleInstance();

namespace uvo {

// A text's size with the current font of the graphics window, in pixels.
struct TextExtent {
  double width = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
};

// The graphics window's font service.
class FontService {
 public:
  virtual ~FontService();
  virtual bool HasCurrentFont() const = 0;
  // With `inkBox` the ink box of the text; else the advance width and the
  // font's ascender and descender.
  virtual TextExtent Measure(const std::string& text, bool inkBox) const = 0;
};

// The graphics device's view capture: the printing module's capture and save.
class ImageCapture {
 public:
  virtual ~ImageCapture();
  virtual bool HasGraphicsDevice() const = 0;
  // Format codes 2 BMP, 3 JPEG, 4 PNG, 5 TIFF; the options are passed on.
  virtual void CaptureAndSave(const std::function<void(int)>& progress, int formatCode,
                              double scale, const std::string& fileName, int option1, int option2,
                              int option3) = 0;
};

}  // namespace uvo

// The installed font service (null: none); installing null removes it.
std::shared_ptr<uvo::FontService> guFontService();
void guSetFontService(std::shared_ptr<uvo::FontService> service);

// Measures the text with the current font and writes width, ascent and
// descent (absolute values, truncated toward zero) into the outputs given.
// Returns 1, also when there is no current font (outputs 0); 0 when no font
// service exists (outputs 0).
int guTextExtent(const std::string& text, int* width, int* ascent, int* descent, bool inkBox);
// The advance width with the current font, truncated toward zero; 0 without
// a font service or a current font.
int guTextWidth(const std::string& text);

void guSetImageCapture(std::shared_ptr<uvo::ImageCapture> capture);

// Image kinds: 0 BMP, 1 JPEG, 2 PNG, 3 TIFF.
// Saves the graphics view: without a graphics device a beep and false; a kind
// outside 0 to 3 or an empty name false; otherwise the capture gets the
// format code (kind + 2), the scale (`scale` when `useScale`, else 1.0), the
// name and the options, and the answer is true (the capture reports its own
// errors).
bool guSaveImage(const std::function<void(int)>& progress, const std::string& fileName,
                 double scale, bool useScale, int kind, int option1, int option2, int option3);
// The same with the name as a C string (null meaning empty).
bool guSaveImage(const std::function<void(int)>& progress, const char* fileName, double scale,
                 bool useScale, int kind, int option1, int option2, int option3);
