// Opens a web address or a local file in the system's default program:
// "launch" {"url"} -> bool.
#pragma once

#include <QObject>
#include <QUrl>

#include "method_call.h"

class UrlLauncherPlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void handle(const MethodCall& call);

  // The address to open, or an invalid one for anything but http(s) web
  // addresses and local files.
  static QUrl acceptedUrl(const QString& text);
};
