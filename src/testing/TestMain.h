#pragma once
// The start of every test program: the process gets a scratch folder of its
// own, and its temporary files (the program temporary folder, the program
// log, folders the tests make), its settings (the INI store, the toolkit's
// own settings files) and its diagnostics files all go below it. The folder
// is removed when the tests end, so a run leaves nothing in the system's
// temporary folder and never touches the user's home folder.
//
// Standard library and POSIX only: the lowest libraries' test programs use it.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "testing/TestScratch.h"

namespace kyr::testing {

class TestProcessScratch {
 public:
  // Makes <base>/kyr-test-<program>-XXXXXX, where <base> is $TMPDIR (else
  // /tmp), and points the environment at folders below it. Values set by the
  // caller's environment are replaced until the object goes, so that test
  // programs run side by side never share a settings file.
  explicit TestProcessScratch(const char* argv0) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string pattern = base + "/kyr-test-" + ProgramName(argv0) + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) return;  // tests then run where they stand
    root_ = buffer.data();
    owner_ = ::getpid();

    const std::string temp = Make("tmp");
    Set("TMPDIR", temp);
    // The program temporary folder prefers TEMP; only redirect one that is set.
    if (std::getenv("TEMP")) Set("TEMP", temp);
    Set("TEST_TMPDIR", temp);
    Set("XDG_CONFIG_HOME", Make("config"));
    Set("XDG_CACHE_HOME", Make("cache"));
    Set("XDG_DATA_HOME", Make("data"));
    Set("XDG_STATE_HOME", Make("state"));
    // The toolkit refuses a runtime folder that others may read.
    Set("XDG_RUNTIME_DIR", Make("runtime", 0700));
    Set("KYR_CONFIG_DIR", Make("kyr-config"));
    Set("KYR_DIAG_DIR", Make("diag"));
  }

  // Puts the environment back and removes the folder with everything in it;
  // a process forked from this one (a death test's child) leaves the folder
  // to the parent.
  ~TestProcessScratch() {
    while (!guards_.empty()) guards_.pop_back();  // last set, first put back
    if (root_.empty() || ::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  TestProcessScratch(const TestProcessScratch&) = delete;
  TestProcessScratch& operator=(const TestProcessScratch&) = delete;

  // The scratch folder without a trailing "/"; empty when it could not be made.
  const std::string& Root() const { return root_; }

 private:
  // The executable's file name, cut to letters, digits, "_" and "-".
  static std::string ProgramName(const char* argv0) {
    std::string name = argv0 ? argv0 : "";
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::string out;
    for (char c : name) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
      if (plain) out += c;
    }
    return out.empty() ? std::string("program") : out.substr(0, 40);
  }

  std::string Make(const char* name, mode_t mode = 0755) const {
    const std::string path = root_ + "/" + name;
    ::mkdir(path.c_str(), mode);
    ::chmod(path.c_str(), mode);  // mkdir's mode passes through the umask
    return path;
  }

  void Set(const char* name, const std::string& value) {
    guards_.push_back(std::make_unique<uvo::testing::EnvGuard>(name, value.c_str()));
  }

  std::string root_;
  pid_t owner_ = 0;
  std::vector<std::unique_ptr<uvo::testing::EnvGuard>> guards_;
};

// The whole of a test program's main without a toolkit application:
// scratch folder, GoogleTest, and the folder's removal.
inline int RunTestProgram(int argc, char** argv) {
  TestProcessScratch scratch(argc > 0 ? argv[0] : nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace kyr::testing
