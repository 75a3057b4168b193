# Where `cmake --install` and the Debian package put the three programs and what a Linux desktop
# needs to show Tagsmith: menu entry, icon, file types and AppStream metadata. Component
# "editor" is Tagsmith itself, component "installer" is setup and progman, component "package"
# what a Debian package carries beside them.

include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/editor/desktop)

install(TARGETS tagsmith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT editor)
# The page checker's process, which the program starts for each Check Page: see
# editor/checks/CheckProcess.cpp.
install(TARGETS tagsmith-check RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tagsmith
        COMPONENT editor)
# The program finds its help file from its own place: see editor/shell/MainHelp.cpp.
install(FILES ${PROJECT_SOURCE_DIR}/editor/help/tagsmith.HLP
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tagsmith COMPONENT editor)
install(FILES ${desktop_dir}/tagsmith.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT editor)
install(FILES ${desktop_dir}/org.tagsmith.tagsmith.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT editor)
install(FILES ${desktop_dir}/icons/tagsmith.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT editor)
# The PNG sizes are rendered from the SVG by scripts/render-icons.sh and kept in the repository,
# so that a build needs no SVG renderer.
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${desktop_dir}/icons/${size}/tagsmith.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT editor)
endforeach()

if(TARGET progman)
    install(TARGETS progman RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT installer)
    # setup installs from the folder it lies in, so it is not put on the PATH: the user copies
    # it beside the files it installs.
    install(TARGETS setup RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tagsmith
            COMPONENT installer)
    # The unit names progman by the prefix of the install at hand (cmake --install --prefix,
    # or the package's /usr), so it is written when installing, and straight into that
    # install's own folder: a copy in the build folder would be one that another install of
    # the same build, with another prefix, could overwrite before this one takes it.
    install(CODE "
        set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/progman.service\")
        set(progman_path \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/progman\")
        message(STATUS \"Installing: \${unit}\")
        configure_file(\"${PROJECT_SOURCE_DIR}/setup/progman/progman.service.in\" \"\${unit}\"
                       @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${unit}\")
        " COMPONENT installer)
endif()

# What a Debian package must carry beside the programs; its documents are compressed the way
# Debian wants them (best compression, no time stamp).
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(compressed)
foreach(doc changelog tagsmith.1 progman.1)
    add_custom_command(
        OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz
        COMMAND gzip -9 -n -c ${packaging_dir}/${doc} > ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz
        DEPENDS ${packaging_dir}/${doc}
        VERBATIM)
    list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed})
install(FILES ${packaging_dir}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tagsmith COMPONENT package)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tagsmith.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT editor)
if(TARGET progman)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/progman.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT installer)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tagsmith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_CONTACT "The Tagsmith developers <tagsmith@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML source editor for writing web pages by hand")
# CPack puts the summary first and indents every line of this.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tagsmith puts HTML into the document for its author with tag templates,
palettes, generators and converters, and previews the page in a browser.

The package also holds setup, an installer, and progman, which receives
its program group commands and runs as a user service.")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
