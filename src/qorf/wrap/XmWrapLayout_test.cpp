// The layout the wrappers give their own datasets, as h5dump shows it.

#include <gtest/gtest.h>
#include <hdf5.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>

#include "qorf/wrap/XmWrapArrays.h"
#include "qorf/wrap/XmWrapStrings.h"
#include "qorf/wrap/XmWrapValues.h"
#include "qorf/wrap/detail/XmTestFile.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
    out.append(buffer.data(), n);
  return out;
}

// The dump's header lines for one dataset, blanks collapsed.
std::string DatasetBlock(const std::string& dump, const std::string& name) {
  const auto start = dump.find("DATASET \"" + name + "\"");
  if (start == std::string::npos) return {};
  auto end = dump.find("\n   }", start);
  std::string block =
      dump.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return std::regex_replace(block, std::regex("\\s+"), " ");
}

struct LayoutCase {
  const char* dataset;
  std::vector<const char*> fragments;
};

static void PrintTo(const LayoutCase& row, std::ostream* os) { *os << row.dataset; }

class XmWrapLayout : public uvo::xmtest::ScratchQorf,
                     public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    ScratchQorf::SetUp();
    xfwWriteBoolArray(m_file, "Bools", std::vector<bool>(9, true), 1);
    const unsigned char blob[3] = {1, 2, 3};
    xfwWriteOpaque(blob, 3, m_file, "Blob");
    xfwWriteStringList(m_file, "Names", {"a", "abc"});
    xfwWriteVlenStringArray(m_file, "Vlen", {"x", "yy", "zzz"});
    std::vector<unsigned char> bytes(5000, 1);
    xfwWriteByteArray(m_file, "Bytes", 5000, bytes.data(), 1);
    xfCloseFile(m_file);
    m_file = 0;
    m_dump = RunCommand("h5dump -H -p '" + Path("t.h5") + "' 2>&1");
  }
  std::string m_dump;
};

TEST_P(XmWrapLayout, DumpShowsTypeSpaceChunkAndFilter) {
  ASSERT_NE(m_dump.find("HDF5"), std::string::npos) << "h5dump gave no dump: " << m_dump;
  const std::string block = DatasetBlock(m_dump, GetParam().dataset);
  ASSERT_FALSE(block.empty()) << m_dump;
  for (const char* fragment : GetParam().fragments)
    EXPECT_NE(block.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in\n"
                                                       << block;
}

INSTANTIATE_TEST_SUITE_P(
    Datasets, XmWrapLayout,
    ::testing::Values(
        LayoutCase{"Bools",
                   {"DATATYPE H5T_STD_U8LE", "DATASPACE SIMPLE { ( 2 ) / ( 2 ) }", "CHUNKED ( 2 )",
                    "COMPRESSION DEFLATE { LEVEL 1 }", "ATTRIBUTE \"Num bools\"", "H5T_STD_I32LE"}},
        LayoutCase{"Blob",
                   {"H5T_OPAQUE", "OPAQUE_TAG", "DATASPACE SIMPLE { ( 3 ) / ( 3 ) }",
                    "CHUNKED ( 3 )", "COMPRESSION DEFLATE { LEVEL 9 }"}},
        LayoutCase{"Names",
                   {"STRSIZE 4;", "STRPAD H5T_STR_NULLTERM;", "DATASPACE SIMPLE { ( 2 ) / ( 2 ) }",
                    "CHUNKED ( 2 )", "COMPRESSION DEFLATE { LEVEL 9 }"}},
        LayoutCase{"Vlen",
                   {"STRSIZE H5T_VARIABLE;", "DATASPACE SIMPLE { ( 3 ) / ( 3 ) }", "CHUNKED ( 3 )",
                    "COMPRESSION DEFLATE { LEVEL 9 }"}},
        LayoutCase{"Bytes",
                   {"DATATYPE H5T_STD_U8LE", "DATASPACE SIMPLE { ( 5000 ) / ( 5000 ) }",
                    "CHUNKED ( 50 )", "COMPRESSION DEFLATE { LEVEL 1 }"}}),
    [](const auto& info) { return std::string(info.param.dataset); });

}  // namespace
