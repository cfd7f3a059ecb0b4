// A notification kept on the server; only read, never shown by a screen.
#pragma once

#include <QDateTime>
#include <QString>

#include "core/models/simdjson_fwd.h"

class NotificationModel {
 public:
  struct Fields {
    QString id;
    QString title;
    QString message;
    QString type = QStringLiteral("system");
    bool isRead = false;
    QDateTime createdAt;
  };

  NotificationModel() = default;
  explicit NotificationModel(Fields fields) : f_(std::move(fields)) {}

  // Throws ModelFormatError for a non-text text, an "isRead" that is not a
  // flag or a "createdAt" that does not parse; without one it is now.
  static NotificationModel fromJson(simdjson::dom::element json);

  const QString& id() const { return f_.id; }
  const QString& title() const { return f_.title; }
  const QString& message() const { return f_.message; }
  const QString& type() const { return f_.type; }
  bool isRead() const { return f_.isRead; }
  const QDateTime& createdAt() const { return f_.createdAt; }

 private:
  Fields f_;
};
