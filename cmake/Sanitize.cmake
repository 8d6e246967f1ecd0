# Sanitizer and fuzzing builds, each in a build folder of its own (Makefile:
# test-sanitize, fuzz).
set(PIMBREL_SANITIZE "" CACHE STRING "Sanitizers to build with: address,undefined or thread")
option(PIMBREL_FUZZ "Instrument for libFuzzer and build the fuzz targets (clang only)" OFF)

if(PIMBREL_SANITIZE)
  add_compile_options(-fsanitize=${PIMBREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${PIMBREL_SANITIZE})
endif()
if(PIMBREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
