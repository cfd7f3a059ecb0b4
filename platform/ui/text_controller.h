// The text of a field, owned by the form that reads it; fields bound to it
// show and edit it. A field never deletes its controller.
#pragma once

#include <QObject>
#include <QString>

namespace ui {

class TextController : public QObject {
  Q_OBJECT
 public:
  explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
  explicit TextController(const QString& text, QObject* parent = nullptr) : QObject(parent), text_(text) {}

  QString text() const { return text_; }
  void setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    emit textChanged(text_);
  }
  void clear() { setText(QString()); }

 signals:
  void textChanged(const QString& text);

 private:
  QString text_;
};

}  // namespace ui
