#pragma once
// Lighting of the three-dimensional views: named schemes of eight
// directional lights, kept between sessions as one text value of the
// settings. Value types: copies are deep.

#include <iosfwd>
#include <string>
#include <vector>

namespace uvo {

struct Light {
  bool on = false;
  double x = 0.0, y = 0.0, z = 1.0;  // unit direction, x and y in plan, z up
  double ambient = 0.0;              // intensities 0 to 1
  double diffuse = 0.4;
  double specular = 0.4;

  // Stores the direction normalised; a vector shorter than 1e-9 gives
  // (0, 0, 0).
  void SetDirection(double dx, double dy, double dz);
};

struct LightScheme {
  static constexpr int kLightCount = 8;

  LightScheme();

  std::string name;
  bool smooth = true;
  double shininess = 0.4;  // 0 to 1, shown as a percentage
  // Eight lights; the first of a new scheme is on with ambient 0.4.
  std::vector<Light> lights;

  // By name, in byte order.
  bool operator<(const LightScheme& other) const { return name < other.name; }
};

class Lighting {
 public:
  // Off, index 0, two new schemes "Lighting scheme 0" and "Lighting scheme 1".
  Lighting();

  bool on = false;
  std::vector<LightScheme> schemes;

  // 0 without schemes; else the stored index, lowered (and stored) to the
  // last scheme when it is beyond it.
  unsigned GetCurrentIndex();
  // The scheme at GetCurrentIndex(); there must be one.
  LightScheme& GetCurrentScheme();
  // Stores min(index, count - 1), or 0 without schemes.
  void SetCurrentIndex(unsigned index);
  // The index as stored, not lowered.
  unsigned StoredIndex() const { return current_; }

 private:
  friend void ReadText(Lighting& lighting, std::istream& in);
  unsigned current_ = 0;
};

// The text form: the on flag, the stored index and the number of schemes,
// then each scheme: its name in double quotes, smooth flag, shininess and its
// lights (on flag, x, y, z, ambient, diffuse, specular), every item followed
// by a blank. Numbers as the C locale's stream writes them (six significant
// digits), flags as 0 and 1.
std::string WriteText(const Lighting& lighting);

// Reads the text form into a new lighting that replaces the target at the
// end. Nothing changes when the flag or the index cannot be read or the
// count is above 100; reading stops at the first value that cannot be read.
// Without a count (or a count below 1) schemes are read until one whose name
// holds no blank.
void ReadText(Lighting& lighting, std::istream& in);

}  // namespace uvo
