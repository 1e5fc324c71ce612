#include "qorf/wrap/XmWrapGroupFiles.h"

#include <hdf5.h>

#include <exception>
#include <memory>
#include <utility>

#include "core/diag/UVexception.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"
#include "qorf/wrap/XmWrapStrings.h"

namespace uvo {

XmWrapGroupFiles::XmWrapGroupFiles() = default;

XmWrapGroupFiles::~XmWrapGroupFiles() {
  // Groups before files: a file closes with its last open object.
  for (const auto& [handle, entry] : m_entries) {
    if (entry.kind == Kind::Group) xfCloseNamedGroup(entry.id);
  }
  for (const auto& [handle, entry] : m_entries) {
    if (entry.kind != Kind::OwnedFile) continue;
    try {
      xfwCloseFile(entry.id);
    } catch (const std::exception&) {
      // Nothing left to report to at the end of the run.
    }
  }
}

int XmWrapGroupFiles::Add(hid_t id, Kind kind) {
  const int handle = m_next++;
  m_entries[handle] = Entry{id, kind};
  return handle;
}

hid_t XmWrapGroupFiles::HdfId(int handle) const {
  const auto it = m_entries.find(handle);
  return it == m_entries.end() ? -1 : it->second.id;
}

hid_t XmWrapGroupFiles::Location(int handle, const std::string& what) const {
  const hid_t id = HdfId(handle);
  if (id < 0) throw UVFileError("No open QORF file or group for " + what + ".");
  return id;
}

int XmWrapGroupFiles::AdoptFile(hid_t fileId) {
  if (fileId <= 0 || H5Iis_valid(fileId) <= 0) return -1;
  return Add(fileId, Kind::AdoptedFile);
}

int XmWrapGroupFiles::OpenFileByName(const std::string& name, int& fileId, bool readOnly) {
  fileId = -1;
  hid_t id = -1;
  try {
    if (xfwOpenFile(name, id, readOnly) <= 0 || id <= 0) return -1;
  } catch (const std::exception&) {
    return -1;
  }
  return fileId = Add(id, Kind::OwnedFile);
}

int XmWrapGroupFiles::CreateFileByName(const std::string& name, int& fileId, bool overwrite) {
  fileId = -1;
  hid_t id = -1;
  try {
    if (xfwCreateFile(name, id, overwrite) <= 0 || id <= 0) return -1;
  } catch (const std::exception&) {
    return -1;  // exists without overwrite, or cannot be written
  }
  return fileId = Add(id, Kind::OwnedFile);
}

int XmWrapGroupFiles::CreateGenericGroup(int parentId, const std::string& name, int& groupId) {
  groupId = -1;
  const hid_t parent = Location(parentId, "group " + name);
  hid_t id = -1;
  if (xfCreateGenericGroup(parent, name.c_str(), &id) < 0 || id < 0) {
    throw UVFileError("Cannot create group " + name + ".");
  }
  return groupId = Add(id, Kind::Group);
}

int XmWrapGroupFiles::OpenGroup(int parentId, const std::string& path, int& groupId) {
  groupId = -1;
  const hid_t parent = HdfId(parentId);
  if (parent < 0) return -1;
  hid_t id = -1;
  {
    // A missing group is an answer, not an error to print.
    XfpErrorsOff quiet;
    if (xfwOpenGroup(parent, path, id) < 0 || id < 0) return -1;
  }
  return groupId = Add(id, Kind::Group);
}

void XmWrapGroupFiles::DeleteLink(int groupId, const std::string& name) {
  const hid_t group = HdfId(groupId);
  if (group < 0 || name.empty()) return;
  XfpErrorsOff quiet;
  if (H5Lexists(group, name.c_str(), H5P_DEFAULT) > 0) H5Ldelete(group, name.c_str(), H5P_DEFAULT);
}

void XmWrapGroupFiles::ReadStringDataset(int groupId, const std::string& name,
                                         std::vector<std::string>& texts) {
  const hid_t group = Location(groupId, "dataset " + name);
  std::vector<std::string> read;
  int status = -1;
  try {
    XfpErrorsOff quiet;
    status = xfwReadStringArray(group, name, read);
  } catch (const std::exception&) {
    status = -1;
  }
  if (status < 0) throw UVFileError("Cannot read dataset " + name + ".");
  texts = std::move(read);
}

int XmWrapGroupFiles::WriteStringDataset(int groupId, const std::string& name,
                                         const std::vector<std::string>& texts) {
  const hid_t group = HdfId(groupId);
  if (group < 0 || texts.empty()) return 0;
  try {
    return xfwWriteStringList(group, name, texts);
  } catch (const std::exception&) {
    return 0;
  }
}

void XmWrapGroupFiles::CloseGroup(int groupId) {
  const auto it = m_entries.find(groupId);
  if (it == m_entries.end() || it->second.kind != Kind::Group) {
    throw UVFileError("Cannot close group: no such open group.");
  }
  const hid_t id = it->second.id;
  m_entries.erase(it);
  if (xfCloseNamedGroup(id) < 0) throw UVFileError("Cannot close group.");
}

void XmWrapGroupFiles::CloseFile(int fileId) {
  const auto it = m_entries.find(fileId);
  if (it == m_entries.end() || it->second.kind == Kind::Group) {
    throw UVFileError("Cannot close file: no such open file.");
  }
  const Entry entry = it->second;
  m_entries.erase(it);
  // An adopted file belongs to its caller: only the handle goes.
  if (entry.kind == Kind::AdoptedFile) return;
  try {
    xfwCloseFile(entry.id);
  } catch (const std::exception&) {
    throw UVFileError("Cannot close file.");
  }
}

}  // namespace uvo

void xfwInstallSettingsGroupFiles() {
  settings::InstallQorfGroupFiles(std::make_shared<uvo::XmWrapGroupFiles>());
}
