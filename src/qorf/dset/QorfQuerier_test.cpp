// Datasets written through the storage writer into QORF files and read back
// through the storage info's querier.

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>

#include "core/diag/CustomMessageException.h"
#include "core/time/TimeRef.h"
#include "qorf/dset/Dset.h"
#include "qorf/dset/QorfQuerier.h"
#include "qorf/dset/QorfStorageInfo.h"
#include "qorf/dset/QorfStorageWriter.h"
#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapFiles.h"

namespace fs = std::filesystem;
using boost::posix_time::hours;
using boost::posix_time::minutes;

namespace uvo {
namespace {

constexpr float kNull = -999.0f;

// One time step to write: hours since the start, values (x, y interleaved for
// vectors) and optional activity.
struct Step {
  int hour;
  std::vector<float> values;
  std::vector<bool> active = {};
};

Vptr<vtkDataArray> MakeArray(const std::vector<float>& values, int components) {
  auto array = VptrAdopt<vtkDataArray>(vtkFloatArray::New());
  array->SetNumberOfComponents(components);
  array->SetNumberOfTuples(static_cast<vtkIdType>(values.size()) / components);
  for (std::size_t i = 0; i < values.size(); ++i) {
    array->SetComponent(static_cast<vtkIdType>(i) / components, static_cast<int>(i) % components,
                        values[i]);
  }
  return array;
}

std::vector<float> ArrayValues(const Vptr<vtkDataArray>& array) {
  std::vector<float> out;
  if (!array) return out;
  for (vtkIdType i = 0; i <= array->GetMaxId(); ++i) {
    out.push_back(static_cast<float>(array->GetComponent(i / array->GetNumberOfComponents(),
                                                         i % array->GetNumberOfComponents())));
  }
  return out;
}

TimeRef At(int minutesSinceStart) { return TimeRef(minutes(minutesSinceStart)); }

class QorfQuerierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(::testing::TempDir()) / ("kyr_dstore_querier_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  // A dataset of `components` components and values per step, its steps in
  // its time info and its values stored through the writer; the writer is
  // gone when this returns, as it is after a build.
  std::shared_ptr<Dset> Store(int components, int numValues, const std::vector<Step>& steps,
                              bool inMemory = false, bool withNull = false) {
    auto dset = std::make_shared<Dset>();
    dset->SetName("depth");
    dset->SetNumComponents(components);
    dset->SetNumValues(numValues);
    if (withNull) dset->SetNullValue(kNull);
    auto file = std::make_shared<QorfFile>();
    file->Create((m_dir / "values.h5").string(), true, inMemory);
    QorfStorageWriter writer(dset);
    writer.SetFile(file);
    writer.CreateDataset();
    for (const Step& s : steps) {
      TimeStepInfo info;
      info.elapsed = hours(s.hour);
      dset->GetTimeInfo()->AddTimeStep(info);
      Vptr<vtkDataArray> array = MakeArray(s.values, components);
      writer.AddTimeStep(info, array.get());
      if (!s.active.empty()) writer.AddActivity(s.active);
    }
    writer.Finish();
    return dset;
  }

  fs::path m_dir;
};

// Values at a time: steps at 0 h and 10 h; the second value is null at 10 h,
// the third null at 0 h (a null at either step stays null).
struct AtTimeCase {
  const char* name;
  int minute;
  bool interpolate;
  std::vector<float> expected;
};

void PrintTo(const AtTimeCase& row, std::ostream* os) { *os << row.name; }

class QorfQuerierAtTime : public QorfQuerierTest,
                          public ::testing::WithParamInterface<AtTimeCase> {};

TEST_P(QorfQuerierAtTime, GivesStepOrBlendWithNullsKept) {
  const AtTimeCase& c = GetParam();
  auto dset = Store(1, 3, {{0, {2.0f, 1.0f, kNull}}, {10, {4.0f, kNull, 5.0f}}}, false, true);
  Vptr<vtkDataArray> out;
  dset->GetStorageInfo()->CreateQuerier()->GetValuesAtTime(At(c.minute), c.interpolate, out);
  ASSERT_TRUE(out);
  const std::vector<float> got = ArrayValues(out);
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Times, QorfQuerierAtTime,
    ::testing::Values(AtTimeCase{"Blend5h", 300, true, {3.0f, kNull, kNull}},
                      AtTimeCase{"Blend2h30", 150, true, {2.5f, kNull, kNull}},
                      AtTimeCase{"TieTakesEarlier", 300, false, {2.0f, 1.0f, kNull}},
                      AtTimeCase{"Nearest6h", 360, false, {4.0f, kNull, 5.0f}},
                      AtTimeCase{"AtFirstStep", 0, true, {2.0f, 1.0f, kNull}},
                      AtTimeCase{"AtLastStep", 600, true, {4.0f, kNull, 5.0f}},
                      AtTimeCase{"BeforeFirst", -60, true, {2.0f, 1.0f, kNull}},
                      AtTimeCase{"AfterLast", 720, false, {4.0f, kNull, 5.0f}}),
    [](const ::testing::TestParamInfo<AtTimeCase>& info) { return info.param.name; });

TEST_F(QorfQuerierTest, SeveralStepsReadBackAtStepsAndBetweenWithActivity) {
  auto dset = Store(1, 3,
                    {{0, {1.0f, 2.0f, 3.0f}, {true, true, false}},
                     {1, {3.0f, 4.0f, 5.0f}, {true, false, false}},
                     {3, {7.0f, 8.0f, 9.0f}, {true, true, true}}});
  auto querier = dset->GetStorageInfo()->CreateQuerier();
  for (int step = 0; step < 3; ++step) {
    Vptr<vtkDataArray> out;
    querier->GetValuesAtStep(step, out);
    ASSERT_TRUE(vtkFloatArray::SafeDownCast(out.get()));
    EXPECT_EQ(out->GetNumberOfTuples(), 3);
  }
  Vptr<vtkDataArray> mid;
  querier->GetValuesAtTime(At(120), true, mid);  // halfway between 1 h and 3 h
  EXPECT_EQ(ArrayValues(mid), (std::vector<float>{5.0f, 6.0f, 7.0f}));

  std::vector<bool> active = {};
  querier->GetActivityAtStep(1, active);
  EXPECT_EQ(active, (std::vector<bool>{true, false, false}));
  active.clear();
  querier->GetActivityAtTime(At(30), active);  // between steps 0 and 1
  EXPECT_EQ(active, (std::vector<bool>{true, false, false}));
  active.clear();
  querier->GetActivityAtTime(At(60), active);  // on step 1: no merging
  EXPECT_EQ(active, (std::vector<bool>{true, false, false}));
  active.clear();
  querier->GetActivityAtTime(At(150), active);  // steps 1 and 3
  EXPECT_EQ(active, (std::vector<bool>{true, false, false}));

  std::vector<float> series;
  querier->GetValuesAtIndex(2, 0, 3, series);
  EXPECT_EQ(series, (std::vector<float>{3.0f, 5.0f, 9.0f}));

  Vptr<vtkDataArray> range;
  querier->GetValuesRange(2, 1, 2, range);
  EXPECT_EQ(ArrayValues(range), (std::vector<float>{8.0f, 9.0f}));

  auto qorf = std::dynamic_pointer_cast<QorfQuerier>(querier);
  ASSERT_TRUE(qorf);
  float picked[2] = {0.0f, 0.0f};
  EXPECT_GE(qorf->GetValuesAtIndices(1, {3, 1}, picked), 0);  // 1-based indices
  EXPECT_FLOAT_EQ(picked[0], 5.0f);
  EXPECT_FLOAT_EQ(picked[1], 3.0f);
}

TEST_F(QorfQuerierTest, WithoutStoredActivityTheCallersVectorStaysEmpty) {
  auto dset = Store(1, 2, {{0, {1.0f, 2.0f}}, {1, {3.0f, 4.0f}}});
  auto querier = dset->GetStorageInfo()->CreateQuerier();
  std::vector<bool> active = {};
  querier->GetActivityAtStep(0, active);
  EXPECT_TRUE(active.empty());
  querier->GetActivityAtTime(At(30), active);
  EXPECT_TRUE(active.empty());
  querier->GetActivityAtIndex(0, 0, 2, active);
  EXPECT_TRUE(active.empty());
}

TEST_F(QorfQuerierTest, VectorsComeAsTwoOrThreeComponentsAndBlendPerComponent) {
  auto dset = Store(2, 2, {{0, {1.0f, 2.0f, 3.0f, 4.0f}}, {2, {3.0f, 6.0f, 5.0f, 0.0f}}});
  auto querier = dset->GetStorageInfo()->CreateQuerier();
  Vptr<vtkDataArray> out;
  querier->GetValuesAtStep(1, out);
  EXPECT_EQ(out->GetNumberOfComponents(), 2);
  EXPECT_EQ(ArrayValues(out), (std::vector<float>{3.0f, 6.0f, 5.0f, 0.0f}));

  querier->SetThreeComponentVectors(1);
  out = VptrAdopt<vtkDataArray>(vtkDoubleArray::New());  // replaced by a float array
  querier->GetValuesAtTime(At(60), true, out);
  ASSERT_TRUE(vtkFloatArray::SafeDownCast(out.get()));
  EXPECT_EQ(out->GetNumberOfComponents(), 3);
  EXPECT_EQ(ArrayValues(out), (std::vector<float>{2.0f, 4.0f, 0.0f, 4.0f, 2.0f, 0.0f}));

  // Scalar-only reads refuse a vector group.
  auto qorf = std::dynamic_pointer_cast<QorfQuerier>(querier);
  Vptr<vtkDataArray> range;
  EXPECT_THROW(qorf->GetValuesRange(0, 0, 1, range), ziv::IZEzovOzadi);
  float v = 0.0f;
  EXPECT_EQ(qorf->GetValuesAtIndices(0, {1}, &v), 2);
}

TEST_F(QorfQuerierTest, InMemoryFileReadsWithoutAnyFileOnDisk) {
  auto dset = Store(1, 2, {{0, {1.5f, 2.5f}}}, true);
  EXPECT_FALSE(fs::exists(m_dir / "values.h5"));
  Vptr<vtkDataArray> out;
  dset->GetStorageInfo()->CreateQuerier()->GetValuesAtStep(0, out);
  EXPECT_EQ(ArrayValues(out), (std::vector<float>{1.5f, 2.5f}));
}

TEST_F(QorfQuerierTest, MissingFileThrowsExceptFromValuesAtIndices) {
  auto dset = std::make_shared<Dset>();
  dset->SetNumValues(1);
  QorfQuerier querier(dset);
  querier.SetFileName((m_dir / "absent.h5").string());
  querier.SetGroupPath("depth");
  Vptr<vtkDataArray> out;
  EXPECT_THROW(querier.GetValuesAtStep(0, out), ziv::IZEzovOzadi);
  float v = 7.0f;
  EXPECT_EQ(querier.GetValuesAtIndices(0, {1}, &v), 0);
  EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(QorfQuerierTest, QuerierOfAGoneDatasetLeavesOutputsUnchanged) {
  auto dset = Store(1, 2, {{0, {1.0f, 2.0f}}});
  auto storage = dset->GetStorageInfo();
  dset.reset();
  auto querier = storage->CreateQuerier();
  Vptr<vtkDataArray> out;
  querier->GetValuesAtStep(0, out);
  querier->GetValuesAtTime(At(0), true, out);
  EXPECT_FALSE(out);
  std::vector<float> series{9.0f};
  querier->GetValuesAtIndex(0, 0, 1, series);
  EXPECT_EQ(series, std::vector<float>{9.0f});
}

// Component counts the writer takes for each dataset kind.
struct ComponentCase {
  const char* name;
  int datasetComponents;
  int arrayComponents;
  bool accepted;
};

void PrintTo(const ComponentCase& row, std::ostream* os) { *os << row.name; }

class QorfStorageWriterComponents : public QorfQuerierTest,
                                    public ::testing::WithParamInterface<ComponentCase> {};

TEST_P(QorfStorageWriterComponents, AcceptsOnlyCountsThatFitTheKind) {
  const ComponentCase& c = GetParam();
  auto dset = std::make_shared<Dset>();
  dset->SetNumComponents(c.datasetComponents);
  dset->SetNumValues(2);
  auto file = std::make_shared<QorfFile>();
  file->Create((m_dir / "c.h5").string(), true, true);
  QorfStorageWriter writer(dset);
  writer.SetFile(file);
  writer.CreateDataset();
  Vptr<vtkDataArray> array = MakeArray(
      std::vector<float>(2 * static_cast<std::size_t>(c.arrayComponents), 1.0f), c.arrayComponents);
  if (c.accepted) {
    EXPECT_GE(writer.AddTimeStep(TimeStepInfo{}, array.get()), 0);
  } else {
    try {
      writer.AddTimeStep(TimeStepInfo{}, array.get());
      FAIL() << "accepted " << c.arrayComponents << " components";
    } catch (const CustomMessageException& e) {
      EXPECT_STREQ(e.what(), "Incorrect number of components for dataset");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QorfStorageWriterComponents,
    ::testing::Values(ComponentCase{"Scalar1", 1, 1, true}, ComponentCase{"Scalar2", 1, 2, false},
                      ComponentCase{"Scalar3", 1, 3, false}, ComponentCase{"Vector2", 2, 2, true},
                      ComponentCase{"Vector3", 2, 3, true}, ComponentCase{"Vector1", 2, 1, false},
                      ComponentCase{"Vector4", 2, 4, false}),
    [](const ::testing::TestParamInfo<ComponentCase>& info) { return info.param.name; });

TEST_F(QorfQuerierTest, WrongValueCountWritesNothing) {
  auto dset = std::make_shared<Dset>();
  dset->SetNumValues(2);
  auto file = std::make_shared<QorfFile>();
  file->Create((m_dir / "n.h5").string(), true, true);
  QorfStorageWriter writer(dset);
  writer.SetFile(file);
  writer.CreateDataset();
  Vptr<vtkDataArray> three = MakeArray({1.0f, 2.0f, 3.0f}, 1);
  try {
    writer.AddTimeStep(TimeStepInfo{}, three.get());
    FAIL() << "three values accepted for two";
  } catch (const CustomMessageException& e) {
    EXPECT_STREQ(e.what(), "Trying to store incorrect number of values in dataset.");
  }
  // The refused step left no trace: the next one is step 1 of the file.
  TimeStepInfo first;
  dset->GetTimeInfo()->AddTimeStep(first);
  writer.AddTimeStep(first, MakeArray({1.0f, 2.0f}, 1).get());
  writer.Finish();
  hid_t group = -1;
  xfwOpenGroup(file->GetId(), "new dataset", group);
  int numTimes = -1;
  EXPECT_GE(xfGetDatasetNumTimes(group, &numTimes), 0);
  EXPECT_EQ(numTimes, 1);
  xfwCloseGroup(group);
  Vptr<vtkDataArray> out;
  dset->GetStorageInfo()->CreateQuerier()->GetValuesAtStep(0, out);
  EXPECT_EQ(ArrayValues(out), (std::vector<float>{1.0f, 2.0f}));
}

// Group paths: dataset name (empty: "new dataset"), prefix, parent group.
struct PathCase {
  const char* name;
  const char* datasetName;
  const char* prefix;
  bool parent;
  const char* expected;
};

void PrintTo(const PathCase& row, std::ostream* os) { *os << row.name; }

class QorfStorageWriterPaths : public QorfQuerierTest,
                               public ::testing::WithParamInterface<PathCase> {};

TEST_P(QorfStorageWriterPaths, NamesTheGroupAndReadsBack) {
  const PathCase& c = GetParam();
  auto dset = std::make_shared<Dset>();
  dset->SetName(c.datasetName);
  dset->SetNumValues(1);
  auto file = std::make_shared<QorfFile>();
  file->Create((m_dir / "p.h5").string(), true, false);
  {
    QorfStorageWriter writer(dset);
    writer.SetFile(file);
    if (c.parent) {
      auto parent = std::make_shared<QorfGroup>();
      parent->Create(file->GetId(), "Datasets", QorfGroup::GENERIC);
      writer.SetParentGroup(parent);
    }
    writer.SetGroupPath(c.prefix);
    writer.CreateDataset();
    dset->GetTimeInfo()->AddTimeStep(TimeStepInfo{});
    writer.AddTimeStep(TimeStepInfo{}, MakeArray({6.5f}, 1).get());
    writer.Finish();
  }
  file.reset();  // reading reopens the file by name
  auto storage = std::dynamic_pointer_cast<QorfStorageInfo>(dset->GetStorageInfo());
  ASSERT_TRUE(storage);
  EXPECT_EQ(storage->GetGroupPath(), c.expected);
  EXPECT_EQ(storage->GetFileName(), (m_dir / "p.h5").string());
  EXPECT_FALSE(storage->IsTemporary());
  Vptr<vtkDataArray> out;
  storage->CreateQuerier()->GetValuesAtStep(0, out);
  EXPECT_EQ(ArrayValues(out), std::vector<float>{6.5f});
}

INSTANTIATE_TEST_SUITE_P(
    Names, QorfStorageWriterPaths,
    ::testing::Values(PathCase{"Unnamed", "", "", false, "new dataset"},
                      PathCase{"UnnamedWithPrefix", "", "pre", false, "pre/new dataset"},
                      PathCase{"Named", "depth", "", false, "depth"},
                      PathCase{"InParent", "depth", "", true, "Datasets/depth"},
                      PathCase{"InParentWithPrefix", "depth", "run 1", true,
                               "Datasets/run 1/depth"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
}  // namespace uvo
