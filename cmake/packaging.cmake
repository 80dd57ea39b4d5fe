# The release kit, Torvane-<version>.zip: every Windows build installs its files (COMPONENT kit)
# into one tree, bin/x86 and bin/x64 side by side, which scripts/kit-zips.sh zips under
# Torvane-<version>/ (with the debug symbols apart, in Torvane-<version>-symbols.zip).
#   cmake --install build/win32 --component kit --strip --prefix DIR    one architecture's part
#   scripts/kit-zips.sh build/win32 build/win64 build/package            the zips (scripts/package.sh)
# (one tree per architecture of cmake/architectures.txt)
# Each architecture's own files are installed next to the targets that make them. Here: the files
# both builds share, installed by each to the same place, so that the zip holds them once.
# The kit's README is the repository's front page without its two sections for those who build
# from the sources: the kit holds no sources.
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REGEX REPLACE "## Build it from the sources\n.*(## A taste\n)" "\\1" readme "${readme}")
string(REGEX REPLACE "\n## For developers\n.*" "\n" readme "${readme}")
file(WRITE ${CMAKE_BINARY_DIR}/kit/README.md "${readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES LICENSE THIRD-PARTY-NOTICES CHANGELOG.md ${CMAKE_BINARY_DIR}/kit/README.md DESTINATION . COMPONENT kit)
install(DIRECTORY examples/ DESTINATION ${TORVANE_KIT_EXAMPLESDIR} COMPONENT kit)
# For users: the guide and its pictures; the developers' notes (docs/*.md besides the guide) stay out.
install(DIRECTORY docs/ DESTINATION ${TORVANE_KIT_DOCDIR} COMPONENT kit
        FILES_MATCHING REGEX "/user-guide\\.md$" REGEX "/images/[^/]*\\.png$")
# >>> The guide as HTML, beside the Markdown in docs/.
include(${CMAKE_CURRENT_LIST_DIR}/user-guide-html.cmake)
# <<< The guide as HTML.

# The zips' name, Torvane-<version>, for scripts/kit-zips.sh.
file(WRITE ${CMAKE_BINARY_DIR}/kit/name "${PROJECT_NAME}-${PROJECT_VERSION}\n")
