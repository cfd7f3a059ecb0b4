// The yardstick for the start-up benchmark: a bare Qt Widgets window of the
// host window's size and place, with one label, shown at once.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare_window"));
  window.setGeometry(10, 10, 1280, 720);
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("bare window"));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
  window.show();
  return app.exec();
}
