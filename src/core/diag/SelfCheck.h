#pragma once
// Services for self-checks: checks of the program log's collected messages,
// a fixture that runs that check around every self-check in quiet mode, and
// comparisons of output files and streams with reference ones. Failures go to
// the installed reporter (core/diag/SelfCheckGTest.h installs GoogleTest's).

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>

namespace uvo {

// Receives each failed check with its source file and line. Until one is
// installed, failures are written to standard error.
using CheckFailureReporter =
    std::function<void(const char* file, int line, const std::string& message)>;
void SetCheckFailureReporter(CheckFailureReporter reporter);
void ReportCheckFailure(const char* file, int line, const std::string& message);

// When the log-check switch is on: takes the program log's collected text
// and reports "Expected: \"<expected>\" Found: \"<found>\"" when it differs.
// When the switch is off, does nothing and leaves the collection alone.
void CheckLog(const char* file, int line, const std::string& expected);

// Run around every self-check. With the log-check switch on, setUp turns
// quiet mode on with answer 1 and tearDown turns it off; both then require
// that nothing was collected (and empty the collection). With the switch off
// both only empty the collection. Each returns whether nothing was collected.
class CheckUvLogFixture {
 public:
  virtual ~CheckUvLogFixture();
  virtual bool setUp();
  virtual bool tearDown();
};

// {folder + name + "_base" + extension, folder + name + "_out" + extension}
std::pair<std::string, std::string> BaseAndOutFileNames(const std::string& folder,
                                                        const std::string& name,
                                                        const std::string& extension);

// Compares two text files line by line, trailing CR and LF ignored, up to the
// end of the shorter one. On a difference or a file that cannot be opened,
// returns false with the failure text in `message`.
bool FilesEqual(const std::string& first, const std::string& second, std::string& message);

// Reports FilesEqual's message as a failure at file and line.
void CheckFilesEqual(const char* file, int line, const std::string& first,
                     const std::string& second);

// Rewinds both streams and compares them line by line exactly; reports every
// differing line, and "Streams of different lengths" when one ends first.
void CheckStreamsEqual(const char* file, int line, std::istream& first, std::istream& second);

// True when `path` is a file that opens for reading.
bool FileReadable(const std::string& path);

// Absolute path of the nearest "files_uvong/Test/" folder found climbing from
// the executable's folder; the topmost candidate when there is none; empty
// (and the problem logged) when the search fails.
std::string ReferenceDataFolder();

}  // namespace uvo
