# Where `cmake --install` puts Halvenor, and the two binary packages made from
# that layout by `cmake --build <tree> --target package`:
#   halvenor_<version>_amd64.deb            (installs under /usr)
#   Halvenor-<version>-Linux-x86_64.tar.gz  (the same tree in one folder, with
#                                            an install.sh for the home folder)
# Every destination is relative to the prefix. What belongs in the packages is
# installed in the component `halvenor`; a rule without that component is left
# out of the Debian package. The archive's installer alone is in `archive`.

# Trees built without the bundles (the sanitizer trees) have nothing to install.
if(NOT HALVENOR_PLUGIN_FORMATS)
    return()
endif()

# The desktop entry's name, the icon's name and the AppStream id.
set(HALVENOR_APP_ID example.trnw.halvenor)
set(HALVENOR_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(HALVENOR_PACKAGING_OUT "${PROJECT_BINARY_DIR}/packaging")

# The release history in the changelog and in the AppStream file must end at
# this version: a new VERSION needs an entry in both.
file(STRINGS "${HALVENOR_PACKAGING_DIR}/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^halvenor \\(${HALVENOR_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog must start with the entry for ${HALVENOR_VERSION}")
endif()
file(STRINGS "${HALVENOR_PACKAGING_DIR}/${HALVENOR_APP_ID}.metainfo.xml" newest_release
     REGEX "<release " LIMIT_COUNT 1)
if(NOT newest_release MATCHES "version=\"${HALVENOR_VERSION}\"")
    message(FATAL_ERROR "The first release in packaging/${HALVENOR_APP_ID}.metainfo.xml must be ${HALVENOR_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${HALVENOR_PACKAGING_DIR}/changelog" "${HALVENOR_PACKAGING_DIR}/${HALVENOR_APP_ID}.metainfo.xml")

# Every program in bin/ has a manual page, packaging/<name>.1.in.
set(HALVENOR_MANUAL_PAGES halvenor halvenor-render)

# Debian wants the changelog and the manual pages compressed at the highest
# level and without a time stamp (-n), so that rebuilds give the same bytes.
add_custom_command(OUTPUT "${HALVENOR_PACKAGING_OUT}/changelog.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${HALVENOR_PACKAGING_DIR}/changelog" "${HALVENOR_PACKAGING_OUT}/changelog"
    COMMAND gzip -9nf "${HALVENOR_PACKAGING_OUT}/changelog"
    DEPENDS "${HALVENOR_PACKAGING_DIR}/changelog"
    VERBATIM)
set(documents "${HALVENOR_PACKAGING_OUT}/changelog.gz")
foreach(page IN LISTS HALVENOR_MANUAL_PAGES)
    configure_file("${HALVENOR_PACKAGING_DIR}/${page}.1.in" "${HALVENOR_PACKAGING_OUT}/${page}.1" @ONLY)
    add_custom_command(OUTPUT "${HALVENOR_PACKAGING_OUT}/${page}.1.gz"
        COMMAND gzip -9nkf "${HALVENOR_PACKAGING_OUT}/${page}.1"
        DEPENDS "${HALVENOR_PACKAGING_OUT}/${page}.1"
        VERBATIM)
    list(APPEND documents "${HALVENOR_PACKAGING_OUT}/${page}.1.gz")
    install(FILES "${HALVENOR_PACKAGING_OUT}/${page}.1.gz" DESTINATION share/man/man1 COMPONENT halvenor)
endforeach()
add_custom_target(halvenor_package_documents ALL DEPENDS ${documents})

# The three products. Shared objects are data to the loader, not programs.
install(TARGETS Halvenor_VST3
    LIBRARY DESTINATION lib/vst3/Halvenor.vst3/Contents/x86_64-linux
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    COMPONENT halvenor)
install(TARGETS Halvenor_LV2
    LIBRARY DESTINATION lib/lv2/Halvenor.lv2
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    COMPONENT halvenor)
install(DIRECTORY "$<TARGET_FILE_DIR:Halvenor_LV2>/"
    DESTINATION lib/lv2/Halvenor.lv2
    COMPONENT halvenor
    FILES_MATCHING PATTERN "*.ttl")
install(TARGETS Halvenor_Standalone RUNTIME DESTINATION bin COMPONENT halvenor)
install(TARGETS halvenor-render RUNTIME DESTINATION bin COMPONENT halvenor)
# Another program joins with one more line like the two above (and its name in
# HALVENOR_MANUAL_PAGES).

# The desktop's view of the program: launcher, icon, software-centre entry.
install(FILES "${HALVENOR_PACKAGING_DIR}/${HALVENOR_APP_ID}.desktop"
    DESTINATION share/applications COMPONENT halvenor)
install(FILES "${HALVENOR_PACKAGING_DIR}/${HALVENOR_APP_ID}.metainfo.xml"
    DESTINATION share/metainfo COMPONENT halvenor)
foreach(size IN ITEMS 48 128 256)
    install(FILES "${HALVENOR_PACKAGING_DIR}/icons/${HALVENOR_APP_ID}-${size}.png"
        DESTINATION share/icons/hicolor/${size}x${size}/apps
        RENAME ${HALVENOR_APP_ID}.png
        COMPONENT halvenor)
endforeach()
install(FILES "${HALVENOR_PACKAGING_DIR}/icons/${HALVENOR_APP_ID}.svg"
    DESTINATION share/icons/hicolor/scalable/apps COMPONENT halvenor)

install(FILES "${HALVENOR_PACKAGING_DIR}/copyright" "${HALVENOR_PACKAGING_OUT}/changelog.gz"
    DESTINATION share/doc/halvenor COMPONENT halvenor)

install(PROGRAMS "${HALVENOR_PACKAGING_DIR}/install.sh" DESTINATION . COMPONENT archive)

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME Halvenor)
set(CPACK_PACKAGE_VENDOR trnw)
set(CPACK_PACKAGE_CONTACT "trnw <support@trnw.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://trnw.example")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Halvenor-${PROJECT_VERSION}-Linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stereo creative reverb (VST3 and LV2 plug-ins, stand-alone program)")
set(CPACK_STRIP_FILES ON)
# Compress on every core.
set(CPACK_THREADS 0)

set(CPACK_DEBIAN_PACKAGE_NAME halvenor)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Halvenor runs the wet signal through a fixed chain: a noise layer, a free or
tempo-synced pre-delay, bit-depth and sample-rate crushing, one of four reverb
engines (Deep Space, Nebula, Aurora, Void), the tempo-syncable Pulse modulator,
a mid/side texture stage, wet low-cut and high-cut filters and a ducker driven
by the input or a sidechain; an equal-power dry/wet mix and the output gain
follow.

This package holds the VST3 plug-in, the LV2 plug-in, the stand-alone
program halvenor, which plays through ALSA or JACK, and halvenor-render, which
runs the same reverb over audio files from the command line.")
# The Folder button and the links of the info window open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

# Per-generator settings (prefix, components) are read when CPack runs.
set(CPACK_HALVENOR_BINARY_DIR "${PROJECT_BINARY_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/PackagingGenerators.cmake")

include(CPack)
