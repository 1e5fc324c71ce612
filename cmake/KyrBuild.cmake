# How the tree compiles cheaply: compiler cache, linker, unity batches and
# precompiled headers. Included once from the top CMakeLists.txt, after the
# packages are found.
#
# Options:
#   KYR_USE_CCACHE  compile through ccache when installed (default ON)
#   KYR_UNITY       unity batches for libraries and test programs (default ON)
#   KYR_PCH         precompiled headers (default ON)
#   KYR_FAST_LINKER link with lld when the compiler can (default ON)
#   KYR_LIGHT_DEBUG_INFO  line tables only in RelWithDebInfo (default ON)
#
# Precompiled headers come in a few shared sets (kyr_pch_<set> below); a
# target names its set and reuses the set's one compiled header, so that the
# heavy toolkit headers are parsed once per build, not once per library.

option(KYR_USE_CCACHE "Compile through ccache when it is installed" ON)
option(KYR_UNITY "Compile libraries and test programs in unity batches" ON)
option(KYR_PCH "Use precompiled headers" ON)
option(KYR_FAST_LINKER "Link with lld when it is installed" ON)
set(KYR_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
option(KYR_LIGHT_DEBUG_INFO "RelWithDebInfo keeps line tables only (-g1)" ON)
# Test programs check results; they need no speed of their own (the
# libraries they test keep the build type's optimisation). Most of a test
# file's compile time is code generation and debug info for the expanded
# test macros, so tests compile lightly optimised with line tables only:
# failures and backtraces still name file and line.
set(KYR_TEST_COMPILE_OPTIONS "-Og;-g1" CACHE STRING "Compile options of the test programs")

# Debug info of an optimised build: at -O2 most variables are optimised away
# anyway, and full debug info (types, variable locations) is about a third of
# a library file's compile time. Line tables keep file, line and function
# names in backtraces, profiles and sanitizer reports; the code is the same.
# A Debug build, or KYR_LIGHT_DEBUG_INFO=OFF, keeps full debug info.
if(KYR_LIGHT_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_${lang}_FLAGS_RELWITHDEBINFO
      "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# ccache: a precompiled header and the files it was made from are newer than
# the compile that uses them, and __DATE__/__TIME__ never reach our objects,
# so those checks only cost cache misses. The debug info names the build
# folder as "." (below): ccache then hashes "." instead of the folder, so a
# fresh clone in another folder hits the cache (with CCACHE_BASEDIR set to
# the checkout, as the Makefile does) and its debug info stays right.
find_program(CCACHE_PROGRAM ccache)
if(KYR_USE_CCACHE AND CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(_kyr_ccache
    "${CMAKE_COMMAND}" -E env
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_kyr_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_kyr_ccache})
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-fdebug-prefix-map=${PROJECT_BINARY_DIR}=.")
endif()

# lld links the test programs several times faster than the default linker.
if(KYR_FAST_LINKER AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" KYR_HAVE_LLD)
  if(KYR_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The precompiled header sets. Each is an object library compiled once with
# the same flags as its users (position independent, the same packages'
# definitions); users reuse its header. A user whose flags differ gets
# "not used because ..." (-Winvalid-pch, which CMake adds) and parses the
# headers as text: give it the links the set expects.
set(_kyr_pch_std
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory>
  <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <unordered_map>
  <utility> <vector>)
set(_kyr_pch_boost
  <boost/date_time/posix_time/posix_time.hpp> <boost/date_time/gregorian/gregorian.hpp>)
set(_kyr_pch_widgets <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtWidgets/QWidget>
  <QtWidgets/QDialog> <QtWidgets/QApplication> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QLabel> <QtWidgets/QLayout>)
set(_kyr_pch_gtest <gtest/gtest.h> <gmock/gmock.h>)

# kyr_pch_<set>: headers, and the packages whose flags they need. A set's
# macros reach every file that uses it, so a set holds only what its users
# link anyway: std for the platform layers, core for libraries over the
# core (Boost), widgets for window code; test sets add GoogleTest.
set(KYR_PCH_SETS std core widgets test test_core test_widgets)
set(_kyr_pch_std_headers ${_kyr_pch_std})
set(_kyr_pch_std_links "")
set(_kyr_pch_core_headers ${_kyr_pch_std} ${_kyr_pch_boost})
set(_kyr_pch_core_links Boost::headers Boost::date_time)
set(_kyr_pch_widgets_headers ${_kyr_pch_std} ${_kyr_pch_widgets})
set(_kyr_pch_widgets_links Qt5::Widgets)
set(_kyr_pch_test_headers ${_kyr_pch_std} ${_kyr_pch_gtest})
set(_kyr_pch_test_links GTest::gtest GTest::gmock)
set(_kyr_pch_test_core_headers ${_kyr_pch_std} ${_kyr_pch_boost} ${_kyr_pch_gtest})
set(_kyr_pch_test_core_links Boost::headers Boost::date_time GTest::gtest GTest::gmock)
set(_kyr_pch_test_widgets_headers ${_kyr_pch_std} ${_kyr_pch_widgets} ${_kyr_pch_gtest})
set(_kyr_pch_test_widgets_links Qt5::Widgets GTest::gtest GTest::gmock)

# Makes kyr_pch_<set> on first use.
function(_kyr_pch_target set out)
  set(name kyr_pch_${set})
  if(NOT TARGET ${name})
    set(stub "${PROJECT_BINARY_DIR}/kyr_pch/${set}.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// Compiles the precompiled header set ${set}.\n")
    endif()
    add_library(${name} OBJECT "${stub}")
    target_link_libraries(${name} PRIVATE ${_kyr_pch_${set}_links})
    target_compile_options(${name} PRIVATE -fPIC)
    if(set MATCHES "^test")
      target_compile_options(${name} PRIVATE ${KYR_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${name} PRIVATE ${_kyr_pch_${set}_headers})
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# kyr_use_pch(<target> <set>): compiles <target> with the set's header. The
# target must link what the set's links need (its flags must match).
function(kyr_use_pch target set)
  if(NOT KYR_PCH OR NOT set)
    return()
  endif()
  if(NOT set IN_LIST KYR_PCH_SETS)
    message(FATAL_ERROR "kyr_use_pch(${target}): no header set ${set}")
  endif()
  _kyr_pch_target(${set} holder)
  # Executables get -fPIE; the shared header is made position independent,
  # which -fPIC after it restores.
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()

# kyr_use_unity(<target> [skipped sources...]): compiles <target> in unity
# batches; the named sources clash with others (file-local names) and
# compile on their own.
function(kyr_use_unity target)
  if(NOT KYR_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${KYR_UNITY_BATCH})
  if(ARGN)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# kyr_light_debug_info(<sources>...): compiles the named sources (absolute or
# relative to the calling folder) with line tables only. For files that
# instantiate heavy template libraries (Boost.Geometry overlays, r-trees),
# full debug info for the expanded templates is about half of their compile
# time; the code is the same (the optimisation level stays), and backtraces
# still name file and line. Such a file compiles outside the unity batches.
function(kyr_light_debug_info)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -g1)
endfunction()
