#pragma once

#include <map>
#include <memory>

namespace uvo::units {

class Converter;

// The program-wide registry of unit converters, one per unit kind that has
// units (kinds 4 and 6 each get their own mass-per-volume converter). It is
// built on first use and never changes afterwards.
class StandardConverters {
 public:
  static std::shared_ptr<StandardConverters> Instance();

  // Empty pointer for a kind without converter.
  std::shared_ptr<Converter> Find(int kind) const;

  StandardConverters(const StandardConverters&) = delete;
  StandardConverters& operator=(const StandardConverters&) = delete;

 private:
  StandardConverters();

  std::map<int, std::shared_ptr<Converter>> m_converters;
};

// The converter of a unit kind, shared with the registry; an empty pointer
// when the kind has none (text, no unit, percent, kinds 21, 24, 25 and any
// other number). Callers fetch it once per batch of values.
std::shared_ptr<Converter> GetConverter(int kind);

}  // namespace uvo::units
