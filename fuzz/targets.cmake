# The fuzz targets, one per reader of outside input: fuzz/<name>.cpp, seeds in
# fuzz/corpus/<name>/, inputs that once failed in fuzz/regressions/<name>/. Shared by the fuzz
# build (fuzz/CMakeLists.txt) and the tests that run it (fuzz/ctest.cmake).
set(QB_FUZZ_TARGETS
  particle_file skeleton outline settings level_order ad_interval script options picture_header picture_sizes)
