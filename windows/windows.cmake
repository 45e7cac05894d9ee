# The Windows program (cross-compiled, see windows/build.sh): the window
# program with its resources, a GUI program (no console window), and every
# library linked in, so that it runs from a folder with nothing beside it.
if(NOT TARGET cubenets)
  message(FATAL_ERROR "the Windows build needs the window program (CUBENETS_WINDOW=ON)")
endif()

set(CUBENETS_ICO "" CACHE FILEPATH "The icon for cubenets.exe (cubenets-icon's cubenets.ico)")
if(NOT EXISTS "${CUBENETS_ICO}")
  message(FATAL_ERROR "CUBENETS_ICO: no icon file at '${CUBENETS_ICO}'")
endif()

set(CUBENETS_VERSION_QUAD
  "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," CUBENETS_VERSION_COMMAS "${CUBENETS_VERSION_QUAD}")
set(CUBENETS_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/cubenets.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cubenets.manifest.in ${CUBENETS_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cubenets.rc.in
  ${CMAKE_CURRENT_BINARY_DIR}/cubenets.rc @ONLY)

enable_language(RC)
target_sources(cubenets PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/cubenets.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/cubenets.rc PROPERTIES
  OBJECT_DEPENDS "${CUBENETS_ICO};${CUBENETS_MANIFEST}")
set_target_properties(cubenets PROPERTIES WIN32_EXECUTABLE ON)
# The C++ runtime and winpthreads too (only Windows' own DLLs remain);
# stripped when built for release.
target_link_options(cubenets PRIVATE -static $<$<CONFIG:Release,MinSizeRel>:-s>)
