# Two builds of one commit give the same bytes, wherever their trees are: the linker writes no
# time stamp into the PE header (so its checksum, computed over the file, is the same too), and
# the compilers write source and build paths relative, in the debug information and in __FILE__
# (the sources as src/..., this build tree as build/<arch>/...). A later map wins, so the build
# tree, inside the source tree, is mapped last; without a closing slash, as the compiler's
# working folder (the debug information's comp_dir) is the tree itself.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
  "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build/${TORVANE_ARCH}>")
add_link_options(-Wl,--no-insert-timestamp)
