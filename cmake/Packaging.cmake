# The Debian package (tools/package runs cpack): everything `cmake --install` puts in place, under
# /usr, named shuttleduel_VERSION_ARCH.deb, its dependencies read by dpkg-shlibdeps from the
# libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shuttleduel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-on-one side-view badminton game")
set(CPACK_PACKAGE_DESCRIPTION "A one-on-one badminton game seen from the side, with physics, ten \
characters with their own skills, super hits, equipment to buy and characters to unlock.")
set(CPACK_PACKAGE_CONTACT "ShuttleDuel developers <developers@shuttleduel.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)

# cpack and `cmake --install` take what is built; tools/package builds the program and its assets
# first, so packaging does not rebuild the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
