# Warnings as errors for our own code only; library headers come in as system includes.
function(marblemob_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 at -O3 reports std::string inserts and appends as overlapping copies (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# A static library of ours: sources relative to the calling folder, headers found from the tree root.
function(marblemob_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  marblemob_warnings(${target})
endfunction()

# A GoogleTest program whose cases CTest lists one by one.
function(marblemob_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE MARBLEMOB_TEST_ASSETS="${PROJECT_SOURCE_DIR}/tests/assets"
                                               MARBLEMOB_ASSETS="${MARBLEMOB_ASSETS_DIR}")
  marblemob_warnings(${target})
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  # NO_PRETTY_VALUES: a case's name is its own (or its index), never the bytes of its parameter,
  # which change between listings and cannot be typed to run one case.
  gtest_discover_tests(${target} PROPERTIES LABELS "${labels}" DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# Sources of tests that link the whole game. tests/game gathers them into one program, game_tests:
# a program of their own each would carry the whole game again, gigabytes in the sanitizer build.
function(marblemob_game_test_sources)
  foreach(source ${ARGN})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY MARBLEMOB_GAME_TEST_SOURCES ${source})
  endforeach()
endfunction()

# A Google Benchmark program; CTest runs each once, briefly, so that a broken benchmark is noticed.
# The smoke run sets MARBLEMOB_BENCH_SMOKE=1: a benchmark with fixed iterations or long runs per
# iteration reads it to shrink its sizes there (never when run for figures).
function(marblemob_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  marblemob_warnings(${target})
  if(MARBLEMOB_BUILD_TESTS)
    add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001)
    set_tests_properties(${target}.smoke PROPERTIES LABELS bench-smoke ENVIRONMENT MARBLEMOB_BENCH_SMOKE=1)
  endif()
endfunction()
