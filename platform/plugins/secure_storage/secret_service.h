// One read, write or delete of a small secret in the desktop's Secret Service
// (org.freedesktop.secrets), spoken over Qt's own D-Bus, which the toolkit
// has loaded already: libsecret would bring GIO, GObject, libgcrypt and three
// threads into a start that reads one token.
//
// Entries carry the attributes QtKeychain gave them ("user" the key,
// "server" the service, "type" "plaintext", schema "org.qt.keychain"), so a
// token kept by an earlier version is still found, and the desktop's own
// tools show them as before.
#pragma once

#include <functional>
#include <optional>

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QString>

class QDBusMessage;

namespace secret_service {

enum class Action { read, write, remove };

struct Outcome {
  bool ok = false;
  std::optional<QString> value;  // what a read found; none when nothing is stored
  QString code;                  // on failure: "unavailable", "dismissed" or "failed"
  QString message;
};

class Operation : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(const Outcome&)>;

  // Runs the action and calls `done` once, unless the operation is deleted first.
  Operation(Action action, QString service, QString key, QString value, Done done, QObject* parent);
  void start();

 private slots:
  void promptCompleted(bool dismissed, const QDBusVariant& result);

 private:
  using Reply = std::function<void(const QDBusMessage&)>;
  using Next = std::function<void()>;

  void call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
            Reply next);
  // Shows `prompt` unless it is "/" and goes on with what it completed with.
  void afterPrompt(const QDBusObjectPath& prompt, std::function<void(const QDBusVariant&)> next);
  // Unlocks `objects` (a prompt may ask the user) and goes on with the unlocked ones.
  void unlock(const QList<QDBusObjectPath>& objects, std::function<void(QList<QDBusObjectPath>)> next);
  // The stored entries of the key, unlocked.
  void findItems(std::function<void(QList<QDBusObjectPath>)> next);
  void withDefaultCollection(std::function<void(QDBusObjectPath)> next);

  void read();
  void write();
  void removeItems(QList<QDBusObjectPath> items);

  void finish(Outcome outcome);
  void fail(const QString& errorName, const QString& message);

  Action action_;
  QString service_;
  QString key_;
  QString value_;
  Done done_;
  QDBusObjectPath session_;
  QList<QDBusObjectPath> removing_;  // the entries a delete has still to go through
  QString promptPath_;
  std::function<void(const QDBusVariant&)> promptNext_;
  bool finished_ = false;
};

}  // namespace secret_service
