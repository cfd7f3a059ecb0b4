/*
 * A tappable tile for one document of the doctor form, showing an icon, the slot's label, the
 * picked file's line and an action word. The tile is either not picked or picked, and refresh()
 * sets its border, icon, label style and texts for the current state. setFileName() moves it to
 * picked, and an empty name still counts as picked.
 */
#include "screens/doctors/widgets/upload_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace {
// A fixed colour, not from the theme, so the picked state looks the same under every theme.
const QColor kUploadTileGreen(0xFF4CAF50);
}

UploadTile::UploadTile(const QString& label, QWidget* parent) : ui::InkWell(parent) {
  setCornerRadius(16);
  setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.03); });
  setMinimumHeight(76);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 14, 18, 14);
  row->setSpacing(14);
  icon_ = new ui::IconView(u"upload_file"_qs, 28, {}, this);
  row->addWidget(icon_);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  label_ = new ui::TextLabel(label, {14}, {}, this);
  label_->setObjectName("uploadLabel");
  file_ = new ui::ElidedLabel(
      {}, {12}, [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; }, this);
  file_->setObjectName("uploadFile");
  texts->addWidget(label_);
  texts->addWidget(file_);
  row->addLayout(texts, 1);
  action_ = new ui::TextLabel({}, {14, QFont::Bold}, ui::primaryTextColor(), this);
  action_->setObjectName("uploadAction");
  row->addWidget(action_);
  // Called last, once every child exists, so the tile starts in its not-picked look.
  refresh();
}

void UploadTile::setFileName(const QString& fileName) {
  // Once set, picked_ is never cleared, so later calls can only change the name.
  picked_ = true;
  fileName_ = fileName;
  refresh();
}

QString UploadTile::fileLine() const { return picked_ ? u"File selected: "_qs + fileName_ : QString(); }

QString UploadTile::actionWord() const { return picked_ ? u"Change"_qs : u"Upload"_qs; }

void UploadTile::refresh() {
  if (picked_) {
    setBorder(kUploadTileGreen, 1);
    icon_->setName(u"check_circle"_qs);
    icon_->setColor(kUploadTileGreen);
    label_->setTextStyle({14, QFont::DemiBold});
    label_->setColor([](const ui::ThemeData& t) { return t.colorScheme.onSurface; });
  } else {
    setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outline, 0.3); }, 1);
    icon_->setName(u"upload_file"_qs);
    icon_->setColor([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.45); });
    label_->setTextStyle({14});
    label_->setColor([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.55); });
  }
  file_->setText(fileLine());
  // The file line is hidden until a file is picked, when it would be empty anyway.
  file_->setVisible(picked_);
  action_->setText(actionWord());
}
