# Warnings and the linker for every target of the project.

# Designated initialisers leave the other fields at their defaults on purpose.
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wno-missing-field-initializers>")

# A shared library that misses a library it uses fails to link, not to load.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>")

# lld links the tests and libraries several times faster than bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TORAVIN_HAVE_LLD)
if(TORAVIN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  message(WARNING "lld not found (Debian package lld): linking with the default linker")
endif()
