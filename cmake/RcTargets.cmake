# Include roots. Every library sees the source tree through a folder of its own under
# build/include that holds links to just the folders it may include: the engine's public
# headers (never a subsystem's internal/ folder), its own folder and the folders below it; an
# engine library sees its own folder (internal/ included) and the engine's public headers. A header
# of a higher folder, or another subsystem's internal one, is then not found at all: a wrong arrow
# is a build error, not a review comment (tests/layers builds such includes and expects the error).
# Tests see the whole of src/.
set(RC_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# rc_engine_root(): build/include/engine/platform/<subsystem>/..., every entry of each engine
# folder but its internal/ folder and its backends (desktop/, web/), linked. Re-run by CMake
# whenever an engine header comes or goes.
function(rc_engine_root)
  set(root ${RC_INCLUDE_ROOT}/engine/platform)
  file(REMOVE_RECURSE ${RC_INCLUDE_ROOT}/engine)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*/*)
  foreach(entry ${entries})
    get_filename_component(leaf ${entry} NAME)
    if(leaf MATCHES "^(internal|desktop|web|CMakeLists.txt)$" OR leaf MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src/platform ${entry})
    get_filename_component(dir ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${entry} ${root}/${rel} SYMBOLIC)
  endforeach()
endfunction()

# rc_layer_root(NAME FOLDERS...): build/include/NAME/<folder> linked to src/<folder> for each folder
# (also for folders that have no files yet; a folder may be a path, as platform/core).
function(rc_layer_root name)
  set(root ${RC_INCLUDE_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(folder ${ARGN})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# rc_library(NAME DIR <dir> [ROOT <include root>] [DEPS ...] [PRIVATE_DEPS ...] [PRIVATE_INCLUDES ...]):
# a library (static, or shared with RC_SHARED_LIBS) of every .cpp below DIR (an interface library
# while the folder has no sources yet). It compiles against ROOT (default, for the engine's own
# folders: DIR with its internal/ folder, then the engine's public headers) and hands the
# consumers ROOT (default: the engine's public headers). PRIVATE_* keep third-party headers inside
# the folder. A folder's desktop/ and web/ subfolders hold the two builds' backends of its
# facilities: only RC_BACKEND's is compiled, and its headers are found by their bare names.
function(rc_library name)
  cmake_parse_arguments(ARG "" "DIR;ROOT" "DEPS;PRIVATE_DEPS;PRIVATE_INCLUDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(backend desktop web)
    if(NOT backend STREQUAL RC_BACKEND)
      file(GLOB_RECURSE other CONFIGURE_DEPENDS ${ARG_DIR}/${backend}/*.cpp)
      if(other)
        list(REMOVE_ITEM sources ${other})
      endif()
    endif()
  endforeach()
  set(exported ${RC_INCLUDE_ROOT}/engine)
  if(ARG_ROOT)
    set(own ${ARG_ROOT})
    set(exported ${ARG_ROOT})
  else()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${ARG_DIR})
    rc_layer_root(${name} ${folder})
    set(own ${RC_INCLUDE_ROOT}/${name} ${exported})
  endif()
  if(sources)
    add_library(${name} ${RC_LIBRARY_KIND} ${sources})
    target_include_directories(${name} PRIVATE ${own} INTERFACE ${exported})
    if(IS_DIRECTORY ${ARG_DIR}/${RC_BACKEND})
      target_include_directories(${name} PRIVATE ${ARG_DIR}/${RC_BACKEND})
    endif()
    target_include_directories(${name} SYSTEM PRIVATE ${ARG_PRIVATE_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${exported})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# rc_test(NAME DIR <dir> [DEPS ...] [LABELS ...]): one GoogleTest executable of every .cpp in DIR,
# its cases registered with CTest when the tests run.
function(rc_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE RC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              RC_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_precompile_headers(${name} REUSE_FROM rc_test_pch)
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${labels}"
                       DISCOVERY_TIMEOUT 60)
endfunction()
