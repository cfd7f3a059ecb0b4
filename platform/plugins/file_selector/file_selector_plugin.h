// Lets the user pick one image file: "pickImage" {} -> {path, name} | null.
// The file itself is not read.
#pragma once

#include <QObject>

#include "method_call.h"

class FileSelectorPlugin : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void handle(const MethodCall& call);
};
