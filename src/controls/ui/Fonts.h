#pragma once
// Fonts as the program stores them: one of three predefined choices or a
// full LOGFONT; the process-wide default font (Arial, 8 points); a registry
// that keeps one shared copy of every font in use; fonts made from stored
// values, falling back to the default when the face is not installed; and
// the one-line text form written to the settings.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/gdi/WinGdi.h"  // LOGFONTA is a member

class CString;

// kind 0 none (all zero), 1 and 2 the two predefined fonts (their fields stay
// zero; their users decide how they draw), 3 the font of the LOGFONT.
struct gnFontSpec {
  int kind = 0;
  LOGFONTA font{};

  gnFontSpec() = default;
  void SetFont(const LOGFONTA& value);
  bool IsCustom() const { return kind == 3; }
  bool IsKind1() const { return kind == 1; }
  bool IsKind2() const { return kind == 2; }
  // A new copy of the LOGFONT (all zero for kinds 0 to 2).
  std::shared_ptr<LOGFONTA> SharedLogFont() const;
};

// A registered font: its index in the registry (-1 none) and whether its
// LOGFONT was fetched.
struct gnFontHandle {
  int index = -1;
  bool fetched = false;
};

// The shared predefined records of kinds 0, 1 and 2.
std::shared_ptr<const gnFontSpec> gnFontNone();
std::shared_ptr<const gnFontSpec> gnFontKind1();
std::shared_ptr<const gnFontSpec> gnFontKind2();

// The default LOGFONT for a device of `dotsPerInch`: 8 points high, normal
// weight, stroke output and clip precision, non-antialiased, variable pitch
// roman family, face "Arial".
LOGFONTA gnDefaultLogFont(int dotsPerInch);
// Sets the default font for the program's reference device (the screen).
void gnInitDefaultFont();
bool gnDefaultFontReady();
// out = kind 3 with the default LOGFONT (made first when not yet set). The
// copy is also kept until gnFreeDefaultFontCopies.
void gnDefaultFontSpec(gnFontSpec& out);
// Empties the kept default-font copies (at shut-down).
void gnFreeDefaultFontCopies();
std::size_t gnDefaultFontCopyCount();

// Registry equality: same kind and, for kind 3, the same height, width,
// orientation, weight, italic, strike-out, output precision, quality and
// face; escapement, underline, character set, clip precision and pitch and
// family do not count.
bool gnFontsEqual(const gnFontSpec& a, const gnFontSpec& b);
// The handle of the first registered record equal to `spec`, registering a
// copy when there is none.
gnFontHandle gnRegisterFont(const gnFontSpec& spec);
// Copies the registered LOGFONT into `out` and marks the handle fetched;
// false (out untouched) for a handle that names no record.
bool gnRegisteredFont(gnFontHandle& handle, LOGFONTA& out);
std::size_t gnRegisteredFontCount();

// Whether the font catalogue can draw the description: a face name,
// followed by " Bold" and/or " Italic" for those styles. Faces the desktop
// serves through a metric-compatible substitute count as available.
bool gnFontCatalogueHas(const std::string& description);

// A registered kind-3 font of these values; when the catalogue lacks the
// face (in the asked weight and slant) the default font instead.
gnFontHandle gnMakeFontSpec(int height, int width, int escapement, int orientation, int weight,
                            BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                            BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                            BYTE pitchAndFamily, const std::string& faceName);

// The text form: kinds 0 and 1 "1", kind 2 "2", kind 3 the 13 LOGFONT numbers
// separated by blanks, a blank and the face in double quotes.
std::string gnFontSpecToText(const gnFontSpec& spec);
void gnFontSpecToText(const gnFontSpec& spec, CString& out);

struct GuShellHooks;
// Fills the shell steps this layer owns: the default dialog font
// (gnInitDefaultFont), the program's module instance and, at shut-down, the
// freeing of the default-font copies. The other steps are left as they are.
void gnFillShellFontHooks(GuShellHooks& hooks);
