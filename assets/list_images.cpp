/*
 * Draws the small pictures for the remote list and the side panel toggles by combining the shared
 * page, folder and bracket motifs. RemoteImage prepares a transparent canvas and passes its
 * painter to the one helper that matches the kind. The helpers only paint; creating the image and
 * ending the painter stay with the public functions.
 */
#include "list_images.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPolygonF>

namespace scrivane::assets {
namespace {

// The half-pixel edges put the one-pixel outline on pixel centres, where it stays crisp.
const QRectF kSheet(2.5, 0.5, 11, 15);
constexpr qreal kFold = 3.5;

void DrawParent(QPainter& p) {
  DrawFolder(p, QRectF(0.5, 3.5, 15, 11));
  // A green arrow pointing up out of the folder.
  const QPolygonF arrow{{8, 2}, {12.5, 7}, {10, 7}, {10, 12.5}, {6, 12.5}, {6, 7}, {3.5, 7}};
  // The arrow is drawn twice: the 1.6 wide pale outline extends 0.4 beyond the later 0.8 wide
  // green one, leaving a thin halo against the folder.
  const QPen outline = SharpPen(colours::kPaper, 1.6);
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(arrow);
  p.setPen(Pen(QColor(16, 90, 30), 0.8));
  p.setBrush(colours::kGreen);
  p.drawPolygon(arrow);
}

void DrawDirectory(QPainter& p) { DrawFolder(p, QRectF(0.5, 2.5, 15, 12)); }

void DrawHtm(QPainter& p) {
  DrawPage(p, kSheet, kFold);
  DrawAngleBrackets(p, QPointF(8, 9.5), 6, 4, Pen(colours::kTagBlue, 1.5));
}

void DrawOtherFile(QPainter& p) { DrawPage(p, kSheet, kFold); }

void DrawHtml(QPainter& p) {
  // Like ".htm", with an orange title band, so the two kinds tell apart.
  DrawPage(p, kSheet, kFold);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 120, 30));
  // The band fits between the inner sides of the sheet's outline, x = 3 to 13, and starts below
  // the fold, which ends at y = 4.
  p.drawRect(QRectF(3, 4.5, 10, 2.5));
  DrawAngleBrackets(p, QPointF(8, 11.5), 5, 4, Pen(colours::kTagBlue, 1.5));
}

void DrawTxt(QPainter& p) {
  DrawPage(p, kSheet, kFold);
  // Gives five lines, at y = 5.5, 7.5, 9.5, 11.5 and 13.5; the third stops at 4.5 + 7 * 0.6 = 8.7.
  DrawTextLines(p, 4.5, 11.5, 5.5, 14, 2);
}

}  // namespace

QImage RemoteImage(int kind) {
  QImage image = NewImage(16, 16);
  QPainter p;
  StartPainter(p, image);
  switch (kind) {
    case 1: DrawParent(p); break;
    case 2: DrawDirectory(p); break;
    case 3: DrawHtm(p); break;
    case 4: DrawOtherFile(p); break;
    case 5: DrawHtml(p); break;
    case 6: DrawTxt(p); break;
    // An unknown kind yields a fully transparent picture, not an error.
    default: break;
  }
  p.end();
  return image;
}

QImage ToggleArrow(bool expanded) {
  QImage image = NewImage(14, 13);
  QPainter p;
  StartPainter(p, image);
  // A small raised frame.
  QLinearGradient face(QPointF(0, 0), QPointF(0, 13));
  face.setColorAt(0, QColor(250, 250, 250));
  face.setColorAt(1, QColor(208, 210, 216));
  const QPen frame = SharpPen(QColor(90, 92, 100), 1.0);
  p.setPen(frame);
  p.setBrush(face);
  p.drawRect(QRectF(0.5, 0.5, 13, 12));

  const qreal mid = 6.5;
  // The two arrows mirror each other about x = 7, the middle of the 14-pixel width, so the toggle
  // does not seem to shift when it flips.
  const QPolygonF right{{5, 3}, {9.5, mid}, {5, 10}};
  const QPolygonF left{{9, 3}, {4.5, mid}, {9, 10}};
  p.setPen(Pen(QColor(10, 10, 14), 0.8));
  p.setBrush(QColor(24, 24, 30));
  p.drawPolygon(expanded ? left : right);
  p.end();
  return image;
}

}  // namespace scrivane::assets
