#include "controls/ui/Fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include "core/shell/GraphicsServices.h"
#include "platform/afx/CString.h"
#include "platform/afx/CWinApp.h"
#include "platform/gdi/CDC.h"

namespace {

struct DefaultFont {
  LOGFONTA font{};
  bool ready = false;
  std::vector<std::shared_ptr<gnFontSpec>> copies;
};

DefaultFont& DefaultFontState() {
  static DefaultFont state;
  return state;
}

std::vector<std::shared_ptr<gnFontSpec>>& FontRegistry() {
  static std::vector<std::shared_ptr<gnFontSpec>> registry;
  return registry;
}

std::shared_ptr<const gnFontSpec> PredefinedFont(int kind) {
  auto spec = std::make_shared<gnFontSpec>();
  spec->kind = kind;
  return spec;
}

void CopyFontFace(char (&face)[LF_FACESIZE], const std::string& name) {
  std::memset(face, 0, sizeof face);
  std::memcpy(face, name.data(), std::min(name.size(), sizeof face - 1));
}

bool StripFontStyle(std::string& text, const std::string& tail) {
  if (text.size() < tail.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  text.erase(text.size() - tail.size());
  return true;
}

}  // namespace

void gnFontSpec::SetFont(const LOGFONTA& value) {
  kind = 3;
  font = value;
}

std::shared_ptr<LOGFONTA> gnFontSpec::SharedLogFont() const {
  auto copy = std::make_shared<LOGFONTA>();
  *copy = kind == 3 ? font : LOGFONTA{};
  return copy;
}

std::shared_ptr<const gnFontSpec> gnFontNone() {
  static const std::shared_ptr<const gnFontSpec> spec = PredefinedFont(0);
  return spec;
}

std::shared_ptr<const gnFontSpec> gnFontKind1() {
  static const std::shared_ptr<const gnFontSpec> spec = PredefinedFont(1);
  return spec;
}

std::shared_ptr<const gnFontSpec> gnFontKind2() {
  static const std::shared_ptr<const gnFontSpec> spec = PredefinedFont(2);
  return spec;
}

LOGFONTA gnDefaultLogFont(int dotsPerInch) {
  LOGFONTA font{};
  // 8 points, rounded as MulDiv rounds: half away from zero.
  font.lfHeight = -static_cast<LONG>((8L * dotsPerInch + 36) / 72);
  font.lfWeight = FW_NORMAL;
  font.lfOutPrecision = 3;       // stroke precision
  font.lfClipPrecision = 2;      // stroke clipping
  font.lfQuality = 3;            // not antialiased
  font.lfPitchAndFamily = 0x12;  // variable pitch, roman family
  CopyFontFace(font.lfFaceName, "Arial");
  return font;
}

void gnInitDefaultFont() {
  CClientDC screen(nullptr);
  int dpi = screen.GetDeviceCaps(LOGPIXELSY);
  if (dpi <= 0) dpi = 96;
  DefaultFontState().font = gnDefaultLogFont(dpi);
  DefaultFontState().ready = true;
}

bool gnDefaultFontReady() { return DefaultFontState().ready; }

void gnDefaultFontSpec(gnFontSpec& out) {
  if (!DefaultFontState().ready) gnInitDefaultFont();
  out.SetFont(DefaultFontState().font);
  auto& copies = DefaultFontState().copies;
  if (copies.size() == copies.capacity()) copies.reserve(copies.capacity() + 100);
  copies.push_back(std::make_shared<gnFontSpec>(out));
}

void gnFreeDefaultFontCopies() {
  DefaultFontState().copies.clear();
  DefaultFontState().copies.shrink_to_fit();
}

std::size_t gnDefaultFontCopyCount() { return DefaultFontState().copies.size(); }

bool gnFontsEqual(const gnFontSpec& a, const gnFontSpec& b) {
  if (a.kind != b.kind) return false;
  if (a.kind != 3) return true;
  const LOGFONTA& x = a.font;
  const LOGFONTA& y = b.font;
  return x.lfHeight == y.lfHeight && x.lfWidth == y.lfWidth && x.lfOrientation == y.lfOrientation &&
         x.lfWeight == y.lfWeight && x.lfItalic == y.lfItalic && x.lfStrikeOut == y.lfStrikeOut &&
         x.lfOutPrecision == y.lfOutPrecision && x.lfQuality == y.lfQuality &&
         std::strncmp(x.lfFaceName, y.lfFaceName, LF_FACESIZE) == 0;
}

gnFontHandle gnRegisterFont(const gnFontSpec& spec) {
  auto& registry = FontRegistry();
  for (std::size_t i = 0; i < registry.size(); ++i) {
    if (gnFontsEqual(*registry[i], spec)) return {static_cast<int>(i), false};
  }
  registry.push_back(std::make_shared<gnFontSpec>(spec));
  return {static_cast<int>(registry.size() - 1), false};
}

bool gnRegisteredFont(gnFontHandle& handle, LOGFONTA& out) {
  auto& registry = FontRegistry();
  if (handle.index < 0 || static_cast<std::size_t>(handle.index) >= registry.size()) return false;
  out = registry[static_cast<std::size_t>(handle.index)]->font;
  handle.fetched = true;
  return true;
}

std::size_t gnRegisteredFontCount() { return FontRegistry().size(); }

bool gnFontCatalogueHas(const std::string& description) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  std::string face = description;
  const bool italic = StripFontStyle(face, " Italic");
  const bool bold = StripFontStyle(face, " Bold");
  if (face.empty()) return false;
  const QString asked = QString::fromLatin1(face.c_str());
  QFontDatabase fonts;
  QString family;
  if (fonts.hasFamily(asked)) {
    family = asked;
  } else {
    // The desktop may serve the face through a substitute (a metric-compatible
    // family); a face it does not know resolves to the same fallback as a
    // name nobody has.
    const QString resolved = QFontInfo(QFont(asked)).family();
    const QString fallback = QFontInfo(QFont(QStringLiteral("kyr-no-such-face"))).family();
    if (resolved.isEmpty() || resolved.compare(fallback, Qt::CaseInsensitive) == 0) return false;
    family = resolved;
  }
  if (!bold && !italic) return true;
  for (const QString& style : fonts.styles(family)) {
    const bool styleBold = fonts.weight(family, style) > QFont::Normal;
    const bool styleItalic = fonts.italic(family, style);
    if (styleBold == bold && styleItalic == italic) return true;
  }
  return false;
}

gnFontHandle gnMakeFontSpec(int height, int width, int escapement, int orientation, int weight,
                            BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                            BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                            BYTE pitchAndFamily, const std::string& faceName) {
  std::string description = faceName;
  if (weight > FW_NORMAL) description += " Bold";
  if (italic) description += " Italic";
  gnFontSpec spec;
  if (gnFontCatalogueHas(description)) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitchAndFamily;
    CopyFontFace(font.lfFaceName, faceName);
    spec.SetFont(font);
  } else {
    if (!DefaultFontState().ready) gnInitDefaultFont();
    spec.SetFont(DefaultFontState().font);
  }
  return gnRegisterFont(spec);
}

std::string gnFontSpecToText(const gnFontSpec& spec) {
  if (spec.kind == 2) return "2";
  if (spec.kind != 3) return "1";
  const std::shared_ptr<LOGFONTA> f = spec.SharedLogFont();
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%ld %ld %ld %ld %ld %u %u %u %u %u %u %u %u",
                static_cast<long>(f->lfHeight), static_cast<long>(f->lfWidth),
                static_cast<long>(f->lfEscapement), static_cast<long>(f->lfOrientation),
                static_cast<long>(f->lfWeight), unsigned{f->lfItalic}, unsigned{f->lfUnderline},
                unsigned{f->lfStrikeOut}, unsigned{f->lfCharSet}, unsigned{f->lfOutPrecision},
                unsigned{f->lfClipPrecision}, unsigned{f->lfQuality},
                unsigned{f->lfPitchAndFamily});
  const std::string face(f->lfFaceName, strnlen(f->lfFaceName, LF_FACESIZE));
  return std::string(numbers) + " \"" + face + "\"";
}

void gnFontSpecToText(const gnFontSpec& spec, CString& out) {
  out = gnFontSpecToText(spec).c_str();
}

void gnFillShellFontHooks(GuShellHooks& hooks) {
  hooks.defaultDialogFont = [] { gnInitDefaultFont(); };
  hooks.moduleInstance = [] { return AfxGetInstanceHandle(); };
  hooks.freeSavedFonts = [] { gnFreeDefaultFontCopies(); };
}
