#pragma once
// Where the builders write a dataset's values: a storage writes each time
// step into a side file as it arrives, so that values never stay in memory.
// The QORF storage writes into a QORF file described by a file info, which
// several storages may share (each dataset then gets its own group).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through
#include "core/base/ValueBox.h"      // holds them by value

#include "core/ids/UvUuid.h"  // GUID taken by value

class functionrec;
class DatasetTime;

namespace datasets {

// Storage kind of the QORF storage (the dataset's solution type).
inline constexpr int kStorageKindQorf = 9;
// Object type that writes no "Object Type" property.
inline constexpr int kNoObjectType = 99;

class EStorage {
 public:
  // fileName may be null (resolved at BeginBuild). kind 9 gives extension "h5".
  EStorage(int timeUnit, int objectType, const char* fileName, int kind);
  virtual ~EStorage();
  EStorage(const EStorage&) = delete;
  EStorage& operator=(const EStorage&) = delete;

  virtual int GetKind() const;
  virtual bool BeginDataset(int kind, functionrec* dataset, int valueCount, int activityCount) = 0;
  // Values: valueCount pairs (x, y). Activity: activityCount bytes or null.
  virtual bool WriteVectorTimeStep(DatasetTime* step, const boost::posix_time::time_duration& time,
                                   int valueCount, int activityCount, const float* values,
                                   const unsigned char* activity) = 0;
  virtual bool WriteScalarTimeStep(DatasetTime* step, const boost::posix_time::time_duration& time,
                                   int valueCount, int activityCount, const float* values,
                                   const unsigned char* activity) = 0;
  virtual bool EndDataset() = 0;
  virtual bool ReopenDataset(functionrec* dataset) = 0;
  virtual void Abort() = 0;

  // The value as a count of this storage's time unit; throws
  // DatasetTimeList::UnknownTimeUnit for a unit outside 0 to 3.
  boost::posix_time::time_duration ToDuration(double value) const;
  // Makes the storage file and the dataset's side file one file (see the
  // builders) and returns the storage file name.
  std::string ResolveFileName(functionrec* dataset);

  int timeUnit = 0;  // 0 seconds, 1 minutes, 2 hours, 3 days
  bool temporary = false;
  bool hasReferenceTime = false;
  int objectType = kNoObjectType;
  std::string fileName;
  kyr::ValueBox<boost::posix_time::ptime> referenceTime;
  int kind = kStorageKindQorf;
  std::string extension;

 protected:
  // Stores the name and recomputes `temporary`.
  void StoreFileName(const std::string& name);

 private:
  bool m_nameFromDataset = false;  // the name is an earlier dataset's side file
};

class EFileInfoQORF {
 public:
  EFileInfoQORF();
  // Closes the group, then the file, each when open.
  virtual ~EFileInfoQORF();
  EFileInfoQORF(const EFileInfoQORF&) = delete;
  EFileInfoQORF& operator=(const EFileInfoQORF&) = delete;

  // The open group at once, else sets up the file and its MULTI DATASETS
  // group (and the Generic group of the path in group); -1 on failure.
  virtual std::int64_t OpenForWriting(const std::string& fileName);
  virtual void SetGroupPath(const std::string& path);
  virtual void SetPathInGroup(const std::string& path);
  virtual void SetGuid(const uvo::UvUuid& guid);
  // 1 new file, 2 clear the group, other values keep file and group.
  virtual void SetOverwriteOption(int option);
  virtual void SetFileId(std::int64_t id);
  virtual std::int64_t GetFileId() const;
  // Opens the file read-write (closing what this info held open); false,
  // with file id -1, on failure.
  virtual bool OpenExisting(const std::string& fileName);
  virtual void Close();
  virtual void SetInMemory();

  std::int64_t GetGroupId() const { return groupId; }

  std::string groupPath = "Datasets";
  std::string guidText = "00000000-0000-0000-0000-000000000000";
  std::string pathInGroup;
  int overwriteOption = 1;
  std::int64_t fileId = -1;
  std::int64_t groupId = -1;
  bool inMemory = false;
};

class EStorageQORF : public EStorage {
 public:
  // Creates its own file info and gives it the GUID. Time unit 0 to 3.
  EStorageQORF(const char* fileName, int objectType, const uvo::UvUuid& guid,
               const std::string& name, const std::string& units, int timeUnit);
  // Closes a group still open and lets go of the file info.
  ~EStorageQORF() override;

  bool BeginDataset(int kind, functionrec* dataset, int valueCount, int activityCount) override;
  bool WriteVectorTimeStep(DatasetTime* step, const boost::posix_time::time_duration& time,
                           int valueCount, int activityCount, const float* values,
                           const unsigned char* activity) override;
  bool WriteScalarTimeStep(DatasetTime* step, const boost::posix_time::time_duration& time,
                           int valueCount, int activityCount, const float* values,
                           const unsigned char* activity) override;
  bool EndDataset() override;
  bool ReopenDataset(functionrec* dataset) override;
  void Abort() override;
  // A new file info when none is held.
  virtual void CreateFileInfo();

  // Null changes nothing.
  void SetFileName(const char* name);
  void SetFileInfo(const std::shared_ptr<EFileInfoQORF>& info);
  // Writes all-active activity steps until there are as many activity steps
  // as value steps. `count` 0 means the length of the run already made.
  bool PadActivity(int count);

  std::shared_ptr<EFileInfoQORF> fileInfo;
  std::string name;  // kept for the client only
  std::string units;
  float nullValue = 0.0f;
  bool hasNullValue = false;
  bool releaseFileInfoAtEnd = true;
  int compression = -1;
  int valueSteps = 0;
  int activitySteps = 0;
  std::int64_t datasetId = -1;
  std::vector<unsigned char> allActive;

  // The QORF library's messages of the last failure (for debugging only).
  const std::string& LastErrorText() const { return m_lastError; }

 private:
  bool WriteTimeStep(bool vector, DatasetTime* step, const boost::posix_time::time_duration& time,
                     int valueCount, int activityCount, const float* values,
                     const unsigned char* activity);
  void CollectErrors();
  void CloseDatasetGroup();

  std::string m_lastError;
};

}  // namespace datasets
