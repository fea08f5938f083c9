# The fuzz targets as tests of the main (gcc) build: a clang build of their own in
# ${CMAKE_BINARY_DIR}/fuzz, made with the rest of the build, and one test per target that runs
# it over its seeds and regressions and then for QB_FUZZ_SECONDS on new inputs.
set(QB_FUZZ_SECONDS 3 CACHE STRING "Seconds each fuzz target runs on new inputs in the tests")
set(QB_FUZZ_JOBS 4 CACHE STRING "Compile jobs of the fuzz build")
find_program(QB_CLANGXX NAMES clang++)
find_program(QB_CLANG NAMES clang)
if(NOT QB_CLANGXX OR NOT QB_CLANG)
  message(WARNING "clang not found: the fuzz targets are neither built nor run (scripts/install-deps installs it)")
  return()
endif()
set(QB_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
add_custom_target(fuzz_targets ALL
  COMMAND ${CMAKE_COMMAND} --log-level=WARNING -S ${CMAKE_SOURCE_DIR}/fuzz -B ${QB_FUZZ_DIR}
          -DCMAKE_C_COMPILER=${QB_CLANG} -DCMAKE_CXX_COMPILER=${QB_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # A build of its own: the outer make's job slots do not reach it.
  COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MAKELEVEL
          ${CMAKE_COMMAND} --build ${QB_FUZZ_DIR} -j ${QB_FUZZ_JOBS}
  COMMENT "Fuzz targets (clang)"
  VERBATIM)
include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
foreach(name ${QB_FUZZ_TARGETS})
  add_test(NAME fuzz.${name}
           COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run-target ${QB_FUZZ_DIR}/fuzz_${name} ${name} ${QB_FUZZ_SECONDS}
                   ${QB_FUZZ_DIR}/work/${name} fresh)
  set_tests_properties(fuzz.${name} PROPERTIES LABELS "fuzz" TIMEOUT 120)
endforeach()
