#pragma once
// The program's font description: a kind and a font record laid out as the
// native font structure. Kinds 1 and 2 are the two stock fonts (their records
// all zero), kind 3 a described font. Settings keep fonts in the text form of
// ToText.

#include <cstdint>
#include <functional>
#include <string>

struct FontRecord {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};  // NUL-terminated, at most 31 bytes used
};

struct FontDescription {
  std::int32_t kind = 0;
  FontRecord record;

  static const FontDescription& StockFirst();
  static const FontDescription& StockSecond();

  // A described font (kind 3) from the thirteen numbers of the record in
  // their order (height first) and the face name, cut to 31 bytes. Numbers
  // of the byte fields keep their low 8 bits. When the face is not an
  // available font the program's default font record is used instead.
  static FontDescription FromValues(int height, const int (&rest)[12], const std::string& faceName);

  // Kinds 0 and 1 give "1", kind 2 "2"; a described font gives the thirteen
  // numbers of its record separated by single blanks, a blank and the face
  // name in double quotes ("-11 0 0 0 400 0 0 0 0 3 2 3 18 \"Arial\"").
  std::string ToText() const;

  // The face-availability check of FromValues; the default accepts every
  // face. The font catalogue of the user interface installs its own. Returns
  // the check installed before.
  using FaceCheck = std::function<bool(const std::string& faceName)>;
  static FaceCheck SetFaceAvailableCheck(FaceCheck check);
};
