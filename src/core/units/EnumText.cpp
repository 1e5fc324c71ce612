#include "core/units/EnumText.h"

#include "core/units/etexception.h"

#include <boost/bimap.hpp>
#include <boost/bimap/set_of.hpp>

namespace uvo::detail {

struct EnumTextTable::Private {
  using Map = boost::bimap<boost::bimaps::set_of<int>, boost::bimaps::set_of<std::string>>;

  Map map;
  int unknown = -1;
  bool hasUnknown = false;
};

// A moved-from table has no body; it reads as an empty table without
// fallback and gets a fresh body when something is added to it again.

EnumTextTable::EnumTextTable() : d(std::make_unique<Private>()) {}

EnumTextTable::~EnumTextTable() = default;

EnumTextTable::EnumTextTable(const EnumTextTable& other)
    : d(other.d ? std::make_unique<Private>(*other.d) : nullptr) {}

EnumTextTable& EnumTextTable::operator=(const EnumTextTable& other) {
  if (this != &other) d = other.d ? std::make_unique<Private>(*other.d) : nullptr;
  return *this;
}

EnumTextTable::EnumTextTable(EnumTextTable&& other) noexcept = default;
EnumTextTable& EnumTextTable::operator=(EnumTextTable&& other) noexcept = default;

void EnumTextTable::Add(int value, const std::string& text) {
  if (!d) d = std::make_unique<Private>();
  // Both sides are unique sets: a pair that collides on either is refused.
  d->map.insert(Private::Map::value_type(value, text));
}

void EnumTextTable::SetUnknown(int value) {
  if (!d) d = std::make_unique<Private>();
  d->unknown = value;
  d->hasUnknown = true;
}

const char* EnumTextTable::Text(int value) const {
  if (d) {
    auto it = d->map.left.find(value);
    if (it == d->map.left.end() && d->hasUnknown) it = d->map.left.find(d->unknown);
    if (it != d->map.left.end()) return it->second.c_str();
  }
  throw etexception("enum value not found: " + std::to_string(value));
}

int EnumTextTable::Enum(const std::string& text) const {
  if (d) {
    const auto it = d->map.right.find(text);
    if (it != d->map.right.end()) return it->second;
    if (d->hasUnknown) return d->unknown;
  }
  throw etexception("Unrecognized text: " + text);
}

}  // namespace uvo::detail
