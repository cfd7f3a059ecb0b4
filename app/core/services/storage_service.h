#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

// The session token (secure store, through the engine's secure-storage
// channel; a token left in the preferences is still read) and the signed-in
// user's JSON text (preferences). Every instance sees the same values. No
// operation ever fails towards its caller: a storage failure reads as an
// absent value and leaves a write undone, except that a token the secure store
// could not keep is held in memory for this run (never written in clear), so
// the session it belongs to still works until the app closes or signs out.
class StorageService {
 public:
  static constexpr const char kTokenKey[] = "auth_token";
  static constexpr const char kUserKey[] = "user_data";

  // The token held for this run, else the secure store's, else the
  // preferences'; never an empty text.
  QCoro::Task<std::optional<QString>> getToken() const;
  // Into the secure store only; when it cannot keep it, held in memory for
  // this run. True when the secure store kept it.
  QCoro::Task<bool> saveToken(QString token) const;
  QCoro::Task<> saveUser(QString userJson) const;
  QCoro::Task<std::optional<QString>> getUser() const;
  // Removes the token from memory and both stores, then the user.
  QCoro::Task<> clearAuthData() const;
};
