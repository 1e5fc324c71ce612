# Declares the library of one folder under src/ and its test program.
#
#   kyr_library(<folder> [GUI_TESTS]
#               [DEPENDS <targets>...] [PRIVATE_DEPENDS <targets>...]
#               [UI_DEPENDS <targets>...] [UI_PRIVATE_DEPENDS <targets>...]
#               [TEST_DEPENDS <targets>...] [EXCLUDE <subfolders>...]
#               [PCH <set>] [TEST_SHARDS <n>] [UI_TEST_SHARDS <n>]
#               [UNITY_SKIP <files>...])
#
# builds kyr_<folder> from the folder's .cpp files (not *_test.cpp, not ui/,
# not the subfolders of other libraries) and, when <folder>/ui exists,
# kyr_<folder>_ui from ui/ linked to kyr_<folder>. Tests: every *_test.cpp
# beside the code goes into kyr_<folder>_tests (and ui/ tests into
# kyr_<folder>_ui_tests, labelled gui and run offscreen). A test program uses
# the folder's test_main.cpp when there is one, else GoogleTest's main.
#
# DEPENDS are the public dependencies: what the library's headers include,
# which reaches every user. PRIVATE_DEPENDS are what only its .cpp files
# include; users link them but never see their headers or flags.
# scripts/check-layout.py holds headers to the public ones.
#
# GUI_TESTS labels the core tests gui as well (run offscreen). TEST_DEPENDS
# lists what only the test programs link (a reference library, or a package
# the tests include that the library keeps private). EXCLUDE names
# subfolders that build something else (a code generator, say).
# PCH names the precompiled header set of the library (cmake/KyrBuild.cmake;
# default std for the platform layers and core/base, core otherwise; ui/
# libraries use widgets). Each test program is one CTest test, or
# TEST_SHARDS / UI_TEST_SHARDS tests that split its cases. UNITY_SKIP names
# sources (relative to the folder) that clash in a unity batch.
# Folder names may contain "/" (platform/win gives kyr_platform_win).

function(_kyr_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "kyr_${name}" PARENT_SCOPE)
endfunction()

# kyr_add_test_program(<target> [GUI] [SHARDS <n>]): compiles a test program
# with the test options (KYR_TEST_COMPILE_OPTIONS) and registers it with
# CTest as one test (or <n> shards of its cases). gtest's own output names
# every failing case. GUI tests are labelled gui and run offscreen.
function(kyr_add_test_program target)
  cmake_parse_arguments(ARG "GUI" "SHARDS" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${KYR_TEST_COMPILE_OPTIONS})
  set(names "")
  if(ARG_SHARDS AND ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      set(name ${target}_${n}of${ARG_SHARDS})
      add_test(NAME ${name} COMMAND ${target})
      set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "GTEST_TOTAL_SHARDS=set:${ARG_SHARDS}" "GTEST_SHARD_INDEX=set:${i}")
      list(APPEND names ${name})
    endforeach()
  else()
    add_test(NAME ${target} COMMAND ${target})
    set(names ${target})
  endif()
  if(ARG_GUI)
    set_property(TEST ${names} APPEND PROPERTY LABELS gui)
    set_property(TEST ${names} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      "QT_QPA_PLATFORM=set:offscreen")
  endif()
  if(COMMAND kyr_test_scratch)
    kyr_test_scratch(${names})
  endif()
endfunction()

function(_kyr_add_tests target dir sources gui test_deps pch shards skip)
  if(NOT KYR_BUILD_TESTS OR NOT sources)
    return()
  endif()
  set(main_source "")
  if(EXISTS "${dir}/test_main.cpp")
    set(main_source "${dir}/test_main.cpp")
  endif()
  add_executable(${target}_tests ${sources} ${main_source})
  target_link_libraries(${target}_tests PRIVATE ${target} ${test_deps} GTest::gtest GTest::gmock)
  if(NOT main_source)
    target_link_libraries(${target}_tests PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${target}_tests PRIVATE
    KYR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  kyr_use_pch(${target}_tests ${pch})
  _kyr_unity(${target}_tests "${dir}" "${skip}")
  if(gui)
    kyr_add_test_program(${target}_tests GUI SHARDS ${shards})
  else()
    kyr_add_test_program(${target}_tests SHARDS ${shards})
  endif()
endfunction()

# Unity batches for a target of a library folder; skip lists absolute paths
# (those of other targets do no harm).
function(_kyr_unity target dir skip)
  kyr_use_unity(${target} ${skip})
endfunction()

function(_kyr_add_library target dir sources deps private_deps pch skip)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${deps})
    target_link_libraries(${target} PRIVATE ${private_deps})
    kyr_use_pch(${target} ${pch})
    _kyr_unity(${target} "${dir}" "${skip}")
  else()
    # Nothing compiles, so nothing is private: a header-only library passes
    # all it links on to its users.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${deps} ${private_deps})
  endif()
endfunction()

function(kyr_library folder)
  cmake_parse_arguments(ARG "GUI_TESTS" "PCH;TEST_SHARDS;UI_TEST_SHARDS"
    "DEPENDS;PRIVATE_DEPENDS;UI_DEPENDS;UI_PRIVATE_DEPENDS;EXCLUDE;TEST_DEPENDS;UNITY_SKIP"
    ${ARGN})
  _kyr_target_name("${folder}" target)
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  # Sources of this library: every .cpp below the folder except ui/ and tests.
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(lib_sources "")
  set(test_sources "")
  set(ui_sources "")
  set(ui_test_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel "${dir}" "${src}")
    set(skip FALSE)
    foreach(ex IN LISTS ARG_EXCLUDE)
      if(rel MATCHES "^${ex}/")
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    if(rel MATCHES "^ui/")
      if(rel MATCHES "_test\\.cpp$" OR rel STREQUAL "ui/test_main.cpp")
        if(NOT rel STREQUAL "ui/test_main.cpp")
          list(APPEND ui_test_sources "${src}")
        endif()
      else()
        list(APPEND ui_sources "${src}")
      endif()
    elseif(rel MATCHES "_test\\.cpp$")
      list(APPEND test_sources "${src}")
    elseif(rel STREQUAL "test_main.cpp")
      # test program entry, not part of the library
    else()
      list(APPEND lib_sources "${src}")
    endif()
  endforeach()

  set(unity_skip "")
  foreach(f IN LISTS ARG_UNITY_SKIP)
    if(NOT EXISTS "${dir}/${f}")
      message(AUTHOR_WARNING "kyr_library(${folder}): UNITY_SKIP names no file ${f}")
      continue()
    endif()
    list(APPEND unity_skip "${dir}/${f}")
  endforeach()
  set(ARG_UNITY_SKIP ${unity_skip})

  # Precompiled header sets (cmake/KyrBuild.cmake).
  if(ARG_PCH)
    set(pch ${ARG_PCH})
  elseif(folder MATCHES "^platform(/|$)" OR folder STREQUAL "core/base")
    set(pch std)
  else()
    set(pch core)
  endif()
  if(pch STREQUAL "std")
    set(test_pch test)
  else()
    set(test_pch test_${pch})
  endif()
  if(ARG_GUI_TESTS)
    set(test_pch test_widgets)
  endif()

  _kyr_add_library(${target} "${dir}" "${lib_sources}" "${ARG_DEPENDS}" "${ARG_PRIVATE_DEPENDS}"
    ${pch} "${ARG_UNITY_SKIP}")
  _kyr_add_tests(${target} "${dir}" "${test_sources}" "${ARG_GUI_TESTS}" "${ARG_TEST_DEPENDS}"
    ${test_pch} "${ARG_TEST_SHARDS}" "${ARG_UNITY_SKIP}")

  if(EXISTS "${dir}/ui")
    _kyr_add_library(${target}_ui "${dir}/ui" "${ui_sources}" "${target};${ARG_UI_DEPENDS}"
      "${ARG_UI_PRIVATE_DEPENDS}" widgets "${ARG_UNITY_SKIP}")
    _kyr_add_tests(${target}_ui "${dir}/ui" "${ui_test_sources}" TRUE "${ARG_TEST_DEPENDS}"
      test_widgets "${ARG_UI_TEST_SHARDS}" "${ARG_UNITY_SKIP}")
  endif()
endfunction()
