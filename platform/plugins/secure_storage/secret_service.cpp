/*
 * Reads, writes or removes one entry in the Secret Service directly over the session bus. Entries
 * are matched by a "user" attribute equal to the key and a "server" attribute equal to the
 * service. start opens a plain session and dispatches on the action. Each step is an asynchronous
 * call whose reply runs the next one, unlocking locked items and showing prompts on the way. D-Bus
 * errors go to fail, and every path ends in finish, which closes the session and hands one outcome
 * to done_.
 */
#include "secret_service.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QMap>

namespace secret_service {
namespace {

const QString kBusName = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
const QString kSessionInterface = QStringLiteral("org.freedesktop.Secret.Session");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
// The service gives this path for "no object", for example no alias, no new path yet, or no prompt
// needed.
const QString kNoObject = QStringLiteral("/");
// Longer than the plugin's limit for a whole operation, which gives it up
// (and its calls with it) first; this bounds each call all the same.
constexpr int kCallTimeoutMs = 25000;

using Attributes = QMap<QString, QString>;

// The service's (oayays): session, parameters, value, content type. With the
// "plain" algorithm the parameters are empty and the value is the text as is;
// the session bus is the user's own.
struct Secret {
  QDBusObjectPath session;
  QByteArray parameters;
  // UTF-8 bytes of the text: write encodes it this way and read decodes it the same way.
  QByteArray value;
  QString contentType;
};

// The fields are written in the (oayays) order, and operator>> must read them back in the same
// order.
QDBusArgument& operator<<(QDBusArgument& out, const Secret& secret) {
  out.beginStructure();
  out << secret.session << secret.parameters << secret.value << secret.contentType;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Secret& secret) {
  in.beginStructure();
  in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
  in.endStructure();
  return in;
}

}  // namespace
}  // namespace secret_service

// Lets QVariant and qdbus_cast carry Secret; registerTypes then makes it known to Qt D-Bus.
Q_DECLARE_METATYPE(secret_service::Secret)

namespace secret_service {
namespace {

QDBusConnection bus() { return QDBusConnection::sessionBus(); }

void registerTypes() {
  // A function-local static initialised once, so the types are registered on the first start only.
  static const bool registered = [] {
    qDBusRegisterMetaType<Secret>();
    qDBusRegisterMetaType<Attributes>();
    return true;
  }();
  (void)registered;
}

// An absent argument gives an empty path.
QDBusObjectPath pathAt(const QDBusMessage& reply, int index) {
  return qdbus_cast<QDBusObjectPath>(reply.arguments().value(index));
}

QList<QDBusObjectPath> pathsAt(const QDBusMessage& reply, int index) {
  return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().value(index));
}

// A wider list than DefaultCollection's: NoReply and Timeout also count as "unavailable" here.
bool isUnavailable(const QString& errorName) {
  return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Disconnected") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NoServer") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Spawn.ChildExited") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Spawn.ExecFailed") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.Timeout");
}

}  // namespace

Operation::Operation(Action action, QString service, QString key, QString value, Done done, QObject* parent)
    : QObject(parent),
      action_(action),
      service_(std::move(service)),
      key_(std::move(key)),
      value_(std::move(value)),
      done_(std::move(done)) {}

void Operation::start() {
  registerTypes();
  // Without a session bus nothing can be asked, so the operation ends as "unavailable".
  if (!bus().isConnected()) {
    return finish({false, std::nullopt, QStringLiteral("unavailable"),
                   QStringLiteral("no session bus: ") + bus().lastError().message()});
  }
  // OpenSession answers (output, session path). With "plain" the input is an empty string and the
  // output is not used.
  call(kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
       {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))}, [this](const QDBusMessage& reply) {
         // Used by GetSecret and CreateItem, and closed in finish.
         session_ = pathAt(reply, 1);
         switch (action_) {
           case Action::read: return read();
           case Action::write: return write();
           case Action::remove:
             // Remove first finds every matching item, then deletes them one after another.
             return findItems([this](QList<QDBusObjectPath> items) { removeItems(std::move(items)); });
         }
       });
}

void Operation::call(const QString& path, const QString& interface, const QString& method,
                     const QVariantList& arguments, Reply next) {
  QDBusMessage message = QDBusMessage::createMethodCall(kBusName, path, interface, method);
  message.setArguments(arguments);
  // The watcher is a child of this object, so a reply arriving after the object is deleted is
  // dropped.
  auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(message, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, next = std::move(next)](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            const QDBusMessage reply = done->reply();
            // An error reply goes to fail instead of the next step.
            if (reply.type() == QDBusMessage::ErrorMessage) return fail(reply.errorName(), reply.errorMessage());
            next(reply);
          });
}

void Operation::afterPrompt(const QDBusObjectPath& prompt, std::function<void(const QDBusVariant&)> next) {
  // With no prompt, next gets an empty QDBusVariant whose value is invalid. unlock relies on this
  // to fall back to the list that Unlock itself returned.
  if (prompt.path().isEmpty() || prompt.path() == kNoObject) return next(QDBusVariant());
  promptPath_ = prompt.path();
  promptNext_ = std::move(next);
  // Connected before Prompt is sent, so Completed cannot arrive unseen.
  bus().connect(kBusName, promptPath_, kPromptInterface, QStringLiteral("Completed"), this,
                SLOT(promptCompleted(bool, QDBusVariant)));
  // No window of ours to put the prompt over: the service picks its place.
  call(promptPath_, kPromptInterface, QStringLiteral("Prompt"), {QString()}, [](const QDBusMessage&) {});
}

// `result` is the value the prompt completed with, passed on to the continuation.
void Operation::promptCompleted(bool dismissed, const QDBusVariant& result) {
  bus().disconnect(kBusName, promptPath_, kPromptInterface, QStringLiteral("Completed"), this,
                   SLOT(promptCompleted(bool, QDBusVariant)));
  auto next = std::exchange(promptNext_, {});
  // With no continuation waiting, there is nothing to resume.
  if (!next) return;
  if (dismissed) {
    return finish(
        {false, std::nullopt, QStringLiteral("dismissed"), QStringLiteral("the unlock prompt was dismissed")});
  }
  next(result);
}

void Operation::unlock(const QList<QDBusObjectPath>& objects, std::function<void(QList<QDBusObjectPath>)> next) {
  call(kServicePath, kServiceInterface, QStringLiteral("Unlock"), {QVariant::fromValue(objects)},
       [this, next = std::move(next)](const QDBusMessage& reply) {
         const QList<QDBusObjectPath> unlocked = pathsAt(reply, 0);
         afterPrompt(pathAt(reply, 1), [unlocked, next](const QDBusVariant& result) {
           // Unlock answers (unlocked objects, prompt). After a prompt, its result holds the list
           // instead; for example, with two locked items and a prompt, the prompt's list is used.
           next(result.variant().isValid() ? qdbus_cast<QList<QDBusObjectPath>>(result.variant()) : unlocked);
         });
       });
}

void Operation::findItems(std::function<void(QList<QDBusObjectPath>)> next) {
  // These two attributes are also among those write stores, so an entry written here is found by
  // read and remove.
  const Attributes attributes{{QStringLiteral("user"), key_}, {QStringLiteral("server"), service_}};
  call(kServicePath, kServiceInterface, QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)},
       [this, next = std::move(next)](const QDBusMessage& reply) {
         QList<QDBusObjectPath> unlocked = pathsAt(reply, 0);
         const QList<QDBusObjectPath> locked = pathsAt(reply, 1);
         // SearchItems answers (unlocked, locked). Locked items are unlocked and appended; for
         // example, one unlocked and two locked items give next up to three.
         if (locked.isEmpty()) return next(unlocked);
         unlock(locked, [unlocked, next](QList<QDBusObjectPath> opened) { next(unlocked + opened); });
       });
}

void Operation::read() {
  findItems([this](const QList<QDBusObjectPath>& items) {
    // No entry counts as success with no value.
    if (items.isEmpty()) return finish({true, std::nullopt, {}, {}});
    // With several matches only the first one is read.
    call(items.first().path(), kItemInterface, QStringLiteral("GetSecret"), {QVariant::fromValue(session_)},
         [this](const QDBusMessage& reply) {
           const auto secret = qdbus_cast<Secret>(reply.arguments().value(0));
           finish({true, QString::fromUtf8(secret.value), {}, {}});
         });
  });
}

void Operation::withDefaultCollection(std::function<void(QDBusObjectPath)> next) {
  call(kServicePath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")},
       [this, next = std::move(next)](const QDBusMessage& reply) {
         const QDBusObjectPath collection = pathAt(reply, 0);
         // "/" means there is no default alias yet.
         if (collection.path() != kNoObject) return next(collection);
         // No default keyring yet: the service makes one, asking the user for its password.
         const QVariantMap properties{{kCollectionInterface + QStringLiteral(".Label"), QStringLiteral("Default")}};
         call(kServicePath, kServiceInterface, QStringLiteral("CreateCollection"),
              {properties, QStringLiteral("default")}, [this, next](const QDBusMessage& made) {
                const QDBusObjectPath created = pathAt(made, 0);
                afterPrompt(pathAt(made, 1), [created, next](const QDBusVariant& result) {
                  // CreateCollection gives "/" as its path when a prompt is needed; the new path
                  // then comes as the prompt's result.
                  next(created.path() != kNoObject ? created : qdbus_cast<QDBusObjectPath>(result.variant()));
                });
              });
       });
}

void Operation::write() {
  withDefaultCollection([this](const QDBusObjectPath& collection) {
    // The unlocked list is not checked; CreateItem is sent either way.
    unlock({collection}, [this, collection](const QList<QDBusObjectPath>&) {
      const Attributes attributes{{QStringLiteral("user"), key_},
                                  {QStringLiteral("server"), service_},
                                  {QStringLiteral("type"), QStringLiteral("plaintext")},
                                  {QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain")}};
      // The item label is the service name.
      const QVariantMap properties{{kItemInterface + QStringLiteral(".Label"), service_},
                                   {kItemInterface + QStringLiteral(".Attributes"), QVariant::fromValue(attributes)}};
      const Secret secret{session_, {}, value_.toUtf8(), QStringLiteral("text/plain")};
      // Replacing: an entry with the same attributes is overwritten, so a key keeps one value.
      call(collection.path(), kCollectionInterface, QStringLiteral("CreateItem"),
           {properties, QVariant::fromValue(secret), true}, [this](const QDBusMessage& reply) {
             // CreateItem answers (item, prompt). The write counts as done once any prompt
             // completes.
             afterPrompt(pathAt(reply, 1), [this](const QDBusVariant&) { finish({true, std::nullopt, {}, {}}); });
           });
    });
  });
}

void Operation::removeItems(QList<QDBusObjectPath> items) {
  // The recursion ends here; deleting nothing counts as success.
  if (items.isEmpty()) return finish({true, std::nullopt, {}, {}});
  const QDBusObjectPath item = items.takeFirst();
  // Holds the items still to delete, so fail can go on with them after a NoSuchObject error.
  removing_ = items;
  call(item.path(), kItemInterface, QStringLiteral("Delete"), {},
       [this, items = std::move(items)](const QDBusMessage& reply) {
         // Delete answers a prompt path. For example, three items give three Delete calls in turn,
         // then finish.
         afterPrompt(pathAt(reply, 0), [this, items](const QDBusVariant&) { removeItems(items); });
       });
}

void Operation::fail(const QString& errorName, const QString& message) {
  // An entry that went away meanwhile was what a delete wanted; the key's
  // other entries still go.
  if (action_ == Action::remove && errorName == QLatin1String("org.freedesktop.Secret.Error.NoSuchObject")) {
    // removing_ is taken out before continuing, so the same remainder is not used twice.
    return removeItems(std::exchange(removing_, {}));
  }
  finish({false, std::nullopt, isUnavailable(errorName) ? QStringLiteral("unavailable") : QStringLiteral("failed"),
          errorName + QStringLiteral(": ") + message});
}

void Operation::finish(Outcome outcome) {
  // Only the first outcome is reported; later replies or prompts end here.
  if (finished_) return;
  finished_ = true;
  // The session is closed without waiting for a reply. This is skipped when OpenSession never
  // answered.
  if (!session_.path().isEmpty() && session_.path() != kNoObject) {
    QDBusMessage close =
        QDBusMessage::createMethodCall(kBusName, session_.path(), kSessionInterface, QStringLiteral("Close"));
    bus().send(close);
  }
  // done_ is moved out before it is called, so it is empty afterwards.
  auto done = std::exchange(done_, {});
  if (done) done(outcome);
}

}  // namespace secret_service
