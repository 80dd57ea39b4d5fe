# The kit's examples built for this architecture: users without a compiler run them through the
# kit's check.cmd, and the Windows tests run them against the registered DLL. Each is built from
# its own source in the language standard it names (the early-bound ones against the client
# header alone, the late-bound one against no header of ours).
set(examples ${PROJECT_SOURCE_DIR}/examples)

add_executable(example_c ${examples}/c/example.c)
set_target_properties(example_c PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
target_include_directories(example_c PRIVATE ${PROJECT_SOURCE_DIR}/src/component)

add_executable(example_cpp_early_bound ${examples}/cpp-early-bound/example.cpp)
target_include_directories(example_cpp_early_bound PRIVATE ${PROJECT_SOURCE_DIR}/src/component)

add_executable(example_cpp_late_bound ${examples}/cpp-late-bound/example.cpp)

foreach(target example_cpp_early_bound example_cpp_late_bound)
  set_target_properties(${target} PROPERTIES CXX_STANDARD 11 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
endforeach()

# The registration-free example, run beside the generated manifests.
add_executable(registration_free_example ${examples}/registration-free/regfree.cpp)
target_include_directories(registration_free_example PRIVATE ${PROJECT_SOURCE_DIR}/src/component)
target_link_options(registration_free_example PRIVATE -static)
set_target_properties(registration_free_example PROPERTIES OUTPUT_NAME regfree)
add_dependencies(registration_free_example Torvane torvane_manifests)

set(example_programs example_c example_cpp_early_bound example_cpp_late_bound registration_free_example)
foreach(target IN LISTS example_programs)
  target_link_libraries(${target} PRIVATE ole32 oleaut32 uuid)
endforeach()

install(TARGETS ${example_programs}
        RUNTIME DESTINATION ${TORVANE_KIT_EXAMPLESDIR}/bin/${TORVANE_KIT_ARCH} COMPONENT kit)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/kit/check.cmd DESTINATION . COMPONENT kit)
