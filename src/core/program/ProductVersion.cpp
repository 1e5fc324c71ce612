#include "core/program/ProductVersion.h"

#include <algorithm>
#include <array>
#include <exception>
#include <locale>
#include <sstream>
#include <vector>

#if !defined(KYR_VERSION_MAJOR) || !defined(KYR_VERSION_MINOR) || !defined(KYR_VERSION_PATCH)
#error "KYR_VERSION_MAJOR, KYR_VERSION_MINOR and KYR_VERSION_PATCH must be defined for the build"
#endif

namespace uvo {

struct ProductVersion::Impl {
  std::vector<int> components;
};

namespace {

int ReadComponent(const std::string& part) {
  std::istringstream in(part);
  in.imbue(std::locale::classic());
  int value = 0;
  in >> value;
  return in.fail() ? 0 : value;
}

}  // namespace

ProductVersion::ProductVersion(const std::string& text)
    : m_impl(std::make_shared<Impl>(Impl{{0, 0, 0}})) {
  std::string::size_type start = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto dot = text.find('.', start);
    m_impl->components[i] = ReadComponent(text.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
}

ProductVersion::ProductVersion(int major, int minor, int patch)
    : m_impl(std::make_shared<Impl>(Impl{{major, minor, patch}})) {}

ProductVersion::ProductVersion(int /*product*/)
    : ProductVersion(KYR_VERSION_MAJOR, KYR_VERSION_MINOR, KYR_VERSION_PATCH) {}

int ProductVersion::Major() const {
  return m_impl->components.empty() ? -1 : m_impl->components[0];
}

int ProductVersion::Minor() const {
  return m_impl->components.size() < 2 ? -1 : m_impl->components[1];
}

bool ProductVersion::operator<(const ProductVersion& other) const {
  const auto& a = m_impl->components;
  const auto& b = other.m_impl->components;
  const auto n = std::min<std::size_t>(3, std::min(a.size(), b.size()));
  return std::lexicographical_compare(a.begin(), a.begin() + n, b.begin(), b.begin() + n);
}

std::string ProductVersion::Joined(std::size_t count, bool platform) const {
  const auto& c = m_impl->components;
  std::string text;
  for (std::size_t i = 0; i < count && i < c.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(c[i]);
  }
  if (platform) text += " " + PlatformText();
  return text;
}

std::string ProductVersion::ToString(bool platform) const {
  return Joined(m_impl->components.size(), platform);
}

std::string ProductVersion::ToStringMajorMinorPatch(bool platform) const {
  try {
    return Joined(3, platform);
  } catch (const std::exception&) {
    return {};
  }
}

std::string ProductVersion::ToStringMajorMinor(bool platform) const {
  try {
    return Joined(2, platform);
  } catch (const std::exception&) {
    return {};
  }
}

std::string ProductVersion::PlatformText() { return sizeof(void*) == 8 ? "(64-bit)" : "(32-bit)"; }

bool ProductVersion::Is64Bit() { return PlatformText() == "(64-bit)"; }

std::string gnBuildDate() {
  static const std::string date = __DATE__;
  return date;
}

void gnBuildDateParts(int& year, int& month, int& day) {
  gnBuildDateParts(gnBuildDate(), year, month, day);
}

void gnBuildDateParts(const std::string& dateText, int& year, int& month, int& day) {
  static const std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::istringstream in(dateText);
  in.imbue(std::locale::classic());
  std::string name;
  year = 0;
  day = 0;
  // A failed read leaves the remaining parts 0.
  in >> name >> day >> year;
  const auto it = std::find(months.begin(), months.end(), name);
  month = it == months.end() ? 0 : static_cast<int>(it - months.begin()) + 1;
}

std::string gnIsoDateText(int year, int month, int day) {
  auto twoDigits = [](int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

}  // namespace uvo
