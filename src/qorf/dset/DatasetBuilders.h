#pragma once
// Builders assemble a dataset (functionrec) time step by time step and hand
// each step's values to a storage, which writes them to the dataset's side
// file. Calling order: BeginBuild once, AddTimeStep (scalar) or AddTimeStep2
// (vector) per step in increasing time, then EndBuild, or AbortBuild on any
// failure.

#include <memory>
#include <string>

#include "core/base/PosixTimeFwd.h"  // date-times and durations pass through

#include "core/ids/UvUuid.h"  // GUID taken by value

class functionrec;
class FunctionList;

namespace uvo {
class ETreeItem;
}

namespace datasets {

class EStorage;
class EStorageQORF;

class EBuilder {
 public:
  virtual ~EBuilder();
  EBuilder(const EBuilder&) = delete;
  EBuilder& operator=(const EBuilder&) = delete;

  // Location code for a new dataset (and for the dataset being built).
  void SetDataLocation(int code);
  void SetDataLocations(int code, int code2);

  // Starts a dataset: a new one (appended to the list when given) or
  // `existing` (which must be in the list when a list is given). `name`
  // null keeps the dataset's name. With `existing` and `reopen`, the
  // dataset's group in its side file is reopened for more steps. On failure
  // the dataset is removed from its list and deleted (an existing one too).
  bool BeginBuild(FunctionList* list, int valueCount, int activityCount, const char* name,
                  functionrec* existing, bool reopen);
  // `time` is measured from the dataset's reference time. A time already in
  // the dataset gives false and writes nothing. Activity may be null.
  bool AddTimeStep(const boost::posix_time::time_duration& time, int valueCount, int activityCount,
                   float minimum, float maximum, const float* values,
                   const unsigned char* activity);
  // Vector form: values are valueCount pairs (x, y); minimum and maximum are
  // magnitudes.
  bool AddTimeStep2(const boost::posix_time::time_duration& time, int valueCount, int activityCount,
                    float minimum, float maximum, const float* values,
                    const unsigned char* activity);
  // The finished dataset (owned by its list, or by the caller without a
  // list), or null.
  functionrec* EndBuild(bool recordSourceFile, int sourceFlag);
  void AbortBuild();

  FunctionList* list = nullptr;
  functionrec* dataset = nullptr;
  uvo::ETreeItem* parentItem = nullptr;  // null: the list's own item
  int kind = 0;                          // 0 scalar, 1 vector
  int location = 0;
  int location2 = 0;
  EStorage* storage = nullptr;
  bool makeTreeItem = true;

 protected:
  EBuilder(EStorage* storage, int kind);

 private:
  bool AddStep(bool vector, const boost::posix_time::time_duration& time, int valueCount,
               int activityCount, float minimum, float maximum, const float* values,
               const unsigned char* activity);

  bool m_building = false;  // between a successful BeginBuild and EndBuild or AbortBuild
};

class EScalarBuilder : public EBuilder {
 public:
  explicit EScalarBuilder(EStorage* storage);
  // False, and no change, for a null storage.
  bool SetStorage(EStorage* storage);
};

class EVectorBuilder : public EBuilder {
 public:
  explicit EVectorBuilder(EStorage* storage);
  bool SetStorage(EStorage* storage);
};

// A QORF storage and a builder on it, both owned.
class EScalarBuildSetQORF {
 public:
  EScalarBuildSetQORF(const char* fileName, int objectType, const uvo::UvUuid& guid,
                      const std::string& name, const std::string& units, int timeUnit);
  // Deletes the storage, then the builder.
  ~EScalarBuildSetQORF();
  EScalarBuildSetQORF(const EScalarBuildSetQORF&) = delete;
  EScalarBuildSetQORF& operator=(const EScalarBuildSetQORF&) = delete;

  std::unique_ptr<EScalarBuilder> builder;
  std::unique_ptr<EStorageQORF> storage;
};

class EVectorBuildSetQORF {
 public:
  EVectorBuildSetQORF(const char* fileName, int objectType, const uvo::UvUuid& guid,
                      const std::string& name, const std::string& units, int timeUnit);
  ~EVectorBuildSetQORF();
  EVectorBuildSetQORF(const EVectorBuildSetQORF&) = delete;
  EVectorBuildSetQORF& operator=(const EVectorBuildSetQORF&) = delete;

  std::unique_ptr<EVectorBuilder> builder;
  std::unique_ptr<EStorageQORF> storage;
};

}  // namespace datasets
