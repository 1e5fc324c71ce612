// Time steps of scalar and vector datasets written and read through the QORF library,
// against the same arrays written and read through the plain HDF5 C API with the same
// layout (one chunk per step, deflate at the same level when compressed).
//
// Usage: qorf_bench [steps] [values] [repeats] [case]   (defaults: 100 steps of 1000000
// values, once, every case); with repeats the fastest run of each side is kept, the sides
// taking turns at writing first. A case
// names the rows to run by a part of their name, e.g. "vector raw" or "deflate", so a
// profile can look at one path alone.
// Files go to a scratch folder under TMPDIR (or /tmp) that is removed at the end.

#include <hdf5.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "qorf/lib/QorfDatasetRead.h"
#include "qorf/lib/QorfDatasets.h"
#include "qorf/lib/QorfFiles.h"

namespace {

constexpr int kLevel = 1;  // deflate level of the compressed cases

struct Setup {
  int steps = 100;
  int values = 1000000;
  int repeats = 1;
  std::string only;  // part of the case names to run; empty: all
  std::string folder;
};

// A smooth field with a little noise, as computed water levels and velocities are: it
// compresses about as well as real results do.
std::vector<float> MakeStep(int step, int values, int components) {
  std::vector<float> out(static_cast<std::size_t>(values) * components);
  unsigned state = 12345u + 7919u * static_cast<unsigned>(step);
  for (int i = 0; i < values; ++i) {
    for (int c = 0; c < components; ++c) {
      state = state * 1664525u + 1013904223u;
      const float noise = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
      out[static_cast<std::size_t>(i) * components + c] =
          static_cast<float>(2.0 * std::sin(i * 1e-4 + step * 0.1 + c) + 0.01 * noise);
    }
  }
  return out;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Wall-clock seconds of a run; its processor seconds (all threads) through a_Cpu.
double Seconds(const std::function<bool()>& run, bool* ok, double* cpu) {
  const double cpuStart = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  *ok = run();
  const auto end = std::chrono::steady_clock::now();
  *cpu = ProcessCpuSeconds() - cpuStart;
  return std::chrono::duration<double>(end - start).count();
}

// ---- Library ------------------------------------------------------------------------

bool LibraryWrite(const std::string& path, const std::vector<std::vector<float>>& steps, int values,
                  int components, int compression) {
  hid_t file = -1;
  if (xfCreateFile(path.c_str(), &file, true) < 0) return false;
  hid_t dset = -1;
  const hid_t created =
      components == 1 ? xfCreateScalarDataset(file, "D", "m", "Seconds", compression, &dset)
                      : xfCreateVectorDataset(file, "D", "m/s", "Seconds", compression, &dset);
  bool ok = created >= 0;
  for (std::size_t s = 0; ok && s < steps.size(); ++s) {
    const double time = static_cast<double>(s) * 60.0;
    ok = (components == 1
              ? xfWriteScalarTimestep(dset, time, values, steps[s].data())
              : xfWriteVectorTimestep(dset, time, values, components, steps[s].data())) >= 0;
  }
  if (dset >= 0) H5Gclose(dset);
  return xfCloseFile(file) >= 0 && ok;
}

bool LibraryRead(const std::string& path, int numSteps, int values, int components,
                 std::vector<float>* buffer) {
  hid_t file = -1;
  if (xfOpenFile(path.c_str(), &file, true) < 0) return false;
  hid_t dset = H5Gopen2(file, "D", H5P_DEFAULT);
  bool ok = dset >= 0;
  for (int s = 1; ok && s <= numSteps; ++s) {
    ok = (components == 1
              ? xfReadScalarValuesTimestep(dset, s, values, buffer->data())
              : xfReadVectorValuesTimestep(dset, s, values, components, buffer->data())) >= 0;
  }
  if (dset >= 0) H5Gclose(dset);
  return xfCloseFile(file) >= 0 && ok;
}

// ---- Plain HDF5 -----------------------------------------------------------------------

// A rank-r chunked array of `rows` rows, unlimited in its first size.
hid_t PlainCreate(hid_t group, const char* name, hid_t type, int rank, const hsize_t* dims,
                  const hsize_t* chunks, int compression) {
  std::vector<hsize_t> maxDims(dims, dims + rank);
  maxDims[0] = H5S_UNLIMITED;
  const hid_t space = H5Screate_simple(rank, dims, maxDims.data());
  const hid_t plist = H5Pcreate(H5P_DATASET_CREATE);
  H5Pset_chunk(plist, rank, chunks);
  if (compression >= 0) H5Pset_deflate(plist, static_cast<unsigned>(compression));
  const hid_t dset = H5Dcreate2(group, name, type, space, H5P_DEFAULT, plist, H5P_DEFAULT);
  H5Pclose(plist);
  H5Sclose(space);
  return dset;
}

// Grows the array by one row and writes that row.
bool PlainAppend(hid_t dset, hid_t memType, int rank, const hsize_t* rowDims, hsize_t row,
                 const void* data) {
  std::vector<hsize_t> dims(rowDims, rowDims + rank);
  dims[0] = row + 1;
  if (H5Dset_extent(dset, dims.data()) < 0) return false;
  const hid_t space = H5Dget_space(dset);
  std::vector<hsize_t> start(static_cast<std::size_t>(rank), 0);
  start[0] = row;
  std::vector<hsize_t> count(rowDims, rowDims + rank);
  count[0] = 1;
  H5Sselect_hyperslab(space, H5S_SELECT_SET, start.data(), nullptr, count.data(), nullptr);
  const hid_t mem = H5Screate_simple(rank, count.data(), nullptr);
  const bool ok = H5Dwrite(dset, memType, mem, space, H5P_DEFAULT, data) >= 0;
  H5Sclose(mem);
  H5Sclose(space);
  return ok;
}

// The same four arrays the library writes per step: time, values, minimum and maximum.
bool PlainWrite(const std::string& path, const std::vector<std::vector<float>>& steps, int values,
                int components, int compression) {
  const hid_t file = H5Fcreate(path.c_str(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
  if (file < 0) return false;
  const hid_t group = H5Gcreate2(file, "D", H5P_DEFAULT, H5P_DEFAULT, H5P_DEFAULT);
  const int rank = components == 1 ? 2 : 3;
  const hsize_t rowDims[3] = {1, static_cast<hsize_t>(values), static_cast<hsize_t>(components)};
  const hsize_t one = 1;
  const hsize_t chunk10 = 10;
  hid_t times = PlainCreate(group, "Times", H5T_IEEE_F64LE, 1, &one, &chunk10, compression);
  hid_t dvalues =
      PlainCreate(group, "Values", H5T_NATIVE_FLOAT, rank, rowDims, rowDims, compression);
  hid_t mins = PlainCreate(group, "Mins", H5T_NATIVE_FLOAT, 1, &one, &chunk10, compression);
  hid_t maxs = PlainCreate(group, "Maxs", H5T_NATIVE_FLOAT, 1, &one, &chunk10, compression);
  bool ok = times >= 0 && dvalues >= 0 && mins >= 0 && maxs >= 0;
  for (std::size_t s = 0; ok && s < steps.size(); ++s) {
    const std::vector<float>& data = steps[s];
    float lo = 0.0f;
    float hi = 0.0f;
    if (components == 1) {
      const auto [mn, mx] = std::minmax_element(data.begin(), data.end());
      lo = *mn;
      hi = *mx;
    } else {
      double l = 1e300;
      double h = -1e300;
      for (int v = 0; v < values; ++v) {
        double sum = 0.0;
        for (int c = 0; c < components; ++c) {
          const double x = data[static_cast<std::size_t>(v) * components + c];
          sum += x * x;
        }
        l = std::min(l, sum);
        h = std::max(h, sum);
      }
      lo = static_cast<float>(std::sqrt(l));
      hi = static_cast<float>(std::sqrt(h));
    }
    const double time = static_cast<double>(s) * 60.0;
    ok = PlainAppend(times, H5T_NATIVE_DOUBLE, 1, &one, s, &time) &&
         PlainAppend(dvalues, H5T_NATIVE_FLOAT, rank, rowDims, s, data.data()) &&
         PlainAppend(mins, H5T_NATIVE_FLOAT, 1, &one, s, &lo) &&
         PlainAppend(maxs, H5T_NATIVE_FLOAT, 1, &one, s, &hi);
  }
  for (hid_t d : {times, dvalues, mins, maxs}) {
    if (d >= 0) H5Dclose(d);
  }
  H5Gclose(group);
  return H5Fclose(file) >= 0 && ok;
}

bool PlainRead(const std::string& path, int numSteps, int values, int components,
               std::vector<float>* buffer) {
  const hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (file < 0) return false;
  const hid_t dset = H5Dopen2(file, "D/Values", H5P_DEFAULT);
  bool ok = dset >= 0;
  const int rank = components == 1 ? 2 : 3;
  const hsize_t count[3] = {1, static_cast<hsize_t>(values), static_cast<hsize_t>(components)};
  const hid_t mem = H5Screate_simple(rank, count, nullptr);
  for (int s = 0; ok && s < numSteps; ++s) {
    const hid_t space = H5Dget_space(dset);
    const hsize_t start[3] = {static_cast<hsize_t>(s), 0, 0};
    H5Sselect_hyperslab(space, H5S_SELECT_SET, start, nullptr, count, nullptr);
    ok = H5Dread(dset, H5T_NATIVE_FLOAT, mem, space, H5P_DEFAULT, buffer->data()) >= 0;
    H5Sclose(space);
  }
  H5Sclose(mem);
  if (dset >= 0) H5Dclose(dset);
  return H5Fclose(file) >= 0 && ok;
}

// ---- Table ----------------------------------------------------------------------------

struct Row {
  std::string name;
  double megabytes;
  double library;
  double plain;
  double libraryCpu;
  double plainCpu;
  bool ok;
};

void RunCase(const Setup& setup, int components, int compression, std::vector<Row>* rows) {
  const std::string label = std::string(components == 1 ? "scalar" : "vector") +
                            (compression < 0 ? " raw" : " deflate") +
                            (compression < 0 ? "" : std::to_string(compression));
  if (!setup.only.empty() && label.find(setup.only) == std::string::npos) return;
  std::vector<std::vector<float>> steps;
  steps.reserve(static_cast<std::size_t>(setup.steps));
  for (int s = 0; s < setup.steps; ++s) steps.push_back(MakeStep(s, setup.values, components));
  const double megabytes =
      static_cast<double>(setup.steps) * setup.values * components * sizeof(float) / 1e6;
  const std::string libFile = setup.folder + "/library.h5";
  const std::string plainFile = setup.folder + "/plain.h5";
  std::vector<float> buffer(static_cast<std::size_t>(setup.values) * components);

  double wLib = 1e300, wPlain = 1e300, rLib = 1e300, rPlain = 1e300;
  double cwLib = 0, cwPlain = 0, crLib = 0, crPlain = 0;  // of the fastest runs
  auto keep = [](double seconds, double cpu, double* best, double* bestCpu) {
    if (seconds < *best) {
      *best = seconds;
      *bestCpu = cpu;
    }
  };
  bool writeOk = true;
  bool readOk = true;
  for (int rep = 0; rep < setup.repeats; ++rep) {
    bool okLib = false;
    bool okPlain = false;
    double cpu = 0;
    double t = 0;
    auto writePlain = [&] {
      t = Seconds(
          [&] { return PlainWrite(plainFile, steps, setup.values, components, compression); },
          &okPlain, &cpu);
      keep(t, cpu, &wPlain, &cwPlain);
    };
    auto writeLibrary = [&] {
      t = Seconds(
          [&] { return LibraryWrite(libFile, steps, setup.values, components, compression); },
          &okLib, &cpu);
      keep(t, cpu, &wLib, &cwLib);
    };
    // The side that writes second does so while the kernel is still writing the first side's
    // file back to disk: the sides take turns at going first.
    if (rep % 2 == 0) {
      writePlain();
      writeLibrary();
    } else {
      writeLibrary();
      writePlain();
    }
    writeOk = writeOk && okLib && okPlain;

    t = Seconds(
        [&] { return PlainRead(plainFile, setup.steps, setup.values, components, &buffer); },
        &okPlain, &cpu);
    keep(t, cpu, &rPlain, &crPlain);
    // The library's file read through the plain API must give the last step back exactly.
    bool same = okPlain && PlainRead(libFile, setup.steps, setup.values, components, &buffer) &&
                std::memcmp(buffer.data(), steps.back().data(), buffer.size() * sizeof(float)) == 0;
    t = Seconds(
        [&] { return LibraryRead(libFile, setup.steps, setup.values, components, &buffer); },
        &okLib, &cpu);
    keep(t, cpu, &rLib, &crLib);
    same =
        same && std::memcmp(buffer.data(), steps.back().data(), buffer.size() * sizeof(float)) == 0;
    readOk = readOk && okLib && okPlain && same;
  }
  rows->push_back({label + " write", megabytes, wLib, wPlain, cwLib, cwPlain, writeOk});
  rows->push_back({label + " read", megabytes, rLib, rPlain, crLib, crPlain, readOk});

  std::error_code error;
  std::filesystem::remove(libFile, error);
  std::filesystem::remove(plainFile, error);
}

}  // namespace

int main(int argc, char** argv) {
  Setup setup;
  if (argc > 1) setup.steps = std::max(1, std::atoi(argv[1]));
  if (argc > 2) setup.values = std::max(1, std::atoi(argv[2]));
  if (argc > 3) setup.repeats = std::max(1, std::atoi(argv[3]));
  if (argc > 4) setup.only = argv[4];
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kyr_qorf_bench_XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) {
    std::fprintf(stderr, "cannot create a scratch folder under %s\n", pattern.c_str());
    return 1;
  }
  setup.folder = name.data();

  std::printf("QORF time steps: %d steps of %d values (vectors: 2 components), deflate level %d\n",
              setup.steps, setup.values, kLevel);
  // Compressed writes use every processor: their figures depend on how busy the machine is.
  std::ifstream load("/proc/loadavg");
  std::string loadAverage;
  std::getline(load, loadAverage);
  std::printf("processors: %u, load average: %s\n", std::thread::hardware_concurrency(),
              loadAverage.empty() ? "unknown" : loadAverage.c_str());
  std::vector<Row> rows;
  for (int components : {1, 2}) {
    for (int compression : {-1, kLevel}) RunCase(setup, components, compression, &rows);
  }
  std::filesystem::remove_all(setup.folder);
  if (rows.empty()) {
    std::fprintf(stderr, "no case name contains \"%s\"\n", setup.only.c_str());
    return 1;
  }

  std::printf("%-24s %8s %10s %10s %10s %10s %7s %9s %9s %s\n", "case", "MB", "library s",
              "plain s", "lib MB/s", "plain MB/s", "ratio", "lib cpu", "plain cpu", "");
  bool allOk = true;
  for (const Row& r : rows) {
    std::printf("%-24s %8.1f %10.3f %10.3f %10.1f %10.1f %7.3f %9.3f %9.3f %s\n", r.name.c_str(),
                r.megabytes, r.library, r.plain, r.megabytes / r.library, r.megabytes / r.plain,
                r.library / r.plain, r.libraryCpu, r.plainCpu, r.ok ? "" : "FAILED");
    allOk = allOk && r.ok;
  }
  std::printf(
      "ratio = library time / plain HDF5 time (goal: at most 1.1; compressed writes at "
      "most 0.25); cpu = processor seconds of all threads\n");
  return allOk ? 0 : 1;
}
