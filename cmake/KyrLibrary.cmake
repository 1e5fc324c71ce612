# Declares the library of one folder under src/ and its test program.
#
#   kyr_library(<folder> [GUI_TESTS] [DEPENDS <targets>...]
#               [UI_DEPENDS <targets>...] [TEST_DEPENDS <targets>...]
#               [EXCLUDE <subfolders>...])
#
# builds kyr_<folder> from the folder's .cpp files (not *_test.cpp, not ui/,
# not the subfolders of other libraries) and, when <folder>/ui exists,
# kyr_<folder>_ui from ui/ linked to kyr_<folder>. Tests: every *_test.cpp
# beside the code goes into kyr_<folder>_tests (and ui/ tests into
# kyr_<folder>_ui_tests, labelled gui and run offscreen). A test program uses
# the folder's test_main.cpp when there is one, else GoogleTest's main.
#
# GUI_TESTS labels the core tests gui as well (run offscreen). TEST_DEPENDS
# lists what only the test programs link (a reference library). EXCLUDE names
# subfolders that build something else (a code generator, say).
# Folder names may contain "/" (platform/win gives kyr_platform_win).

function(_kyr_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} "kyr_${name}" PARENT_SCOPE)
endfunction()

function(_kyr_add_tests target dir sources gui test_deps)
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
  if(gui)
    gtest_discover_tests(${target}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS gui ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

function(_kyr_add_library target dir sources deps)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${deps})
  endif()
endfunction()

function(kyr_library folder)
  cmake_parse_arguments(ARG "GUI_TESTS" "" "DEPENDS;UI_DEPENDS;EXCLUDE;TEST_DEPENDS" ${ARGN})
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

  _kyr_add_library(${target} "${dir}" "${lib_sources}" "${ARG_DEPENDS}")
  _kyr_add_tests(${target} "${dir}" "${test_sources}" ${ARG_GUI_TESTS} "${ARG_TEST_DEPENDS}")

  if(EXISTS "${dir}/ui")
    _kyr_add_library(${target}_ui "${dir}/ui" "${ui_sources}" "${target};${ARG_UI_DEPENDS}")
    _kyr_add_tests(${target}_ui "${dir}/ui" "${ui_test_sources}" TRUE "${ARG_TEST_DEPENDS}")
  endif()
endfunction()
