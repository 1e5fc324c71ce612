#include "qorf/wrap/XmWrapStrings.h"

#include <hdf5.h>

#include <QString>
#include <algorithm>
#include <cstring>

#include "core/ids/UvUuid.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/detail/XmHandle.h"

namespace {

using uvo::xmdetail::Dataset;
using uvo::xmdetail::PropList;
using uvo::xmdetail::Space;
using uvo::xmdetail::Type;

hid_t OpenQuiet(hid_t group, const char* name) {
  return uvo::xmdetail::OpenDatasetQuiet(group, name);
}

std::vector<std::string> ToLatin1(const std::vector<QString>& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& s : list) out.push_back(s.toLatin1().toStdString());
  return out;
}

}  // namespace

int xfwReadVlenStringArray(hid_t group, const char* name, std::vector<std::string>& out) {
  out.clear();
  try {
    Dataset dset(OpenQuiet(group, name));
    if (!dset.ok() || !uvo::xmdetail::IsReadableVlenStrings(dset.get())) throw ziv::IZEzovOzadi();
    Type type(H5Dget_type(dset.get()));
    Space space(H5Dget_space(dset.get()));
    if (!type.ok() || !space.ok() || H5Sget_simple_extent_ndims(space.get()) != 1)
      throw ziv::IZEzovOzadi();
    hsize_t dim = 0;
    if (H5Sget_simple_extent_dims(space.get(), &dim, nullptr) < 0 || dim == 0)
      throw ziv::IZEzovOzadi();
    std::vector<char*> strings(static_cast<std::size_t>(dim), nullptr);
    PropList xfer(H5Pcreate(H5P_DATASET_XFER));
    if (!xfer.ok() || H5Pset_vlen_mem_manager(xfer.get(), nullptr, nullptr, nullptr, nullptr) < 0)
      throw ziv::IZEzovOzadi();
    if (H5Dread(dset.get(), type.get(), H5S_ALL, H5S_ALL, xfer.get(), strings.data()) < 0)
      throw ziv::IZEzovOzadi();
    for (char* s : strings) out.emplace_back(s ? s : "");
    if (H5Dvlen_reclaim(type.get(), space.get(), xfer.get(), strings.data()) < 0)
      throw ziv::IZEzovOzadi();
    return 0;
  } catch (const ziv::IZEzovOzadi&) {
    out.clear();
    return -1;
  }
}

int xfwReadStringArray(hid_t group, const char* name, std::vector<std::string>& out) {
  out.clear();
  {
    Dataset dset(OpenQuiet(group, name));
    if (!dset.ok()) return static_cast<int>(dset.get());
    Type type(H5Dget_type(dset.get()));
    if (!type.ok()) return static_cast<int>(type.get());
    const htri_t vlen = H5Tis_variable_str(type.get());
    if (vlen < 0) return static_cast<int>(vlen);
    if (vlen > 0) return xfwReadVlenStringArray(group, name, out);
  }
  int count = 0;
  int width = 0;
  xfwCheck(xfGetPropertyStringLength(group, name, &count, &width));
  if (count < 1 || width < 1) return -1;
  std::vector<char> buffer(static_cast<std::size_t>(count) * static_cast<std::size_t>(width) + 1,
                           '\0');
  const int status = xfwCheck(xfReadStringArrayProperty(group, name, count, width, buffer.data()));
  for (int i = 0; i < count; ++i) {
    const char* slot =
        buffer.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    out.emplace_back(slot, strnlen(slot, static_cast<std::size_t>(width)));
  }
  return status;
}

int xfwReadStringArray(hid_t group, const std::string& name, std::vector<std::string>& out) {
  return xfwReadStringArray(group, name.c_str(), out);
}

int xfwReadStringPortion(hid_t group, const std::string& name, int start, int count,
                         std::vector<std::string>& out) {
  out.clear();
  Dataset dset(OpenQuiet(group, name.c_str()));
  if (!dset.ok()) return XF_DATASET_FAILURE;
  Type type(H5Dget_type(dset.get()));
  if (!type.ok()) return static_cast<int>(type.get());
  Space space(H5Dget_space(dset.get()));
  if (!space.ok() || H5Sis_simple(space.get()) <= 0 ||
      H5Sget_simple_extent_ndims(space.get()) != 1 ||
      !uvo::xmdetail::IsReadableVlenStrings(dset.get()))
    return XF_DATASET_FAILURE;
  if (start < 0 || count < 1) return XF_INVALID_DIMENSION;
  const hsize_t offset = static_cast<hsize_t>(start);
  const hsize_t n = static_cast<hsize_t>(count);
  herr_t sel = -1;
  H5E_BEGIN_TRY {
    sel = H5Sselect_hyperslab(space.get(), H5S_SELECT_SET, &offset, nullptr, &n, nullptr);
  }
  H5E_END_TRY;
  if (sel < 0 || H5Sselect_valid(space.get()) <= 0) return XF_INVALID_DIMENSION;
  Space mem(H5Screate_simple(1, &n, nullptr));
  PropList xfer(H5Pcreate(H5P_DATASET_XFER));
  if (!xfer.ok() || H5Pset_vlen_mem_manager(xfer.get(), nullptr, nullptr, nullptr, nullptr) < 0)
    throw ziv::IZEzovOzadi();
  std::vector<char*> strings(static_cast<std::size_t>(count), nullptr);
  const herr_t status =
      H5Dread(dset.get(), type.get(), mem.get(), space.get(), xfer.get(), strings.data());
  if (status < 0) return status;
  for (char* s : strings) out.emplace_back(s ? s : "");
  if (H5Dvlen_reclaim(type.get(), mem.get(), xfer.get(), strings.data()) < 0)
    throw ziv::IZEzovOzadi();
  return status;
}

int xfwReadStringQList(hid_t group, const char* name, std::vector<QString>& out) {
  out.clear();
  std::vector<std::string> strings;
  const int status = xfwReadStringArray(group, name, strings);
  for (const auto& s : strings)
    out.push_back(QString::fromLatin1(s.data(), static_cast<int>(s.size())));
  return status;
}

int xfwReadString(hid_t group, const std::string& name, std::string& out) {
  int count = 0;
  int width = 0;
  xfwCheck(xfGetPropertyStringLength(group, name.c_str(), &count, &width));
  if (count != 1) throw ziv::IZEzovOzadi();
  if (width <= 0) return -1;
  std::vector<char> buffer(static_cast<std::size_t>(width) + 1, '\0');
  const int status =
      xfwCheck(xfReadStringArrayProperty(group, name.c_str(), 1, width, buffer.data()));
  out.assign(buffer.data(), strnlen(buffer.data(), static_cast<std::size_t>(width)));
  return status;
}

int xfwReadQString(hid_t group, const std::string& name, QString& out) {
  std::string text;
  const int status = xfwReadString(group, name, text);
  if (status == -1) return 0;
  out = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
  return status;
}

int xfwWriteStringList(hid_t group, const std::string& name, const std::vector<std::string>& list) {
  if (list.empty()) return 0;
  std::size_t longest = 0;
  for (const auto& s : list) longest = std::max(longest, s.size());
  const std::size_t width = longest + 1;
  std::vector<char> buffer(list.size() * width, ' ');
  for (std::size_t i = 0; i < list.size(); ++i)
    std::memcpy(buffer.data() + i * width, list[i].c_str(), list[i].size() + 1);
  const int status = xfWriteStringArrayProperty(group, name.c_str(), static_cast<int>(list.size()),
                                                static_cast<int>(longest), buffer.data());
  return status < 0 ? 0 : 1;
}

int xfwWriteStringQList(hid_t group, const std::string& name, const std::vector<QString>& list) {
  return xfwWriteStringList(group, name, ToLatin1(list));
}

int xfwWriteVlenStringArray(hid_t group, const std::string& name,
                            const std::vector<std::string>& list, int maxSize) {
  if (list.empty() || name.empty()) return -1;
  std::vector<const char*> pointers;
  pointers.reserve(list.size());
  for (const auto& s : list) pointers.push_back(s.c_str());
  const hsize_t dim = list.size();
  const hsize_t maxDim = maxSize < 0 ? dim : static_cast<hsize_t>(maxSize);
  if (maxDim < dim) return -1;
  Type type(H5Tcopy(H5T_C_S1));
  if (!type.ok() || H5Tset_size(type.get(), H5T_VARIABLE) < 0) return -1;
  Space space(H5Screate_simple(1, &dim, &maxDim));
  PropList props(H5Pcreate(H5P_DATASET_CREATE));
  if (!space.ok() || !props.ok() || H5Pset_chunk(props.get(), 1, &dim) < 0 ||
      H5Pset_deflate(props.get(), 9) < 0)
    return -1;
  hid_t id = -1;
  H5E_BEGIN_TRY {
    id = H5Dcreate2(group, name.c_str(), type.get(), space.get(), H5P_DEFAULT, props.get(),
                    H5P_DEFAULT);
  }
  H5E_END_TRY;
  Dataset dset(id);
  if (!dset.ok()) return -1;
  if (H5Dwrite(dset.get(), type.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, pointers.data()) < 0)
    return -1;
  return 0;
}

int xfwWriteString(hid_t group, const std::string& name, const std::string& text) {
  return xfwCheck(xfWriteStringArrayProperty(group, name.c_str(), 1, static_cast<int>(text.size()),
                                             text.c_str()));
}

int xfwWriteQString(hid_t group, const std::string& name, const QString& text) {
  return xfwWriteString(group, name, text.toLatin1().toStdString());
}

int xfwWriteStrings(hid_t group, const char* name, int count, int width, const char* buffer) {
  return xfwCheck(xfWriteStringArrayProperty(group, name, count, width, buffer));
}

int xfwGuidExists(hid_t group, bool& exists) {
  exists = false;
  const int first = xfDatasetExists(group, "GUID", &exists);
  if (exists) return first;
  const int second = xfDatasetExists(group, "Guid", &exists);
  if (exists) return second;
  if (first > 0) return first;
  if (second > 0) return second;
  return -1;
}

int xfwReadGuidText(hid_t group, std::string& text) {
  try {
    return xfwReadString(group, "GUID", text);
  } catch (const ziv::IZEzovOzadi&) {
    return xfwReadString(group, "Guid", text);
  }
}

int xfwReadGuid(hid_t group, uvo::UvUuid& guid) {
  std::string text;
  const int status = xfwReadGuidText(group, text);
  guid = uvo::UvUuid(text);
  return status;
}

int xfwWriteGuid(hid_t group, const uvo::UvUuid& guid) {
  return xfwWriteString(group, "GUID", guid.ToString());
}

int xfwReadGuidArray(hid_t group, const std::string& name, std::vector<uvo::UvUuid>& guids) {
  guids.clear();
  std::vector<std::string> texts;
  const int status = xfwReadStringArray(group, name, texts);
  for (const auto& t : texts) guids.emplace_back(t);
  return status;
}

int xfwWriteGuidArray(hid_t group, const std::string& name, const std::vector<uvo::UvUuid>& guids) {
  std::vector<std::string> texts;
  texts.reserve(guids.size());
  for (const auto& g : guids) texts.push_back(g.ToString());
  return xfwWriteStringList(group, name, texts);
}
