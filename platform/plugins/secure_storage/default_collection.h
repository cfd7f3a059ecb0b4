// Readies the Secret Service's default collection before the keychain library
// is handed a call: makes it when there is none (as the library would, for a
// write) and unlocks it when it is locked. The library would show those
// prompts itself and could not take them back; shown from here, a prompt is
// dismissed when its call gives up, so no dialog outlives the call.
#pragma once

#include <functional>

#include <QDBusVariant>
#include <QObject>
#include <QString>

class QDBusMessage;

class DefaultCollection : public QObject {
  Q_OBJECT

 public:
  // `create`: make the collection when there is none (writes); reads and
  // deletes go on without one.
  DefaultCollection(bool create, QObject* parent);
  void start();
  // Takes an open prompt back; `ready` is not emitted after this.
  void dismiss();

 signals:
  // Once: `code` empty when the call can go to the library, else why not
  // ("unavailable", "dismissed", "failed").
  void ready(const QString& code, const QString& message);

 private slots:
  void promptCompleted(bool dismissed, const QDBusVariant& result);

 private:
  void call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
            std::function<void(const QDBusMessage&)> next);
  void unlockIfLocked(const QString& collection);
  void create();
  // Shows `prompt` unless it is "/", then `next`.
  void afterPrompt(const QString& prompt, std::function<void()> next);
  void finish(const QString& code, const QString& message);

  bool create_;
  QString prompt_;
  std::function<void()> promptNext_;
  bool finished_ = false;
};
