# The QORF reader tests and the table of damaged files, built with the address sanitizer
# over the file library's own sources: a reader that runs past a caller's buffer fails the
# run instead of passing by luck. Only those tests: the rest of the qorf tests gain nothing
# from the sanitizer and would make the run long.
if(KYR_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  file(GLOB _qorf_asan_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/lib/*.cpp")
  list(FILTER _qorf_asan_sources EXCLUDE REGEX "_test\\.cpp$")
  list(APPEND _qorf_asan_sources
    "${CMAKE_CURRENT_SOURCE_DIR}/lib/QorfDatasetRead_test.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/lib/QorfDamagedFiles_test.cpp")
  add_executable(qorf_asan ${_qorf_asan_sources})
  target_include_directories(qorf_asan PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(qorf_asan PRIVATE -fsanitize=address -fno-omit-frame-pointer)
  target_link_options(qorf_asan PRIVATE -fsanitize=address)
  target_link_libraries(qorf_asan PRIVATE
    kyr_coords_base kyr_core kyr_ugrid_base HDF5::HDF5 ZLIB::ZLIB GTest::gtest GTest::gtest_main)
  add_test(NAME qorf_asan COMMAND qorf_asan)
  # HDF5 keeps some of its global state allocated until the process ends.
  set_tests_properties(qorf_asan PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  if(COMMAND kyr_test_scratch)
    kyr_test_scratch(qorf_asan)
  endif()
endif()
