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
