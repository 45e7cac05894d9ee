# The Debian package: cpack -G DEB in the build folder (see build-deb.sh).
# Its dependencies are found by dpkg-shlibdeps from the programs' libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubenets)
set(CPACK_PACKAGE_VENDOR "The cubenets developers")
set(CPACK_PACKAGE_CONTACT "${CUBENETS_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
# Then without the sections no program reads (as dh_strip leaves them).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_notes.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# cubenets-print sets its sheets in IPAGothic, and says so when it is missing;
# libspeechd2 is the speech of cubenets --speak, loaded only when asked for,
# so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, libspeechd2")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "teaching program about the eleven nets of a cube")
# CPack puts the summary before it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Children pick one of the eleven nets of a cube from a grid of small
pictures, then cut the edges of a drawn cube so that it unfolds into that
net, with the cube's painted bottom face as the net's painted face. A right
answer earns a target of rings: the faster, the more rings. All texts are
Japanese (the program's title is 立方体の展開図).

The package holds the program (cubenets), a tool that writes printable PDF
worksheets of the nets to cut out and fold (cubenets-print), and a tool that
replays scripted sessions without a window (cubenets-replay).")

include(CPack)
