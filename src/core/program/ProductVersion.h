#pragma once
// The program's version number type, used wherever the program states or
// compares versions (About box, help lookup, project and model files).

#include <memory>
#include <string>

namespace uvo {

class ProductVersion {
 public:
  // The program-wide product number; the running program's version is
  // selected by it.
  static constexpr int kProductNumber = 1;

  // Reads "major.minor.patch": the text is cut at each "." and the first
  // three parts are read as decimal integers. A part that does not start
  // with a number, or a missing part, gives 0; parts after the third are
  // ignored ("5.x.1" is 5.0.1, "5.1.1.7" is 5.1.1, "5" is 5.0.0).
  explicit ProductVersion(const std::string& text);
  ProductVersion(int major, int minor, int patch);
  // The running program's own version, as set for the build.
  explicit ProductVersion(int product);

  // Component 0, or -1 when there is none.
  int Major() const;
  // Component 1, or -1 when there are fewer than two.
  int Minor() const;

  // Lexicographic on major, minor, patch.
  bool operator<(const ProductVersion& other) const;

  // All components joined by "."; with platform, then " " and PlatformText().
  std::string ToString(bool platform) const;
  // The first three components; "" when the text cannot be built.
  std::string ToStringMajorMinorPatch(bool platform) const;
  // The first two components; "" when the text cannot be built.
  std::string ToStringMajorMinor(bool platform) const;

  // "(64-bit)" or "(32-bit)", by the build.
  static std::string PlatformText();
  static bool Is64Bit();

  struct Impl;

 private:
  std::string Joined(std::size_t count, bool platform) const;

  // Copies share the component list.
  std::shared_ptr<Impl> m_impl;
};

// The compiler's build-date text, month abbreviation, day and year
// separated by blanks ("Feb 12 2018").
std::string gnBuildDate();
// Reads the build date into its parts; the month is 1 to 12 by its
// abbreviation, 0 for any other text.
void gnBuildDateParts(int& year, int& month, int& day);
// The same for a date text of the build-date form.
void gnBuildDateParts(const std::string& dateText, int& year, int& month, int& day);
// "year-mm-dd" ("2018-02-12").
std::string gnIsoDateText(int year, int month, int day);

}  // namespace uvo
