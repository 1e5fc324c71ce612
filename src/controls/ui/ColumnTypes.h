#pragma once
// Column types of the spreadsheet: plain records that tell the spreadsheet
// what the cells of a column (or of one cell) hold and with which settings
// its typed cell is made. They draw, edit and validate nothing and never
// change after construction; the kind code selects the typed cell, so each
// class fixes its kind.

#include "core/text/NumberText.h"
#include "platform/afx/CString.h"
#include "platform/win/WinDef.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace uvo {

// Kind codes (ColType::kind). -1 in a SetColumnType request removes the
// column's type.
enum ColKind : int {
  kColRemove = -1,
  kColButton = 0,
  kColToggle = 1,
  kColCombo = 2,
  kColTime = 3,
  kColColour = 4,
  kColInt = 5,
  kColFloat = 6,
  kColColourCell = 7,
  kColPattern = 8,
  kColSymbol = 9,
  kColLine = 10,
  kColPoint = 11,
  kColFont = 12,
  kColFloatXYCurve = 13,
  kColTextAndButton = 14,
};
inline constexpr int kColKindCount = 15;

class ColType {
 public:
  ColType(int column, int kind) : column(column), kind(kind) {}
  virtual ~ColType() = default;

  int column;
  int kind;
};

class ColTypeBTN : public ColType {
 public:
  ColTypeBTN(int column, std::string caption);
  std::string caption;
};

class ColTypeTOG : public ColType {
 public:
  ColTypeTOG(int column, std::string label, bool checked);
  bool checked;
  std::string label;
};

class ColTypeCBX : public ColType {
 public:
  ColTypeCBX(const std::vector<std::string>& options, int column, bool dropList, bool arrow);
  // Copies the array; a null array leaves the options empty.
  ColTypeCBX(int column, const std::vector<CString>* options, bool dropList, bool arrow);
  std::vector<CString> options;
  bool dropList;
  bool arrow;
};

class ColTypeTIM : public ColType {
 public:
  ColTypeTIM(int column, std::string defaultText, bool flagOne, bool flagTwo);
  std::string defaultText;
  // Empty formats make the editor use the user's regional short date and time.
  std::string formatOne;
  std::string formatTwo;
  bool flagOne;
  bool flagTwo;
};

class ColTypeCOL : public ColType {
 public:
  ColTypeCOL(int column, COLORREF colour);
  COLORREF colour;
};

class ColTypeINT : public ColType {
 public:
  explicit ColTypeINT(int column);
};

// How a float cell writes its values: `decimals` >= 0 rounds to that many
// decimals whatever `precision` is; otherwise `precision` digits (-1 leaves
// the count to the number formatter). `single` marks 4-byte values.
struct FltNumberFormat {
  int precision = -1;
  int decimals = -1;
  bool single = false;

  std::string Format(double value) const;
  bool operator==(const FltNumberFormat&) const = default;
};

class ColTypeFLT : public ColType {
 public:
  // Note the order: the single flag comes before the decimals.
  ColTypeFLT(int column, int precision, bool single, int decimals);
  int precision;
  int decimals;
  bool single;

  FltNumberFormat NumberFormat() const { return {precision, decimals, single}; }
};

class ColTypeCOLR : public ColType {
 public:
  explicit ColTypeCOLR(int column);
};

class ColTypePAT : public ColType {
 public:
  ColTypePAT(int column, COLORREF colour, int pattern);
  COLORREF colour;
  int pattern;
};

class ColTypeSYM : public ColType {
 public:
  ColTypeSYM(int column, COLORREF colour, int symbol, int size);
  COLORREF colour;
  int symbol;
  int size;
};

class ColTypeLIN : public ColType {
 public:
  // Style 1 is dotted, any other value solid; width in pixels.
  ColTypeLIN(int column, COLORREF colour, int style, int width);
  COLORREF colour;
  int style;
  int width;
};

class ColTypeFONT : public ColType {
 public:
  // The font description is the graphics core's 64-byte font record,
  // carried unchanged.
  using FontWords = std::array<std::uint32_t, 16>;
  ColTypeFONT(int column, COLORREF colour, const FontWords& font, BYTE flagOne, BYTE flagTwo,
              BYTE flagThree, int valueOne, int valueTwo, int valueThree, int valueFour);
  COLORREF colour;
  FontWords font;
  BYTE flagOne;
  BYTE flagTwo;
  BYTE flagThree;
  int valueOne;
  int valueTwo;
  int valueThree;
  int valueFour;
};

class ColTypeFXY : public ColType {
 public:
  ColTypeFXY(const std::vector<std::string>& options, int column, std::string text);
  std::vector<CString> options;
  std::string text;
  bool flag = false;
};

// ---- Definitions ----

namespace detail_coltypes {
inline std::vector<CString> ToCStrings(const std::vector<std::string>& texts) {
  return {texts.begin(), texts.end()};
}
}  // namespace detail_coltypes

inline std::string FltNumberFormat::Format(double value) const {
  // A 4-byte value has no more than 8 significant digits worth showing.
  const int digits = single ? 8 : 15;
  const int flags = single ? stSinglePrecision : 0;
  if (single) value = static_cast<double>(static_cast<float>(value));
  // A fixed number of decimals wins over the precision.
  return stNumberText(value, decimals >= 0 ? decimals : precision, digits, flags);
}

inline ColTypeBTN::ColTypeBTN(int column, std::string caption)
    : ColType(column, kColButton), caption(std::move(caption)) {}

inline ColTypeTOG::ColTypeTOG(int column, std::string label, bool checked)
    : ColType(column, kColToggle), checked(checked), label(std::move(label)) {}

inline ColTypeCBX::ColTypeCBX(const std::vector<std::string>& options, int column, bool dropList,
                              bool arrow)
    : ColType(column, kColCombo),
      options(detail_coltypes::ToCStrings(options)),
      dropList(dropList),
      arrow(arrow) {}

inline ColTypeCBX::ColTypeCBX(int column, const std::vector<CString>* options, bool dropList,
                              bool arrow)
    : ColType(column, kColCombo), dropList(dropList), arrow(arrow) {
  if (options) this->options = *options;
}

inline ColTypeTIM::ColTypeTIM(int column, std::string defaultText, bool flagOne, bool flagTwo)
    : ColType(column, kColTime),
      defaultText(std::move(defaultText)),
      flagOne(flagOne),
      flagTwo(flagTwo) {}

inline ColTypeCOL::ColTypeCOL(int column, COLORREF colour)
    : ColType(column, kColColour), colour(colour) {}

inline ColTypeINT::ColTypeINT(int column) : ColType(column, kColInt) {}

inline ColTypeFLT::ColTypeFLT(int column, int precision, bool single, int decimals)
    : ColType(column, kColFloat), precision(precision), decimals(decimals), single(single) {}

inline ColTypeCOLR::ColTypeCOLR(int column) : ColType(column, kColColourCell) {}

inline ColTypePAT::ColTypePAT(int column, COLORREF colour, int pattern)
    : ColType(column, kColPattern), colour(colour), pattern(pattern) {}

inline ColTypeSYM::ColTypeSYM(int column, COLORREF colour, int symbol, int size)
    : ColType(column, kColSymbol), colour(colour), symbol(symbol), size(size) {}

inline ColTypeLIN::ColTypeLIN(int column, COLORREF colour, int style, int width)
    : ColType(column, kColLine), colour(colour), style(style), width(width) {}

inline ColTypeFONT::ColTypeFONT(int column, COLORREF colour, const FontWords& font, BYTE flagOne,
                                BYTE flagTwo, BYTE flagThree, int valueOne, int valueTwo,
                                int valueThree, int valueFour)
    : ColType(column, kColFont),
      colour(colour),
      font(font),
      flagOne(flagOne),
      flagTwo(flagTwo),
      flagThree(flagThree),
      valueOne(valueOne),
      valueTwo(valueTwo),
      valueThree(valueThree),
      valueFour(valueFour) {}

inline ColTypeFXY::ColTypeFXY(const std::vector<std::string>& options, int column, std::string text)
    : ColType(column, kColFloatXYCurve),
      options(detail_coltypes::ToCStrings(options)),
      text(std::move(text)) {}

}  // namespace uvo
