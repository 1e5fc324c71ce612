#include "core/text/UniqueNames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

int gnIdFromName(int base, const std::string& name) {
  std::uint32_t h = 0;
  for (const char c : name) {
    const auto byte =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    h ^= byte + 0x9E3779B9u + (h << 6) + (h >> 2);
  }
  // |h| read as a signed 32-bit number; the most negative value has no
  // positive counterpart and keeps its magnitude through 64 bits.
  const std::int64_t signedHash = static_cast<std::int32_t>(h);
  const std::int64_t id = base + std::llabs(signedHash) + 10000;
  return static_cast<int>(id);
}

namespace {

// A name of the form stem + n + ")" where stem ends in "(" (the last one).
struct NumberedName {
  std::string stem;
  long long number = 0;
};

// The numbered form of a name, when the text between its last "(" and its
// final ")" is an integer: optional minus sign and up to 18 digits (longer
// numbers are treated as text, so that n + 1 cannot overflow).
std::optional<NumberedName> SplitNumbered(const std::string& name) {
  if (name.empty() || name.back() != ')') return std::nullopt;
  const std::size_t open = name.rfind('(');
  if (open == std::string::npos) return std::nullopt;
  const std::string inner = name.substr(open + 1, name.size() - open - 2);
  std::size_t at = 0;
  if (!inner.empty() && inner[0] == '-') at = 1;
  const std::size_t digits = inner.size() - at;
  if (digits == 0 || digits > 18) return std::nullopt;
  for (std::size_t i = at; i < inner.size(); ++i)
    if (inner[i] < '0' || inner[i] > '9') return std::nullopt;
  return NumberedName{name.substr(0, open + 1), std::stoll(inner)};
}

std::string Numbered(const std::string& stem, long long number) {
  return stem + std::to_string(number) + ")";
}

}  // namespace

std::string gnNextUniqueName(const std::string& name) {
  if (const auto numbered = SplitNumbered(name))
    return Numbered(numbered->stem, numbered->number + 1);
  return name + " (2)";
}

bool MakeUniqueName(const std::vector<std::string>& names, std::string& name) {
  if (names.empty()) return false;
  UniqueNameSet set(names);
  return set.MakeUnique(name);
}

UniqueNameSet::UniqueNameSet(const std::vector<std::string>& names)
    : m_names(names.begin(), names.end()) {}

void UniqueNameSet::Insert(const std::string& name) { m_names.insert(name); }

void UniqueNameSet::Erase(const std::string& name) {
  if (m_names.erase(name) == 0) return;
  // A freed number may lie inside a known run; the runs are only hints.
  if (const auto numbered = SplitNumbered(name)) m_runs.erase(numbered->stem);
}

bool UniqueNameSet::MakeUnique(std::string& name) {
  if (!Contains(name)) return false;
  // The first step may turn a name without number into stem " (" + 2.
  std::string candidate = gnNextUniqueName(name);
  auto numbered = SplitNumbered(candidate);
  if (!numbered) {
    // Unreachable by the rule (every step yields a numbered name); kept so
    // that a change of the rule cannot loop.
    name = candidate;
    return true;
  }
  const std::string stem = numbered->stem;
  long long number = numbered->number;
  TakenRun& run = m_runs[stem];
  const long long start = number;
  while (true) {
    if (run.from <= number && number <= run.to) number = run.to + 1;
    if (!Contains(Numbered(stem, number))) break;
    ++number;
  }
  // Every number of start..number-1 is taken: remember the run when it joins
  // or replaces the known one.
  if (number - 1 >= start) {
    if (run.to < run.from || start > run.to + 1 || number - 1 < run.from - 1) {
      run = TakenRun{start, number - 1};
    } else {
      run.from = std::min(run.from, start);
      run.to = std::max(run.to, number - 1);
    }
  }
  name = Numbered(stem, number);
  return true;
}

std::string UniqueNameSet::Claim(std::string name) {
  MakeUnique(name);
  Insert(name);
  return name;
}
