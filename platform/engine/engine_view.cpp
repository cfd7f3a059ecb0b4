/*
 * A zero-margin, zero-spacing layout lets the one root fill the whole view; setRoot deletes the
 * previous root before adding the new one.
 */
#include "engine_view.h"

#include <QVBoxLayout>

EngineView::EngineView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void EngineView::setRoot(QWidget* root) {
  if (root == root_) return;
  delete root_.data();
  root_ = root;
  if (root != nullptr) {
    layout()->addWidget(root);
    root->show();
  }
}
