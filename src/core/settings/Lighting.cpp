#include "core/settings/Lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <locale>
#include <sstream>

namespace uvo {

void Light::SetDirection(double dx, double dy, double dz) {
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (length < 1e-9) {
    x = y = z = 0.0;
    return;
  }
  x = dx / length;
  y = dy / length;
  z = dz / length;
}

LightScheme::LightScheme() : lights(kLightCount) {
  lights[0].on = true;
  lights[0].ambient = 0.4;
}

Lighting::Lighting() : schemes(2) {
  schemes[0].name = "Lighting scheme 0";
  schemes[1].name = "Lighting scheme 1";
}

unsigned Lighting::GetCurrentIndex() {
  if (schemes.empty()) return 0;
  const auto last = static_cast<unsigned>(schemes.size() - 1);
  if (current_ > last) current_ = last;
  return current_;
}

LightScheme& Lighting::GetCurrentScheme() { return schemes.at(GetCurrentIndex()); }

void Lighting::SetCurrentIndex(unsigned index) {
  const auto count = static_cast<unsigned>(schemes.size());
  current_ = count == 0 ? 0 : std::min(index, count - 1);
}

std::string WriteText(const Lighting& lighting) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << lighting.on << " " << lighting.StoredIndex() << " " << lighting.schemes.size() << " ";
  for (const LightScheme& scheme : lighting.schemes) {
    out << '"' << scheme.name << "\" " << scheme.smooth << " " << scheme.shininess << " ";
    for (const Light& light : scheme.lights) {
      out << light.on << " " << light.x << " " << light.y << " " << light.z << " " << light.ambient
          << " " << light.diffuse << " " << light.specular << " ";
    }
    out << " ";
  }
  out << " ";
  return out.str();
}

namespace {

bool ReadScheme(std::istream& in, LightScheme& scheme) {
  char c = 0;
  while (in.get(c) && c != '"') {
  }
  if (!in) return false;
  std::string name;
  while (in.get(c) && c != '"') name.push_back(c);
  if (!in) return false;
  scheme.name = name;
  if (!(in >> scheme.smooth >> scheme.shininess)) return false;
  for (Light& light : scheme.lights) {
    if (!(in >> light.on >> light.x >> light.y >> light.z >> light.ambient >> light.diffuse >>
          light.specular)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ReadText(Lighting& lighting, std::istream& in) {
  const std::locale previous = in.imbue(std::locale::classic());
  Lighting read;
  bool ok = static_cast<bool>(in >> read.on >> read.current_);
  if (ok) {
    // The count is whatever stands before the first scheme's quote.
    std::string countText;
    char c = 0;
    while (in.get(c) && c != '"') countText.push_back(c);
    if (in) in.putback(c);
    in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
    long count = std::strtol(countText.c_str(), nullptr, 10);
    if (count > 100) {
      ok = false;
    } else {
      if (count < 1) count = 0;
      read.schemes.clear();
      for (long i = 0; count == 0 || i < count; ++i) {
        LightScheme scheme;
        if (!ReadScheme(in, scheme)) break;
        if (count == 0 && scheme.name.find(' ') == std::string::npos) break;
        read.schemes.push_back(scheme);
      }
    }
  }
  in.imbue(previous);
  if (!ok) return;
  lighting.on = read.on;
  lighting.current_ = read.current_;
  lighting.schemes = std::move(read.schemes);
}

}  // namespace uvo
