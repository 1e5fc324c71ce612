#include "core/settings/FontDescription.h"

#include "core/Services.h"
#include "core/detail/InstalledServices.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

class FunctionFaceCatalogue final : public uvo::core::FontFaceCatalogue {
 public:
  explicit FunctionFaceCatalogue(FontDescription::FaceCheck check) : value(std::move(check)) {}
  bool IsFaceAvailable(const std::string& faceName) override { return value(faceName); }
  FontDescription::FaceCheck value;
};

void SetFace(FontRecord& record, const std::string& face) {
  std::memset(record.lfFaceName, 0, sizeof record.lfFaceName);
  std::memcpy(record.lfFaceName, face.data(), std::min(face.size(), sizeof record.lfFaceName - 1));
}

// Arial, normal weight, 8 points at 96 dots per inch.
FontRecord DefaultRecord() {
  FontRecord record;
  record.lfHeight = -11;
  record.lfWeight = 400;
  record.lfOutPrecision = 3;
  record.lfClipPrecision = 2;
  record.lfQuality = 3;
  record.lfPitchAndFamily = 0x12;
  SetFace(record, "Arial");
  return record;
}

}  // namespace

const FontDescription& FontDescription::StockFirst() {
  static const FontDescription stock{1, FontRecord{}};
  return stock;
}

const FontDescription& FontDescription::StockSecond() {
  static const FontDescription stock{2, FontRecord{}};
  return stock;
}

FontDescription FontDescription::FromValues(int height, const int (&rest)[12],
                                            const std::string& faceName) {
  FontDescription font;
  font.kind = 3;
  if (!uvo::core::CoreServices().fontFaces->IsFaceAvailable(faceName)) {
    font.record = DefaultRecord();
    return font;
  }
  FontRecord& r = font.record;
  r.lfHeight = height;
  r.lfWidth = rest[0];
  r.lfEscapement = rest[1];
  r.lfOrientation = rest[2];
  r.lfWeight = rest[3];
  r.lfItalic = static_cast<std::uint8_t>(rest[4]);
  r.lfUnderline = static_cast<std::uint8_t>(rest[5]);
  r.lfStrikeOut = static_cast<std::uint8_t>(rest[6]);
  r.lfCharSet = static_cast<std::uint8_t>(rest[7]);
  r.lfOutPrecision = static_cast<std::uint8_t>(rest[8]);
  r.lfClipPrecision = static_cast<std::uint8_t>(rest[9]);
  r.lfQuality = static_cast<std::uint8_t>(rest[10]);
  r.lfPitchAndFamily = static_cast<std::uint8_t>(rest[11]);
  SetFace(r, faceName);
  return font;
}

std::string FontDescription::ToText() const {
  if (kind == 2) return "2";
  if (kind != 3) return "1";
  const FontRecord& r = record;
  const int numbers[13] = {r.lfHeight,        r.lfWidth,        r.lfEscapement,    r.lfOrientation,
                           r.lfWeight,        r.lfItalic,       r.lfUnderline,     r.lfStrikeOut,
                           r.lfCharSet,       r.lfOutPrecision, r.lfClipPrecision, r.lfQuality,
                           r.lfPitchAndFamily};
  std::string text;
  for (int n : numbers) {
    text += std::to_string(n);
    text += ' ';
  }
  const std::size_t faceLength = ::strnlen(r.lfFaceName, sizeof r.lfFaceName);
  text += '"';
  text.append(r.lfFaceName, faceLength);
  text += '"';
  return text;
}

FontDescription::FaceCheck FontDescription::SetFaceAvailableCheck(FaceCheck check) {
  const bool empty = !check;
  return uvo::core::detail::ExchangeValue<FunctionFaceCatalogue>(&uvo::core::Services::fontFaces,
                                                                 std::move(check), empty);
}
