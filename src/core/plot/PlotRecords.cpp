#include "core/plot/PlotRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <ostream>

#include "core/diag/UvLog.h"

namespace {

constexpr const char* kReadError = "Error reading binary file.";
constexpr const char* kWriteError = "Error writing binary file.";

// Reads exactly `size` bytes; logs and answers false when fewer arrive.
bool ReadRecord(std::istream& file, char* bytes, std::size_t size) {
  file.read(bytes, static_cast<std::streamsize>(size));
  if (file.gcount() == static_cast<std::streamsize>(size) && !file.bad()) return true;
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, kReadError);
  return false;
}

bool WriteRecord(std::ostream& file, const char* bytes, std::size_t size) {
  if (file.write(bytes, static_cast<std::streamsize>(size))) return true;
  uvo::UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, kWriteError);
  return false;
}

// Little-endian whatever the machine, so plot files move between machines.
template <std::size_t N>
std::array<char, N> ToLittleEndian(std::uint64_t bits) {
  std::array<char, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
  return bytes;
}

template <std::size_t N>
std::uint64_t FromLittleEndian(const std::array<char, N>& bytes) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < N; ++i)
    bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return bits;
}

bool ReadWord32(std::istream& file, std::uint32_t& value) {
  std::array<char, 4> bytes{};
  if (!ReadRecord(file, bytes.data(), bytes.size())) return false;
  value = static_cast<std::uint32_t>(FromLittleEndian(bytes));
  return true;
}

bool WriteWord32(std::ostream& file, std::uint32_t value) {
  const auto bytes = ToLittleEndian<4>(value);
  return WriteRecord(file, bytes.data(), bytes.size());
}

}  // namespace

bool pltReadInt(std::istream& file, std::int32_t& value) {
  std::uint32_t word = 0;
  if (!ReadWord32(file, word)) return false;
  value = static_cast<std::int32_t>(word);
  return true;
}

bool pltReadLong(std::istream& file, std::uint32_t& value) { return ReadWord32(file, value); }

bool pltReadDouble(std::istream& file, double& value) {
  std::array<char, 8> bytes{};
  if (!ReadRecord(file, bytes.data(), bytes.size())) return false;
  const std::uint64_t bits = FromLittleEndian(bytes);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool pltReadText(std::istream& file, char (&buffer)[kPlotTextRecordSize]) {
  char record[kPlotTextRecordSize];
  if (!ReadRecord(file, record, sizeof record)) return false;
  std::memcpy(buffer, record, sizeof record);
  buffer[kPlotTextRecordSize - 1] = '\0';
  return true;
}

bool pltReadText(std::istream& file, std::string& text) {
  char buffer[kPlotTextRecordSize];
  if (!pltReadText(file, buffer)) return false;
  text.assign(buffer, std::strlen(buffer));
  return true;
}

bool pltWriteInt(std::ostream& file, std::int32_t value) {
  return WriteWord32(file, static_cast<std::uint32_t>(value));
}

bool pltWriteLong(std::ostream& file, std::uint32_t value) { return WriteWord32(file, value); }

bool pltWriteDouble(std::ostream& file, double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof value);
  const auto bytes = ToLittleEndian<8>(bits);
  return WriteRecord(file, bytes.data(), bytes.size());
}

bool pltWriteText(std::ostream& file, const std::string& text) {
  char record[kPlotTextRecordSize] = {};
  const std::size_t length = std::min(text.size(), kPlotTextRecordSize - 1);
  std::memcpy(record, text.data(), length);
  return WriteRecord(file, record, sizeof record);
}
