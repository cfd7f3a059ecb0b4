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
