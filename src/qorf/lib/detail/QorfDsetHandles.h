#pragma once
// Owning HDF5 handles and a scope that keeps HDF5's automatic error report quiet, used by
// the dataset writers and readers of this folder.

#include <hdf5.h>

#include "qorf/lib/QorfPrivate.h"

namespace qorf::detail {

// Closes an HDF5 identifier of one kind when it goes out of scope.
template <herr_t (*Close)(hid_t)>
class H5Handle {
 public:
  H5Handle() = default;
  explicit H5Handle(hid_t id) : id_(id) {}
  ~H5Handle() { reset(); }
  H5Handle(const H5Handle&) = delete;
  H5Handle& operator=(const H5Handle&) = delete;
  H5Handle(H5Handle&& other) noexcept : id_(other.id_) { other.id_ = -1; }
  H5Handle& operator=(H5Handle&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = other.id_;
      other.id_ = -1;
    }
    return *this;
  }
  void reset(hid_t id = -1) {
    if (id_ >= 0) Close(id_);
    id_ = id;
  }
  hid_t release() {
    hid_t id = id_;
    id_ = -1;
    return id;
  }
  hid_t get() const { return id_; }
  operator hid_t() const { return id_; }
  bool ok() const { return id_ >= 0; }

 private:
  hid_t id_ = -1;
};

using Dataset = H5Handle<H5Dclose>;
using Space = H5Handle<H5Sclose>;
using Type = H5Handle<H5Tclose>;
using Attribute = H5Handle<H5Aclose>;
using PropList = H5Handle<H5Pclose>;
using Group = H5Handle<H5Gclose>;

// Probes that are expected to fail switch HDF5's automatic error report off and back.
using QuietErrors = ::XfpErrorsOff;

// True when the parent holds a link of that name that opens as a dataset.
inline bool DatasetExists(hid_t parent, const char* name) {
  QuietErrors quiet;
  if (H5Lexists(parent, name, H5P_DEFAULT) <= 0) return false;
  Dataset d(H5Dopen2(parent, name, H5P_DEFAULT));
  return d.get() > 0;
}

}  // namespace qorf::detail
