# Build settings: the one place their defaults live. Override with -D at configure time.
set(TORAVIN_BACKEND_HOST "backend.toravin.example" CACHE STRING
    "Host name of the clinic backend (REST under /api and the realtime events)")
# Demo administrator accounts: "email:password" pairs separated by ";" in order.
set(TORAVIN_DEMO_ACCOUNTS "admin@toravin.example:demo-admin-2026;manager@toravin.example:demo-manager-2026" CACHE STRING
    "Demo administrator accounts, email:password pairs separated by semicolons")
set(TORAVIN_DEMO_TOKEN "demo-session-token" CACHE STRING
    "Session token stored by the demo mode")
set(TORAVIN_SPONSOR_LINK "https://ads.sponsor.example/d6i55288?key=placement-key" CACHE STRING
    "Sponsored-offer link (https only)")
set(TORAVIN_PLACEHOLDER_ADDRESS "12 Harbour Road, Suite 4" CACHE STRING
    "Street address the clinic settings show when the backend sends none")
set(TORAVIN_PLACEHOLDER_EMAIL "contact@toravin.example" CACHE STRING
    "Contact e-mail the clinic settings show when the backend sends none")
set(TORAVIN_MAKER_ID "com.toravin" CACHE STRING
    "Maker identifier in the Windows version information")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)

# The backend host lives in a small shared library of its own (bundle/lib), so
# that a test bundle can carry a copy naming another host while it reuses the
# application as built. Every copy has the same file name.
function(toravin_build_settings_library name backend_host output_dir)
  set(TORAVIN_LIBRARY_BACKEND_HOST "${backend_host}")
  set(source ${CMAKE_BINARY_DIR}/generated/${name}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings_library.cpp.in ${source} @ONLY)
  add_library(${name} SHARED ${source})
  target_include_directories(${name} PUBLIC ${CMAKE_BINARY_DIR}/generated)
  set_target_properties(${name} PROPERTIES
    OUTPUT_NAME app_build_settings
    LIBRARY_OUTPUT_DIRECTORY ${output_dir})
endfunction()
