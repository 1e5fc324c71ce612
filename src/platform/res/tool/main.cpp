// kyr_rc: compiles resource description files into C++ tables and an id
// header.
//
//   kyr_rc --module NAME --cpp OUT.cpp --header OUT.h [--depfile OUT.d]
//          [--import FILE]... FILE...
//
// A malformed file stops with "file:line: error: ..." and exit status 1.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "ResourceScript.h"
#include "TableWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: kyr_rc --module NAME --cpp OUT.cpp --header OUT.h [--depfile OUT.d] "
               "[--import FILE]... FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string module, cpp, header, depfile;
  std::vector<std::string> files, imports;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--module") {
      if (!value(module)) return Usage();
    } else if (arg == "--cpp") {
      if (!value(cpp)) return Usage();
    } else if (arg == "--header") {
      if (!value(header)) return Usage();
    } else if (arg == "--depfile") {
      if (!value(depfile)) return Usage();
    } else if (arg == "--import") {
      std::string f;
      if (!value(f)) return Usage();
      imports.push_back(f);
    } else if (arg.rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (module.empty() || cpp.empty() || header.empty() || files.empty()) return Usage();

  try {
    const kyr::rc::ResourceSet set = kyr::rc::CompileFiles(files, imports);
    for (const std::string& w : set.warnings) std::fprintf(stderr, "%s\n", w.c_str());
    if (!kyr::rc::WriteIfChanged(cpp, kyr::rc::WriteTables(set, module)) ||
        !kyr::rc::WriteIfChanged(header, kyr::rc::WriteIdHeader(set, files)) ||
        (!depfile.empty() &&
         !kyr::rc::WriteIfChanged(depfile, kyr::rc::WriteDepfile(cpp, set.inputs)))) {
      std::fprintf(stderr, "kyr_rc: cannot write the output files\n");
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
