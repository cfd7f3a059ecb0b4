#pragma once

#include <optional>

#include <QString>
#include <qcoro/qcorotask.h>

// The session token (secure store, through the engine's secure-storage
// channel; a token left in the preferences is still read) and the signed-in
// user's JSON text (preferences). Holds no data itself, so every instance sees
// the same stored values. No operation ever fails towards its caller: a storage
// failure reads as an absent value and leaves a write undone.
class StorageService {
 public:
  static constexpr const char kTokenKey[] = "auth_token";
  static constexpr const char kUserKey[] = "user_data";

  // The token from the secure store, else from the preferences; never an empty text.
  QCoro::Task<std::optional<QString>> getToken() const;
  // Into the secure store only.
  QCoro::Task<> saveToken(QString token) const;
  QCoro::Task<> saveUser(QString userJson) const;
  QCoro::Task<std::optional<QString>> getUser() const;
  // Removes the token from both stores, then the user.
  QCoro::Task<> clearAuthData() const;
};
