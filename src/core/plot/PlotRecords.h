#pragma once
// Binary records of the plot files: 4-byte integers, 8-byte IEEE reals and
// 1024-byte text records, little-endian, with no padding between records.
// Each function moves one whole record and returns true when it did; a
// short read or write is logged ("Error reading binary file." or "Error
// writing binary file.") and gives false, and the caller stops there.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

// Width of a text record: up to 1023 text bytes and a terminating zero byte.
inline constexpr std::size_t kPlotTextRecordSize = 1024;

bool pltReadInt(std::istream& file, std::int32_t& value);
// The same 4-byte record read as unsigned, the form of packed colours.
bool pltReadLong(std::istream& file, std::uint32_t& value);
bool pltReadDouble(std::istream& file, double& value);
// Fills the buffer with the record; its last byte is always zero, so a
// record without a zero byte gives its first 1023 bytes.
bool pltReadText(std::istream& file, char (&buffer)[kPlotTextRecordSize]);
// The text of the record, up to its first zero byte (at most 1023 bytes).
bool pltReadText(std::istream& file, std::string& text);

bool pltWriteInt(std::ostream& file, std::int32_t value);
bool pltWriteLong(std::ostream& file, std::uint32_t value);
bool pltWriteDouble(std::ostream& file, double value);
// Writes the text and its zero byte at the front of a 1024-byte record (the
// rest zero); a text of 1024 bytes or more keeps its first 1023 bytes.
bool pltWriteText(std::ostream& file, const std::string& text);
