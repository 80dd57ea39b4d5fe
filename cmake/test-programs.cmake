# GoogleTest and the one way a GoogleTest program becomes CTest tests.
#
# Natively GoogleTest is Debian's installed build (find_package). The MinGW builds compile it
# from Debian's sources (package googletest), found at TORVANE_GOOGLETEST_SOURCE_DIR.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  find_path(TORVANE_GOOGLETEST_SOURCE_DIR NAMES googletest/src/gtest-all.cc
            PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH
            DOC "GoogleTest's sources, built with the cross compiler (Debian's googletest package)")
  if(NOT TORVANE_GOOGLETEST_SOURCE_DIR)
    message(FATAL_ERROR "GoogleTest's sources not found: install Debian's googletest package "
                        "or set TORVANE_GOOGLETEST_SOURCE_DIR")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TORVANE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# torvane_gtest(TARGET AREA area [TEST_FILTER filter] [TIMEOUT seconds] [WINE_RACE reason]
#               [PROPERTIES name value ...])
# Links TARGET with GoogleTest's main and registers each of its tests as AREA.Suite.Test, with
# a time limit (120 s unless given). Under the emulator the tests are listed
# when CTest runs, not when the build does.
# WINE_RACE: the tests are known to fail now and then because of Wine, for the reason given;
# they carry the label wine_race, the only tests scripts/test.sh runs a second time.
function(torvane_gtest target)
  cmake_parse_arguments(arg "" "AREA;TEST_FILTER;TIMEOUT;WINE_RACE" "PROPERTIES" ${ARGN})
  if(NOT arg_AREA)
    message(FATAL_ERROR "torvane_gtest(${target}): AREA is missing")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  set(labels)
  if(arg_WINE_RACE)
    set(labels LABELS wine_race)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  set(discovery)
  if(CMAKE_CROSSCOMPILING)
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  set(filter)
  if(arg_TEST_FILTER)
    set(filter TEST_FILTER "${arg_TEST_FILTER}")
  endif()
  gtest_discover_tests(${target} TEST_PREFIX ${arg_AREA}. ${filter} ${discovery} DISCOVERY_TIMEOUT 120
                       PROPERTIES ${labels} TIMEOUT ${arg_TIMEOUT} ${arg_PROPERTIES})
endfunction()
