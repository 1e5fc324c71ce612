#include "core/diag/SelfCheck.h"

#include "core/base/PlatformPaths.h"
#include "core/diag/QuietMode.h"
#include "core/diag/UvLog.h"
#include "core/diag/detail/ReferenceFolder.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <mutex>

namespace uvo {

namespace {

// Lines at which the fixture reports what was left in the log.
constexpr int kSetUpLine = 78;
constexpr int kTearDownLine = 96;

constexpr char kReferenceFolderName[] = "files_uvong/Test/";

struct ReporterSlot {
  std::mutex mutex;
  CheckFailureReporter reporter;
};

ReporterSlot& Reporter() {
  static ReporterSlot slot;
  return slot;
}

std::string LogCheckFailure(const std::string& expected, const std::string& found) {
  return "Expected: \"" + expected + "\" Found: \"" + found + "\"";
}

// Reports what the log collected, if anything; true when nothing was.
bool CheckNothingCollected(int line) {
  const std::string found = UvLog::Instance()->CollectedText();
  if (found.empty()) return true;
  ReportCheckFailure(__FILE__, line, LogCheckFailure(std::string(), found));
  return false;
}

bool OpenForReading(const std::string& path, std::ifstream& stream) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  stream.open(path, std::ios::in | std::ios::binary);
  return stream.is_open();
}

void TrimLineEnd(std::string& line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
}

}  // namespace

void SetCheckFailureReporter(CheckFailureReporter reporter) {
  ReporterSlot& slot = Reporter();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.reporter = std::move(reporter);
}

void ReportCheckFailure(const char* file, int line, const std::string& message) {
  CheckFailureReporter reporter;
  {
    ReporterSlot& slot = Reporter();
    std::lock_guard<std::mutex> lock(slot.mutex);
    reporter = slot.reporter;
  }
  if (reporter) {
    reporter(file, line, message);
  } else {
    std::cerr << (file ? file : "") << '(' << line << "): " << message << '\n';
  }
}

void CheckLog(const char* file, int line, const std::string& expected) {
  if (!LogCheckEnabled()) return;
  const std::string found = UvLog::Instance()->CollectedText();
  if (found != expected) ReportCheckFailure(file, line, LogCheckFailure(expected, found));
}

CheckUvLogFixture::~CheckUvLogFixture() = default;

bool CheckUvLogFixture::setUp() {
  if (!LogCheckEnabled()) {
    UvLog::Instance()->TakeCollected();
    return true;
  }
  QuietModeOn(1);
  return CheckNothingCollected(kSetUpLine);
}

bool CheckUvLogFixture::tearDown() {
  if (!LogCheckEnabled()) {
    UvLog::Instance()->TakeCollected();
    return true;
  }
  QuietModeOff();
  return CheckNothingCollected(kTearDownLine);
}

std::pair<std::string, std::string> BaseAndOutFileNames(const std::string& folder,
                                                        const std::string& name,
                                                        const std::string& extension) {
  return {folder + name + "_base" + extension, folder + name + "_out" + extension};
}

bool FilesEqual(const std::string& first, const std::string& second, std::string& message) {
  std::ifstream a;
  std::ifstream b;
  if (!OpenForReading(first, a)) {
    message = "Unable to open file: \n" + first;
    return false;
  }
  if (!OpenForReading(second, b)) {
    message = "Unable to open file: \n" + second;
    return false;
  }
  std::string lineA;
  std::string lineB;
  // Ends with the shorter file: a length difference alone is no difference.
  for (long n = 1; std::getline(a, lineA) && std::getline(b, lineB); ++n) {
    TrimLineEnd(lineA);
    TrimLineEnd(lineB);
    if (lineA != lineB) {
      message = "Files different on line " + std::to_string(n) + ".\nFile: " + first + ".\n" +
                lineA + "\nFile: " + second + ".\n" + lineB + "\n";
      return false;
    }
  }
  return true;
}

void CheckFilesEqual(const char* file, int line, const std::string& first,
                     const std::string& second) {
  std::string message;
  if (!FilesEqual(first, second, message)) ReportCheckFailure(file, line, message);
}

void CheckStreamsEqual(const char* file, int line, std::istream& first, std::istream& second) {
  first.clear();
  second.clear();
  first.seekg(0, std::ios::beg);
  second.seekg(0, std::ios::beg);
  std::string a;
  std::string b;
  for (long n = 1;; ++n) {
    const bool gotA = static_cast<bool>(std::getline(first, a));
    const bool gotB = static_cast<bool>(std::getline(second, b));
    if (!gotA || !gotB) {
      if (gotA != gotB) ReportCheckFailure(file, line, "Streams of different lengths");
      return;
    }
    if (a != b) {
      ReportCheckFailure(file, line,
                         "Streams different on line " + std::to_string(n) + ".\nStream1:  \"" + a +
                             "\"\nStream2:  \"" + b + "\"\n");
    }
  }
}

bool FileReadable(const std::string& path) {
  std::ifstream stream;
  return OpenForReading(path, stream);
}

namespace detail {

std::string FindReferenceFolder(const std::string& start) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(start).lexically_normal();
  if (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();
  fs::path candidate;
  for (;;) {
    candidate = folder / kReferenceFolderName;
    if (fs::is_directory(candidate)) break;
    const fs::path parent = folder.parent_path();
    if (parent.empty() || parent == folder) break;
    folder = parent;
  }
  return fs::absolute(candidate).string();
}

}  // namespace detail

std::string ReferenceDataFolder() {
  try {
    return detail::FindReferenceFolder(paths::ExecutableFolder());
  } catch (const std::exception& e) {
    UvLog::Instance()->Log(__FILE__, __LINE__, uvlog::error, e.what());
  }
  return std::string();
}

}  // namespace uvo
