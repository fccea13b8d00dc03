# The Debian package: `cpack -G DEB` in the build folder writes tanker_<version>-1_<arch>.deb.
# The libraries it needs are read from the executable by dpkg-shlibdeps; what the game opens at
# run time without linking (the OpenGL driver, the font) is declared by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tanker)
set(CPACK_PACKAGE_VENDOR "The Tanker developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tanker is a 3D driving game: take a loaded tanker truck through a harbour town in eight\n"
    "mission levels, fill up at the refinery, deliver oil against the clock, put out a fire,\n"
    "and spend the coins on fuel and more trucks. A free-roam mode opens the whole map.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(TANKER_PACKAGE_MAINTAINER "The Tanker developers <maintainers@tanker.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TANKER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(TANKER_WINDOW)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
endif()

include(CPack)
