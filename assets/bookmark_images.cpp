/*
 * Paints the bookmark pictures in a 16-unit square. A number selects one routine, which draws onto
 * a fresh transparent image; the folder and the page come from the shared helpers, and the ribbon
 * goes on top of them. The routines leave their pen and brush set in the painter, so each one sets
 * its own before it draws. The large picture is the small bookmark run through a scale of two.
 */
#include "bookmark_images.h"

#include "drawing.h"

#include <QPolygonF>

namespace scrivane::assets {
namespace {

// A red ribbon hanging from the top, its lower end cut in a notch; drawn
// within the given rectangle.
void DrawRibbon(QPainter& p, qreal left, qreal top, qreal width, qreal height) {
  p.setPen(SharpPen(QColor(120, 20, 20)));
  p.setBrush(colours::kRed);
  // The notch is at 70% of the height: a ribbon from 0.5, 9 high, has its notch at 6.8 and its two
  // ends at 9.5.
  p.drawPolygon(QPolygonF{{left, top},
                          {left + width, top},
                          {left + width, top + height},
                          {left + width / 2, top + height * 0.7},
                          {left, top + height}});
}

void DrawBookmark(QPainter& p) {
  DrawFolder(p, QRectF(0.5, 3.5, 15, 11));
  DrawRibbon(p, 9.5, 0.5, 4, 9);
}

void DrawAdd(QPainter& p) {
  DrawBookmark(p);
  p.setPen(Pen(QColor(16, 90, 30), 2.2));
  p.drawLine(QPointF(4, 7), QPointF(4, 14));
  p.drawLine(QPointF(0.5, 10.5), QPointF(7.5, 10.5));
}

void DrawRemove(QPainter& p) {
  p.setPen(Pen(colours::kRed, 2.4));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A square of an item's picture and, when `lines`, a text line beside it.
void DrawEntry(QPainter& p, qreal x, qreal y, qreal size, qreal line) {
  p.setPen(SharpPen(colours::kOutline));
  p.setBrush(QColor(96, 140, 220));
  p.drawRect(QRectF(x, y, size, size));
  if (line > 0) {
    p.setPen(Pen(colours::kTextLine, 1.2));
    p.drawLine(QPointF(x + size + 1.5, y + size / 2), QPointF(x + size + 1.5 + line, y + size / 2));
  }
}

void DrawSmallIcons(QPainter& p) {
  // The first column's text ends at 1.5 + 3 + 1.5 + 2.5 = 8.5, where the second column's squares
  // start.
  for (qreal y : {2.5, 9.5})
    for (qreal x : {1.5, 8.5}) DrawEntry(p, x, y, 3, 2.5);
}

void DrawLargeIcons(QPainter& p) {
  DrawEntry(p, 1.5, 1.5, 5.5, 0);
  DrawEntry(p, 9.5, 1.5, 5.5, 0);
  DrawEntry(p, 1.5, 9.5, 5.5, 0);
  DrawEntry(p, 9.5, 9.5, 5.5, 0);
}

void DrawList(QPainter& p) {
  for (qreal y : {1.5, 6.5, 11.5})
    for (qreal x : {0.5, 8.5}) DrawEntry(p, x, y, 2.5, 3.5);
}

void DrawDetails(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 196, 208));
  p.drawRect(QRectF(0.5, 0.5, 15, 3));
  for (qreal y : {5.5, 9.5, 13.5}) DrawEntry(p, 0.5, y - 1, 2.5, 11);
}

void DrawWindowIcon(QPainter& p) {
  DrawPage(p, QRectF(2.5, 0.5, 11, 15), 3.5);
  DrawRibbon(p, 5.5, 0.5, 5, 10);
}

}  // namespace

QImage BookmarkSmallImage(int n) {
  QImage image = NewImage(16, 16);
  QPainter p;
  StartPainter(p, image);
  switch (n) {
    case 1: DrawAdd(p); break;
    case 2: DrawSmallIcons(p); break;
    case 3: DrawLargeIcons(p); break;
    case 4: DrawList(p); break;
    case 5: DrawDetails(p); break;
    case 6: DrawRemove(p); break;
    case 7: DrawWindowIcon(p); break;
    // Number 8 arrives here, and so does any number outside the list, so the result is never
    // blank.
    default: DrawBookmark(p); break;
  }
  return image;
}

QImage BookmarkLargeImage() {
  QImage image = NewImage(32, 32);
  QPainter p;
  StartPainter(p, image);
  // Pens scale too: a one-unit outline becomes two pixels wide.
  p.scale(2, 2);
  DrawBookmark(p);
  return image;
}

}  // namespace scrivane::assets
