# Installation into /usr and the Debian package (make package).
#
# bin/                                   vantrebisko, vantrebisko-cli
# share/vantrebisko/                     the shipped lists, seeded into each user's program folder
# share/applications, share/metainfo     desktop entry and AppStream metadata
# share/icons/hicolor/<size>/apps        the program's logo
# share/doc/vantrebisko, share/man/man1  copyright, changelog, manual pages
include(GNUInstallDirs)
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrebisko)

set(APP_ID org.example.vantrebisko)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vantrebisko vantrebisko-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vantrebisko-sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vantrebisko)
file(GLOB SHIPPED_LISTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/dist/*)
install(FILES ${SHIPPED_LISTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/vantrebisko)
install(FILES ${PACKAGING_DIR}/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64x64 128x128)
    install(FILES ${PACKAGING_DIR}/icons/${size}/${APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

# Debian wants the changelog and the manual pages compressed, without a time stamp in the gzip header.
set(PACKAGED_GZ_FILES)
function(packaged_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    set(PACKAGED_GZ_FILES ${PACKAGED_GZ_FILES} ${output} PARENT_SCOPE)
endfunction()
packaged_gzip(${PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
packaged_gzip(${PACKAGING_DIR}/man/vantrebisko.1 ${CMAKE_BINARY_DIR}/packaging/vantrebisko.1.gz)
packaged_gzip(${PACKAGING_DIR}/man/vantrebisko-cli.1 ${CMAKE_BINARY_DIR}/packaging/vantrebisko-cli.1.gz)
add_custom_target(packaged_gz_files ALL DEPENDS ${PACKAGED_GZ_FILES})
install(FILES ${PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/vantrebisko.1.gz ${CMAKE_BINARY_DIR}/packaging/vantrebisko-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrebisko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantrebisko developers")
set(CPACK_PACKAGE_CONTACT "Vantrebisko developers <developers@vantrebisko.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantrebisko.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window needs a Qt platform plugin; the fonts stand in for the faces the layout was drawn with, and Qt's
# own translations give the standard buttons in Czech. Hamlib and libmosquitto are opened by name when a radio,
# a rotator or a station network is first used, so the library scan does not see them. Qt Charts and Qt SVG (the
# statistics window) are linked, so the scan names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libhamlib4, libmosquitto1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-crosextra-carlito, fonts-liberation2, fonts-dejavu-core, fonts-inconsolata, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "contest logger for VHF, UHF and microwave contests
Vantrebisko logs amateur-radio contests where each contact scores by its
distance: dupe check per contest stage, distance and bearing from Maidenhead
locators, EDI (REG1TEST) and ADIF exports, an HTML log, a map page, a printed
log, a check of the log before it is submitted, and DX-cluster spots.
.
The command-line companion vantrebisko-cli gives the same exports and the
log check for scripts.")
include(CPack)
