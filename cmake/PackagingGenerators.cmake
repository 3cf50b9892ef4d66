# Read by CPack once for each generator (see cmake/Packaging.cmake). The
# Debian package installs the products under /usr; the archive holds the same
# tree in its top folder, plus the installer for the user's home folder.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_HALVENOR_BINARY_DIR};Halvenor;halvenor;/")
else()
    set(CPACK_PACKAGING_INSTALL_PREFIX "/")
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_HALVENOR_BINARY_DIR};Halvenor;halvenor;/"
        "${CPACK_HALVENOR_BINARY_DIR};Halvenor;archive;/")
endif()
