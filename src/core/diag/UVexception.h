#pragma once
// Exceptions of the dataset-file layer that the settings store meets when it
// keeps its values inside a QORF project file.

#include <stdexcept>
#include <string>

namespace uvo {

class UVexception : public std::runtime_error {
 public:
  explicit UVexception(const std::string& message) : std::runtime_error(message) {}
};

// A QORF file, group or dataset could not be created, opened, read, written
// or closed.
class UVFileError : public UVexception {
 public:
  explicit UVFileError(const std::string& message) : UVexception(message) {}
};

}  // namespace uvo
