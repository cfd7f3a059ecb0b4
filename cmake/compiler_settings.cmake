# Warnings and the linker for every target of the project.

# Designated initialisers leave the other fields at their defaults on purpose.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wno-missing-field-initializers>")

# A shared library that misses a library it uses fails to link, not to load.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>")
# A library's calls to its own functions bind inside it (as Qt's own do), so
# loading it resolves far fewer symbols through every library in the process.
# Safe because everything is built position-independent.
add_link_options("$<$<IN_LIST:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY;MODULE_LIBRARY>:LINKER:-Bsymbolic-functions>")

# lld links the tests and libraries several times faster than bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TORAVIN_HAVE_LLD)
if(TORAVIN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  message(WARNING "lld not found (Debian package lld): linking with the default linker")
endif()

# Address and undefined-behaviour sanitizers over everything this compiler
# builds (tools/test.sh --sanitize). A report of undefined behaviour aborts
# the program as an address error does, so any report fails its test.
option(TORAVIN_SANITIZE "Build with -fsanitize=address,undefined; any report fails" OFF)
set(TORAVIN_SANITIZER_ENV)
if(TORAVIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # What the tests run with: a stack with every undefined-behaviour report,
  # leaks checked at exit (the default, said so), and the suppressions of
  # the libraries we do not build.
  set(TORAVIN_SANITIZER_ENV
      "ASAN_OPTIONS=detect_leaks=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan_suppressions.txt")
endif()
