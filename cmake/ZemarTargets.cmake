# Shared helpers for the project's targets.

# Qt and standard headers that nearly every unit includes; precompiling them pays for itself
# once the project has more than a handful of units.
set(ZEMAR_PCH_HEADERS
  <QString> <QStringList> <QDate> <QDateTime> <QVariant>
  <algorithm> <cstdint> <functional> <memory> <optional> <stdexcept> <string> <vector>)

function(zemar_use_pch target)
  target_precompile_headers(${target} PRIVATE ${ZEMAR_PCH_HEADERS})
endfunction()

# In the sanitizer build, the leak checker is told which leaks belong to system libraries.
# Given as an environment modification, because the discovered tests' properties cannot carry a
# second entry of ENVIRONMENT. Programs the tests start inherit it.
if(ZEMAR_SANITIZE)
  set(ZEMAR_SANITIZER_TEST_PROPERTIES
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
endif()

# One precompiled header for all the test programs, built once instead of once per program.
function(zemar_add_test_pch)
  add_library(zemar_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/support/PchAnchor.cpp)
  target_link_libraries(zemar_test_pch PRIVATE Qt6::Core GTest::gtest)
  zemar_use_pch(zemar_test_pch)
endfunction()

# zemar_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, its cases registered
# with CTest one by one. The generated header TestPaths.h gives SRCDIR, the test's own folder for
# fixtures and golden files, and ZEMAR_SOURCE_ROOT, the repository's root for the statement files
# of the sources. A header, not compiler definitions: the units that do not include it compile the
# same in every checkout, so the compiler cache shares them, and all share one precompiled header.
function(zemar_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/test_paths/TestPaths.h CONTENT
    "#pragma once\n#define SRCDIR \"${CMAKE_CURRENT_SOURCE_DIR}\"\n#define ZEMAR_SOURCE_ROOT \"${CMAKE_SOURCE_DIR}\"\n")
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/test_paths)
  target_precompile_headers(${name} REUSE_FROM zemar_test_pch)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ZEMAR_SANITIZER_TEST_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()
