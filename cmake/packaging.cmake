# The release kit, Torvane-<version>.zip: every Windows build installs its files (COMPONENT kit)
# into one tree, bin/x86 and bin/x64 side by side, and CPack zips it under Torvane-<version>/.
#   cmake --install build/win32 --component kit --strip --prefix DIR    one architecture's part
#   cpack --config build/win64/CPackConfig.cmake -B build/package       the zip (scripts/package.sh)
# Each architecture's own files are installed next to the targets that make them. Here: the files
# both builds share, installed by each to the same place, so that the zip holds them once.
# The kit's README is the repository's front page without its two sections for those who build
# from the sources: the kit holds no sources.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REGEX REPLACE "## Build it from the sources\n.*(## A taste\n)" "\\1" readme "${readme}")
string(REGEX REPLACE "\n## For developers\n.*" "\n" readme "${readme}")
file(WRITE ${CMAKE_BINARY_DIR}/kit/README.md "${readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES LICENSE ${CMAKE_BINARY_DIR}/kit/README.md DESTINATION . COMPONENT kit)
install(DIRECTORY examples/ DESTINATION ${TORVANE_KIT_EXAMPLESDIR} COMPONENT kit)
# For users: the guide and its pictures; the developers' notes (docs/*.md besides the guide) stay out.
install(DIRECTORY docs/ DESTINATION ${TORVANE_KIT_DOCDIR} COMPONENT kit
        FILES_MATCHING REGEX "/user-guide\\.md$" REGEX "/images/[^/]*\\.png$")
# >>> The guide as HTML, beside the Markdown in docs/.
include(${CMAKE_CURRENT_LIST_DIR}/user-guide-html.cmake)
# <<< The guide as HTML.

# The zip gathers the kit component of both build trees (the presets' trees unless told otherwise).
set(TORVANE_KIT_BUILD_TREES "${PROJECT_SOURCE_DIR}/build/win32;${PROJECT_SOURCE_DIR}/build/win64"
    CACHE STRING "The Windows build trees whose kit component goes into the zip")
set(CPACK_INSTALL_CMAKE_PROJECTS "")
foreach(tree IN LISTS TORVANE_KIT_BUILD_TREES)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${tree} ${PROJECT_NAME} kit /)
endforeach()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})  # also the zip's top folder
set(CPACK_STRIP_FILES ON)
include(CPack)
