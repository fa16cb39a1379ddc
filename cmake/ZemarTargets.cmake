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

# zemar_add_test(<name> SOURCES ... LIBS ...): one GoogleTest executable, its cases registered
# with CTest one by one. SRCDIR points at the test's own folder for fixtures and golden files,
# ZEMAR_SOURCE_ROOT at the repository's root for the statement files of the sources.
function(zemar_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SRCDIR="${CMAKE_CURRENT_SOURCE_DIR}" ZEMAR_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
  zemar_use_pch(${name})
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${ZEMAR_SANITIZER_TEST_PROPERTIES}
    DISCOVERY_TIMEOUT 60)
endfunction()

