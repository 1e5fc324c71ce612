# A scratch folder for the test run, and the check that the run leaves no
# trace outside it.
#
#   kyr_test_scratch(<test names>...)
#
# points the environment of each named test at folders under
# ${CMAKE_BINARY_DIR}/test-scratch/: TMPDIR, TEST_TMPDIR, XDG_CONFIG_HOME,
# XDG_CACHE_HOME, XDG_DATA_HOME, XDG_STATE_HOME, XDG_RUNTIME_DIR (mode 0700),
# KYR_CONFIG_DIR (the INI store) and KYR_DIAG_DIR (marker and trace files).
# It adds to the tests' ENVIRONMENT_MODIFICATION, so it composes with other
# environment settings of the same tests, and makes them require the fixture
# kyr_scratch: its setup test kyr_scratch_setup makes the folders and records
# what of ours the system's temporary folder and the home folder hold; its
# cleanup test kyr_scratch_cleanup fails when the run left anything of ours in
# the temporary folder or made, changed or removed a file of ours in the home
# folder (scripts/test-scratch.py says which names count), and removes the
# scratch folder. Call it in the folder that adds the tests.
#
# The test programs also make a scratch folder per process inside it
# (src/testing/TestMain.h), so programs run side by side share no files.

set(KYR_TEST_SCRATCH_DIR "${CMAKE_BINARY_DIR}/test-scratch"
    CACHE INTERNAL "Scratch folder of the test run")

# The fixture's setup and cleanup tests, added once per build tree.
function(kyr_test_scratch_fixture)
  if(DEFINED KYR_BUILD_TESTS AND NOT KYR_BUILD_TESTS)
    return()
  endif()
  get_property(added GLOBAL PROPERTY KYR_TEST_SCRATCH_FIXTURE_ADDED)
  if(added OR TEST kyr_scratch_setup)
    return()
  endif()
  set_property(GLOBAL PROPERTY KYR_TEST_SCRATCH_FIXTURE_ADDED TRUE)

  find_package(Python3 3.8 COMPONENTS Interpreter)
  cmake_path(SET scripts NORMALIZE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../scripts")
  set(script "${scripts}/test-scratch.py")
  if(Python3_Interpreter_FOUND)
    add_test(NAME kyr_scratch_setup
      COMMAND Python3::Interpreter "${script}" setup --scratch "${KYR_TEST_SCRATCH_DIR}")
    add_test(NAME kyr_scratch_cleanup
      COMMAND Python3::Interpreter "${script}" cleanup --scratch "${KYR_TEST_SCRATCH_DIR}")
    add_test(NAME kyr_scratch_selftest
      COMMAND Python3::Interpreter "${scripts}/test-scratch-selftest.py" "${script}")
  else()
    # Without the interpreter the folders are still made and removed; only
    # the check of what the run left elsewhere is missing, and shows as failed.
    message(WARNING "python3 not found: the test-scratch check fails until it is installed")
    add_test(NAME kyr_scratch_setup
      COMMAND "${CMAKE_COMMAND}" -E make_directory
              "${KYR_TEST_SCRATCH_DIR}/tmp" "${KYR_TEST_SCRATCH_DIR}/config"
              "${KYR_TEST_SCRATCH_DIR}/cache" "${KYR_TEST_SCRATCH_DIR}/data"
              "${KYR_TEST_SCRATCH_DIR}/state" "${KYR_TEST_SCRATCH_DIR}/runtime"
              "${KYR_TEST_SCRATCH_DIR}/kyr-config" "${KYR_TEST_SCRATCH_DIR}/diag")
    add_test(NAME kyr_scratch_cleanup
      COMMAND "${CMAKE_COMMAND}" -E rm -rf "${KYR_TEST_SCRATCH_DIR}")
    add_test(NAME kyr_scratch_selftest COMMAND "${CMAKE_COMMAND}" -E false)
  endif()
  set_tests_properties(kyr_scratch_setup PROPERTIES FIXTURES_SETUP kyr_scratch TIMEOUT 120)
  set_tests_properties(kyr_scratch_cleanup PROPERTIES FIXTURES_CLEANUP kyr_scratch TIMEOUT 120)
  set_tests_properties(kyr_scratch_selftest PROPERTIES LABELS layout TIMEOUT 300)
  # The self-test's own folders go to the scratch folder too.
  kyr_test_scratch(kyr_scratch_selftest)
endfunction()

function(kyr_test_scratch)
  if(NOT ARGN)
    return()
  endif()
  kyr_test_scratch_fixture()
  set(dir "${KYR_TEST_SCRATCH_DIR}")
  set(changes
    "TMPDIR=set:${dir}/tmp"
    "TEST_TMPDIR=set:${dir}/tmp"
    "XDG_CONFIG_HOME=set:${dir}/config"
    "XDG_CACHE_HOME=set:${dir}/cache"
    "XDG_DATA_HOME=set:${dir}/data"
    "XDG_STATE_HOME=set:${dir}/state"
    "XDG_RUNTIME_DIR=set:${dir}/runtime"
    "KYR_CONFIG_DIR=set:${dir}/kyr-config"
    "KYR_DIAG_DIR=set:${dir}/diag")
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${changes})
  set_property(TEST ${ARGN} APPEND PROPERTY FIXTURES_REQUIRED kyr_scratch)
endfunction()

kyr_test_scratch_fixture()
