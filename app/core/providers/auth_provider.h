/*
 * Declares the sign-in session state and the notifier that holds it. Login, demo login and signup
 * are coroutine tasks that report success as a bool, and logout reports nothing. The notifier owns
 * its own API and storage services, and authProvider's factory builds it from the container.
 */
#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QCoro/QCoroTask>

#include "core/models/user_model.h"
#include "state/state_container.h"

class ApiService;
class StorageService;

// The sign-in session.
struct AuthState {
  bool isLoggedIn = false;
  std::optional<User> user;
  // Starts true, and copyWith takes no argument for it, so changing it needs a direct assignment
  // on a copy.
  bool isInitializing = true;
  std::optional<QString> error;

  // Omitted `isLoggedIn` / `user` keep theirs; an omitted error is cleared.
  AuthState copyWith(std::optional<bool> isLoggedIn = std::nullopt, std::optional<User> user = std::nullopt,
                     std::optional<QString> error = std::nullopt) const;
};

class AuthNotifier : public state::StateNotifier<AuthState> {
  Q_OBJECT
 public:
  explicit AuthNotifier(state::Container& container);
  // Declared out of line because api_ and storage_ hold types that are only forward-declared here,
  // and unique_ptr needs them complete where it is destroyed.
  ~AuthNotifier() override;

  QCoro::Task<bool> login(QString email, QString password);
  QCoro::Task<bool> loginAsDemoUser(std::optional<QString> email = std::nullopt);
  QCoro::Task<bool> signup(QString name, QString email, QString password);
  QCoro::Task<> logout();

 private:
  QCoro::Task<> _init();

  std::unique_ptr<ApiService> api_;
  std::unique_ptr<StorageService> storage_;
};

inline const state::Provider<AuthNotifier> authProvider{
    [](state::Container& c) { return std::make_unique<AuthNotifier>(c); }};
