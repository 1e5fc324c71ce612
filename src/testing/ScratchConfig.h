#pragma once
// Points the settings store at a fresh folder for the life of the object, so
// that a test never reads or writes the user's own settings.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kyr::testing {

class ScratchConfig {
 public:
  ScratchConfig() {
    if (const char* old = std::getenv("KYR_CONFIG_DIR")) {
      saved_ = old;
      hadOld_ = true;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "kyr-config-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : "";
    setenv("KYR_CONFIG_DIR", dir_.c_str(), 1);
  }
  ~ScratchConfig() {
    if (hadOld_) {
      setenv("KYR_CONFIG_DIR", saved_.c_str(), 1);
    } else {
      unsetenv("KYR_CONFIG_DIR");
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  ScratchConfig(const ScratchConfig&) = delete;
  ScratchConfig& operator=(const ScratchConfig&) = delete;

  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  std::string saved_;
  bool hadOld_ = false;
};

}  // namespace kyr::testing
