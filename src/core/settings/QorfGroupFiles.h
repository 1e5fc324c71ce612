#pragma once
// The QORF file operations that the settings store uses to keep its values
// in the group "Ini" of a project file. The storage library implements them
// and installs its implementation at start-up; until then every file fails
// to open, so the group forms of the store report failure and touch nothing.

#include <memory>
#include <string>
#include <vector>

namespace settings {

class QorfGroupFiles {
 public:
  virtual ~QorfGroupFiles();

  // Opens an existing QORF file; the id (also written to `fileId`), negative
  // when the file cannot be opened.
  virtual int OpenFileByName(const std::string& name, int& fileId, bool readOnly) = 0;
  // Creates a QORF file; negative on failure. Without `overwrite` an existing
  // file is never replaced.
  virtual int CreateFileByName(const std::string& name, int& fileId, bool overwrite) = 0;
  // Opens the named group below the parent, creating it with the group type
  // "Generic" when missing. Throws uvo::UVFileError when it cannot.
  virtual int CreateGenericGroup(int parentId, const std::string& name, int& groupId) = 0;
  // Opens a group by path; negative when it does not exist (no exception).
  virtual int OpenGroup(int parentId, const std::string& path, int& groupId) = 0;
  // Removes the named link (dataset or group) from the group when it exists.
  virtual void DeleteLink(int groupId, const std::string& name) = 0;
  // Reads a one-dimensional string dataset into `texts`, replacing them.
  // Throws uvo::UVFileError when the dataset cannot be read.
  virtual void ReadStringDataset(int groupId, const std::string& name,
                                 std::vector<std::string>& texts) = 0;
  // Writes the texts as a one-dimensional string dataset. An empty list
  // writes nothing and gives 0; a failed write gives 0 as well.
  virtual int WriteStringDataset(int groupId, const std::string& name,
                                 const std::vector<std::string>& texts) = 0;
  // Both throw uvo::UVFileError on failure.
  virtual void CloseGroup(int groupId) = 0;
  virtual void CloseFile(int fileId) = 0;
};

// The installed implementation (the one that cannot open anything when none
// was installed).
std::shared_ptr<QorfGroupFiles> QorfGroupFilesInstance();

// Installs an implementation as the QORF member of the core's services
// (core/Services.h; an empty pointer restores the default) and returns the
// one installed before.
std::shared_ptr<QorfGroupFiles> InstallQorfGroupFiles(std::shared_ptr<QorfGroupFiles> files);

}  // namespace settings
