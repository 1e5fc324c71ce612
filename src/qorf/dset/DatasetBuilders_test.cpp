#include "qorf/dset/DatasetBuilders.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <gtest/gtest.h>
#include <hdf5.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/TempFolderState.h"
#include "qorf/Services.h"
#include "qorf/dset/DatasetListServices.h"
#include "qorf/dset/DatasetStorage.h"
#include "qorf/dset/FunctionRec.h"
#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "testing/TestScratch.h"

namespace pt = boost::posix_time;
using datasets::EScalarBuildSetQORF;
using datasets::EVectorBuildSetQORF;

namespace {

// An open dataset group of a written file, for reading back what was stored.
class StoredDataset {
 public:
  StoredDataset(const std::string& file, const std::string& path) {
    xfOpenFile(file.c_str(), &file_, true);
    if (file_ >= 0) xfOpenNamedGroup(file_, path.c_str(), &group_);
  }
  ~StoredDataset() {
    if (group_ >= 0) xfCloseNamedGroup(group_);
    if (file_ >= 0) xfCloseFile(file_);
  }
  bool IsOpen() const { return group_ >= 0; }
  int NumTimes() const {
    int n = -1;
    xfGetDatasetNumTimes(group_, &n);
    return n;
  }
  std::vector<double> Times() const {
    std::vector<double> times(static_cast<std::size_t>(std::max(0, NumTimes())));
    if (!times.empty()) xfGetDatasetTimes(group_, static_cast<int>(times.size()), times.data());
    return times;
  }
  std::vector<unsigned char> Activity(int step, int count) const {
    std::vector<unsigned char> flags(static_cast<std::size_t>(count), 7);
    if (xfReadActivityTimestep(group_, step, count, flags.data()) < 0) flags.clear();
    return flags;
  }
  int NumActive() const {
    int n = -1;
    xfGetDatasetNumActive(group_, &n);
    return n;
  }
  std::string TimeUnits() const {
    char units[64] = {};
    xfGetDatasetTimeUnits(group_, units);
    return units;
  }
  // -1 when the attribute is missing.
  int IntAttribute(const char* name) const {
    if (H5Aexists(group_, name) <= 0) return -1;
    const hid_t attribute = H5Aopen(group_, name, H5P_DEFAULT);
    int value = -1;
    H5Aread(attribute, H5T_NATIVE_INT, &value);
    H5Aclose(attribute);
    return value;
  }
  // "" when the property is missing.
  std::string ObjectType() const {
    hid_t properties = -1;
    if (xfOpenPropertyGroup(group_, &properties) < 0) return "";
    char text[64] = {};
    const int status = xfReadStringArrayProperty(properties, "Object Type", 1, 63, text);
    xfCloseNamedGroup(properties);
    return status < 0 ? "" : text;
  }

 private:
  hid_t file_ = -1;
  hid_t group_ = -1;
};

const std::vector<float> kValues = {1.0f, 2.0f, 3.0f};

class DatasetBuild : public ::testing::Test {
 protected:
  void SetUp() override { uvo::detail::ResetTempFolderState(); }
  void TearDown() override { uvo::detail::ResetTempFolderState(); }

  std::string File(const char* name) const { return scratch_.Path() + name; }
  static pt::time_duration Hours(double h) {
    return pt::microseconds(static_cast<long long>(h * 3600e6));
  }

  uvo::testing::ScratchFolder scratch_;
  uvo::testing::EnvGuard temp_{"TEMP", scratch_.Path().c_str()};
  uvo::testing::EnvGuard config_{"KYR_CONFIG_DIR", scratch_.Path().c_str()};
  uvo::testing::EnvGuard diag_{"KYR_DIAG_DIR", scratch_.Path().c_str()};
  uvo::UvUuid guid_;
  FunctionList list_;
};

TEST_F(DatasetBuild, ScalarStepsReachTheFileAndTheFinishedDataset) {
  EScalarBuildSetQORF set(File("a.h5").c_str(), 3, guid_, "depth", "m", 2);
  set.storage->hasNullValue = true;
  set.storage->nullValue = -999.0f;
  set.builder->SetDataLocation(1);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, "depth", nullptr, false));
  for (double h : {0.0, 36.0, 72.0}) {
    EXPECT_TRUE(set.builder->AddTimeStep(Hours(h), 3, 0, 1.0f, 3.0f, kValues.data(), nullptr));
  }
  functionrec* dataset = set.builder->EndBuild(true, 5);
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->sourceFile, File("a.h5"));
  EXPECT_EQ(dataset->sourceFlag, 5);
  EXPECT_EQ(list_.first, dataset);
  EXPECT_EQ(list_.active, dataset);
  EXPECT_EQ(dataset->GetName(), "depth");
  EXPECT_EQ(dataset->solutionType, 9);
  EXPECT_EQ(dataset->sideFile, File("a.h5"));
  EXPECT_EQ(dataset->timeList.Count(), 3);
  EXPECT_TRUE(dataset->HasNullValue());
  EXPECT_FLOAT_EQ(dataset->NullValue(), -999.0f);

  StoredDataset stored(File("a.h5"), dataset->groupPath);
  ASSERT_TRUE(stored.IsOpen()) << dataset->groupPath;
  EXPECT_EQ(stored.Times(), (std::vector<double>{0.0, 36.0, 72.0}));
  EXPECT_EQ(stored.TimeUnits(), "Hours");
  EXPECT_EQ(stored.IntAttribute("DatasetLocation"), 0);
  EXPECT_EQ(stored.ObjectType(), "MESH2DDATAOBJ");
  EXPECT_EQ(stored.NumActive(), 0);
}

struct UnitCase {
  const char* name;
  int unit;
  double written;  // 36 hours in the unit
  const char* text;
};

void PrintTo(const UnitCase& row, std::ostream* os) { *os << row.name; }

class DatasetBuildUnits : public DatasetBuild, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(DatasetBuildUnits, ThirtySixHoursAreWrittenInTheStorageUnit) {
  const UnitCase& c = GetParam();
  EScalarBuildSetQORF set(File("u.h5").c_str(), 99, guid_, "s", "", c.unit);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(36), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  StoredDataset stored(File("u.h5"), dataset->groupPath);
  ASSERT_EQ(stored.Times().size(), 1u);
  EXPECT_DOUBLE_EQ(stored.Times()[0], c.written);
  EXPECT_EQ(stored.TimeUnits(), c.text);
  EXPECT_EQ(stored.ObjectType(), "");  // object type 99 writes none
}

INSTANTIATE_TEST_SUITE_P(Units, DatasetBuildUnits,
                         ::testing::Values(UnitCase{"Seconds", 0, 129600.0, "Seconds"},
                                           UnitCase{"Minutes", 1, 2160.0, "Minutes"},
                                           UnitCase{"Hours", 2, 36.0, "Hours"},
                                           UnitCase{"Days", 3, 1.5, "Days"},
                                           UnitCase{"UnknownAsSeconds", 7, 129600.0, "Seconds"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasetBuild, RepeatedTimeIsRefusedAndLeavesTheFileAlone) {
  EScalarBuildSetQORF set(File("d.h5").c_str(), 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(1), 3, 0, 1, 3, kValues.data(), nullptr));
  EXPECT_FALSE(set.builder->AddTimeStep(Hours(1), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->timeList.Count(), 1);
  EXPECT_EQ(StoredDataset(File("d.h5"), dataset->groupPath).NumTimes(), 1);
}

TEST_F(DatasetBuild, ActivityStepsAreKeptInLineWithValueSteps) {
  EScalarBuildSetQORF set(File("act.h5").c_str(), 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 2, nullptr, nullptr, false));
  const unsigned char flags[2] = {0, 1};
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 2, 1, 3, kValues.data(), nullptr));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(1), 3, 2, 1, 3, kValues.data(), nullptr));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(2), 3, 2, 1, 3, kValues.data(), flags));
  // A step without activity and without a count still gets a full all-active step.
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(3), 3, 0, 1, 3, kValues.data(), nullptr));
  EXPECT_EQ(set.storage->valueSteps, 4);
  EXPECT_EQ(set.storage->activitySteps, 4);
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  StoredDataset stored(File("act.h5"), dataset->groupPath);
  using Flags = std::vector<unsigned char>;
  EXPECT_EQ(stored.Activity(1, 2), (Flags{1, 1}));
  EXPECT_EQ(stored.Activity(2, 2), (Flags{1, 1}));
  EXPECT_EQ(stored.Activity(3, 2), (Flags{0, 1}));
  EXPECT_EQ(stored.Activity(4, 2), (Flags{1, 1}));
}

struct LocationCase {
  const char* name;
  bool vector;
  int location;
  int location2;
  bool ok;
  int written;   // DatasetLocation or DatasetLocationI; -1 none
  int written2;  // DatasetLocationJ; -1 none
};

void PrintTo(const LocationCase& row, std::ostream* os) { *os << row.name; }

class DatasetBuildLocations : public DatasetBuild,
                              public ::testing::WithParamInterface<LocationCase> {};

TEST_P(DatasetBuildLocations, LocationCodesAreWrittenOrRefused) {
  const LocationCase& c = GetParam();
  EScalarBuildSetQORF scalar(File("l.h5").c_str(), 99, guid_, "s", "", 0);
  EVectorBuildSetQORF vector(File("l.h5").c_str(), 99, guid_, "v", "", 0);
  datasets::EBuilder& builder =
      c.vector ? static_cast<datasets::EBuilder&>(*vector.builder) : *scalar.builder;
  builder.SetDataLocations(c.location, c.location2);
  const bool begun = builder.BeginBuild(&list_, 3, 0, nullptr, nullptr, false);
  ASSERT_EQ(begun, c.ok);
  if (!c.ok) {
    EXPECT_EQ(list_.first, nullptr);  // the new dataset is removed again
    EXPECT_EQ(list_.count, 0);
    EXPECT_EQ(builder.dataset, nullptr);
    EXPECT_EQ(builder.EndBuild(false, 0), nullptr);
    return;
  }
  const std::vector<float> pairs = {1, 0, 0, 1, 1, 1};
  ASSERT_TRUE(c.vector ? builder.AddTimeStep2(Hours(0), 3, 0, 0, 1.5f, pairs.data(), nullptr)
                       : builder.AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = builder.EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  StoredDataset stored(File("l.h5"), dataset->groupPath);
  if (c.vector) {
    EXPECT_EQ(stored.IntAttribute("DatasetLocationI"), c.written);
    EXPECT_EQ(stored.IntAttribute("DatasetLocationJ"), c.written2);
  } else {
    EXPECT_EQ(stored.IntAttribute("DatasetLocation"), c.written);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DatasetBuildLocations,
    ::testing::Values(LocationCase{"ScalarNone", false, 0, 0, true, -1, -1},
                      LocationCase{"Scalar1", false, 1, 0, true, 0, -1},
                      LocationCase{"Scalar2", false, 2, 0, true, 1, -1},
                      LocationCase{"Scalar8", false, 8, 0, true, 7, -1},
                      LocationCase{"Scalar4Refused", false, 4, 0, false, -1, -1},
                      LocationCase{"VectorNone", true, 0, 0, true, -1, -1},
                      LocationCase{"Vector1And2", true, 1, 2, true, 0, 1},
                      LocationCase{"Vector4And5", true, 4, 5, true, 3, 4},
                      LocationCase{"Vector1WithoutSecondRefused", true, 1, 0, false, -1, -1},
                      LocationCase{"Vector5FirstRefused", true, 5, 5, false, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatasetBuild, WithoutFileNameANewDatasetWritesItsOwnTemporaryFile) {
  EScalarBuildSetQORF set(nullptr, 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->GetName(), "new dataset");
  EXPECT_EQ(std::filesystem::path(dataset->sideFile).extension(), ".h5");
  EXPECT_EQ(set.storage->fileName, dataset->sideFile);
  EXPECT_TRUE(set.storage->temporary);
  EXPECT_EQ(StoredDataset(dataset->sideFile, dataset->groupPath).NumTimes(), 1);
}

TEST_F(DatasetBuild, SecondDatasetNeedsANewFileInfoAndKeepsTheFirstOnesValues) {
  EScalarBuildSetQORF set(nullptr, 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, "first", nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* first = set.builder->EndBuild(false, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(set.storage->fileInfo, nullptr);  // released at the end

  EXPECT_FALSE(set.builder->BeginBuild(&list_, 3, 0, "second", nullptr, false));
  EXPECT_EQ(list_.count, 1);

  set.storage->CreateFileInfo();
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, "first", nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(1), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* second = set.builder->EndBuild(false, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetName(), "first (2)");  // unique within the list
  EXPECT_EQ(list_.active, second);
  EXPECT_NE(second->sideFile, first->sideFile);
  EXPECT_EQ(StoredDataset(first->sideFile, first->groupPath).NumTimes(), 1);
  EXPECT_EQ(StoredDataset(second->sideFile, second->groupPath).NumTimes(), 2);
}

TEST_F(DatasetBuild, SharedFileInfoPutsTwoDatasetsIntoOneFile) {
  EScalarBuildSetQORF a(File("shared.h5").c_str(), 99, guid_, "a", "", 0);
  EScalarBuildSetQORF b(File("shared.h5").c_str(), 99, guid_, "b", "", 0);
  b.storage->SetFileInfo(a.storage->fileInfo);
  ASSERT_TRUE(a.builder->BeginBuild(&list_, 3, 0, "a", nullptr, false));
  ASSERT_TRUE(b.builder->BeginBuild(&list_, 3, 0, "b", nullptr, false));
  ASSERT_TRUE(a.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  ASSERT_TRUE(b.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  ASSERT_TRUE(b.builder->AddTimeStep(Hours(1), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* da = a.builder->EndBuild(false, 0);
  functionrec* db = b.builder->EndBuild(false, 0);
  ASSERT_TRUE(da && db);
  EXPECT_NE(da->groupPath, db->groupPath);
  EXPECT_EQ(StoredDataset(File("shared.h5"), da->groupPath).NumTimes(), 1);
  EXPECT_EQ(StoredDataset(File("shared.h5"), db->groupPath).NumTimes(), 2);
}

TEST_F(DatasetBuild, ReferenceTimeSetAfterBeginBuildReachesTheDataset) {
  EScalarBuildSetQORF set(File("r.h5").c_str(), 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  const pt::ptime reference(boost::gregorian::date(2020, 1, 2), pt::hours(6));
  set.storage->hasReferenceTime = true;
  set.storage->referenceTime = reference;
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->timeList.GetReferenceTime(), reference);
}

TEST_F(DatasetBuild, ReferenceTimeIsWrittenAsJulianDay) {
  EScalarBuildSetQORF set(File("j.h5").c_str(), 99, guid_, "s", "", 0);
  set.storage->hasReferenceTime = true;
  set.storage->referenceTime = pt::ptime(boost::gregorian::date(2000, 1, 1), pt::hours(12));
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);
  hid_t file = -1;
  hid_t group = -1;
  ASSERT_GE(xfOpenFile(File("j.h5").c_str(), &file, true), 0);
  ASSERT_GE(xfOpenNamedGroup(file, dataset->groupPath.c_str(), &group), 0);
  double julian = 0.0;
  EXPECT_GE(xfReadDatasetReftime(group, &julian), 0);
  EXPECT_NEAR(julian, 2451545.0, 1e-6);  // the J2000 epoch
  xfCloseNamedGroup(group);
  xfCloseFile(file);
}

TEST_F(DatasetBuild, AbortAndMissingStorageLeaveNoDataset) {
  EScalarBuildSetQORF set(File("x.h5").c_str(), 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  set.builder->AbortBuild();
  EXPECT_EQ(list_.first, nullptr);
  EXPECT_EQ(set.builder->dataset, nullptr);
  EXPECT_FALSE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));

  datasets::EScalarBuilder bare(nullptr);
  EXPECT_FALSE(bare.SetStorage(nullptr));
  EXPECT_FALSE(bare.BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  EXPECT_EQ(bare.EndBuild(false, 0), nullptr);
  EXPECT_TRUE(bare.SetStorage(set.storage.get()));
  EXPECT_EQ(bare.kind, 0);
}

TEST_F(DatasetBuild, ExistingDatasetReopensForMoreSteps) {
  EScalarBuildSetQORF set(File("re.h5").c_str(), 99, guid_, "s", "", 0);
  ASSERT_TRUE(set.builder->BeginBuild(&list_, 3, 0, nullptr, nullptr, false));
  ASSERT_TRUE(set.builder->AddTimeStep(Hours(0), 3, 0, 1, 3, kValues.data(), nullptr));
  functionrec* dataset = set.builder->EndBuild(false, 0);
  ASSERT_NE(dataset, nullptr);

  FunctionList other;
  EScalarBuildSetQORF more(nullptr, 99, guid_, "s", "", 0);
  EXPECT_FALSE(more.builder->BeginBuild(&other, 3, 0, nullptr, dataset, true));  // not in it
  ASSERT_TRUE(more.builder->BeginBuild(&list_, 3, 0, nullptr, dataset, true));
  ASSERT_TRUE(more.builder->AddTimeStep(Hours(2), 3, 0, 1, 3, kValues.data(), nullptr));
  ASSERT_EQ(more.builder->EndBuild(false, 0), dataset);
  EXPECT_EQ(list_.count, 1);
  EXPECT_EQ(StoredDataset(File("re.h5"), dataset->groupPath).NumTimes(), 2);
}

TEST_F(DatasetBuild, EndBuildAsksForTheItemOnlyWhenWanted) {
  struct RecordingTree final : qorf::DatasetTreeItems {
    bool CreateItem(functionrec&, bool vector, FunctionList*, uvo::ETreeItem* parent) override {
      calls.emplace_back(vector, parent);
      return true;
    }
    bool SiblingTexts(const functionrec&, std::vector<std::string>&) override { return false; }
    void ActiveChanged(functionrec*, functionrec*) override {}
    std::vector<std::pair<bool, uvo::ETreeItem*>> calls;
  } tree;
  auto& calls = tree.calls;
  kyr::ScopedService<qorf::Services, qorf::DatasetTreeItems> useTree(&qorf::Services::treeItems,
                                                                     tree);
  auto* parent = reinterpret_cast<uvo::ETreeItem*>(&calls);  // never dereferenced
  for (const bool wanted : {true, false}) {
    EVectorBuildSetQORF set(nullptr, 99, guid_, "v", "", 0);
    set.builder->parentItem = parent;
    set.builder->makeTreeItem = wanted;
    ASSERT_TRUE(set.builder->BeginBuild(&list_, 1, 0, nullptr, nullptr, false));
    const float pair[2] = {1, 1};
    ASSERT_TRUE(set.builder->AddTimeStep2(Hours(0), 1, 0, 1, 1, pair, nullptr));
    ASSERT_NE(set.builder->EndBuild(false, 0), nullptr);
  }
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].first);
  EXPECT_EQ(calls[0].second, parent);
}

struct NameCase {
  const char* name;
  std::vector<std::string> taken;
  std::string given;
  bool renamed;
  std::string result;
};

void PrintTo(const NameCase& row, std::ostream* os) { *os << row.name; }

class UniqueNameRule : public ::testing::TestWithParam<NameCase> {};

TEST_P(UniqueNameRule, CounterIsAddedOrRaised) {
  const NameCase& c = GetParam();
  std::string name = c.given;
  EXPECT_EQ(dsUniqueNameRule(c.taken, name), c.renamed);
  EXPECT_EQ(name, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UniqueNameRule,
    ::testing::Values(NameCase{"Free", {"a"}, "b", false, "b"},
                      NameCase{"Appended", {"a"}, "a", true, "a (2)"},
                      NameCase{"Raised", {"a (2)", "a (3)"}, "a (2)", true, "a (4)"},
                      NameCase{"NotANumber", {"a (x)"}, "a (x)", true, "a (x) (2)"},
                      NameCase{"LastParenthesis", {"a (1) (9)"}, "a (1) (9)", true, "a (1) (10)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatasetCodeName, KnownAndUnknownCodes) {
  EXPECT_EQ(dsDatasetCodeName(3), "MESH2DDATAOBJ");
  EXPECT_EQ(dsDatasetCodeName(4), "GRID2DDATAOBJ");
  EXPECT_EQ(dsDatasetCodeName(99), "NODATAOBJ");
  EXPECT_EQ(dsDatasetCodeName(9), "");
}

}  // namespace
