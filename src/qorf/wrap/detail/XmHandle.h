#pragma once
// Scoped HDF5 ids for the wrappers' own HDF5 calls.

#include <hdf5.h>

namespace uvo::xmdetail {

class Handle {
 public:
  using Closer = herr_t (*)(hid_t);
  Handle(hid_t id, Closer closer) : m_id(id), m_closer(closer) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  hid_t get() const { return m_id; }
  bool ok() const { return m_id >= 0; }
  void Reset() {
    if (m_id >= 0) m_closer(m_id);
    m_id = -1;
  }

 private:
  hid_t m_id;
  Closer m_closer;
};

// Opens a dataset without HDF5's error printing; negative when missing.
inline hid_t OpenDatasetQuiet(hid_t group, const char* name) {
  hid_t id = -1;
  H5E_BEGIN_TRY { id = H5Dopen2(group, name, H5P_DEFAULT); }
  H5E_END_TRY;
  return id;
}

}  // namespace uvo::xmdetail
