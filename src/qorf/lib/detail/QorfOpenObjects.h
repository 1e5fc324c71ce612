#pragma once
// Test support: the HDF5 objects still open in the process. A handle left open on some
// path keeps its file open until the process ends, where HDF5 then fails to shut down.

#include <hdf5.h>

#include <string>
#include <vector>

namespace qorf::detail {

// One line per open file, group, dataset, named type or attribute: its kind and path.
inline std::vector<std::string> OpenHdf5Objects() {
  std::vector<std::string> out;
  const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
  if (count <= 0) return out;
  std::vector<hid_t> ids(static_cast<std::size_t>(count));
  const ssize_t got = H5Fget_obj_ids(H5F_OBJ_ALL, H5F_OBJ_ALL, ids.size(), ids.data());
  for (ssize_t i = 0; i < got; ++i) {
    const hid_t id = ids[static_cast<std::size_t>(i)];
    std::string line;
    switch (H5Iget_type(id)) {
      case H5I_FILE:
        line = "file ";
        break;
      case H5I_GROUP:
        line = "group ";
        break;
      case H5I_DATASET:
        line = "dataset ";
        break;
      case H5I_DATATYPE:
        line = "datatype ";
        break;
      case H5I_ATTR:
        line = "attribute ";
        break;
      default:
        line = "object ";
        break;
    }
    char name[512] = {};
    H5E_BEGIN_TRY {
      if (H5Iget_type(id) == H5I_FILE) {
        H5Fget_name(id, name, sizeof name);
      } else {
        H5Iget_name(id, name, sizeof name);
      }
    }
    H5E_END_TRY;
    out.push_back(line + name);
  }
  return out;
}

// Closes whatever OpenHdf5Objects lists, so that one leak does not spill into the next case.
inline void CloseOpenHdf5Objects() {
  const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
  if (count <= 0) return;
  std::vector<hid_t> ids(static_cast<std::size_t>(count));
  const ssize_t got = H5Fget_obj_ids(H5F_OBJ_ALL, H5F_OBJ_ALL, ids.size(), ids.data());
  H5E_BEGIN_TRY {
    for (ssize_t i = 0; i < got; ++i) {
      const hid_t id = ids[static_cast<std::size_t>(i)];
      switch (H5Iget_type(id)) {
        case H5I_FILE:
          break;  // after the objects in it
        case H5I_ATTR:
          H5Aclose(id);
          break;
        default:
          H5Oclose(id);
          break;
      }
    }
    for (ssize_t i = 0; i < got; ++i) {
      const hid_t id = ids[static_cast<std::size_t>(i)];
      if (H5Iget_type(id) == H5I_FILE) H5Fclose(id);
    }
  }
  H5E_END_TRY;
}

// Identifiers of datatypes, dataspaces, property lists and error stacks that were made
// between Start and Leaked and are still open. HDF5 numbers the identifiers of each kind one
// after the other, so the ones made in between lie between two fresh probes.
class Hdf5IdWatch {
 public:
  void Start() { before_ = Probes(); }
  std::vector<std::string> Leaked() const {
    std::vector<std::string> out;
    const std::vector<hid_t> after = Probes();
    const char* names[] = {"datatype", "dataspace", "property list", "error stack"};
    H5E_BEGIN_TRY {
      for (std::size_t k = 0; k < after.size(); ++k) {
        for (hid_t id = before_[k] + 1; id < after[k]; ++id) {
          if (H5Iis_valid(id) > 0) out.push_back(std::string(names[k]) + " " + std::to_string(id));
        }
      }
    }
    H5E_END_TRY;
    return out;
  }

 private:
  static std::vector<hid_t> Probes() {
    const hid_t type = H5Tcopy(H5T_NATIVE_INT);
    const hid_t space = H5Screate(H5S_SCALAR);
    const hid_t plist = H5Pcreate(H5P_DATASET_XFER);
    const hid_t stack = H5Ecreate_stack();
    H5Tclose(type);
    H5Sclose(space);
    H5Pclose(plist);
    H5Eclose_stack(stack);
    return {type, space, plist, stack};
  }
  std::vector<hid_t> before_;
};

}  // namespace qorf::detail
