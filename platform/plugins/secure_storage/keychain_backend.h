// The secure storage's keychain half, a module of its own
// (libsecure_storage_backend.so beside the plugin) so that the keychain
// library and what it loads (libsecret, GIO, libgcrypt) come on the first
// call, after the window shows, not at start-up.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum KeychainAction { KEYCHAIN_READ = 0, KEYCHAIN_WRITE = 1, KEYCHAIN_DELETE = 2 };

// Called once, never inside the start: `error_code` NULL when it worked, else
// why not ("unavailable", "dismissed", "denied", "failed"); `value` what a read
// found (`value_length` bytes of UTF-8), NULL when nothing is stored.
typedef void (*KeychainBackendDone)(void* context, const char* error_code, const char* message, const char* value,
                                    size_t value_length);
// Starts `action` on `key` (`value` for a write) and gives the operation's handle.
typedef void* (*KeychainBackendStartFunction)(int action, const char* key, const char* value, size_t value_length,
                                              KeychainBackendDone done, void* context);
// The caller gives the operation up: `done` is never called after this, a
// prompt it has open is dismissed, and what the keychain is doing finishes
// unseen. The handle is not used again.
typedef void (*KeychainBackendAbandonFunction)(void* operation);

#define KEYCHAIN_BACKEND_START_SYMBOL "KeychainBackendStart"
#define KEYCHAIN_BACKEND_ABANDON_SYMBOL "KeychainBackendAbandon"

#ifdef __cplusplus
}  // extern "C"
#endif
