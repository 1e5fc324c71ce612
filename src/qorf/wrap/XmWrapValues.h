#pragma once
// Date-times as Julian days, packed booleans, byte arrays and opaque blobs in
// QORF files.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

#include <cstddef>
#include <string>
#include <vector>

namespace boost::posix_time {
class ptime;
}

// Julian day of the date-time; parts of a second are dropped.
double xfwReadJulianDate(const boost::posix_time::ptime& when);
// Resets the output to the default date-time (1899-12-30 00:00) first.
void xfwJulianToCalendar(boost::posix_time::ptime& when, double julian);

// ceil(n / 8) bytes, boolean i in bit i % 8 of byte i / 8, and the integer
// attribute "Num bools" = n. 1 for an empty list (nothing written); guarded.
int xfwWriteBoolArray(hid_t group, const char* name, const std::vector<bool>& values,
                      int compression);
// 1 on success, -1 on any failure.
int xfwReadBoolArray(hid_t group, const char* name, std::vector<bool>& values);
// Exactly `count` integers; 1 for each non-zero value; guarded.
int xfwReadIntsAsBools(hid_t group, const char* name, int count, char* out);
int xfwWriteBytesAsInts(hid_t group, const char* name, int count, const unsigned char* bytes,
                        int compression);
// 1 on success, -1 on failure.
int xfwReadByteArray(hid_t group, const char* name, std::vector<unsigned char>& out);

// One-dimensional opaque dataset (element size 1), chunked to its length,
// deflate 9. On failure the group id given is closed and false returned.
// `data` receives a new[] array the caller deletes.
bool xfwReadOpaque(unsigned char*& data, hid_t group, const char* name, std::size_t* size);
bool xfwWriteOpaque(const unsigned char* data, std::size_t size, hid_t group, const char* name);
