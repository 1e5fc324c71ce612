#include "qorf/wrap/XmWrapFiles.h"

#include <hdf5.h>

#include <map>

#include "core/ids/UvUuid.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfMeshes.h"
#include "qorf/lib/QorfXSections.h"
#include "qorf/wrap/XmWrapErrors.h"

namespace {

// The registry runs on the file thread only, one call at a time.
struct Registry {
  std::map<std::string, hid_t> names;
  std::map<hid_t, int> counts;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

bool IsReadWrite(hid_t fileId) {
  unsigned intent = 0;
  return H5Fget_intent(fileId, &intent) >= 0 && (intent & H5F_ACC_RDWR) != 0;
}

}  // namespace

void xfwRegisterOpenFile(const std::string& name, hid_t fileId) {
  Registry& r = TheRegistry();
  auto it = r.names.find(name);
  if (it == r.names.end()) {
    r.names[name] = fileId;
    r.counts[fileId] = 1;
    return;
  }
  auto count = r.counts.find(fileId);
  if (count != r.counts.end()) ++count->second;
}

int xfwReleaseFile(hid_t fileId) {
  Registry& r = TheRegistry();
  auto count = r.counts.find(fileId);
  if (count == r.counts.end()) return 1;
  if (count->second > 1) {
    --count->second;
    return 1;
  }
  const int status = xfCloseFile(fileId);
  r.counts.erase(count);
  for (auto it = r.names.begin(); it != r.names.end(); ++it) {
    if (it->second == fileId) {
      r.names.erase(it);
      break;
    }
  }
  return status;
}

hid_t xfwOpenFile(const char* name, hid_t& fileId, bool readOnly) {
  const std::string key = name ? name : "";
  Registry& r = TheRegistry();
  auto it = r.names.find(key);
  if (it != r.names.end()) {
    // A shared read-only id would make every later write fail.
    if (!readOnly && !IsReadWrite(it->second)) return XF_FAILURE;
    fileId = it->second;
    xfwRegisterOpenFile(key, fileId);
    return 1;
  }
  const hid_t result = xfOpenFile(key.c_str(), &fileId, readOnly);
  if (result > 0) xfwRegisterOpenFile(key, fileId);
  return result;
}

hid_t xfwOpenFile(const std::string& name, hid_t& fileId, bool readOnly) {
  return xfwOpenFile(name.c_str(), fileId, readOnly);
}

hid_t xfwCreateFile(const char* name, hid_t& fileId, bool overwrite) {
  const std::string key = name ? name : "";
  Registry& r = TheRegistry();
  auto it = r.names.find(key);
  if (it != r.names.end()) {
    // An open file cannot be recreated under its users; without overwrite the
    // caller shares the open file, which must be writable.
    if (overwrite || !IsReadWrite(it->second)) throw ziv::IZEzovOzadi();
    fileId = it->second;
    xfwRegisterOpenFile(key, fileId);
    return 1;
  }
  const hid_t result = xfwCheckId(xfCreateFile(key.c_str(), &fileId, overwrite));
  if (result > 0) xfwRegisterOpenFile(key, fileId);
  return result;
}

hid_t xfwCreateFile(const std::string& name, hid_t& fileId, bool overwrite) {
  return xfwCreateFile(name.c_str(), fileId, overwrite);
}

int xfwCloseFile(hid_t fileId) { return xfwCheck(xfwReleaseFile(fileId)); }

hid_t xfwOpenGroup(hid_t parent, const char* path, hid_t& groupId) {
  return xfOpenNamedGroup(parent, path, &groupId);
}

hid_t xfwOpenGroup(hid_t parent, const std::string& path, hid_t& groupId) {
  return xfwOpenGroup(parent, path.c_str(), groupId);
}

int xfwCloseGroup(hid_t groupId) { return xfwCheck(xfCloseNamedGroup(groupId)); }

hid_t xfwCreateMeshGroup(hid_t parent, const char* name, hid_t& groupId) {
  return xfwCheckId(xfCreateMeshGroup(parent, name, &groupId));
}

hid_t xfwCreateGenericGroup(hid_t parent, const char* name, hid_t& groupId) {
  return xfwCheckId(xfCreateGenericGroup(parent, name, &groupId));
}

hid_t xfwCreateGenericGroupStr(hid_t parent, const std::string& name, hid_t& groupId) {
  return xfwCreateGenericGroup(parent, name.c_str(), groupId);
}

hid_t xfwOpenPropertyGroup(hid_t parent, hid_t& groupId) {
  return xfwCheckId(xfOpenPropertyGroup(parent, &groupId));
}

hid_t xfwOpenOrCreateElementPropertyGroup(hid_t parent, hid_t& groupId) {
  groupId = 0;
  hid_t elements = 0;
  H5E_BEGIN_TRY { elements = H5Gopen2(parent, "Elements", H5P_DEFAULT); }
  H5E_END_TRY;
  if (elements < 0) return elements;
  const hid_t result = xfGetPropertyGroup(elements, &groupId);
  H5Gclose(elements);
  return result;
}

int xfwGetGroupPath(hid_t object, std::string& path, bool throwOnError) {
  int size = 0;
  int status = xfGetObjectPathSize(object, &size);
  if (status >= 0) {
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    status = xfGetObjectPath(object, size, buffer.data());
    if (status >= 0) path = buffer.data();
  }
  if (status < 0 && throwOnError) throw ziv::IZEzovOzadi();
  return status;
}

int xfwCloseGroupIfOpen(hid_t groupId) {
  if (groupId == 0) return 0;
  return xfCloseNamedGroup(groupId);
}

int xfwCloseGroupAndReset(hid_t& groupId) {
  const int status = xfCloseNamedGroup(groupId);
  groupId = 0;
  return status;
}

hid_t xfwReopenGroup(hid_t& groupId, hid_t parent, const std::string& name) {
  if (groupId != 0) xfCloseNamedGroup(groupId);
  groupId = 0;
  return xfOpenNamedGroup(parent, name.c_str(), &groupId);
}

int xfwCloseFileIfOpen(hid_t fileId) {
  if (fileId > 0) return xfCloseFile(fileId);
  return static_cast<int>(fileId);
}

namespace {

// Splits the library's fixed-width table into strings.
void TableToList(const std::vector<char>& table, int numPaths, int width,
                 std::vector<std::string>& paths) {
  for (int i = 0; i < numPaths; ++i) {
    const char* slot = table.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    std::size_t len = 0;
    while (len < static_cast<std::size_t>(width) && slot[len] != '\0') ++len;
    paths.emplace_back(slot, len);
  }
}

}  // namespace

int xfwGetGroupPathsOfType(hid_t parent, const std::string& type, std::vector<std::string>& paths,
                           bool searchAll) {
  paths.clear();
  int numPaths = 0;
  int width = 0;
  int status =
      xfwCheck(xfGetGroupPathsSizeForType(parent, type.c_str(), &numPaths, &width, searchAll));
  if (numPaths < 1 || width < 1) return status;
  std::vector<char> table(static_cast<std::size_t>(numPaths) * static_cast<std::size_t>(width),
                          '\0');
  status = xfwCheck(
      xfGetGroupPathsForType(parent, type.c_str(), numPaths, width, table.data(), searchAll));
  TableToList(table, numPaths, width, paths);
  return status;
}

int xfwGetScalarDatasetPaths(hid_t parent, std::vector<std::string>& paths, bool searchAll) {
  return xfwGetGroupPathsOfType(parent, XF_GROUP_DATASET_SCALAR, paths, searchAll);
}
int xfwGetScalarDatasetPaths(hid_t parent, std::vector<std::string>& paths) {
  return xfwGetScalarDatasetPaths(parent, paths, false);
}
int xfwGetVectorDatasetPaths(hid_t parent, std::vector<std::string>& paths, bool searchAll) {
  return xfwGetGroupPathsOfType(parent, XF_GROUP_DATASET_VECTOR, paths, searchAll);
}
int xfwGetVectorDatasetPaths(hid_t parent, std::vector<std::string>& paths) {
  return xfwGetVectorDatasetPaths(parent, paths, false);
}
int xfwGetMultiDatasetPaths(hid_t parent, std::vector<std::string>& paths) {
  return xfwGetGroupPathsOfType(parent, XF_GROUP_MULTI_DATASETS, paths, false);
}
int xfwGetMeshPathsSize(hid_t parent, int& numPaths, int& maxLength) {
  return xfwCheck(xfGetGroupPathsSizeForMeshes(parent, &numPaths, &maxLength));
}
int xfwGetMeshPaths(hid_t parent, int numPaths, int maxLength, char* paths) {
  return xfwCheck(xfGetGroupPathsForMeshes(parent, numPaths, maxLength, paths));
}
int xfwGetGridPathsSize(hid_t parent, int& numPaths, int& maxLength) {
  return xfwCheck(xfGetGroupPathsSizeForGrids(parent, &numPaths, &maxLength));
}
int xfwGetGridPaths(hid_t parent, int numPaths, int maxLength, char* paths) {
  return xfwCheck(xfGetGroupPathsForGrids(parent, numPaths, maxLength, paths));
}

namespace uvo {

struct QorfFile::Private {
  hid_t id = 0;
  bool inMemory = false;
  std::string path;
};

QorfFile::QorfFile() : d(std::make_unique<Private>()) {}
QorfFile::~QorfFile() { Close(); }

void QorfFile::Create(const std::string& path, bool overwrite, bool inMemory) {
  Close();
  hid_t id = 0;
  const hid_t result = inMemory ? xfCreateInMemoryFile(path.c_str(), &id)
                                : xfCreateFile(path.c_str(), &id, overwrite);
  xfwCheckId(result);
  d->id = id;
  d->inMemory = inMemory;
  d->path = path;
}

void QorfFile::Open(const std::string& path, bool readOnly) {
  if (d->inMemory) return;
  hid_t id = 0;
  xfwCheckId(xfOpenFile(path.c_str(), &id, readOnly));
  d->id = id;
  d->path = path;
}

void QorfFile::Close() {
  if (d->id > 0) xfCloseFile(d->id);
  d->id = 0;
}

const std::string& QorfFile::GetPath() const { return d->path; }
bool QorfFile::IsInMemory() const { return d->inMemory; }
hid_t QorfFile::GetId() const { return d->id; }

struct QorfGroup::Private {
  hid_t id = 0;
  std::string path;
};

QorfGroup::QorfGroup() : d(std::make_unique<Private>()) {}
QorfGroup::QorfGroup(hid_t id, const std::string& path) : d(std::make_unique<Private>()) {
  d->id = id;
  d->path = path;
}
QorfGroup::~QorfGroup() { Close(); }

void QorfGroup::OpenOrCreate(hid_t parent, const std::string& path, const std::string& groupType) {
  Close();
  d->id = xfpCreateTypedGroup(parent, path.c_str(), groupType.c_str());
  d->path = path;
}

void QorfGroup::Create(hid_t parent, const std::string& path, int kind) {
  Close();
  hid_t id = 0;
  switch (kind) {
    case GRID:
      xfwCheckId(xfCreateGridGroup(parent, path.c_str(), &id));
      break;
    case MESH:
      xfwCheckId(xfCreateMeshGroup(parent, path.c_str(), &id));
      break;
    case XSEC_MESH:
      xfwCheckId(xfCreateCrossSectionGroup(parent, path.c_str(), &id));
      break;
    case MATERIAL_SIMULATION:
      xfwCheckId(xfCreateMaterialSimulationGroup(parent, path.c_str(), &id));
      break;
    default:
      xfwCheckId(xfCreateGenericGroup(parent, path.c_str(), &id));
      break;
  }
  d->id = id;
  d->path = path;
}

void QorfGroup::CreateMultiDatasets(hid_t parent, const std::string& path, const UvUuid& guid) {
  Close();
  hid_t id = 0;
  xfwCheck(xfCreateMultiDatasetsGroup(parent, path.c_str(), guid.ToString().c_str(), &id));
  d->id = id;
  d->path = path;
}

void QorfGroup::Open(hid_t parent, const std::string& path) {
  Close();
  hid_t id = 0;
  xfwCheckId(xfOpenNamedGroup(parent, path.c_str(), &id));
  d->id = id;
  d->path = path;
}

void QorfGroup::OpenOrCreatePropertyGroup(hid_t parent) {
  Close();
  hid_t id = 0;
  hid_t status = 0;
  H5E_BEGIN_TRY { status = xfOpenPropertyGroup(parent, &id); }
  H5E_END_TRY;
  if (status < 0 || id <= 0) xfwCheckId(xfMakePropertyGroup(parent, &id));
  d->id = id;
}

hid_t QorfGroup::OpenPropertyGroup(hid_t parent) {
  Close();
  hid_t id = 0;
  const hid_t status = xfOpenPropertyGroup(parent, &id);
  if (status >= 0) d->id = id;
  return status;
}

void QorfGroup::Close() {
  if (d->id > 0) xfCloseNamedGroup(d->id);
  d->id = 0;
}

bool QorfGroup::IsOpen() const { return d->id > 0; }
const std::string& QorfGroup::GetPath() const { return d->path; }
hid_t QorfGroup::GetId() const { return d->id; }

QorfGroupIds::QorfGroupIds(std::size_t n) : m_ids(n == 0 ? 1 : n, 0) {}

QorfGroupIds::~QorfGroupIds() {
  for (auto it = m_ids.rbegin(); it != m_ids.rend(); ++it)
    if (*it > 0) xfCloseNamedGroup(*it);
}

hid_t& QorfGroupIds::At(std::size_t i) { return i < m_ids.size() ? m_ids[i] : m_ids[0]; }

QorfFileId::~QorfFileId() { Close(); }

hid_t QorfFileId::Create(const std::string& name, unsigned flags, hid_t createList,
                         hid_t accessList) {
  Close();
  m_id = H5Fcreate(name.c_str(), flags, createList, accessList);
  return m_id;
}

void QorfFileId::Close() {
  if (m_id != 0) H5Fclose(m_id);
  m_id = 0;
}

}  // namespace uvo
