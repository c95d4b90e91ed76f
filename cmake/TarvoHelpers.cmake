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

# tarvo_add_library(<target> OUTPUT <name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One shared library per platform folder (static in the fuzz build), hidden
# visibility: what a library exports is what its API macro marks.
function(tarvo_add_library target)
  cmake_parse_arguments(A "" "OUTPUT" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(TARVO_PLATFORM_STATIC)
    add_library(${target} STATIC ${A_SOURCES})
  else()
    add_library(${target} SHARED ${A_SOURCES})
  endif()
  if(A_OUTPUT)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT})
  endif()
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PUBLIC
    ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)
  if(A_PUBLIC_LIBS)
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_LIBS})
  endif()
  if(A_PRIVATE_LIBS)
    target_link_libraries(${target} PRIVATE ${A_PRIVATE_LIBS})
  endif()
  target_compile_definitions(${target} PRIVATE
    TARVO_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    TARVO_INSTALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/share/tarvo")
  tarvo_warnings(${target})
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
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TARVO_DATA_DIR=${PROJECT_SOURCE_DIR}/data")
endfunction()

# tarvo_add_bench(<target> SOURCES ... LIBS ...)
function(tarvo_add_bench target)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} benchmark::benchmark)
  tarvo_warnings(${target})
endfunction()
