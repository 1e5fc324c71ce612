#include "qorf/dset/FunctionRec.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <utility>

#include <sys/stat.h>

#include "core/diag/UvLog.h"
#include "core/files/TempFileName.h"
#include "qorf/Services.h"
#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfFiles.h"

namespace fs = std::filesystem;

namespace {

void LogError(int line, const std::string& text) {
  uvo::UvLog::Instance()->Log(__FILE__, line, uvlog::error, text);
}

// The dataset's group of its QORF side file, open for reading; closes both
// on destruction.
class SideGroup {
 public:
  explicit SideGroup(const functionrec& dataset) {
    if (dataset.solutionType != kSolutionTypeQorf || dataset.sideFile.empty()) return;
    if (xfOpenFile(dataset.sideFile.c_str(), &m_file, true) < 0) {
      m_file = -1;
      return;
    }
    if (xfOpenNamedGroup(m_file, dataset.groupPath.c_str(), &m_group) < 0) m_group = -1;
  }
  ~SideGroup() {
    if (m_group >= 0) xfCloseNamedGroup(m_group);
    if (m_file >= 0) xfCloseFile(m_file);
  }
  SideGroup(const SideGroup&) = delete;
  SideGroup& operator=(const SideGroup&) = delete;
  hid_t Id() const { return m_group; }

 private:
  hid_t m_file = -1;
  hid_t m_group = -1;
};

bool ReadStep(const functionrec* dataset, const DatasetTime* step, int valueCount, int components,
              int activityCount, std::vector<float>& values, std::vector<unsigned char>& activity) {
  values.clear();
  activity.clear();
  if (!dataset || !step || valueCount <= 0 || activityCount < 0) return false;
  const int index = dataset->timeList.IndexOf(step);
  if (index < 0) return false;
  SideGroup group(*dataset);
  if (group.Id() < 0) return false;
  std::vector<float> read(static_cast<std::size_t>(valueCount) * components);
  const int status =
      components == 1
          ? xfReadScalarValuesTimestep(group.Id(), index + 1, valueCount, read.data())
          : xfReadVectorValuesTimestep(group.Id(), index + 1, valueCount, components, read.data());
  if (status < 0) return false;
  std::vector<unsigned char> flags;
  if (activityCount > 0) {
    flags.resize(static_cast<std::size_t>(activityCount));
    if (xfReadActivityTimestep(group.Id(), index + 1, activityCount, flags.data()) < 0)
      return false;
  }
  values = std::move(read);
  activity = std::move(flags);
  return true;
}

}  // namespace

namespace uvo {
EDataSet::~EDataSet() = default;
EDataSetList::~EDataSetList() = default;
}  // namespace uvo

// ---- functionrec -----------------------------------------------------------------------

functionrec::functionrec() = default;
functionrec::~functionrec() = default;

std::string functionrec::GetName() const { return name; }

void functionrec::SetName(const std::string& newName) {
  name = newName;
  qorf::CurrentServices().renamed->DatasetRenamed(*this);
}

int functionrec::GetNumTimes() const { return timeList.Count(); }

bool functionrec::GetScalarValues(const std::vector<int>& indices, int firstStep, int lastStep,
                                  std::vector<std::vector<float>>& out, int /*valueCount*/,
                                  int /*activityCount*/, bool /*flag*/) const {
  out.clear();
  const int steps = lastStep - firstStep + 1;
  if (indices.empty() || firstStep < 0 || steps < 1 || lastStep >= timeList.Count()) return false;
  SideGroup group(*this);
  if (group.Id() < 0) return false;
  std::vector<int> oneBased(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 0) return false;
    oneBased[i] = indices[i] + 1;
  }
  std::vector<float> read(indices.size() * static_cast<std::size_t>(steps));
  if (xfReadScalarValuesAtIndices(group.Id(), static_cast<int>(oneBased.size()), oneBased.data(),
                                  firstStep + 1, steps, read.data()) < 0) {
    return false;
  }
  out.resize(static_cast<std::size_t>(steps));
  for (int s = 0; s < steps; ++s) {
    const auto begin = read.begin() + static_cast<std::ptrdiff_t>(s * indices.size());
    out[static_cast<std::size_t>(s)].assign(begin,
                                            begin + static_cast<std::ptrdiff_t>(indices.size()));
  }
  return true;
}

void SetFile(functionrec& dataset, const std::string& path) {
  if (path != dataset.sideFile && !dataset.sideFile.empty()) {
    std::error_code ec;
    fs::remove(dataset.sideFile, ec);
  }
  dataset.sideFile = path;
}

// ---- FunctionList ----------------------------------------------------------------------

FunctionList::FunctionList() = default;

FunctionList::~FunctionList() {
  functionrec* f = first;
  while (f) {
    functionrec* next = f->next;
    delete f;
    f = next;
  }
}

functionrec* FunctionList::Last() const {
  functionrec* f = first;
  while (f && f->next) f = f->next;
  return f;
}

void FunctionList::Append(functionrec* dataset) {
  if (!dataset) return;
  dataset->next = nullptr;
  if (functionrec* last = Last()) {
    last->next = dataset;
  } else {
    first = dataset;
  }
  ++count;
}

// ---- Free functions --------------------------------------------------------------------

functionrec* fnNewFunction(FunctionList* list, int kind, int /*unused*/, int solutionType) {
  functionrec* dataset = nullptr;
  try {
    dataset = new functionrec();
    dataset->name = "new dataset";
    dataset->kind = kind;
    dataset->solutionType = solutionType;
    dataset->sideFile = gnTempFileName(solutionType == kSolutionTypeQorf ? "h5" : "tmp");
  } catch (const std::bad_alloc&) {
    delete dataset;
    LogError(__LINE__, "fnNewFunction: out of memory");
    return nullptr;
  } catch (const std::exception& e) {
    // No usable temporary folder: the dataset would have nowhere to keep its values.
    delete dataset;
    LogError(__LINE__, std::string("fnNewFunction: ") + e.what());
    return nullptr;
  }
  // The side file exists from the start so that its name stays taken.
  std::ofstream(dataset->sideFile, std::ios::binary | std::ios::trunc);
  if (!fs::exists(dataset->sideFile)) {
    LogError(__LINE__, "fnNewFunction: cannot create " + dataset->sideFile);
  }
  if (list) list->Append(dataset);
  return dataset;
}

void dsRemoveDatasetFromList(FunctionList* list, functionrec** dataset, bool /*refresh*/) {
  if (!dataset || !*dataset) return;
  functionrec* f = *dataset;
  if (list) {
    bool linked = false;
    if (list->first == f) {
      list->first = f->next;
      linked = true;
    } else {
      for (functionrec* p = list->first; p; p = p->next) {
        if (p->next == f) {
          p->next = f->next;
          linked = true;
          break;
        }
      }
    }
    if (linked && list->count > 0) --list->count;
    list->secondActive.erase(std::remove(list->secondActive.begin(), list->secondActive.end(), f),
                             list->secondActive.end());
    if (list->active == f) list->active = list->first;
  }
  const std::string ext = fs::path(f->sideFile).extension().string();
  if (!f->sideFile.empty() && (ext == ".tmp" || f->solutionType == 0)) {
    std::error_code ec;
    fs::remove(f->sideFile, ec);
  }
  delete f;
  *dataset = nullptr;
}

void dsSortTimeSteps(functionrec& dataset) {
  std::vector<DatasetTime*> steps;
  for (DatasetTime* s = dataset.timeList.GetFirst(); s; s = s->GetNext()) steps.push_back(s);
  std::stable_sort(steps.begin(), steps.end(), [](const DatasetTime* a, const DatasetTime* b) {
    return a->GetTime() < b->GetTime();
  });
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i]->SetNext(i + 1 < steps.size() ? steps[i + 1] : nullptr);
  }
  dataset.timeList.SetFirst(steps.empty() ? nullptr : steps.front());
}

void dsSetNullValue(functionrec& dataset, float value) {
  dataset.nullValue = value;
  dataset.hasNullValue = true;
}

int dsSetSourceFile(functionrec& dataset, const std::string& path, int flag) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return 1;
  std::tm local{};
  const std::time_t when = info.st_mtime;
  localtime_r(&when, &local);
  char text[64] = {};
  // Month names of the C locale whatever the user's locale.
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::snprintf(text, sizeof text, "%s %02d, %d -- %02d:%02d:%02d", kMonths[local.tm_mon],
                local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  dataset.sourceFileTime = text;
  dataset.sourceFlag = flag;
  dataset.sourceFile = path;
  return 0;
}

void dsGetDatasetRange(const functionrec& dataset, double& minimum, double& maximum) {
  minimum = 0.0;
  maximum = 0.0;
  bool any = false;
  for (const DatasetTime* s = dataset.timeList.GetFirst(); s; s = s->GetNext()) {
    double lo = 0.0;
    double hi = 0.0;
    s->GetMinMax(lo, hi);
    minimum = any ? std::min(minimum, lo) : lo;
    maximum = any ? std::max(maximum, hi) : hi;
    any = true;
  }
}

bool fnGetScalarDataFromAnyFile(const functionrec* dataset, const DatasetTime* step, int valueCount,
                                int activityCount, std::vector<float>& values,
                                std::vector<unsigned char>& activity, bool /*flag*/) {
  return ReadStep(dataset, step, valueCount, 1, activityCount, values, activity);
}

bool fnGetVectorDataFromAnyFile(const functionrec* dataset, const DatasetTime* step, int valueCount,
                                int activityCount, std::vector<float>& values,
                                std::vector<unsigned char>& activity) {
  return ReadStep(dataset, step, valueCount, 2, activityCount, values, activity);
}
