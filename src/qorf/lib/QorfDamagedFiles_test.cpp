// Damaged copies of a good small file, read through every reader that fills a caller's
// buffer: each must end in a clean status (no crash, no read past a buffer; under the
// address-sanitized build any overrun fails the run), and damage that a reader can detect
// must not come back as success with garbage.

#include <gtest/gtest.h>
#include <hdf5.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/QorfPortions.h"
#include "qorf/lib/detail/QorfOpenObjects.h"
#include "testing/TestScratch.h"

namespace qorf::damaged_files_test {

using Bytes = std::vector<unsigned char>;

constexpr int kSteps = 5;
constexpr int kValues = 40;

double GoodTime(int step) { return 10.0 * step + 0.5; }
float GoodValue(int step, int index) { return static_cast<float>(step * 100 + index) * 0.5f; }

// The good file: a compressed and a plain scalar dataset of kSteps steps, and property
// arrays of each kind.
void WriteGoodFile(const std::string& path) {
  hid_t file = -1;
  ASSERT_GE(xfCreateFile(path.c_str(), &file, true), 0);
  for (const auto& [name, level] : {std::pair<const char*, int>{"Deflated", 5}, {"Plain", -1}}) {
    hid_t dset = -1;
    ASSERT_GE(xfCreateScalarDataset(file, name, "m", "Seconds", level, &dset), 0);
    for (int step = 1; step <= kSteps; ++step) {
      std::vector<float> values(kValues);
      for (int i = 0; i < kValues; ++i) values[i] = GoodValue(step, i);
      ASSERT_GE(xfWriteScalarTimestep(dset, GoodTime(step), kValues, values.data()), 0);
    }
    xfCloseNamedGroup(dset);
  }
  hid_t props = -1;
  ASSERT_GE(xfMakePropertyGroup(file, &props), 0);
  const std::vector<int> ints = {1, 2, 3, 4};
  const std::vector<double> doubles = {0.5, 1.5, 2.5};
  const char strings[] = "ab\0cd\0ef";
  EXPECT_GE(xfWriteIntArrayProperty(props, "Ints", 4, ints.data(), -1), 0);
  EXPECT_GE(xfWriteDoubleArrayProperty(props, "Doubles", 3, doubles.data(), -1), 0);
  EXPECT_GE(xfWriteStringArrayProperty(props, "Strings", 3, 2, strings), 0);
  xfCloseNamedGroup(props);
  xfCloseFile(file);
}

// What reading a (possibly damaged) file gave.
struct ReadReport {
  bool opened = false;
  int datasetsFound = 0;
  int timesRead = 0;           // "Times" arrays read with success
  int wrongTimes = 0;          // ... of which held other times than the good file
  int stepsRead = 0;           // steps of values read with success
  int wrongDeflatedSteps = 0;  // successful steps of the compressed dataset that differ
  int wrongStrings = 0;        // string reads that succeeded with another text
};

// Reads everything the library reads into caller buffers. Sizes are taken from the file
// itself, as a caller would, but capped so that damaged counts cannot ask for huge buffers.
ReadReport ReadEverything(const std::string& path) {
  ReadReport report;
  hid_t file = -1;
  if (xfOpenFile(path.c_str(), &file, true) < 0) return report;
  report.opened = true;

  int count = 0;
  int longest = 0;
  std::vector<std::string> paths;
  if (xfGetGroupPathsSizeForScalarDatasets(file, &count, &longest) >= 0 && count > 0 &&
      count < 100 && longest > 0 && longest < 1000) {
    std::vector<char> buffer(static_cast<std::size_t>(count) * longest + 1, '\0');
    if (xfGetGroupPathsForScalarDatasets(file, count, longest, buffer.data()) >= 0) {
      for (int i = 0; i < count; ++i) {
        const char* slot = buffer.data() + static_cast<std::size_t>(i) * longest;
        paths.emplace_back(slot, strnlen(slot, static_cast<std::size_t>(longest)));
      }
    }
  }
  report.datasetsFound = static_cast<int>(paths.size());

  for (const std::string& name : paths) {
    hid_t dset = -1;
    if (xfOpenNamedGroup(file, name.c_str(), &dset) < 0) continue;
    const bool deflated = name == "Deflated";
    char units[32] = {};
    xfGetDatasetTimeUnits(dset, units);
    double reftime = 0.0;
    xfReadDatasetReftime(dset, &reftime);
    int steps = 0;
    int values = 0;
    if (xfGetDatasetNumTimes(dset, &steps) >= 0 && xfGetDatasetNumVals(dset, &values) >= 0 &&
        steps > 0 && steps <= 64 && values > 0 && values <= 4096) {
      std::vector<double> times(steps);
      std::vector<float> range(steps);
      if (xfGetDatasetTimes(dset, steps, times.data()) >= 0) {
        ++report.timesRead;
        for (int s = 0; s < steps; ++s) {
          if (times[s] != GoodTime(s + 1)) {
            ++report.wrongTimes;
            break;
          }
        }
      }
      xfGetDatasetMins(dset, steps, range.data());
      xfGetDatasetMaxs(dset, steps, range.data());
      std::vector<float> row(values);
      std::vector<double> doubles(values);
      for (int s = 1; s <= steps; ++s) {
        if (xfReadScalarValuesTimestep(dset, s, values, row.data()) >= 0) {
          ++report.stepsRead;
          bool same = values == kValues;
          for (int i = 0; same && i < values; ++i) same = row[i] == GoodValue(s, i);
          if (deflated && !same) ++report.wrongDeflatedSteps;
        }
        xfpReadScalarTimestepPortion(dset, s, 1, values, doubles.data(), nullptr);
      }
      std::vector<float> column(steps);
      xfReadScalarValuesAtIndex(dset, 1, 1, steps, column.data());
      const int indices[2] = {1, values};
      std::vector<float> pairs(static_cast<std::size_t>(steps) * 2);
      xfReadScalarValuesAtIndices(dset, 2, indices, 1, steps, pairs.data());
      std::vector<double> block(static_cast<std::size_t>(steps) * values);
      xfpReadDset2DDoublePortion(dset, "Values", 0, steps, 0, values, block.data());
      std::vector<double> times1(steps);
      xfpReadDset1DDoublePortion(dset, "Times", 0, steps, times1.data());
    }
    xfCloseNamedGroup(dset);
  }

  hid_t props = -1;
  {
    H5E_BEGIN_TRY { xfOpenPropertyGroup(file, &props); }
    H5E_END_TRY;
  }
  if (props >= 0) {
    int ints[4] = {};
    double doubles[3] = {};
    char strings[3 * 3] = {};
    xfReadIntArrayProperty(props, "Ints", 4, ints);
    xfReadDoubleArrayProperty(props, "Doubles", 3, doubles);
    int number = 0;
    int length = 0;
    if (xfGetPropertyStringLength(props, "Strings", &number, &length) >= 0 && number == 3 &&
        length == 3 && xfReadStringArrayProperty(props, "Strings", 3, 3, strings) >= 0 &&
        std::memcmp(strings, "ab\0cd\0ef", 9) != 0) {
      ++report.wrongStrings;
    }
    xfCloseNamedGroup(props);
  }
  xfCloseFile(file);
  return report;
}

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Replaces every occurrence of a byte pattern; the number replaced.
int ReplaceAll(Bytes* bytes, const Bytes& from, const Bytes& to) {
  int replaced = 0;
  auto at = bytes->begin();
  while ((at = std::search(at, bytes->end(), from.begin(), from.end())) != bytes->end()) {
    std::copy(to.begin(), to.end(), at);
    at += static_cast<std::ptrdiff_t>(from.size());
    ++replaced;
  }
  return replaced;
}

// Stored datatype messages: class and version, bit field, size, then the float properties.
const Bytes kDoubleLE = {0x11, 0x20, 0x3f, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x40, 0x00, 0x34, 0x0b, 0x00, 0x34, 0xff, 0x03, 0x00, 0x00};
const Bytes kFloatLE = {0x11, 0x20, 0x1f, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x20, 0x00, 0x17, 0x08, 0x00, 0x17, 0x7f, 0x00, 0x00, 0x00};
const Bytes kFileTypeString = {0x13, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};

Bytes WithSize(Bytes type, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) type[4 + i] = static_cast<unsigned char>(size >> (8 * i));
  return type;
}

// What a damaged file must give besides a clean return.
enum class Expect {
  Anything,         // any statuses
  AllGood,          // the untouched file: everything reads back
  NoWrongTimes,     // the damage is in the times' type: no success with wrong times
  NoWrongDeflated,  // the damage is in compressed data: no success with wrong values
  NotOpened,        // the file must not open
};

struct Damage {
  const char* name;
  std::function<bool(Bytes*)> apply;  // false when the damage could not be placed
  Expect expect;
};

// Seeded damages of each kind.
std::function<bool(Bytes*)> FlipBytes(unsigned seed, int flips) {
  return [seed, flips](Bytes* bytes) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> where(0, bytes->size() - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    for (int i = 0; i < flips; ++i)
      (*bytes)[where(random)] ^= static_cast<unsigned char>(1 << bit(random));
    return true;
  };
}

std::function<bool(Bytes*)> OverwriteBlock(unsigned seed, std::size_t length, int fill) {
  return [seed, length, fill](Bytes* bytes) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> where(0, bytes->size() - length);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::size_t at = where(random);
    for (std::size_t i = 0; i < length; ++i) {
      (*bytes)[at + i] = static_cast<unsigned char>(fill >= 0 ? fill : byte(random));
    }
    return true;
  };
}

std::function<bool(Bytes*)> Truncate(double fraction, std::size_t minus = 0) {
  return [fraction, minus](Bytes* bytes) {
    std::size_t size = static_cast<std::size_t>(static_cast<double>(bytes->size()) * fraction);
    size = size > minus ? size - minus : 0;
    bytes->resize(size);
    return true;
  };
}

std::function<bool(Bytes*)> TruncateTo(std::size_t size) {
  return [size](Bytes* bytes) {
    bytes->resize(std::min(size, bytes->size()));
    return true;
  };
}

// Flips a byte inside the compressed chunk of one step of "Deflated/Values".
std::function<bool(Bytes*)> FlipInsideDeflatedStep(const std::string& goodPath, int step) {
  return [goodPath, step](Bytes* bytes) {
    hid_t file = H5Fopen(goodPath.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
    if (file < 0) return false;
    hid_t dset = H5Dopen2(file, "Deflated/Values", H5P_DEFAULT);
    const hsize_t offset[2] = {static_cast<hsize_t>(step - 1), 0};
    unsigned mask = 0;
    haddr_t address = HADDR_UNDEF;
    hsize_t size = 0;
    const bool found =
        dset >= 0 && H5Dget_chunk_info_by_coord(dset, offset, &mask, &address, &size) >= 0;
    if (dset >= 0) H5Dclose(dset);
    H5Fclose(file);
    if (!found || address == HADDR_UNDEF || size < 8 || address + size > bytes->size())
      return false;
    (*bytes)[static_cast<std::size_t>(address + size / 2)] ^= 0x10;
    return true;
  };
}

class DamagedFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_.emplace();
    goodPath_ = *folder_ / "good.h5";
    WriteGoodFile(goodPath_);
  }
  static void TearDownTestSuite() { folder_.reset(); }
  static inline std::optional<uvo::testing::ScratchFolder> folder_;
  static inline std::string goodPath_;
};

TEST_F(DamagedFileTest, EveryDamageEndsInACleanStatus) {
  ASSERT_FALSE(HasFatalFailure());
  const Bytes good = ReadBytes(goodPath_);
  ASSERT_GT(good.size(), 1000u);

  std::vector<Damage> damages = {
      {"Untouched", [](Bytes*) { return true; }, Expect::AllGood},
      {"TimesTypeWidenedTo6664Bytes",
       [](Bytes* b) { return ReplaceAll(b, kDoubleLE, WithSize(kDoubleLE, 6664)) > 0; },
       Expect::NoWrongTimes},
      {"TimesTypeWidenedTo16Bytes",
       [](Bytes* b) { return ReplaceAll(b, kDoubleLE, WithSize(kDoubleLE, 16)) > 0; },
       Expect::NoWrongTimes},
      {"TimesTypeNarrowedTo2Bytes",
       [](Bytes* b) { return ReplaceAll(b, kDoubleLE, WithSize(kDoubleLE, 2)) > 0; },
       Expect::NoWrongTimes},
      {"TimesTypeOffsetPastTheElement",
       [](Bytes* b) {
         Bytes shifted = kDoubleLE;
         shifted[8] = 0x08;  // 64 bits of precision starting at bit 8 of 64
         return ReplaceAll(b, kDoubleLE, shifted) > 0;
       },
       Expect::NoWrongTimes},
      {"TimesTypeMantissaPastTheElement",
       [](Bytes* b) {
         Bytes wide = kDoubleLE;
         wide[15] = 0x60;  // mantissa of 96 bits in 64
         return ReplaceAll(b, kDoubleLE, wide) > 0;
       },
       Expect::NoWrongTimes},
      {"FloatTypesWidenedTo6664Bytes",
       [](Bytes* b) { return ReplaceAll(b, kFloatLE, WithSize(kFloatLE, 6664)) > 0; },
       Expect::NoWrongDeflated},
      {"FileTypeStringOneGigabyteWide",
       [](Bytes* b) {
         return ReplaceAll(b, kFileTypeString, WithSize(kFileTypeString, 1u << 30)) > 0;
       },
       Expect::NotOpened},
      {"DeflatedStep2ChunkByteFlipped", FlipInsideDeflatedStep(goodPath_, 2),
       Expect::NoWrongDeflated},
      {"DeflatedStep5ChunkByteFlipped", FlipInsideDeflatedStep(goodPath_, 5),
       Expect::NoWrongDeflated},
      {"TruncatedToNothing", Truncate(0.0), Expect::NotOpened},
      {"TruncatedInsideTheSuperblock", TruncateTo(40), Expect::NotOpened},
      {"TruncatedToAQuarter", Truncate(0.25), Expect::Anything},
      {"TruncatedToHalf", Truncate(0.5), Expect::Anything},
      {"TruncatedByOneByte", Truncate(1.0, 1), Expect::Anything},
      {"TruncatedBy100Bytes", Truncate(1.0, 100), Expect::Anything},
  };
  for (unsigned seed = 1; seed <= 24; ++seed) {
    damages.push_back({"OneBitFlipped", FlipBytes(seed, 1), Expect::Anything});
  }
  for (unsigned seed = 1; seed <= 12; ++seed) {
    damages.push_back({"EightBitsFlipped", FlipBytes(100 + seed, 8), Expect::Anything});
  }
  for (unsigned seed = 1; seed <= 8; ++seed) {
    damages.push_back({"BlockOf64ZeroBytes", OverwriteBlock(200 + seed, 64, 0), Expect::Anything});
    damages.push_back({"BlockOf64FFBytes", OverwriteBlock(300 + seed, 64, 0xFF), Expect::Anything});
    damages.push_back(
        {"BlockOf256RandomBytes", OverwriteBlock(400 + seed, 256, -1), Expect::Anything});
  }

  for (std::size_t i = 0; i < damages.size(); ++i) {
    const Damage& damage = damages[i];
    SCOPED_TRACE(std::string(damage.name) + " (row " + std::to_string(i) + ")");
    Bytes bytes = good;
    ASSERT_TRUE(damage.apply(&bytes)) << "the damage found nothing to change";
    const std::string path = *folder_ / ("damaged" + std::to_string(i) + ".h5");
    WriteBytes(path, bytes);
    qorf::detail::Hdf5IdWatch ids;
    ids.Start();
    const ReadReport report = ReadEverything(path);
    // Every path through the readers, failed ones included, closes what it opened.
    const std::vector<std::string> left = qorf::detail::OpenHdf5Objects();
    EXPECT_TRUE(left.empty()) << left.size() << " HDF5 objects left open, the first: "
                              << (left.empty() ? std::string() : left.front());
    qorf::detail::CloseOpenHdf5Objects();
    const std::vector<std::string> leaked = ids.Leaked();
    EXPECT_TRUE(leaked.empty()) << leaked.size() << " HDF5 identifiers left open, the first: "
                                << (leaked.empty() ? std::string() : leaked.front());
    switch (damage.expect) {
      case Expect::AllGood:
        EXPECT_TRUE(report.opened);
        EXPECT_EQ(report.datasetsFound, 2);
        EXPECT_EQ(report.timesRead, 2);
        EXPECT_EQ(report.wrongTimes, 0);
        EXPECT_EQ(report.stepsRead, 2 * kSteps);
        EXPECT_EQ(report.wrongDeflatedSteps, 0);
        EXPECT_EQ(report.wrongStrings, 0);
        break;
      case Expect::NoWrongTimes:
        EXPECT_EQ(report.wrongTimes, 0)
            << "times read with success from a type that cannot hold them";
        EXPECT_EQ(report.timesRead, 0);
        break;
      case Expect::NoWrongDeflated:
        EXPECT_EQ(report.wrongDeflatedSteps, 0) << "damaged compressed values read with success";
        break;
      case Expect::NotOpened:
        EXPECT_FALSE(report.opened);
        break;
      case Expect::Anything:
        // The read returned: no crash, and under the sanitized build no overrun.
        EXPECT_LE(report.datasetsFound, 2);
        break;
    }
    std::filesystem::remove(path);
  }
}

}  // namespace qorf::damaged_files_test
