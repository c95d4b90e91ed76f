# Shared build helpers: warnings, sanitizers, libraries and tests.

set(TARVO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(TARVO_SANITIZE)
  add_compile_options(${TARVO_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code only; third-party headers come in as SYSTEM.
function(tarvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TARVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Sets out to TRUE when the header's banner (the comment lines after
# #pragma once) says "internal": such a header stays out of the install, so
# a new internal header needs no list of its own.
function(tarvo_banner_internal header out)
  set(internal FALSE)
  file(STRINGS ${header} lines LIMIT_COUNT 8)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#pragma")
      continue()
    elseif(NOT line MATCHES "^//")
      break()
    endif()
    string(TOLOWER "${line}" lower)
    if(lower MATCHES "internal")
      set(internal TRUE)
      break()
    endif()
  endforeach()
  set(${out} ${internal} PARENT_SCOPE)
endfunction()

# tarvo_add_library(<target> EXPORT <Name> SOURCES ... [SHARED]
#                   [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                   [HEADER_BASE <dir>] [HEADERS ...] [INTERNAL_HEADERS ...])
# One shared library per folder (the platform layers static when
# TARVO_PLATFORM_STATIC, unless SHARED), hidden visibility: what a library
# exports is what its API macro marks. The target is also Tarvo::<Name>, the
# name it has in the installed package.
# Every header under the folder is public, installed under include/tarvo/ at
# its path below HEADER_BASE (default: the folder's parent, so that
# platform/core/JkList.h installs as core/JkList.h), except those whose
# banner says "internal" and INTERNAL_HEADERS (paths relative to the folder,
# for internal headers whose banner does not say so). HEADERS adds public
# headers from elsewhere.
function(tarvo_add_library target)
  cmake_parse_arguments(A "SHARED" "EXPORT;HEADER_BASE" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;HEADERS;INTERNAL_HEADERS" ${ARGN})
  if(NOT A_EXPORT)
    message(FATAL_ERROR "tarvo_add_library(${target}): EXPORT <Name> is required")
  endif()
  if(TARVO_PLATFORM_STATIC AND NOT A_SHARED)
    add_library(${target} STATIC ${A_SOURCES})
  else()
    add_library(${target} SHARED ${A_SOURCES})
  endif()
  add_library(Tarvo::${A_EXPORT} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${A_EXPORT}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    # The libraries of an install find each other wherever it is moved.
    INSTALL_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>)
  if(A_PUBLIC_LIBS)
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_LIBS})
  endif()
  if(A_PRIVATE_LIBS)
    target_link_libraries(${target} PRIVATE ${A_PRIVATE_LIBS})
  endif()
  # The test hooks, for the builds that call them; also seen by whatever
  # links the library in this tree (the tests, the fuzzer), never installed.
  if(TARVO_TEST_HOOKS)
    target_compile_definitions(${target} PUBLIC $<BUILD_INTERFACE:TARVO_TEST_HOOKS=1>)
  endif()
  tarvo_warnings(${target})

  if(NOT A_HEADER_BASE)
    get_filename_component(A_HEADER_BASE ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(h IN LISTS A_INTERNAL_HEADERS)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${h})
      message(FATAL_ERROR "tarvo_add_library(${target}): internal header ${h} does not exist")
    endif()
    list(REMOVE_ITEM headers ${CMAKE_CURRENT_SOURCE_DIR}/${h})
  endforeach()
  set(public "")
  foreach(h IN LISTS headers)
    tarvo_banner_internal(${h} internal)
    if(NOT internal)
      list(APPEND public ${h})
    endif()
  endforeach()
  set(headers ${public} ${A_HEADERS})
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${A_HEADER_BASE} FILES ${headers})

  install(TARGETS ${target} EXPORT TarvoTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarvo)
  set_property(GLOBAL APPEND PROPERTY TARVO_INSTALLED_TARGETS ${target})
endfunction()

# tarvo_add_test(<target> SOURCES ... LIBS ...)
# One GoogleTest executable per folder; test cases are discovered when ctest
# runs, with TARVO_DATA_DIR pointing at the source tree's data folder.
function(tarvo_add_test target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tarvo_warnings(${target})
  # Where tests may write files: TARVO_TEST_OUT in the environment when set,
  # else this folder of the build (compiled in, since a second ENVIRONMENT
  # entry does not survive test discovery).
  target_compile_definitions(${target} PRIVATE TARVO_TEST_OUT_DIR="${CMAKE_BINARY_DIR}/test-out")
  # The installed faces of every test are the fixture fonts alone
  # (tests/TestFontEnv.cpp sets TARVO_FONT_DIR unless the environment does),
  # so that no test depends on the fonts of the machine.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/TestFontEnv.cpp)
  target_compile_definitions(${target} PRIVATE TARVO_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  # A parameterized case is named by its suite's name generator alone: the
  # printed parameter (raw bytes, pointers) stays out of the CTest name.
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "TARVO_DATA_DIR=${PROJECT_SOURCE_DIR}/data")
endfunction()

# tarvo_add_bench(<target> SOURCES ... LIBS ...)
function(tarvo_add_bench target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} benchmark::benchmark)
  tarvo_warnings(${target})
endfunction()
