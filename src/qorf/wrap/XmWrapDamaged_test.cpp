// Damaged copies of a small file read through the wrappers' own readers: a damaged type or
// chunk index must give a failed read, never success with other values, and no path may
// leave an HDF5 object open.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qorf/lib/QorfFiles.h"
#include "qorf/lib/detail/QorfOpenObjects.h"
#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapErrors.h"
#include "qorf/wrap/XmWrapGrids.h"
#include "qorf/wrap/XmWrapStrings.h"
#include "qorf/wrap/XmWrapValues.h"
#include "testing/TestScratch.h"

namespace xmwrap_damaged_test {

using Bytes = std::vector<unsigned char>;

constexpr int kCount = 60;

std::vector<double> GoodDoubles() {
  std::vector<double> out(kCount);
  for (int i = 0; i < kCount; ++i) out[i] = 0.25 * i - 3.0;
  return out;
}
std::vector<unsigned char> GoodBytes() {
  std::vector<unsigned char> out(kCount);
  for (int i = 0; i < kCount; ++i) out[i] = static_cast<unsigned char>(7 * i + 1);
  return out;
}
std::vector<int> GoodInts() {
  std::vector<int> out(kCount);
  for (int i = 0; i < kCount; ++i) out[i] = 1000 - 17 * i;
  return out;
}
const std::vector<std::string> kNames = {"alpha", "beta", "", "a longer name"};
std::vector<std::vector<uvo::XmPt2d>> GoodLists() {
  return {{{1.5, 2.5}, {3.5, -4.5}}, {}, {{-1e6, 1e-6}}};
}
std::vector<bool> GoodFlags() {
  std::vector<bool> out(19);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = i % 3 == 1;
  return out;
}

void WriteGoodFile(const std::string& path) {
  hid_t file = -1;
  ASSERT_GE(xfCreateFile(path.c_str(), &file, true), 0);
  const std::vector<double> d = GoodDoubles();
  const std::vector<unsigned char> b = GoodBytes();
  const std::vector<int> i = GoodInts();
  EXPECT_GE(xfwWriteDoubleArray(file, "Doubles", kCount, d.data(), 5), 0);
  EXPECT_GE(xfwWriteDoubleArray(file, "PlainDoubles", kCount, d.data(), -1), 0);
  EXPECT_GE(xfwWriteByteArray(file, "Bytes", kCount, b.data(), -1), 0);
  EXPECT_GE(xfwWriteIntArray(file, "Ints", kCount, i.data(), -1), 0);
  EXPECT_GE(xfwWriteVlenStringArray(file, "Names", kNames, -1), 0);
  EXPECT_TRUE(xfwWriteXYLists(GoodLists(), file, "Lists"));
  EXPECT_GE(xfwWriteBoolArray(file, "Flags", GoodFlags(), -1), 0);
  const hid_t group = H5Gcreate2(file, "G", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  ASSERT_GE(group, 0);
  EXPECT_TRUE(xfwWriteOpaque(b.data(), b.size(), group, "Blob"));
  H5Gclose(group);
  xfCloseFile(file);
}

// What one reader gave.
enum class Outcome { Good, Failed, Wrong };

const char* Name(Outcome o) {
  return o == Outcome::Good ? "good" : o == Outcome::Failed ? "failed" : "wrong values";
}

// A reader: runs on the open file and compares with the good file's contents.
struct Reader {
  const char* name;
  std::function<Outcome(hid_t)> read;
};

// Runs a wrapper call that reports failure by status or exception.
Outcome Judge(const std::function<bool(bool* same)>& call) {
  bool same = false;
  try {
    if (!call(&same)) return Outcome::Failed;
  } catch (const doz::IVeduzivere&) {
    return Outcome::Failed;
  }
  return same ? Outcome::Good : Outcome::Wrong;
}

std::vector<Reader> Readers() {
  return {
      {"DoublePortion",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<double> out(kCount);
           if (xfwReadDoublePortion(f, "Doubles", 0, kCount, out.data()) < 0) return false;
           *same = out == GoodDoubles();
           return true;
         });
       }},
      {"FloatPortionOfDoubles",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<float> out(kCount);
           if (xfwReadFloatPortion(f, "Doubles", 5, 10, out.data()) < 0) return false;
           *same = true;
           for (int i = 0; i < 10; ++i) *same = *same && out[i] == GoodDoubles()[5 + i];
           return true;
         });
       }},
      {"PlainDoublePortion",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<double> out(kCount);
           if (xfwReadDoublePortion(f, "PlainDoubles", 0, kCount, out.data()) < 0) return false;
           *same = out == GoodDoubles();
           return true;
         });
       }},
      {"BytePortion",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<unsigned char> out(kCount);
           if (xfwReadBytePortion(f, "Bytes", 0, kCount, out.data()) < 0) return false;
           *same = out == GoodBytes();
           return true;
         });
       }},
      {"ByteArray",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<unsigned char> out;
           if (xfwReadByteArray(f, "Bytes", out) < 0) return false;
           *same = out == GoodBytes();
           return true;
         });
       }},
      {"IntPortion",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<int> out(kCount);
           if (xfwReadIntPortion(f, "Ints", 0, kCount, out.data()) < 0) return false;
           *same = out == GoodInts();
           return true;
         });
       }},
      {"VlenStrings",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<std::string> out;
           if (xfwReadVlenStringArray(f, "Names", out) < 0) return false;
           *same = out == kNames;
           return true;
         });
       }},
      {"VlenStringPortion",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<std::string> out;
           if (xfwReadStringPortion(f, "Names", 1, 2, out) < 0) return false;
           *same = out == std::vector<std::string>(kNames.begin() + 1, kNames.begin() + 3);
           return true;
         });
       }},
      {"XYLists",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<std::vector<uvo::XmPt2d>> out;
           if (!xfwReadXYLists(out, f, "Lists")) return false;
           const auto good = GoodLists();
           *same = out.size() == good.size();
           for (std::size_t i = 0; *same && i < out.size(); ++i) {
             *same = out[i].size() == good[i].size();
             for (std::size_t j = 0; *same && j < out[i].size(); ++j)
               *same = out[i][j].x == good[i][j].x && out[i][j].y == good[i][j].y;
           }
           return true;
         });
       }},
      {"Bools",
       [](hid_t f) {
         return Judge([f](bool* same) {
           std::vector<bool> out;
           if (xfwReadBoolArray(f, "Flags", out) < 0) return false;
           *same = out == GoodFlags();
           return true;
         });
       }},
      {"Opaque",
       [](hid_t f) {
         return Judge([f](bool* same) {
           hid_t group = -1;
           H5E_BEGIN_TRY { group = H5Gopen2(f, "G", H5P_DEFAULT); }
           H5E_END_TRY;
           if (group < 0) return false;
           unsigned char* data = nullptr;
           std::size_t size = 0;
           // The reader closes the group when it fails.
           if (!xfwReadOpaque(data, group, "Blob", &size)) return false;
           H5Gclose(group);
           *same = std::vector<unsigned char>(data, data + size) == GoodBytes();
           delete[] data;
           return true;
         });
       }},
  };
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

// Stored datatype messages: class and version, bit field, size, then offset and precision (and
// for floats the exponent and mantissa fields).
const Bytes kDoubleLE = {0x11, 0x20, 0x3f, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x40, 0x00, 0x34, 0x0b, 0x00, 0x34, 0xff, 0x03, 0x00, 0x00};
const Bytes kUCharLE = {0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
const Bytes kIntLE = {0x10, 0x08, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00};

Bytes WithSize(Bytes type, std::uint32_t size) {
  for (int i = 0; i < 4; ++i) type[4 + i] = static_cast<unsigned char>(size >> (8 * i));
  return type;
}

std::function<bool(Bytes*)> Widen(const Bytes& type, std::uint32_t size) {
  return [type, size](Bytes* b) { return ReplaceAll(b, type, WithSize(type, size)) > 0; };
}

// Readers whose damaged type must make them fail; the others may give anything but a crash.
struct Damage {
  const char* name;
  std::function<bool(Bytes*)> apply;
  std::vector<std::string> mustFail;  // empty and allGood: the untouched file
  bool allGood = false;
};

TEST(XmWrapDamaged, DamagedTypesFailAndNothingStaysOpen) {
  uvo::testing::ScratchFolder folder;
  const std::string goodPath = folder / "good.h5";
  WriteGoodFile(goodPath);
  ASSERT_FALSE(HasFatalFailure());
  const Bytes good = ReadBytes(goodPath);
  const std::vector<std::string> doubleReaders = {"DoublePortion", "FloatPortionOfDoubles",
                                                  "PlainDoublePortion", "XYLists"};
  const std::vector<std::string> byteReaders = {"BytePortion", "ByteArray", "Bools"};

  std::vector<Damage> damages = {
      {"Untouched", [](Bytes*) { return true; }, {}, true},
      {"DoublesWidenedTo6664Bytes", Widen(kDoubleLE, 6664), doubleReaders},
      {"DoublesWidenedTo16Bytes", Widen(kDoubleLE, 16), doubleReaders},
      {"DoublesNarrowedTo4Bytes", Widen(kDoubleLE, 4), doubleReaders},
      {"BytesWidenedTo2Bytes", Widen(kUCharLE, 2), byteReaders},
      {"BytesWidenedTo4096Bytes", Widen(kUCharLE, 4096), byteReaders},
      {"IntsWidenedTo6664Bytes", Widen(kIntLE, 6664), {"IntPortion"}},
      {"IntsWidenedTo3Bytes", Widen(kIntLE, 3), {"IntPortion"}},
  };
  for (unsigned seed = 1; seed <= 16; ++seed) {
    damages.push_back({"BitsFlipped",
                       [seed](Bytes* b) {
                         std::mt19937 random(seed);
                         std::uniform_int_distribution<std::size_t> where(0, b->size() - 1);
                         std::uniform_int_distribution<int> bit(0, 7);
                         for (int i = 0; i < 4; ++i)
                           (*b)[where(random)] ^= static_cast<unsigned char>(1 << bit(random));
                         return true;
                       },
                       {}});
  }
  for (double fraction : {0.3, 0.6, 0.95}) {
    damages.push_back({"Truncated",
                       [fraction](Bytes* b) {
                         b->resize(static_cast<std::size_t>(fraction * b->size()));
                         return true;
                       },
                       {}});
  }

  const std::vector<Reader> readers = Readers();
  for (std::size_t row = 0; row < damages.size(); ++row) {
    const Damage& damage = damages[row];
    SCOPED_TRACE(std::string(damage.name) + " (row " + std::to_string(row) + ")");
    Bytes bytes = good;
    ASSERT_TRUE(damage.apply(&bytes)) << "the damage found nothing to change";
    const std::string path = folder / ("damaged" + std::to_string(row) + ".h5");
    WriteBytes(path, bytes);
    qorf::detail::Hdf5IdWatch ids;
    ids.Start();
    hid_t file = -1;
    if (xfOpenFile(path.c_str(), &file, true) >= 0) {
      for (const Reader& reader : readers) {
        const Outcome outcome = reader.read(file);
        const bool mustFail = std::find(damage.mustFail.begin(), damage.mustFail.end(),
                                        reader.name) != damage.mustFail.end();
        if (damage.allGood) {
          EXPECT_EQ(outcome, Outcome::Good) << reader.name << ": " << Name(outcome);
        } else if (mustFail) {
          EXPECT_EQ(outcome, Outcome::Failed) << reader.name << ": " << Name(outcome);
        }
      }
      xfCloseFile(file);
    } else {
      EXPECT_FALSE(damage.allGood) << "the untouched file does not open";
      EXPECT_TRUE(damage.mustFail.empty()) << "a damaged type kept the file from opening";
    }
    const std::vector<std::string> left = qorf::detail::OpenHdf5Objects();
    EXPECT_TRUE(left.empty()) << left.size() << " HDF5 objects left open, the first: "
                              << (left.empty() ? std::string() : left.front());
    qorf::detail::CloseOpenHdf5Objects();
    const std::vector<std::string> leaked = ids.Leaked();
    EXPECT_TRUE(leaked.empty()) << leaked.size() << " HDF5 identifiers left open, the first: "
                                << (leaked.empty() ? std::string() : leaked.front());
    std::filesystem::remove(path);
  }
}

}  // namespace xmwrap_damaged_test
