# Reads cmake/architectures.txt into
#   TORVANE_ARCHITECTURES           the architectures' names, in the table's order
#   TORVANE_ARCH_<name>_<column>    each field, e.g. TORVANE_ARCH_win64_kit is x64
# Included by cmake/toolchain-mingw.cmake (for the compilers) and by the top CMakeLists.txt,
# which then calls torvane_use_architecture() for the build's own.
set(TORVANE_ARCHITECTURE_TABLE ${CMAKE_CURRENT_LIST_DIR}/architectures.txt)
set(TORVANE_ARCHITECTURE_HEADER_IN ${CMAKE_CURRENT_LIST_DIR}/architectures.h.in)

function(torvane_read_architectures)
  file(STRINGS ${TORVANE_ARCHITECTURE_TABLE} lines REGEX "^[^#]")
  set(names)
  unset(columns)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    if(NOT DEFINED columns)
      set(columns ${fields})  # the first row names the columns
      list(LENGTH columns column_count)
      math(EXPR last "${column_count} - 1")
      continue()
    endif()
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL column_count)
      message(FATAL_ERROR "${TORVANE_ARCHITECTURE_TABLE}: ${field_count} fields where the table has ${column_count}: ${line}")
    endif()
    list(GET fields 0 name)
    list(APPEND names ${name})
    foreach(i RANGE ${last})
      list(GET columns ${i} column)
      list(GET fields ${i} value)
      set(TORVANE_ARCH_${name}_${column} ${value} PARENT_SCOPE)
    endforeach()
  endforeach()
  set(TORVANE_ARCHITECTURES ${names} PARENT_SCOPE)
  set(TORVANE_ARCHITECTURE_COLUMNS ${columns} PARENT_SCOPE)
endfunction()
torvane_read_architectures()

# The build's own architecture NAME, as
#   TORVANE_ARCH                    its name (win32, win64)
#   TORVANE_ARCH_<COLUMN>           its fields, the column's name in capitals (TORVANE_ARCH_KIT)
#   TORVANE_PEER_BUILD              the tree of the build whose DLL its tests register beside
#   TORVANE_PEER_KIT_ARCH           this one's (a cache path), and its kit folder, when it has one
# the target torvane_architectures, whose include path has architectures.h (one X(...) per row,
# for the code), and the table as a dependency of the configuration. The compiler's pointer
# width must be the table's.
function(torvane_use_architecture name)
  if(NOT "${name}" IN_LIST TORVANE_ARCHITECTURES)
    message(FATAL_ERROR "No architecture '${name}' in ${TORVANE_ARCHITECTURE_TABLE} (${TORVANE_ARCHITECTURES})")
  endif()
  set(TORVANE_ARCH ${name} PARENT_SCOPE)
  foreach(column IN LISTS TORVANE_ARCHITECTURE_COLUMNS)
    string(TOUPPER ${column} upper)
    set(TORVANE_ARCH_${upper} ${TORVANE_ARCH_${name}_${column}} PARENT_SCOPE)
  endforeach()
  math(EXPR pointer_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  if(NOT pointer_bits EQUAL TORVANE_ARCH_${name}_bits)
    message(FATAL_ERROR "The ${name} build's compiler has ${pointer_bits}-bit pointers; ${TORVANE_ARCHITECTURE_TABLE} says ${TORVANE_ARCH_${name}_bits}")
  endif()
  set(peer ${TORVANE_ARCH_${name}_peer})
  if(NOT peer STREQUAL "-")
    set(TORVANE_PEER_BUILD ${PROJECT_SOURCE_DIR}/build/${peer} CACHE PATH
        "The ${TORVANE_ARCH_${peer}_kit} build tree, for the side-by-side tests")
    set(TORVANE_PEER_KIT_ARCH ${TORVANE_ARCH_${peer}_kit} PARENT_SCOPE)
  endif()

  set(TORVANE_ARCHITECTURE_ROWS "")
  foreach(row IN LISTS TORVANE_ARCHITECTURES)
    string(APPEND TORVANE_ARCHITECTURE_ROWS " \\\n    X(\"${row}\", ${TORVANE_ARCH_${row}_bits}, \"${TORVANE_ARCH_${row}_kit}\", "
           "\"${TORVANE_ARCH_${row}_manifest}\", ${TORVANE_ARCH_${row}_machine})")
  endforeach()
  configure_file(${TORVANE_ARCHITECTURE_HEADER_IN} ${PROJECT_BINARY_DIR}/generated/architectures.h @ONLY)
  add_library(torvane_architectures INTERFACE)
  target_include_directories(torvane_architectures INTERFACE ${PROJECT_BINARY_DIR}/generated)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TORVANE_ARCHITECTURE_TABLE})
endfunction()
