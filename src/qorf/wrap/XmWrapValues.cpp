#include "qorf/wrap/XmWrapValues.h"

#include <hdf5.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmHandle.h"

using uvo::xmdetail::OpenDatasetQuiet;

namespace pt = boost::posix_time;

using uvo::xmdetail::Dataset;
using uvo::xmdetail::PropList;
using uvo::xmdetail::Space;
using uvo::xmdetail::Type;

double xfwReadJulianDate(const pt::ptime& when) {
  const auto date = when.date();
  const long long t = when.time_of_day().total_microseconds();
  const int hours = static_cast<int>(t / 3600000000LL);
  const int minutes = static_cast<int>((t / 60000000LL) % 60);
  const int seconds = static_cast<int>((t / 1000000LL) % 60);
  double julian = 0.0;
  xfCalendarToJulian(1, date.year(), date.month(), date.day(), hours, minutes, seconds, &julian);
  return julian;
}

void xfwJulianToCalendar(pt::ptime& when, double julian) {
  when = pt::ptime(boost::gregorian::date(1899, 12, 30));
  int era = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (xfJulianToCalendar(julian, &era, &year, &month, &day, &hour, &minute, &second) < 0) return;
  try {
    when = pt::ptime(boost::gregorian::date(static_cast<unsigned short>(year),
                                            static_cast<unsigned short>(month),
                                            static_cast<unsigned short>(day)),
                     pt::hours(hour) + pt::minutes(minute) + pt::seconds(second));
  } catch (const std::exception&) {
    // Outside the calendar the date-time type holds: keep the default.
  }
}

int xfwWriteBoolArray(hid_t group, const char* name, const std::vector<bool>& values,
                      int compression) {
  const int n = static_cast<int>(values.size());
  if (n == 0) return 1;
  int bytes = (n + 7) / 8;
  std::vector<unsigned char> packed(static_cast<std::size_t>(bytes), 0);
  for (int i = 0; i < n; ++i)
    if (values[static_cast<std::size_t>(i)])
      packed[static_cast<std::size_t>(i / 8)] |= static_cast<unsigned char>(1u << (i % 8));
  const int maxSize = bytes;
  xfwCreateExtendableDataset(group, name, H5T_NATIVE_UCHAR, &bytes, 1, &maxSize, compression,
                             false);
  xfwCheck(xfwWriteByteHyperslab(group, name, 0, maxSize, packed.data()));
  Dataset dset(OpenDatasetQuiet(group, name));
  xfwCheckId(dset.get());
  return xfwCheck(xfpWriteIntAttribute(dset.get(), "Num bools", 1, &n));
}

int xfwReadBoolArray(hid_t group, const char* name, std::vector<bool>& values) {
  {
    Dataset probe(OpenDatasetQuiet(group, name));
    if (!probe.ok()) return -1;
  }
  try {
    int m = 0;
    xfwGetDatasetLength(group, name, m);
    Dataset dset(OpenDatasetQuiet(group, name));
    xfwCheckId(dset.get());
    int numBools = 0;
    xfwCheck(xfpReadAttributeInt(dset.get(), "Num bools", 1, &numBools));
    if (numBools < 0) return -1;
    values.assign(static_cast<std::size_t>(numBools), false);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(m), 0);
    if (m > 0) xfwCheck(xfwReadBytePortion(group, name, 0, m, bytes.data()));
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < 8; ++j) {
        const int index = i * 8 + j;
        if (index >= numBools) return 1;
        values[static_cast<std::size_t>(index)] = (bytes[static_cast<std::size_t>(i)] >> j) & 1u;
      }
    }
    return 1;
  } catch (const doz::IVeduzivere&) {
    return -1;
  }
}

int xfwReadIntsAsBools(hid_t group, const char* name, int count, char* out) {
  std::vector<int> values(static_cast<std::size_t>(std::max(count, 0)));
  const int status = xfwCheck(xfReadIntArrayProperty(group, name, count, values.data()));
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i] != 0 ? 1 : 0;
  return status;
}

int xfwWriteBytesAsInts(hid_t group, const char* name, int count, const unsigned char* bytes,
                        int compression) {
  std::vector<int> values(bytes, bytes + std::max(count, 0));
  return xfwCheck(xfWriteIntArrayProperty(group, name, count, values.data(), compression));
}

int xfwReadByteArray(hid_t group, const char* name, std::vector<unsigned char>& out) {
  Dataset dset(OpenDatasetQuiet(group, name));
  if (!dset.ok()) return -1;
  Space space(H5Dget_space(dset.get()));
  Type type(H5Dget_type(dset.get()));
  if (!space.ok() || !type.ok() || H5Sget_simple_extent_ndims(space.get()) != 1 ||
      !uvo::xmdetail::IsReadableDataset(dset.get(), H5T_INTEGER) || H5Tget_size(type.get()) != 1)
    return -1;
  hsize_t n = 0;
  if (H5Sget_simple_extent_dims(space.get(), &n, nullptr) < 0) return -1;
  out.assign(static_cast<std::size_t>(n), 0);
  if (n == 0) return 1;
  return H5Dread(dset.get(), H5T_NATIVE_UCHAR, H5S_ALL, H5S_ALL, H5P_DEFAULT, out.data()) < 0 ? -1
                                                                                              : 1;
}

bool xfwReadOpaque(unsigned char*& data, hid_t group, const char* name, std::size_t* size) {
  XM_ENSURE_TRUE(size != nullptr, false);
  data = nullptr;
  H5Eclear2(H5E_DEFAULT);
  Dataset dset(OpenDatasetQuiet(group, name));
  Space space(dset.ok() ? H5Dget_space(dset.get()) : -1);
  hsize_t n = 0;
  bool ok = space.ok() && uvo::xmdetail::IsReadableOpaque(dset.get(), 1) &&
            H5Sget_simple_extent_ndims(space.get()) == 1 &&
            H5Sget_simple_extent_dims(space.get(), &n, nullptr) >= 0;
  if (ok) {
    Type type(H5Tcreate(H5T_OPAQUE, 1));
    auto buffer = std::make_unique<unsigned char[]>(n > 0 ? static_cast<std::size_t>(n) : 1);
    ok = type.ok() && (n == 0 || H5Dread(dset.get(), type.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT,
                                         buffer.get()) >= 0);
    if (ok) {
      *size = static_cast<std::size_t>(n);
      data = buffer.release();
    }
  }
  if (!ok) {
    space.reset();
    dset.reset();
    H5Gclose(group);
  }
  return ok;
}

bool xfwWriteOpaque(const unsigned char* data, std::size_t size, hid_t group, const char* name) {
  H5Eclear2(H5E_DEFAULT);
  bool ok = size > 0 && data != nullptr;
  if (ok) {
    const hsize_t n = size;
    Space space(H5Screate_simple(1, &n, nullptr));
    Type type(H5Tcreate(H5T_OPAQUE, 1));
    PropList props(H5Pcreate(H5P_DATASET_CREATE));
    ok = space.ok() && type.ok() && props.ok() && H5Pset_chunk(props.get(), 1, &n) >= 0 &&
         H5Pset_deflate(props.get(), 9) >= 0;
    if (ok) {
      hid_t id = -1;
      H5E_BEGIN_TRY {
        id =
            H5Dcreate2(group, name, type.get(), space.get(), H5P_DEFAULT, props.get(), H5P_DEFAULT);
      }
      H5E_END_TRY;
      Dataset dset(id);
      ok = dset.ok() && H5Dwrite(dset.get(), type.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, data) >= 0;
    }
  }
  if (!ok) H5Gclose(group);
  return ok;
}
