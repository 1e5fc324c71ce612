#include "qorf/dset/DatasetStorage.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cmath>

#include "core/files/TempFileName.h"
#include "core/files/TempFolder.h"
#include "core/time/TimeUnits.h"
#include "qorf/dset/DatasetListServices.h"
#include "qorf/dset/DatasetTimeList.h"
#include "qorf/dset/FunctionRec.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPrivate.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"

namespace pt = boost::posix_time;

namespace datasets {

namespace {

const char* TimeUnitText(int unit) {
  switch (unit) {
    case 1:
      return "Minutes";
    case 2:
      return "Hours";
    case 3:
      return "Days";
    default:
      return "Seconds";
  }
}

// Codes outside 0 to 3 are written as seconds, as their unit text says.
uvo::TimeUnits_enum WrittenUnit(int unit) {
  return unit >= 1 && unit <= 3 ? static_cast<uvo::TimeUnits_enum>(unit) : uvo::TU_SECONDS;
}

bool InTempFolder(const std::string& path) {
  try {
    return gnIsInTempFolder(path);
  } catch (const std::exception&) {
    return false;  // no temporary folder: nothing can lie in it
  }
}

// Dataset location code -> QORF location; throws for codes the file cannot hold.
int ScalarLocation(int code) {
  switch (code) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 8:
      return 7;
    default:
      throw zaz::AZEdovuDozer("Dataset data location not supported.");
  }
}

int VectorLocationI(int code) {
  switch (code) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 4:
      return 3;
    default:
      throw zaz::AZEdovuDozer("Vector dataset data locations not supported.");
  }
}

int VectorLocationJ(int code) {
  switch (code) {
    case 1:
      return 0;
    case 2:
      return 1;
    case 5:
      return 4;
    default:
      throw zaz::AZEdovuDozer("Vector dataset data locations not supported.");
  }
}

// Julian day of the date-time, whole seconds through the library's calendar
// conversion and the fraction of a second added on.
double DateTimeToJulian(const pt::ptime& time) {
  const auto date = time.date();
  const pt::time_duration tod = time.time_of_day();
  double julian = 0.0;
  xfwCheck(xfCalendarToJulian(date.year() > 0 ? 1 : 0, date.year(), date.month(), date.day(),
                              static_cast<int>(tod.hours()), static_cast<int>(tod.minutes()),
                              static_cast<int>(tod.seconds()), &julian));
  const double fraction = static_cast<double>(tod.fractional_seconds()) /
                          static_cast<double>(pt::time_duration::ticks_per_second());
  return julian + fraction / 86400.0;
}

void CloseGroup(hid_t& id) {
  if (id >= 0) xfCloseNamedGroup(id);
  id = -1;
}

}  // namespace

// ---- EStorage -------------------------------------------------------------------

EStorage::EStorage(int timeUnit_, int objectType_, const char* fileName_, int kind_)
    : timeUnit(timeUnit_),
      objectType(objectType_),
      kind(kind_),
      extension(kind_ == kStorageKindQorf ? "h5" : "tmp") {
  if (fileName_) StoreFileName(fileName_);
}

EStorage::~EStorage() = default;

int EStorage::GetKind() const { return kind; }

pt::time_duration EStorage::ToDuration(double value) const {
  return DatasetTimeUnit(timeUnit).ToDuration(value);
}

void EStorage::StoreFileName(const std::string& name) {
  m_nameFromDataset = false;
  fileName = name;
  temporary = !fileName.empty() && InTempFolder(fileName);
}

std::string EStorage::ResolveFileName(functionrec* dataset) {
  // A file name taken over from an earlier dataset's side file is not carried
  // to the next dataset: recreating that file for it would lose the earlier
  // dataset's values.
  if (dataset && m_nameFromDataset && dataset->sideFile != fileName) fileName.clear();
  if (fileName.empty()) {
    StoreFileName(dataset ? dataset->sideFile : gnTempFileName(extension));
    m_nameFromDataset = dataset != nullptr;
  } else if (dataset) {
    SetFile(*dataset, fileName);
  }
  return fileName;
}

// ---- EFileInfoQORF --------------------------------------------------------------

EFileInfoQORF::EFileInfoQORF() = default;

EFileInfoQORF::~EFileInfoQORF() { Close(); }

std::int64_t EFileInfoQORF::OpenForWriting(const std::string& fileName) {
  if (groupId >= 0) return groupId;
  hid_t file = -1;
  hid_t group = -1;
  try {
    xfwCheck(xfSetupToWriteDatasetsEx(fileName.c_str(), groupPath.c_str(), pathInGroup.c_str(),
                                      guidText.c_str(), overwriteOption, &file, &group, inMemory));
    fileId = file;
    groupId = group;
  } catch (const doz::IVeduzivere&) {
    std::string text;
    xfwGetErrorText(-1, text);
    xfpClearErrorMessages();
    fileId = -1;
    groupId = -1;
  }
  return groupId;
}

void EFileInfoQORF::SetGroupPath(const std::string& path) { groupPath = path; }

void EFileInfoQORF::SetPathInGroup(const std::string& path) { pathInGroup = path; }

void EFileInfoQORF::SetGuid(const uvo::UvUuid& guid) { guidText = guid.ToString(); }

void EFileInfoQORF::SetOverwriteOption(int option) { overwriteOption = option; }

void EFileInfoQORF::SetFileId(std::int64_t id) { fileId = id; }

std::int64_t EFileInfoQORF::GetFileId() const { return fileId; }

bool EFileInfoQORF::OpenExisting(const std::string& fileName) {
  // Ids this info held would otherwise be lost open.
  Close();
  hid_t file = -1;
  if (xfOpenFile(fileName.c_str(), &file, false) < 0) {
    xfpClearErrorMessages();
    fileId = -1;
    return false;
  }
  fileId = file;
  return true;
}

void EFileInfoQORF::Close() {
  if (groupId >= 0) xfCloseNamedGroup(groupId);
  groupId = -1;
  if (fileId >= 0) xfCloseFile(fileId);
  fileId = -1;
}

void EFileInfoQORF::SetInMemory() { inMemory = true; }

// ---- EStorageQORF ---------------------------------------------------------------

EStorageQORF::EStorageQORF(const char* fileName_, int objectType_, const uvo::UvUuid& guid,
                           const std::string& name_, const std::string& units_, int timeUnit_)
    : EStorage(timeUnit_, objectType_, fileName_, kStorageKindQorf), name(name_), units(units_) {
  CreateFileInfo();
  fileInfo->SetGuid(guid);
}

EStorageQORF::~EStorageQORF() {
  CloseDatasetGroup();
  fileInfo.reset();
}

void EStorageQORF::CreateFileInfo() {
  if (!fileInfo) fileInfo = std::make_shared<EFileInfoQORF>();
}

void EStorageQORF::SetFileName(const char* name_) {
  if (name_) StoreFileName(name_);
}

void EStorageQORF::SetFileInfo(const std::shared_ptr<EFileInfoQORF>& info) { fileInfo = info; }

void EStorageQORF::CollectErrors() {
  m_lastError.clear();
  xfwGetErrorText(-1, m_lastError);
  xfpClearErrorMessages();
}

void EStorageQORF::CloseDatasetGroup() {
  hid_t id = datasetId;
  CloseGroup(id);
  datasetId = -1;
}

bool EStorageQORF::BeginDataset(int kind_, functionrec* dataset, int, int) {
  if (!dataset) return false;
  CloseDatasetGroup();  // a group left open by an unfinished dataset
  valueSteps = 0;
  activitySteps = 0;
  const char* unitText = TimeUnitText(timeUnit);
  if (!fileInfo) return false;
  const hid_t group = fileInfo->OpenForWriting(ResolveFileName(dataset));
  if (group < 0) return false;

  hid_t properties = -1;
  try {
    hid_t id = -1;
    const std::string datasetName = dataset->GetName();
    if (kind_ == 0) {
      xfwCheckId(xfCreateScalarDataset(group, datasetName.c_str(), units.c_str(), unitText,
                                       compression, &id));
      datasetId = id;
      if (dataset->dataLocation != 0) {
        xfwCheck(xfScalarDataLocation(id, ScalarLocation(dataset->dataLocation)));
      }
    } else if (kind_ == 1) {
      xfwCheckId(xfCreateVectorDataset(group, datasetName.c_str(), units.c_str(), unitText,
                                       compression, &id));
      datasetId = id;
      if (dataset->dataLocation != 0) {
        const int locationI = VectorLocationI(dataset->dataLocation);
        const int locationJ = VectorLocationJ(dataset->dataLocation2);
        xfwCheck(xfVector2DDataLocations(id, locationI, locationJ));
      }
    }
    // Any other kind has made nothing: its path cannot be read.
    std::string path;
    xfwCheck(xfwGetGroupPath(datasetId, path, true));
    dataset->groupPath = path;

    if (objectType != kNoObjectType) {
      xfwCheckId(xfMakePropertyGroup(datasetId, &properties));
      const std::string codeName = dsDatasetCodeName(objectType);
      std::vector<char> buffer(codeName.begin(), codeName.end());
      buffer.push_back('\0');
      xfwCheck(xfWriteStringArrayProperty(properties, "Object Type", 1,
                                          static_cast<int>(codeName.size()), buffer.data()));
      CloseGroup(properties);
    }
    if (hasNullValue) {
      if (xfOpenPropertyGroup(datasetId, &properties) < 0) {
        xfpClearErrorMessages();
        properties = -1;
        xfwCheckId(xfMakePropertyGroup(datasetId, &properties));
      }
      xfwCheck(xfWriteFloatArrayProperty(properties, "nullvalue", 1, &nullValue, -1));
      CloseGroup(properties);
      dsSetNullValue(*dataset, nullValue);
    }
    if (hasReferenceTime) {
      xfwCheck(xfDatasetReftime(datasetId, DateTimeToJulian(referenceTime)));
      dataset->timeList.SetReferenceTime(referenceTime);
    }
    return true;
  } catch (const doz::IVeduzivere&) {
    CollectErrors();
    CloseGroup(properties);
    CloseDatasetGroup();
    fileInfo->Close();
    return false;
  }
}

bool EStorageQORF::WriteScalarTimeStep(DatasetTime* step, const pt::time_duration& time,
                                       int valueCount, int activityCount, const float* values,
                                       const unsigned char* activity) {
  return WriteTimeStep(false, step, time, valueCount, activityCount, values, activity);
}

bool EStorageQORF::WriteVectorTimeStep(DatasetTime* step, const pt::time_duration& time,
                                       int valueCount, int activityCount, const float* values,
                                       const unsigned char* activity) {
  return WriteTimeStep(true, step, time, valueCount, activityCount, values, activity);
}

bool EStorageQORF::WriteTimeStep(bool vector, DatasetTime* step, const pt::time_duration& time,
                                 int valueCount, int activityCount, const float* values,
                                 const unsigned char* activity) {
  if (datasetId < 0 || !step) return false;
  // The library would read the missing values.
  if (!values || valueCount <= 0) return false;
  try {
    const uvo::TimeUnitConverter converter(uvo::TU_SECONDS, WrittenUnit(timeUnit));
    const double value = converter.ToValue(time);
    float minimum = 0.0f;
    float maximum = 0.0f;
    step->GetMinMax(minimum, maximum);
    if (vector) {
      xfwCheck(
          xfWriteVectorTimestepMinMax(datasetId, value, valueCount, 2, values, minimum, maximum));
    } else {
      xfwCheck(xfWriteScalarTimestepMinMax(datasetId, value, valueCount, values, minimum, maximum));
    }
    if (activity && activityCount > 0) {
      if (!PadActivity(activityCount)) return false;
      xfwCheck(xfWriteActivityTimestep(datasetId, activityCount, activity));
      ++valueSteps;
      ++activitySteps;
    } else {
      ++valueSteps;
      if (activitySteps > 0 && !PadActivity(activityCount)) return false;
    }
    return true;
  } catch (const doz::IVeduzivere&) {
    CollectErrors();
    return false;
  }
}

bool EStorageQORF::PadActivity(int count) {
  if (datasetId < 0) return false;
  if (count <= 0 && allActive.empty()) return false;
  // A later, longer activity count grows the run: a shorter run would leave
  // flags unwritten.
  if (count > static_cast<int>(allActive.size())) allActive.assign(count, 1);
  const int length = count > 0 ? count : static_cast<int>(allActive.size());
  try {
    while (activitySteps < valueSteps) {
      xfwCheck(xfWriteActivityTimestep(datasetId, length, allActive.data()));
      ++activitySteps;
    }
    return true;
  } catch (const doz::IVeduzivere&) {
    CollectErrors();
    return false;
  }
}

bool EStorageQORF::EndDataset() {
  CloseDatasetGroup();
  if (releaseFileInfoAtEnd) {
    fileInfo.reset();
  } else if (fileInfo) {
    fileInfo->Close();
  }
  return true;
}

bool EStorageQORF::ReopenDataset(functionrec* dataset) {
  if (!fileInfo || !dataset) return false;
  CloseDatasetGroup();
  if (!fileInfo->OpenExisting(dataset->sideFile)) return false;
  hid_t id = -1;
  try {
    xfwCheckId(xfOpenNamedGroup(fileInfo->GetFileId(), dataset->groupPath.c_str(), &id));
    datasetId = id;
    return true;
  } catch (const doz::IVeduzivere&) {
    CollectErrors();
    CloseGroup(id);
    datasetId = -1;
    return false;
  }
}

void EStorageQORF::Abort() {}

}  // namespace datasets
