# The one version number, as the version records of the DLL and the tool spell it:
#   VERSION_NUMBERS  1, 2, 3, 4    (the fixed part)
#   VERSION_TEXT     1.02.0004     (the strings: the minor number with two digits, the revision with four)
function(torvane_zero_pad out value width)
  string(LENGTH "${value}" length)
  while(length LESS width)
    string(PREPEND value 0)
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
set(VERSION_NUMBERS "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${PROJECT_VERSION_PATCH}, ${PROJECT_VERSION_TWEAK}")
torvane_zero_pad(version_minor "${PROJECT_VERSION_MINOR}" 2)
torvane_zero_pad(version_revision "${PROJECT_VERSION_TWEAK}" 4)
set(VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${version_minor}.${version_revision}")

# Writes OUT_RC, a VERSIONINFO resource of this version for one binary.
#   torvane_version_resource(OUT_RC FILE_TYPE VFT_DLL|VFT_APP ORIGINAL_FILENAME name
#                            INTERNAL_NAME name DESCRIPTION text [EXTRA_VALUES rc-lines])
function(torvane_version_resource out_rc)
  cmake_parse_arguments(PARSE_ARGV 1 VERSION "" "FILE_TYPE;ORIGINAL_FILENAME;INTERNAL_NAME;DESCRIPTION;EXTRA_VALUES" "")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${out_rc} @ONLY)
endfunction()

# The version for code that checks the records (the tests).
add_library(torvane_version INTERFACE)
target_compile_definitions(torvane_version INTERFACE
  TORVANE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} TORVANE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  TORVANE_VERSION_PATCH=${PROJECT_VERSION_PATCH} TORVANE_VERSION_TWEAK=${PROJECT_VERSION_TWEAK})
