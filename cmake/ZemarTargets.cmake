# Shared helpers for the project's targets.

# Qt and standard headers that nearly every unit includes; precompiling them pays for itself
# once the project has more than a handful of units.
set(ZEMAR_PCH_HEADERS
  <QString> <QStringList> <QDate> <QDateTime> <QVariant>
  <algorithm> <cstdint> <functional> <memory> <optional> <stdexcept> <string> <vector>)

function(zemar_use_pch target)
  target_precompile_headers(${target} PRIVATE ${ZEMAR_PCH_HEADERS})
endfunction()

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
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
