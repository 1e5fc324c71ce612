#include "core/ids/UvUuid.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <unistd.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include "core/diag/UvLog.h"

namespace uvo {

namespace {

using Bytes = std::array<unsigned char, 16>;

// A character that is no hex digit reads as 0xFF, so that as the high digit
// of a pair it gives f and as the low digit it turns the byte into ff. This
// is how stored texts have always been read.
unsigned char DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  return 0xFF;
}

// Reads 32 digits in pairs, optionally in braces, with dashes after the
// 4th, 6th, 8th and 10th byte when the 4th byte is followed by one.
// Characters after the UUID are ignored. Empty when the text is rejected.
std::optional<Bytes> ReadUuidText(const std::string& text) {
  std::size_t pos = 0;
  char c = 0;
  auto next = [&]() {
    if (pos >= text.size()) return false;
    c = text[pos++];
    return true;
  };

  if (!next()) return std::nullopt;
  const bool braced = c == '{';
  if (braced && !next()) return std::nullopt;

  Bytes bytes{};
  bool dashes = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != 0 && !next()) return std::nullopt;
    if (i == 4) {
      dashes = c == '-';
      if (dashes && !next()) return std::nullopt;
    } else if (dashes && (i == 6 || i == 8 || i == 10)) {
      if (c != '-' || !next()) return std::nullopt;
    }
    unsigned char byte = DigitValue(c);
    if (!next()) return std::nullopt;
    byte = static_cast<unsigned char>(byte << 4);
    byte = static_cast<unsigned char>(byte | DigitValue(c));
    bytes[i] = byte;
  }
  if (braced && (!next() || c != '}')) return std::nullopt;
  return bytes;
}

bool IsUsable(const Bytes& bytes) {
  const int version = bytes[6] >> 4;
  if (version >= 1 && version <= 5) return true;
  return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
}

}  // namespace

UvUuid::UvUuid(const std::string& text) : UvUuid(InvalidSentinel()) {
  if (text.size() < 32) return;
  const auto read = ReadUuidText(text);
  if (!read) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug,
                           "Failed to convert string to UUID - invalid uuid string");
    return;
  }
  bytes = *read;
  valid = IsUsable(bytes);
}

UvUuid UvUuid::InvalidSentinel() {
  UvUuid sentinel;
  sentinel.bytes.fill(0xCC);
  sentinel.valid = false;
  return sentinel;
}

void UvUuid::Generate() {
  // Seeding from the system's entropy costs far more than drawing, so each
  // thread seeds its own generator once. A child made by fork() starts with a
  // copy of its parent's state and would repeat the parent's ids; it seeds
  // afresh.
  struct SeededGenerator {
    boost::uuids::random_generator_mt19937 generator;
    pid_t process = getpid();
  };
  thread_local std::optional<SeededGenerator> local;
  if (!local || local->process != getpid()) local.emplace();
  const boost::uuids::uuid made = local->generator();
  std::copy(made.begin(), made.end(), bytes.begin());
  valid = true;
}

std::string UvUuid::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  try {
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
      text += kDigits[bytes[i] >> 4];
      text += kDigits[bytes[i] & 0x0F];
    }
    return text;
  } catch (const std::exception& e) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::debug,
                           std::string("Failed to convert UUID to string - ") + e.what());
    return {};
  }
}

}  // namespace uvo
