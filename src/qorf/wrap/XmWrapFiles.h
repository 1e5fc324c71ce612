#pragma once
// Opening, creating and closing QORF files and groups. Readers and writers
// that open the same file by name share one HDF5 file id through the
// open-file registry; the file closes with its last user.

#include <H5Ipublic.h>  // hid_t: the wrappers pass HDF5 ids

#include <memory>
#include <string>
#include <vector>

// Files. With the name registered, open and create hand out the registered id
// and add a user. A read-write request is never given a read-only id, and a
// create with overwrite never hands back an old file: both fail instead.
hid_t xfwOpenFile(const char* name, hid_t& fileId, bool readOnly);
hid_t xfwOpenFile(const std::string& name, hid_t& fileId, bool readOnly);
// Throws ziv::IZEzovOzadi when the file cannot be created.
hid_t xfwCreateFile(const char* name, hid_t& fileId, bool overwrite);
hid_t xfwCreateFile(const std::string& name, hid_t& fileId, bool overwrite);
// Releases one user; throws ziv::IZEzovOzadi when the close fails.
int xfwCloseFile(hid_t fileId);
void xfwRegisterOpenFile(const std::string& name, hid_t fileId);
// 1 when the id is unknown or still has users; else the close status.
int xfwReleaseFile(hid_t fileId);

// Groups.
hid_t xfwOpenGroup(hid_t parent, const char* path, hid_t& groupId);
hid_t xfwOpenGroup(hid_t parent, const std::string& path, hid_t& groupId);
int xfwCloseGroup(hid_t groupId);
// A "MESH" group with its "Nodes" and "Elements" subgroups; guarded.
hid_t xfwCreateMeshGroup(hid_t parent, const char* name, hid_t& groupId);
hid_t xfwCreateGenericGroup(hid_t parent, const char* name, hid_t& groupId);
hid_t xfwCreateGenericGroupStr(hid_t parent, const std::string& name, hid_t& groupId);
hid_t xfwOpenPropertyGroup(hid_t parent, hid_t& groupId);
hid_t xfwOpenOrCreateElementPropertyGroup(hid_t parent, hid_t& groupId);
// Full path without its leading "/"; the root has none (negative status).
int xfwGetGroupPath(hid_t object, std::string& path, bool throwOnError);
int xfwCloseGroupIfOpen(hid_t groupId);
int xfwCloseGroupAndReset(hid_t& groupId);
hid_t xfwReopenGroup(hid_t& groupId, hid_t parent, const std::string& name);
int xfwCloseFileIfOpen(hid_t fileId);

// Paths of the groups of a type below the parent; the list is cleared first.
// Untyped and "Generic" groups are always searched, others only with
// searchAll. A failed query throws ziv::IZEzovOzadi.
int xfwGetGroupPathsOfType(hid_t parent, const std::string& type, std::vector<std::string>& paths,
                           bool searchAll);
int xfwGetScalarDatasetPaths(hid_t parent, std::vector<std::string>& paths, bool searchAll);
int xfwGetScalarDatasetPaths(hid_t parent, std::vector<std::string>& paths);
int xfwGetVectorDatasetPaths(hid_t parent, std::vector<std::string>& paths, bool searchAll);
int xfwGetVectorDatasetPaths(hid_t parent, std::vector<std::string>& paths);
int xfwGetMultiDatasetPaths(hid_t parent, std::vector<std::string>& paths);
int xfwGetMeshPathsSize(hid_t parent, int& numPaths, int& maxLength);
int xfwGetMeshPaths(hid_t parent, int numPaths, int maxLength, char* paths);
int xfwGetGridPathsSize(hid_t parent, int& numPaths, int& maxLength);
int xfwGetGridPaths(hid_t parent, int numPaths, int maxLength, char* paths);

namespace uvo {

class UvUuid;

// Owner of one QORF file id (no registry).
class QorfFile {
 public:
  QorfFile();
  ~QorfFile();
  QorfFile(const QorfFile&) = delete;
  QorfFile& operator=(const QorfFile&) = delete;

  // In memory: HDF5's core driver, nothing written to disk. Throws
  // ziv::IZEzovOzadi on failure.
  void Create(const std::string& path, bool overwrite, bool inMemory);
  // Does nothing for an in-memory file. Throws ziv::IZEzovOzadi on failure.
  void Open(const std::string& path, bool readOnly);
  void Close();
  const std::string& GetPath() const;
  bool IsInMemory() const;
  hid_t GetId() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// Owner of one group id; the path is the caller's text.
class QorfGroup {
 public:
  enum Kind { GENERIC = 0, MESH = 1, GRID = 2, XSEC_MESH = 3, MATERIAL_SIMULATION = 4 };

  QorfGroup();
  QorfGroup(hid_t id, const std::string& path);
  ~QorfGroup();
  QorfGroup(const QorfGroup&) = delete;
  QorfGroup& operator=(const QorfGroup&) = delete;

  // Stores the library's result unchecked.
  void OpenOrCreate(hid_t parent, const std::string& path, const std::string& groupType);
  // Guarded: throw ziv::IZEzovOzadi on failure.
  void Create(hid_t parent, const std::string& path, int kind);
  // The "Guid" dataset holds the GUID's text form.
  void CreateMultiDatasets(hid_t parent, const std::string& path, const UvUuid& guid);
  void Open(hid_t parent, const std::string& path);
  void OpenOrCreatePropertyGroup(hid_t parent);
  hid_t OpenPropertyGroup(hid_t parent);
  void Close();
  bool IsOpen() const;
  const std::string& GetPath() const;
  hid_t GetId() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// Group ids of a reader that descends several levels; closes the open ones
// from the last to the first.
class QorfGroupIds {
 public:
  explicit QorfGroupIds(std::size_t n);
  ~QorfGroupIds();
  QorfGroupIds(const QorfGroupIds&) = delete;
  QorfGroupIds& operator=(const QorfGroupIds&) = delete;
  // Slot i, or slot 0 when i is out of range.
  hid_t& At(std::size_t i);
  std::size_t Size() const { return m_ids.size(); }

 private:
  std::vector<hid_t> m_ids;
};

// A file id made straight through HDF5's file creation.
class QorfFileId {
 public:
  QorfFileId() = default;
  ~QorfFileId();
  QorfFileId(const QorfFileId&) = delete;
  QorfFileId& operator=(const QorfFileId&) = delete;
  hid_t Create(const std::string& name, unsigned flags, hid_t createList, hid_t accessList);
  void Close();
  hid_t Id() const { return m_id; }

 private:
  hid_t m_id = 0;
};

}  // namespace uvo
