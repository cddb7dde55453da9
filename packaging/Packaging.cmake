# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a desktop program: desktop entries, icons, AppStream metainfo, manual pages
# and documents, and the Debian package that CPack makes of everything installed
# (scripts/package). The programs and the template have their install rules beside them.

# Where the project publishes itself: the AppStream ids are PREFIX.bresvane and PREFIX.mirandol,
# and software centres fetch the screenshots from the screenshot address. Placeholders under the
# reserved ".example" names until the project has an address of its own.
set(BRESVANE_APPSTREAM_PREFIX "example.bresvane" CACHE STRING
    "Reverse domain name that prefixes the AppStream ids")
set(BRESVANE_SCREENSHOT_URL "https://bresvane.example/screenshots" CACHE STRING
    "Address where the AppStream screenshots bresvane.png and mirandol.png are published")
set(BRESVANE_MAINTAINER "Bresvane maintainers <maintainers@bresvane.example>" CACHE STRING
    "Maintainer of the Debian package")
# This version's release, for the metainfo and the package's changelog.
set(BRESVANE_RELEASE_DATE "2026-12-13")
set(BRESVANE_RELEASE_TIME "Sun, 13 Dec 2026 20:00:00 +0000")

set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_build})

# Debian wants manual pages and the changelog compressed as gzip -9n makes them (no name, no
# time in the header, so that two builds give the same package).
set(packaging_gzipped "")
function(add_gzipped SOURCE OUTPUT)
    add_custom_command(OUTPUT ${OUTPUT}
        COMMAND ${CMAKE_COMMAND} -E copy ${SOURCE} ${OUTPUT}.part
        COMMAND gzip -9nf ${OUTPUT}.part
        COMMAND ${CMAKE_COMMAND} -E rename ${OUTPUT}.part.gz ${OUTPUT}
        DEPENDS ${SOURCE}
        VERBATIM)
    set(packaging_gzipped ${packaging_gzipped} ${OUTPUT} PARENT_SCOPE)
endfunction()

foreach(program bresvane mirandol)
    install(FILES ${packaging_source}/${program}.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/assets/${program}-icon.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${program}.svg)
    foreach(side IN LISTS ART_ICON_SIDES)
        install(FILES ${ART_PNG_DIR}/${program}-icon-${side}.png
            DESTINATION share/icons/hicolor/${side}x${side}/apps RENAME ${program}.png)
    endforeach()

    set(metainfo ${packaging_build}/${BRESVANE_APPSTREAM_PREFIX}.${program}.metainfo.xml)
    configure_file(${packaging_source}/${program}.metainfo.xml.in ${metainfo} @ONLY)
    install(FILES ${metainfo} DESTINATION share/metainfo)

    add_gzipped(${packaging_source}/${program}.1 ${packaging_build}/${program}.1.gz)
    install(FILES ${packaging_build}/${program}.1.gz DESTINATION share/man/man1)
endforeach()

configure_file(${packaging_source}/changelog ${packaging_build}/changelog @ONLY)
add_gzipped(${packaging_build}/changelog ${packaging_build}/changelog.gz)
install(FILES ${packaging_build}/changelog.gz ${packaging_source}/copyright
    DESTINATION share/doc/bresvane)
add_custom_target(packaging_files ALL DEPENDS ${packaging_gzipped})

# The tool that takes the screenshots under Xvfb, for scripts/package.
option(BRESVANE_SCREENSHOTS "Build window_shot, which takes the AppStream screenshots" OFF)
if(BRESVANE_SCREENSHOTS)
    find_package(X11 REQUIRED)
    add_executable(window_shot ${packaging_source}/window_shot.cpp)
    target_link_libraries(window_shot PRIVATE X11::X11 Qt6::Gui project_options)
endif()

# One Debian package holds both programs; dpkg-shlibdeps works out the Qt runtime packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bresvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "vehicle running costs and a euro calculator (French)")
set(CPACK_PACKAGE_DESCRIPTION [=[
Two French-language desktop programs for a private car owner.
.
bresvane keeps one vehicle's running costs over fifteen years, each vehicle
in an Excel 5.0 workbook of its own: a recap with yearly totals, the cost per
kilometre with and without depreciation, the average fuel consumption, a
graph and printing. It also estimates the resale price of a used vehicle.
.
mirandol is a pocket calculator that converts the amount shown between the
euro and the French franc, the US dollar or the German mark.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BRESVANE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window system plugins at run time, so no linked library names them; the French
# texts of Qt's own dialogs are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
