/*
 * Paints the grip as three diagonal strokes, each two neighbouring one-pixel lines, reaching 3, 7
 * and 11 pixels back from the lower right corner.
 */
#include "platform/size_grip.h"

#include <QPainter>

namespace scrivane {

SizeGrip::SizeGrip(const QColor& colour, QWidget* parent) : Twips(parent), colour_(colour) {}

void SizeGrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(colour_, 1));
  const int right = width() - 2, bottom = height() - 2;
  for (int reach : {3, 7, 11}) {
    p.drawLine(right - reach, bottom, right, bottom - reach);
    p.drawLine(right - reach + 1, bottom, right, bottom - reach + 1);
  }
}

}  // namespace scrivane
