#include "qorf/lib/QorfFiles.h"

#include <hdf5.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qorf/lib/QorfPrivate.h"
#include "qorf/lib/detail/QorfDsetHandles.h"

namespace {

using qorf::detail::Dataset;
using qorf::detail::Group;
using qorf::detail::PropList;
using qorf::detail::Space;
using qorf::detail::Type;

// Common start of open and create: types, an empty message list, our handler.
void StartFileCall(hid_t* a_FileId) {
  if (a_FileId) *a_FileId = -1;
  xfpInitTypes();
  xfpClearErrorMessages();
  H5Eset_auto2(H5E_DEFAULT, xfpHandleHdf5Error, nullptr);
}

hid_t OpenGroupQuietly(hid_t a_Parent, const char* a_Name) {
  XfpErrorsOff quiet;
  return H5Gopen2(a_Parent, a_Name, H5P_DEFAULT);
}

hid_t CreateGroupWithHint(hid_t a_Parent, const char* a_Name) {
  PropList gcpl(H5Pcreate(H5P_GROUP_CREATE));
  if (!gcpl.ok()) return gcpl.get();
  H5Pset_local_heap_size_hint(gcpl.get(), 1);
  return H5Gcreate2(a_Parent, a_Name, H5P_DEFAULT, gcpl.get(), H5P_DEFAULT);
}

// Shared by every call that returns an identifier both ways.
hid_t StoreId(hid_t a_Id, hid_t* a_Out) {
  if (a_Out) *a_Out = a_Id;
  return a_Id;
}

// The HDF5 path of an object, with its leading "/"; empty on failure.
std::string ObjectPath(hid_t a_Object) {
  ssize_t len = H5Iget_name(a_Object, nullptr, 0);
  if (len <= 0) return {};
  std::string path(static_cast<size_t>(len) + 1, '\0');
  if (H5Iget_name(a_Object, path.data(), path.size()) < 0) return {};
  path.resize(static_cast<size_t>(len));
  return path;
}

// State of one search for typed groups: counting when slots is null.
struct GroupSearch {
  const char* type = nullptr;
  bool recurse = false;
  bool collecting = false;
  int count = 0;       // found (counting) or collected (collecting)
  int maxLength = 0;   // counting: longest path + 1
  int numSlots = 0;    // collecting: slots given
  int slotLength = 0;  // collecting: bytes per slot
  char* slots = nullptr;
  // Addresses of the groups being walked: a hard link back to one of them
  // (possible in files written elsewhere) would otherwise never end.
  std::vector<haddr_t> walking;
};

haddr_t ObjectAddress(hid_t a_Object) {
  H5O_info_t info;
  if (H5Oget_info2(a_Object, &info, H5O_INFO_BASIC) < 0) return HADDR_UNDEF;
  return info.addr;
}

int RecurseGroups(hid_t a_Group, GroupSearch& a_Search);

int WalkInto(hid_t a_Group, GroupSearch& a_Search) {
  const haddr_t addr = ObjectAddress(a_Group);
  if (addr != HADDR_UNDEF &&
      std::find(a_Search.walking.begin(), a_Search.walking.end(), addr) != a_Search.walking.end()) {
    return 1;
  }
  a_Search.walking.push_back(addr);
  int status = RecurseGroups(a_Group, a_Search);
  a_Search.walking.pop_back();
  return status;
}

int RecurseGroups(hid_t a_Group, GroupSearch& a_Search) {
  H5G_info_t info;
  herr_t status = H5Gget_info(a_Group, &info);
  if (status < 0) return status;
  for (hsize_t i = 0; i < info.nlinks; ++i) {
    ssize_t nameLength =
        H5Lget_name_by_idx(a_Group, ".", H5_INDEX_NAME, H5_ITER_INC, i, nullptr, 0, H5P_DEFAULT);
    if (nameLength < 0) {
      xfpAddErrorMessage(
          "Error in xfpRecurseCountGroups. The length of a group's name could not be found.");
      return static_cast<int>(nameLength);
    }
    std::string name(static_cast<size_t>(nameLength) + 1, '\0');
    H5Lget_name_by_idx(a_Group, ".", H5_INDEX_NAME, H5_ITER_INC, i, name.data(), name.size(),
                       H5P_DEFAULT);
    name.resize(static_cast<size_t>(nameLength));

    // Only groups count; datasets, types and dangling links are skipped.
    Group member;
    {
      XfpErrorsOff quiet;
      hid_t obj = H5Oopen(a_Group, name.c_str(), H5P_DEFAULT);
      if (obj <= 0) continue;
      if (H5Iget_type(obj) != H5I_GROUP) {
        H5Oclose(obj);
        continue;
      }
      member.reset(obj);
    }

    char* type = xfpReadGroupType(member.get());
    bool walkInto = true;
    if (type) {
      if (std::strcmp(type, a_Search.type) == 0) {
        const std::string path = ObjectPath(member.get()).substr(1);
        const int needed = static_cast<int>(path.size()) + 1;
        if (!a_Search.collecting) {
          ++a_Search.count;
          a_Search.maxLength = std::max(a_Search.maxLength, needed);
        } else {
          if (needed > a_Search.slotLength || a_Search.count >= a_Search.numSlots) {
            std::free(type);
            return XF_BUFFER_TOO_SMALL;
          }
          char* slot = a_Search.slots + static_cast<size_t>(a_Search.count) *
                                            static_cast<size_t>(a_Search.slotLength);
          std::memcpy(slot, path.c_str(), path.size() + 1);
          ++a_Search.count;
        }
      }
      walkInto = a_Search.recurse || std::strcmp(type, XF_GROUP_GENERIC) == 0;
      std::free(type);
    }
    if (walkInto) {
      int inner = WalkInto(member.get(), a_Search);
      if (inner < 0) return inner;
    }
  }
  return 1;
}

// Runs a search from a file (its root group) or a group; -1 for any other identifier.
int xfpRecurseCountGroups(hid_t a_Start, GroupSearch& a_Search) {
  if (!a_Search.type) return XF_FAILURE;
  const H5I_type_t kind = H5Iget_type(a_Start);
  if (kind == H5I_FILE) {
    Group root(H5Gopen2(a_Start, "/", H5P_DEFAULT));
    if (!root.ok()) return static_cast<int>(root.get());
    return WalkInto(root.get(), a_Search);
  }
  if (kind == H5I_GROUP) return WalkInto(a_Start, a_Search);
  return XF_FAILURE;
}

// Chunk rule of property arrays: contiguous and uncompressed below 50 values
// or without compression; otherwise chunks of n/100 clamped to 10..1000 and n.
int WritePropertyArray(hid_t a_Group, const char* a_Name, int a_Number, hid_t a_FileType,
                       hid_t a_MemType, const void* a_Values, int a_Compression) {
  if (!a_Name || !a_Values || a_Number < 0) return XF_FAILURE;
  const hsize_t n = static_cast<hsize_t>(a_Number);
  // A level of 0 would put deflate on a contiguous dataset, which HDF5 refuses.
  const bool chunked = a_Compression > 0 && a_Number >= 50;
  XfpDatasetParams params;
  xfpInitDatasetParams(&params, 1, chunked);
  hsize_t chunk = 0;
  if (chunked) {
    chunk = std::clamp<hsize_t>(n / 100, 10, 1000);
    chunk = std::min(chunk, n);
    xfpSetDatasetCompression(&params, a_Compression);
  }
  xfpSetDatasetDim(&params, 0, n, n, chunk);
  return xfpWriteDataset(a_Group, a_Name, a_FileType, a_MemType, &params, a_Values);
}

}  // namespace

// ---- Files ----------------------------------------------------------------

namespace {

// A writer killed inside a flush can leave written chunks, and an index that points at them,
// past the end of allocated space that the superblock records (HDF5 writes its metadata in
// address order, the superblock first). Such a chunk reads as an address overflow and cannot
// be rewritten. Taking the file's whole length into the allocated space makes both work again;
// nothing the library allocates later can then overlap what the killed writer left.
bool HasTornTail(hid_t a_File) {
  XfpErrorsOff quiet;
  haddr_t eoa = 0;
  hsize_t size = 0;
  return H5Fget_eoa(a_File, &eoa) >= 0 && H5Fget_filesize(a_File, &size) >= 0 && size > eoa;
}

void TakeInTornTail(hid_t a_File) {
  XfpErrorsOff quiet;
  if (HasTornTail(a_File)) H5Fincrement_filesize(a_File, 0);
}

// A reader of such a file repairs it the same way when it can have the file to itself: HDF5
// locks an open file, so the writable open fails while a writer (or another reader) has it.
// Without that (a read-only file, a lock held), the file is read as it is.
hid_t OpenRepaired(const char* a_File, hid_t a_Fapl) {
  {
    XfpErrorsOff quiet;
    const hid_t writable = H5Fopen(a_File, H5F_ACC_RDWR, a_Fapl);
    if (writable >= 0) {
      TakeInTornTail(writable);
      H5Fclose(writable);
    }
  }
  return H5Fopen(a_File, H5F_ACC_RDONLY, a_Fapl);
}

}  // namespace

hid_t xfOpenFile(const char* a_File, hid_t* a_FileId, bool a_ReadOnly) {
  StartFileCall(a_FileId);
  if (!a_File) return XF_NOT_HDF5_FILE;
  htri_t isHdf5;
  {
    // A missing or foreign file is an answer here, not an HDF5 error.
    XfpErrorsOff quiet;
    isHdf5 = H5Fis_hdf5(a_File);
  }
  if (isHdf5 <= 0) return XF_NOT_HDF5_FILE;

  PropList fapl(H5Pcreate(H5P_FILE_ACCESS));
  if (!fapl.ok()) return XF_NOT_QORF_FILE;
  H5Pset_fclose_degree(fapl.get(), H5F_CLOSE_STRONG);
  hid_t file = H5Fopen(a_File, a_ReadOnly ? H5F_ACC_RDONLY : H5F_ACC_RDWR, fapl.get());
  // Only when this open is the process's one use of the file: closing it must close nothing else.
  if (file >= 0 && a_ReadOnly && HasTornTail(file) && H5Fget_obj_count(file, H5F_OBJ_ALL) == 1) {
    H5Fclose(file);
    file = OpenRepaired(a_File, fapl.get());
  }
  fapl.reset();
  if (file < 0) return XF_NOT_QORF_FILE;

  char* fileType = nullptr;
  int status;
  {
    XfpErrorsOff quiet;
    status = xfpReadDsetString(file, XF_FILE_TYPE_NAME, &fileType);
  }
  const bool isQorf = status >= 0 && fileType && std::strcmp(fileType, XF_FILE_TYPE_VALUE) == 0;
  std::free(fileType);
  if (!isQorf) {
    H5Fclose(file);
    return XF_NOT_QORF_FILE;
  }
  if (!a_ReadOnly) TakeInTornTail(file);
  return StoreId(file, a_FileId);
}

hid_t xfpCreateFile(const char* a_File, hid_t* a_FileId, bool a_Overwrite, bool a_InMemory) {
  StartFileCall(a_FileId);
  if (!a_File) return XF_FAILURE;
  PropList fapl(H5Pcreate(H5P_FILE_ACCESS));
  if (!fapl.ok()) return fapl.get();
  H5Pset_fclose_degree(fapl.get(), H5F_CLOSE_STRONG);
  if (a_InMemory) {
    herr_t status = H5Pset_fapl_core(fapl.get(), 10000, false);
    if (status < 0) return status;
  }
  hid_t file =
      H5Fcreate(a_File, a_Overwrite ? H5F_ACC_TRUNC : H5F_ACC_EXCL, H5P_DEFAULT, fapl.get());
  if (file < 0) return file;

  int status = xfpWriteStringDataset(file, XF_FILE_TYPE_NAME, XF_FILE_TYPE_VALUE);
  if (status >= 0) {
    const float version = XF_FILE_VERSION;
    XfpDatasetParams params;
    xfpInitDatasetParams(&params, 1, false);
    xfpSetDatasetDim(&params, 0, 1, 1, 0);
    status = xfpWriteDsetFloat(file, XF_FILE_VERSION_NAME, &params, &version);
  }
  if (status < 0) {
    H5Fclose(file);
    return status;
  }
  return StoreId(file, a_FileId);
}

hid_t xfCreateFile(const char* a_File, hid_t* a_FileId, bool a_Overwrite) {
  return xfpCreateFile(a_File, a_FileId, a_Overwrite, false);
}

hid_t xfCreateInMemoryFile(const char* a_File, hid_t* a_FileId) {
  return xfpCreateFile(a_File, a_FileId, true, true);
}

int xfCloseFile(hid_t a_FileId) { return H5Fclose(a_FileId); }

// ---- Groups ---------------------------------------------------------------

hid_t xfpCreateTypedGroup(hid_t a_Parent, const char* a_Path, const char* a_Type) {
  if (!a_Path || !a_Type) return XF_FAILURE;
  // Names up to the first empty one (a trailing or doubled "/" ends the walk).
  std::vector<std::string> names;
  const std::string path = a_Path;
  size_t begin = 0;
  while (begin <= path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    if (end == begin) break;
    names.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  // Without a name the parent itself would be handed out, which the caller must not close.
  if (names.empty()) return XF_FAILURE;

  bool created = false;
  hid_t current = a_Parent;
  for (const std::string& name : names) {
    hid_t child = OpenGroupQuietly(current, name.c_str());
    if (child <= 0) {
      child = CreateGroupWithHint(current, name.c_str());
      created = true;
    }
    if (current != a_Parent) H5Gclose(current);
    if (child < 0) return child;
    current = child;
  }

  if (created) {
    int status = xfpWriteStringAttribute(current, XF_GROUP_TYPE_ATTR, a_Type);
    if (status < 0) {
      H5Gclose(current);
      return status;
    }
    return current;
  }
  // An existing group is never reused under another type, nor an untyped one.
  if (xfpIsGroupOfType(current, a_Type)) return current;
  H5Gclose(current);
  return XF_GROUP_TYPE_MISMATCH;
}

hid_t xfCreateGenericGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId) {
  return StoreId(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_GENERIC), a_GroupId);
}

hid_t xfCreateGridGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId) {
  return StoreId(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_GRID), a_GroupId);
}

hid_t xfCreateMaterialSimulationGroup(hid_t a_Parent, const char* a_Path, hid_t* a_GroupId) {
  return StoreId(xfpCreateTypedGroup(a_Parent, a_Path, XF_GROUP_MATERIAL_SIMULATION), a_GroupId);
}

hid_t xfOpenNamedGroup(hid_t a_Parent, const char* a_Name, hid_t* a_GroupId) {
  if (!a_Name) return StoreId(XF_FAILURE, a_GroupId);
  return StoreId(H5Gopen2(a_Parent, a_Name, H5P_DEFAULT), a_GroupId);
}

int xfCloseNamedGroup(hid_t a_GroupId) { return H5Gclose(a_GroupId); }

char* xfpReadGroupType(hid_t a_Group) {
  XfpErrorsOff quiet;
  char* type = nullptr;
  if (xfpReadAttributeString(a_Group, XF_GROUP_TYPE_ATTR, 1, &type) < 0) return nullptr;
  return type;
}

bool xfpIsGroupOfType(hid_t a_Group, const char* a_Type) {
  if (!a_Type) return false;
  char* type = xfpReadGroupType(a_Group);
  const bool same = type && std::strcmp(type, a_Type) == 0;
  std::free(type);
  return same;
}

int xfGetObjectPathSize(hid_t a_Object, int* a_Size) {
  ssize_t len = H5Iget_name(a_Object, nullptr, 0);
  if (len < 0) return static_cast<int>(len);
  if (a_Size) *a_Size = static_cast<int>(len);
  return static_cast<int>(len);
}

int xfpGetGroupPath(hid_t a_Group, int a_Size, char* a_Path) {
  if (!a_Path || a_Size < 1) return XF_FAILURE;
  const std::string path = ObjectPath(a_Group);
  if (path.size() < 2) return XF_FAILURE;
  // Without the leading "/"; the caller's buffer must hold it with its terminator.
  if (static_cast<int>(path.size()) > a_Size) return XF_FAILURE;
  std::memcpy(a_Path, path.c_str() + 1, path.size());
  return 1;
}

int xfGetObjectPath(hid_t a_Object, int a_Size, char* a_Path) {
  return xfpGetGroupPath(a_Object, a_Size, a_Path);
}

int xfGetGroupPathsSizeForType(hid_t a_Start, const char* a_Type, int* a_NumPaths,
                               int* a_MaxPathLength, bool a_Recurse) {
  if (!a_NumPaths || !a_MaxPathLength) return XF_FAILURE;
  GroupSearch search;
  search.type = a_Type;
  search.recurse = a_Recurse;
  int status = xfpRecurseCountGroups(a_Start, search);
  *a_NumPaths = search.count;
  *a_MaxPathLength = search.maxLength;
  return status < 0 ? status : 1;
}

int xfGetGroupPathsForType(hid_t a_Start, const char* a_Type, int a_NumPaths, int a_MaxPathLength,
                           char* a_Paths, bool a_Recurse) {
  if (a_NumPaths < 0 || a_MaxPathLength < 0) return XF_FAILURE;
  if (a_NumPaths > 0 && !a_Paths) return XF_FAILURE;
  GroupSearch search;
  search.type = a_Type;
  search.recurse = a_Recurse;
  search.collecting = true;
  search.numSlots = a_NumPaths;
  search.slotLength = a_MaxPathLength;
  search.slots = a_Paths;
  int status = xfpRecurseCountGroups(a_Start, search);
  if (status < 0) return status;

  // Paths below a group other than the root come back relative to it.
  if (H5Iget_type(a_Start) == H5I_GROUP) {
    const std::string start = ObjectPath(a_Start);
    if (start.size() > 1) {
      const std::string prefix = start.substr(1) + "/";
      for (int i = 0; i < search.count; ++i) {
        char* slot = a_Paths + static_cast<size_t>(i) * static_cast<size_t>(a_MaxPathLength);
        if (std::strncmp(slot, prefix.c_str(), prefix.size()) == 0) {
          std::memmove(slot, slot + prefix.size(), std::strlen(slot) - prefix.size() + 1);
        }
      }
    }
  }
  return 1;
}

int xfGetGroupPathsSizeForMeshes(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength) {
  return xfGetGroupPathsSizeForType(a_Start, XF_GROUP_MESH, a_NumPaths, a_MaxPathLength, false);
}

int xfGetGroupPathsForMeshes(hid_t a_Start, int a_NumPaths, int a_MaxPathLength, char* a_Paths) {
  return xfGetGroupPathsForType(a_Start, XF_GROUP_MESH, a_NumPaths, a_MaxPathLength, a_Paths,
                                false);
}

int xfGetGroupPathsSizeForGrids(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength) {
  return xfGetGroupPathsSizeForType(a_Start, XF_GROUP_GRID, a_NumPaths, a_MaxPathLength, false);
}

int xfGetGroupPathsForGrids(hid_t a_Start, int a_NumPaths, int a_MaxPathLength, char* a_Paths) {
  return xfGetGroupPathsForType(a_Start, XF_GROUP_GRID, a_NumPaths, a_MaxPathLength, a_Paths,
                                false);
}

int xfGetGroupPathsSizeForScalarDatasets(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength) {
  return xfGetGroupPathsSizeForType(a_Start, XF_GROUP_DATASET_SCALAR, a_NumPaths, a_MaxPathLength,
                                    false);
}

int xfGetGroupPathsForScalarDatasets(hid_t a_Start, int a_NumPaths, int a_MaxPathLength,
                                     char* a_Paths) {
  return xfGetGroupPathsForType(a_Start, XF_GROUP_DATASET_SCALAR, a_NumPaths, a_MaxPathLength,
                                a_Paths, false);
}

int xfGetGroupPathsSizeForVectorDatasets(hid_t a_Start, int* a_NumPaths, int* a_MaxPathLength) {
  return xfGetGroupPathsSizeForType(a_Start, XF_GROUP_DATASET_VECTOR, a_NumPaths, a_MaxPathLength,
                                    false);
}

int xfGetGroupPathsForVectorDatasets(hid_t a_Start, int a_NumPaths, int a_MaxPathLength,
                                     char* a_Paths) {
  return xfGetGroupPathsForType(a_Start, XF_GROUP_DATASET_VECTOR, a_NumPaths, a_MaxPathLength,
                                a_Paths, false);
}

int xfpClearGroup(hid_t a_Group) {
  H5G_info_t info;
  herr_t status = H5Gget_info(a_Group, &info);
  if (status < 0) return status;
  for (hsize_t i = 0; i < info.nlinks; ++i) {
    // Removing a member renumbers the rest: the next one is always first.
    ssize_t len =
        H5Lget_name_by_idx(a_Group, ".", H5_INDEX_NAME, H5_ITER_INC, 0, nullptr, 0, H5P_DEFAULT);
    if (len < 0) return static_cast<int>(len);
    std::string name(static_cast<size_t>(len) + 1, '\0');
    H5Lget_name_by_idx(a_Group, ".", H5_INDEX_NAME, H5_ITER_INC, 0, name.data(), name.size(),
                       H5P_DEFAULT);
    name.resize(static_cast<size_t>(len));
    status = H5Ldelete(a_Group, name.c_str(), H5P_DEFAULT);
    if (status < 0) return status;
  }
  return 1;
}

// ---- Properties -------------------------------------------------------------

hid_t xfMakePropertyGroup(hid_t a_Parent, hid_t* a_GroupId) {
  return StoreId(xfpCreateTypedGroup(a_Parent, XF_PROPERTY_GROUP_NAME, XF_GROUP_PROPERTIES),
                 a_GroupId);
}

hid_t xfOpenPropertyGroup(hid_t a_Parent, hid_t* a_GroupId) {
  return StoreId(H5Gopen2(a_Parent, XF_PROPERTY_GROUP_NAME, H5P_DEFAULT), a_GroupId);
}

hid_t xfGetPropertyGroup(hid_t a_Parent, hid_t* a_GroupId) {
  hid_t group = OpenGroupQuietly(a_Parent, XF_PROPERTY_GROUP_NAME);
  if (group > 0) return StoreId(group, a_GroupId);
  return xfMakePropertyGroup(a_Parent, a_GroupId);
}

int xfWriteIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                            const int* a_Properties, int a_Compression) {
  return WritePropertyArray(a_Group, a_Name, a_Number, H5T_NATIVE_INT, H5T_NATIVE_INT, a_Properties,
                            a_Compression);
}

int xfWriteUIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                             const unsigned int* a_Properties, int a_Compression) {
  return WritePropertyArray(a_Group, a_Name, a_Number, H5T_NATIVE_UINT, H5T_NATIVE_UINT,
                            a_Properties, a_Compression);
}

int xfWriteDoubleArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                               const double* a_Properties, int a_Compression) {
  return WritePropertyArray(a_Group, a_Name, a_Number, xfpGetDefaultDoubleType(), H5T_NATIVE_DOUBLE,
                            a_Properties, a_Compression);
}

int xfWriteFloatArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                              const float* a_Properties, int a_Compression) {
  return WritePropertyArray(a_Group, a_Name, a_Number, H5T_NATIVE_FLOAT, H5T_NATIVE_FLOAT,
                            a_Properties, a_Compression);
}

int xfWriteStringArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int a_StringLength,
                               const char* a_Properties) {
  return xfpWriteStringArrayDataset(a_Group, a_Name, a_Number, a_StringLength, a_Properties);
}

int xfDatasetExists(hid_t a_Group, const char* a_Name, bool* a_Exists) {
  if (!a_Exists) return 1;
  *a_Exists = false;
  if (!a_Name) return 1;
  XfpErrorsOff quiet;
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  *a_Exists = dset.ok();
  return 1;
}

int xfGetPropertyNumber(hid_t a_Group, const char* a_Name, int* a_Number) {
  if (!a_Name || !a_Number) return XF_FAILURE;
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  if (dset.get() < 0) return static_cast<int>(dset.get());
  Space space(H5Dget_space(dset.get()));
  int rank = 0;
  hsize_t* dims = nullptr;
  hsize_t* maxDims = nullptr;
  if (space.get() < 0 || xfpGetSimpleDataspaceInfo(space.get(), &rank, &dims, &maxDims) < 0 ||
      rank < 1) {
    xfpFreeDataspaceInfo(dims, maxDims);
    return XF_DATASPACE_NOT_SIMPLE;
  }
  *a_Number = static_cast<int>(dims[0]);
  xfpFreeDataspaceInfo(dims, maxDims);
  return 1;
}

int xfGetPropertyStringLength(hid_t a_Group, const char* a_Name, int* a_Number, int* a_MaxLength) {
  if (!a_Name || !a_Number || !a_MaxLength) return XF_FAILURE;
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  if (dset.get() < 0) return static_cast<int>(dset.get());
  Type type(H5Dget_type(dset.get()));
  if (type.get() < 0) return static_cast<int>(type.get());
  if (!xfpIsReadableType(type.get(), H5T_STRING)) {
    return XF_INVALID_TYPE_CLASS;
  }
  Space space(H5Dget_space(dset.get()));
  if (space.get() < 0 || H5Sis_simple(space.get()) <= 0 ||
      H5Sget_simple_extent_ndims(space.get()) != 1) {
    return XF_DATASPACE_NOT_SIMPLE;
  }
  hsize_t dim = 0;
  H5Sget_simple_extent_dims(space.get(), &dim, nullptr);
  *a_Number = static_cast<int>(dim);
  *a_MaxLength = static_cast<int>(H5Tget_size(type.get()));
  return 1;
}

int xfReadIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int* a_Properties) {
  return xfpReadDset1D(a_Group, a_Name, a_Number, H5T_INTEGER, H5T_NATIVE_INT, a_Properties);
}

int xfReadUIntArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                            unsigned int* a_Properties) {
  return xfpReadDset1D(a_Group, a_Name, a_Number, H5T_INTEGER, H5T_NATIVE_UINT, a_Properties);
}

int xfReadDoubleArrayProperty(hid_t a_Group, const char* a_Name, int a_Number,
                              double* a_Properties) {
  return xfpReadDset1D(a_Group, a_Name, a_Number, H5T_FLOAT, H5T_NATIVE_DOUBLE, a_Properties);
}

int xfReadFloatArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, float* a_Properties) {
  return xfpReadDset1D(a_Group, a_Name, a_Number, H5T_FLOAT, H5T_NATIVE_FLOAT, a_Properties);
}

int xfReadStringArrayProperty(hid_t a_Group, const char* a_Name, int a_Number, int a_MaxLength,
                              char* a_Properties) {
  if (!a_Name || !a_Properties) return XF_FAILURE;
  Dataset dset(H5Dopen2(a_Group, a_Name, H5P_DEFAULT));
  if (dset.get() < 0) return XF_DATASET_FAILURE;
  Type type(H5Dget_type(dset.get()));
  if (type.get() < 0) return XF_DATASET_FAILURE;
  if (!xfpIsReadableType(type.get(), H5T_STRING)) {
    return XF_INVALID_TYPE_CLASS;
  }
  const size_t stored = H5Tget_size(type.get());
  if (a_MaxLength < 0 || stored > static_cast<size_t>(a_MaxLength)) return XF_DATASET_FAILURE;
  Space space(H5Dget_space(dset.get()));
  if (space.get() < 0 || H5Sis_simple(space.get()) <= 0 ||
      H5Sget_simple_extent_ndims(space.get()) != 1 ||
      H5Sget_simple_extent_npoints(space.get()) != a_Number) {
    return XF_DATASET_FAILURE;
  }
  // Read at the stored size and padding: the strings arrive packed as stored.
  Type memType(H5Tcopy(H5T_C_S1));
  if (memType.get() < 0 || H5Tset_size(memType.get(), stored) < 0 ||
      H5Tset_strpad(memType.get(), H5Tget_strpad(type.get())) < 0) {
    return XF_DATASET_FAILURE;
  }
  return H5Dread(dset.get(), memType.get(), H5S_ALL, H5S_ALL, H5P_DEFAULT, a_Properties);
}
