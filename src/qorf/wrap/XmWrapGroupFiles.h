#pragma once
// The settings store's QORF file operations (the "Ini" group of a project
// file) over the QORF wrappers. The store passes file and group ids as int;
// HDF5 ids are 64-bit with the object type in their high bits, so this
// object hands out small handles of its own and keeps the HDF5 ids behind
// them. Files opened here share the wrappers' open-file registry.

#include <H5Ipublic.h>  // hid_t: the handles stand for HDF5 ids

#include <map>
#include <string>
#include <vector>

#include "core/settings/QorfGroupFiles.h"  // base class

namespace uvo {

class XmWrapGroupFiles final : public settings::QorfGroupFiles {
 public:
  XmWrapGroupFiles();
  // Closes whatever the store left open.
  ~XmWrapGroupFiles() override;
  XmWrapGroupFiles(const XmWrapGroupFiles&) = delete;
  XmWrapGroupFiles& operator=(const XmWrapGroupFiles&) = delete;

  int OpenFileByName(const std::string& name, int& fileId, bool readOnly) override;
  int CreateFileByName(const std::string& name, int& fileId, bool overwrite) override;
  int CreateGenericGroup(int parentId, const std::string& name, int& groupId) override;
  int OpenGroup(int parentId, const std::string& path, int& groupId) override;
  void DeleteLink(int groupId, const std::string& name) override;
  void ReadStringDataset(int groupId, const std::string& name,
                         std::vector<std::string>& texts) override;
  int WriteStringDataset(int groupId, const std::string& name,
                         const std::vector<std::string>& texts) override;
  void CloseGroup(int groupId) override;
  void CloseFile(int fileId) override;

  // A handle for a QORF file that its caller opened (the project file being
  // written), so that the store can be given it; the caller keeps the file
  // and closes it. Negative for an invalid id.
  int AdoptFile(hid_t fileId);
  // The HDF5 id behind a handle; negative for an unknown handle.
  hid_t HdfId(int handle) const;

 private:
  enum class Kind { OwnedFile, AdoptedFile, Group };
  struct Entry {
    hid_t id = -1;
    Kind kind = Kind::Group;
  };
  int Add(hid_t id, Kind kind);
  // The HDF5 id of a file or group handle; throws uvo::UVFileError for an
  // unknown one, naming `what`.
  hid_t Location(int handle, const std::string& what) const;

  std::map<int, Entry> m_entries;
  int m_next = 1;
};

}  // namespace uvo

// Installs a new XmWrapGroupFiles as the settings store's QORF file
// operations (settings::InstallQorfGroupFiles), at start-up.
void xfwInstallSettingsGroupFiles();
