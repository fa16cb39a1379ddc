# Installation in the standard places, and the Debian package made from it.
#
# The host goes where programs go; the plug-in and the two shared objects that host and plug-in
# share live in a folder private to the package, which is no public library (no versioned
# names, no headers). The programs find them relative to their own place, so an installed tree
# works wherever it is unpacked.
include(GNUInstallDirs)

set(ZEMAR_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zemar)
file(RELATIVE_PATH zemar_bin_to_private /${CMAKE_INSTALL_BINDIR} /${ZEMAR_INSTALL_PRIVATE_LIBDIR})

# The host looks for the plug-in there when it is not beside the program (the build tree).
target_compile_definitions(zemar_host_core PRIVATE ZEMAR_INSTALLED_PLUGIN_DIR="${zemar_bin_to_private}")

# The build tree's own search paths are replaced at installation.
set_target_properties(zemar-host PROPERTIES INSTALL_RPATH "$ORIGIN/${zemar_bin_to_private}")
set_target_properties(zemarlib zemar_contract PROPERTIES INSTALL_RPATH "$ORIGIN")

# Debian asks every shared library to name the C library it runs on. The contract calls none of
# its functions itself, so the linker, which leaves out what is not used, would drop it.
target_link_options(zemar_contract PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)

install(TARGETS zemar-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zemarlib zemar_platform zemar_contract LIBRARY DESTINATION ${ZEMAR_INSTALL_PRIVATE_LIBDIR})

set(zemar_packaging ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${zemar_packaging}/zemar-host.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zemar_packaging}/zemar-host.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The saved reports' own type, so that the desktop names them (shared-mime-info's trigger
# rebuilds its database when the package is installed).
install(FILES ${zemar_packaging}/zemar-host.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Debian wants the manual page and the change log compressed, without a time stamp in them
# (-n), so that the same sources give the same package.
set(zemar_packaging_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${zemar_packaging_out})
set(zemar_compressed)
foreach(file zemar-host.1 changelog)
  add_custom_command(OUTPUT ${zemar_packaging_out}/${file}.gz
    COMMAND gzip -9nc ${zemar_packaging}/${file} > ${zemar_packaging_out}/${file}.gz
    DEPENDS ${zemar_packaging}/${file}
    VERBATIM)
  list(APPEND zemar_compressed ${zemar_packaging_out}/${file}.gz)
endforeach()
# Everything that `cmake --install` installs, for a build of only what the package holds.
add_custom_target(zemar_program_files ALL DEPENDS ${zemar_compressed})
add_dependencies(zemar_program_files zemar-host zemarlib)
install(FILES ${zemar_packaging_out}/zemar-host.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${zemar_packaging}/copyright ${zemar_packaging_out}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installing builds nothing: scripts/package builds zemar_program_files first, so that a package
# never waits for the test programs and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemar)
# The package's version is the one of the newest entry of its change log.
file(STRINGS ${zemar_packaging}/changelog zemar_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^zemar \\(([^)]+)\\)" zemar_changelog_head "${zemar_changelog_head}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "packaging/changelog does not begin with an entry \"zemar (VERSION) ...\"")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_CONTACT "Zemar developers <zemar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "loading manifests and invoice mirrors of a meat-packing ERP")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The desktop program of a meat-packing ERP's shipping and billing offices.
It opens the ERP's database and prints loading manifests (graphic, PDF and
dot-matrix) and invoice mirrors (text-mode invoice copies in five customer
layouts) through its plug-in library, with search dialogs and an error dialog.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The run-time libraries come from what the binaries link (the package's own shared objects are
# found through their $ORIGIN search paths).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs need without linking it: the faces the reports' fonts resolve to, Qt's own
# translations, which the windows load at run time, and the icon theme of the tool-bar glyphs
# where the desktop has none.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n, adwaita-icon-theme")
include(CPack)
