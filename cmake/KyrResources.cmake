# Compiles resource description files (*.krc, format in
# src/platform/res/Resources.h) into constant tables and an id header.
#
#   kyr_add_resources(<target> HEADER <include/path/Ids.h>
#                     FILES <file.krc>... [IMPORT <file.krc>...])
#
# Runs kyr_rc at build time; a malformed file fails the build with
# "file:line: error: ...". The id header is generated under
# ${PROJECT_BINARY_DIR}/generated and included as "<include/path/Ids.h>" by
# the target and by whoever links it. IMPORT files only make their symbols
# known (their own target compiles them). The tables register themselves
# before main: for a library they go into <target>_resources, linked whole
# so that the linker keeps them; for an executable they are compiled in.
# One call per target.

function(kyr_add_resources target)
  cmake_parse_arguments(ARG "" "HEADER" "FILES;IMPORT" ${ARGN})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "kyr_add_resources: no target ${target}")
  endif()
  if(NOT ARG_HEADER OR NOT ARG_FILES)
    message(FATAL_ERROR "kyr_add_resources(${target}): HEADER and FILES are required")
  endif()
  if(TARGET ${target}_resources)
    message(FATAL_ERROR "kyr_add_resources(${target}): called twice")
  endif()

  set(gen_dir "${PROJECT_BINARY_DIR}/generated")
  set(header "${gen_dir}/${ARG_HEADER}")
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources")
  set(cpp "${out_dir}/${target}_resources.cpp")
  set(depfile "${out_dir}/${target}_resources.d")

  set(files "")
  foreach(f IN LISTS ARG_FILES)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${abs}")
  endforeach()
  set(import_args "")
  set(imports "")
  foreach(f IN LISTS ARG_IMPORT)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND import_args --import "${abs}")
    list(APPEND imports "${abs}")
  endforeach()

  add_custom_command(
    OUTPUT "${cpp}" "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}" "${gen_dir}"
    COMMAND kyr_rc --module ${target} --cpp "${cpp}" --header "${header}"
            --depfile "${depfile}" ${import_args} ${files}
    DEPENDS kyr_rc ${files} ${imports}
    DEPFILE "${depfile}"
    COMMENT "Compiling the resources of ${target}"
    VERBATIM)

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE "${cpp}" "${header}")
    target_include_directories(${target} PRIVATE "${gen_dir}")
    target_link_libraries(${target} PRIVATE kyr_platform_res)
  else()
    add_library(${target}_resources STATIC "${cpp}" "${header}")
    target_include_directories(${target}_resources PUBLIC "${gen_dir}")
    target_link_libraries(${target}_resources PUBLIC kyr_platform_res)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    else()
      set(scope PUBLIC)
    endif()
    target_include_directories(${target} ${scope} "${gen_dir}")
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_resources>")
    # The header must exist before the target's own sources compile.
    add_dependencies(${target} ${target}_resources)
  endif()
endfunction()
