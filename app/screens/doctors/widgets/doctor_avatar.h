// A doctor's round avatar, shared by the table and the cards: the photo over
// a light tint of the primary colour when the doctor has an address for one
// (the tint alone until it arrives, or when it cannot be loaded), else the
// name's first character.
#pragma once

#include <QModelIndex>
#include <QRectF>

class QPainter;

namespace doctor_avatar {

void paint(QPainter& painter, const QRectF& circle, const QModelIndex& index, qreal initialSize);

}  // namespace doctor_avatar
