/*
 * Holds the sign-in state: after the first frame it restores a stored session, and it signs in,
 * registers and signs out against the backend. A successful sign-in saves the token and then the
 * user's JSON through StorageService before the state is marked signed in. A failed one falls back
 * to the demo accounts, or else shows the backend's refusal text, read on the answer worker. Every
 * coroutine holds a QPointer to itself and returns after an await if the notifier is gone.
 */
#include "core/providers/auth_provider.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QDebug>
#include <QPointer>

#include "build_settings.h"
#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/providers/demo_accounts.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"
#include "core/services/storage_service.h"
#include "core/services/toast_hub.h"
#include "first_frame.h"

namespace {

using json = nlohmann::ordered_json;

// toStdString yields UTF-8 bytes.
std::string utf8(const QString& text) { return text.toStdString(); }

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A refusal text is shown in the form's error line: a longer one is cut to
// this many characters and an ellipsis. Cut before it is converted, so a huge
// text is never copied whole.
constexpr std::size_t kShownRefusalChars = 300;

// Counts characters by their UTF-8 lead bytes, skipping continuation bytes (10xxxxxx), and cuts
// just before the 301st, so no character is split. For example, 301 ASCII letters become the first
// 300 and an ellipsis, while exactly 300 come back whole.
QString shownRefusal(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && ++characters > kShownRefusalChars) return fromUtf8(text.substr(0, i)) + u'\u2026';
  }
  return fromUtf8(text);
}

// The "error" text of a refused sign-in, or the fixed texts when there is none.
QString loginRefusal(const ApiResponse& response) {
  // For example, a 500 answer whose "error" is not a text reads "Server returned an unexpected
  // response (500)".
  const QString unexpected = QStringLiteral("Server returned an unexpected response (%1)").arg(response.statusCode);
  simdjson::dom::object object;
  try {
    const JsonDocument document(std::string_view(response.body.constData(), response.body.size()));
    // A body that parses but is not an object, or an object without "error", counts as a plain
    // wrong password.
    if (document.root().get_object().get(object) != simdjson::SUCCESS) {
      return QStringLiteral("Invalid email or password");
    }
    simdjson::dom::element error;
    if (object.at_key("error").get(error) != simdjson::SUCCESS) {
      return QStringLiteral("Invalid email or password");
    }
    std::string_view text;
    if (error.get_string().get(text) != simdjson::SUCCESS) return unexpected;
    return shownRefusal(text);
  } catch (const std::exception&) {
    return unexpected;
  }
}

// The "error" text of a refused registration, else "Signup failed".
QString signupRefusal(const ApiResponse& response) {
  try {
    const JsonDocument document(std::string_view(response.body.constData(), response.body.size()));
    std::string_view text;
    // An error anywhere along the lookup, such as a root that is not an object, reaches get and
    // falls through to the fixed text.
    if (document.root()["error"].get_string().get(text) == simdjson::SUCCESS) return shownRefusal(text);
  } catch (const std::exception&) {
  }
  return QStringLiteral("Signup failed");
}

// Long refusals are read on the worker, as long lists are.
QCoro::Task<QString> refusalOffThread(ApiResponse response, QString (*read)(const ApiResponse&)) {
  // The answer is moved into the job; `read` is one of the two refusal readers above.
  return answer_worker::run<QString>([response = std::move(response), read] { return read(response); });
}

struct SignIn {
  User user;
  QString token;
};

// A 200 answer's user and token; throws when either is missing or unreadable.
SignIn readSignIn(const QByteArray& body) {
  const JsonDocument document(std::string_view(body.constData(), body.size()));
  const auto user = jsonMember(document.root(), "user");
  if (!user || !user->is_object()) throw ModelFormatError("the answer has no \"user\" object");
  const auto token = jsonMember(document.root(), "token");
  // The token's type is checked first, so value() below cannot fail on it; User::fromJson may
  // still throw for a bad user.
  if (!token || !token->is_string()) throw ModelFormatError("the answer has no \"token\" text");
  return {User::fromJson(*user), fromUtf8(token->get_string().value())};
}

// The caller passes an already trimmed, lower-cased address; the password is compared exactly.
bool isDemoAccount(const QString& email, const QString& password) {
  const auto& accounts = demoAccounts();
  return std::any_of(accounts.begin(), accounts.end(), [&](const DemoAccount& account) {
    return account.email == email && account.password == password;
  });
}

const QString kLoginPath = QStringLiteral("/auth/login");
const QString kRegisterPath = QStringLiteral("/auth/register");

User demoUser(const QString& email) {
  return User(User::Fields{.id = QStringLiteral("demo-admin-id"),
                           .name = QStringLiteral("System Administrator (Demo)"),
                           .email = email,
                           .role = QStringLiteral("admin")});
}

// Once a run: a session whose token the secure store could not keep still
// works (the token is held in memory), but only until the app closes.
void tellSignInNotRemembered() {
  static bool told = false;
  // exchange returns the old value, so only the first call of the run shows the toast.
  if (std::exchange(told, true)) return;
  ToastHub::show(ToastNotice{.kind = ToastKind::Info,
                             .title = QStringLiteral("Sign-in not remembered"),
                             .description = QStringLiteral("The system's password store could not keep this sign-in. "
                                                           "It works until the app closes; then you will need to "
                                                           "sign in again."),
                             .autoCloseMs = 8000});
}

// Keeps the defaults but clears isInitializing, marking the startup restore as finished.
AuthState signedOut() {
  AuthState state;
  state.isInitializing = false;
  return state;
}

}  // namespace

AuthState AuthState::copyWith(std::optional<bool> isLoggedIn, std::optional<User> user,
                              std::optional<QString> error) const {
  AuthState next = *this;
  // isLoggedIn and user change only when given, but error is always replaced, so copyWith() with
  // no arguments clears a shown error.
  if (isLoggedIn) next.isLoggedIn = *isLoggedIn;
  if (user) next.user = std::move(user);
  next.error = std::move(error);
  return next;
}

AuthNotifier::AuthNotifier(state::Container& container)
    : state::StateNotifier<AuthState>(container, AuthState{}),
      api_(std::make_unique<ApiService>()),
      storage_(std::make_unique<StorageService>()) {
  // The restore starts here and is not awaited; it finishes after the first frame.
  _init();
}

AuthNotifier::~AuthNotifier() = default;

QCoro::Task<> AuthNotifier::_init() {
  QPointer<AuthNotifier> self(this);
  co_await engine::firstFrameShown();
  if (!self) co_return;
  // Without a stored user nothing is restored whatever the token is, so the
  // secret service (whose stack loads on the first read) is asked only when
  // there is one; the root's progress indicator covers that read.
  const std::optional<QString> userText = co_await storage_->getUser();
  if (!self) co_return;
  std::optional<QString> token;
  if (userText && !userText->isEmpty()) {
    token = co_await storage_->getToken();
    if (!self) co_return;
  }
  AuthState next = signedOut();
  // Both must be present; a token without a user, or a user text that does not decode, gives the
  // signed-out state.
  if (token && userText && !userText->isEmpty()) {
    try {
      const User user = decodeObject<User>(utf8(*userText));
      next.isLoggedIn = true;
      next.user = user;
    } catch (const std::exception&) {
      // An unreadable stored user leaves the session signed out.
    }
  }
  setState(std::move(next));
}

QCoro::Task<bool> AuthNotifier::login(QString email, QString password) {
  QPointer<AuthNotifier> self(this);
  // Clears the previous attempt's error before the request.
  setState(state().copyWith());
  const QString address = email.trimmed().toLower();
  // Decided before the request, so the demo fallback below does not depend on the answer.
  const bool demo = isDemoAccount(address, password);

  // Bodies are built before the co_await: g++ 12 rejects a braced JSON temporary inside one.
  json body{{"email", utf8(address)}, {"password", utf8(password)}};
  std::optional<ApiResponse> response;
  std::optional<SignIn> signIn;
  try {
    response = co_await api_->post(kLoginPath, std::move(body));
    // A 200 whose user or token cannot be read throws here and is handled like a failed
    // connection.
    if (response->statusCode == 200) signIn = readSignIn(response->body);
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error logging in: " + QString::fromUtf8(error.what());
    // Dropping the response keeps a malformed 200 from being shown as a refusal.
    response.reset();
  }
  if (!self) co_return false;

  if (signIn) {
    // The token is saved before the user, and a failed token save still signs in, with the
    // one-time notice.
    const bool kept = co_await storage_->saveToken(signIn->token);
    if (!self) co_return false;
    if (!kept) tellSignInNotRemembered();
    co_await storage_->saveUser(fromUtf8(signIn->user.toJson().dump()));
    if (!self) co_return false;
    setState(state().copyWith(true, signIn->user));
    co_return true;
  }
  // A demo address and password sign in locally whenever the backend did not, whether it refused
  // or could not be reached.
  if (demo) co_return co_await loginAsDemoUser(address);
  // Only an answered request sets an error text; a connection failure leaves none.
  if (response) {
    QString refusal = co_await refusalOffThread(*response, loginRefusal);
    if (!self) co_return false;
    setState(state().copyWith(std::nullopt, std::nullopt, std::move(refusal)));
  }
  co_return false;
}

QCoro::Task<bool> AuthNotifier::loginAsDemoUser(std::optional<QString> email) {
  QPointer<AuthNotifier> self(this);
  QString address;
  // A blank or missing address falls back to the first demo account; with no demo accounts the
  // address stays empty.
  if (email && !email->trimmed().isEmpty()) {
    address = email->trimmed().toLower();
  } else if (!demoAccounts().empty()) {
    address = demoAccounts().front().email;
  }
  const User user = demoUser(address);
  const bool kept = co_await storage_->saveToken(QString::fromUtf8(build_settings::kDemoToken));
  if (!self) co_return true;
  if (!kept) tellSignInNotRemembered();
  co_await storage_->saveUser(fromUtf8(user.toJson().dump()));
  if (!self) co_return true;
  setState(state().copyWith(true, user));
  co_return true;
}

QCoro::Task<bool> AuthNotifier::signup(QString name, QString email, QString password) {
  QPointer<AuthNotifier> self(this);
  setState(state().copyWith());
  // Registration does not sign in: success only clears the error. The email is normalized as login
  // normalizes it, so the same address matches later.
  json body{{"name", utf8(name.trimmed())},
            {"email", utf8(email.trimmed().toLower())},
            {"password", utf8(password)},
            {"role", "doctor"}};
  std::optional<ApiResponse> response;
  try {
    response = co_await api_->post(kRegisterPath, std::move(body));
  } catch (const std::exception& error) {
    qDebug().noquote() << "Error signing up: " + QString::fromUtf8(error.what());
  }
  // With no answer, false is returned and no error text is set.
  if (!self || !response) co_return false;
  if (response->statusCode == 201 || response->statusCode == 200) {
    setState(state().copyWith());
    co_return true;
  }
  QString refusal = co_await refusalOffThread(*response, signupRefusal);
  if (!self) co_return false;
  setState(state().copyWith(std::nullopt, std::nullopt, std::move(refusal)));
  co_return false;
}

QCoro::Task<> AuthNotifier::logout() {
  QPointer<AuthNotifier> self(this);
  // Storage is cleared first; the state becomes signed out only once that finishes and only if the
  // notifier still exists.
  co_await storage_->clearAuthData();
  if (!self) co_return;
  setState(signedOut());
}
