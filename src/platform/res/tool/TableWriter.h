#pragma once
// Writing a compiled resource set as C++: the constant tables with their
// registration, and the header of ids shared with the code.

#include <string>
#include <vector>

#include "ResourceScript.h"  // ResourceSet

namespace kyr::rc {

// The source file of the tables; `moduleName` names the module at run time.
std::string WriteTables(const ResourceSet& set, const std::string& moduleName);

// The id header: one inline constexpr int per symbol the files defined.
// `sources` are named in its first comment.
std::string WriteIdHeader(const ResourceSet& set, const std::vector<std::string>& sources);

// A make-style dependency file: `target` depends on every input.
std::string WriteDepfile(const std::string& target, const std::vector<std::string>& inputs);

// Writes `content` to `path` unless the file holds it already, so that an
// unchanged header does not rebuild its users. False when it cannot write.
bool WriteIfChanged(const std::string& path, const std::string& content);

// A C++ string literal holding the bytes of `text`.
std::string CppLiteral(const std::string& text);

}  // namespace kyr::rc
