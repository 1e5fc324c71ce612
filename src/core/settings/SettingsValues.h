#pragma once
// Typed values of the settings store. Each operation moves one value between
// a variable and the text stored under section and key: with `write` the
// value's text is stored, otherwise the stored text is converted into the
// variable. `useRegistry` asks for the application's profile instead of the
// in-memory store. Results are 1 on success and 0 otherwise; a missing key
// or a text that does not convert leaves the variable unchanged.
//
//   int      plain decimal ("-12"), read as a leading "%d" number
//   float    automatic decimals of the value widened to double, width 15
//            (0.1f gives "0.1000000014901"), read with "%f"
//   double   automatic decimals, width 15 ("2.5", "100.0", "1.0e+012")
//   flag     the byte's value 0 to 255; reading gives 1 for any non-zero
//   bool     "1" or "0"; read as the flag
//   colour   "red green blue" ("255 0 44"); all three numbers must be
//            there, each byte takes the low 8 bits of its number
//   font     FontDescription::ToText, read with stgFontFromText
// Numbers are written and read in the C locale.

#include <cstdint>
#include <string>

struct FontDescription;

int stgIoString(const char* section, const char* key, std::string* value, bool write,
                bool useRegistry);
int stgIoString(const std::string& section, const std::string& key, std::string* value, bool write,
                bool useRegistry);
// Reads from the in-memory store. A text that begins with a double quote
// loses every double quote on reading (in every form).
int stgIoString(const std::string& section, const std::string& key, std::string* value);

int stgIoInt(const char* section, const char* key, int* value, bool write, bool useRegistry);
int stgIoInt(const std::string& section, const std::string& key, int* value, bool write,
             bool useRegistry);

int stgIoFloat(const char* section, const char* key, float* value, bool write, bool useRegistry);
int stgIoFloat(const std::string& section, const std::string& key, float* value, bool write,
               bool useRegistry);

int stgIoDouble(const char* section, const char* key, double* value, bool write, bool useRegistry);
int stgIoDouble(const std::string& section, const std::string& key, double* value, bool write,
                bool useRegistry);

int stgIoFlag(const char* section, const char* key, unsigned char* value, bool write,
              bool useRegistry);
int stgIoFlag(const std::string& section, const std::string& key, unsigned char* value, bool write,
              bool useRegistry);

int stgIoBool(const char* section, const char* key, bool* value, bool write, bool useRegistry);
int stgIoBool(const std::string& section, const std::string& key, bool* value, bool write,
              bool useRegistry);

// `rgb` points at three bytes: red, green, blue.
int stgIoColor(const char* section, const char* key, unsigned char* rgb, bool write,
               bool useRegistry);
int stgIoColor(const std::string& section, const std::string& key, unsigned char* rgb, bool write,
               bool useRegistry);

// A packed colour, red in bits 0-7, green 8-15, blue 16-23; after every call
// bits 24-31 are 0.
int stgIoColorRef(const char* section, const char* key, std::uint32_t* color, bool write,
                  bool useRegistry);
int stgIoColorRef(const std::string& section, const std::string& key, std::uint32_t* color,
                  bool write, bool useRegistry);

int stgIoFont(const char* section, const char* key, FontDescription* font, bool write,
              bool useRegistry);
int stgIoFont(const std::string& section, const std::string& key, FontDescription* font, bool write,
              bool useRegistry);

// Stores the integer as stgIoInt writes it.
int stgWriteInt(const char* section, const char* key, int value, bool useRegistry);
int stgWriteInt(const std::string& section, const std::string& key, int value, bool useRegistry);

// Reads a font text: the first integer picks the stock font (2 the second,
// any other the first), which stands when no second integer follows; else
// the first integer and twelve more and the face name describe the font.
// False, with the font unchanged, without a first integer; false with the
// second stock font when the description is incomplete.
bool stgFontFromText(const std::string& text, FontDescription& font);
