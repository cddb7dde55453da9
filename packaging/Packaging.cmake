# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a desktop program: desktop entries, icons, AppStream metainfo and manual
# pages. The programs, the printing module and the template have their install rules beside
# them; debian/ splits what is installed into the packages bresvane and mirandol.

# Where the project publishes itself: the AppStream ids are PREFIX.bresvane and PREFIX.mirandol,
# and software centres fetch the screenshots from the screenshot address. Placeholders under the
# reserved ".example" names until the project has an address of its own.
set(BRESVANE_APPSTREAM_PREFIX "example.bresvane" CACHE STRING
    "Reverse domain name that prefixes the AppStream ids")
set(BRESVANE_SCREENSHOT_URL "https://bresvane.example/screenshots" CACHE STRING
    "Address where the AppStream screenshots bresvane.png and mirandol.png are published")
# This version's release, for the metainfo (debian/changelog gives the same day).
set(BRESVANE_RELEASE_DATE "2026-12-13")

set(packaging_source ${CMAKE_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_build})

# Debian wants manual pages compressed as gzip -9n makes them (no name, no time in the header,
# so that two builds give the same package).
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

add_custom_target(packaging_files ALL DEPENDS ${packaging_gzipped})

# The tool that takes the screenshots under Xvfb, for scripts/package.
option(BRESVANE_SCREENSHOTS "Build window_shot, which takes the AppStream screenshots" OFF)
if(BRESVANE_SCREENSHOTS)
    find_package(X11 REQUIRED)
    add_executable(window_shot ${packaging_source}/window_shot.cpp)
    target_link_libraries(window_shot PRIVATE X11::X11 Qt6::Gui project_options)
endif()
