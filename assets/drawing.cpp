/*
 * Supplies the blank canvases, pens and reusable motifs from which the picture files compose their
 * images. A caller creates an image, binds a painter to it with StartPainter, draws from back to
 * front because later shapes cover earlier ones, and ends the painter before handing the image
 * over. What carries over between calls is the painter's own state. The quill restores everything
 * it changes, but the other motifs leave their pen or brush behind, so a caller sets its own
 * before drawing more shapes.
 */
#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

namespace scrivane::assets {

QImage NewImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so without this fill stray memory would show wherever
  // nothing is drawn.
  image.fill(Qt::transparent);
  return image;
}

QImage NewOpaqueImage(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

void StartPainter(QPainter& painter, QImage& image) {
  // begin() resets the painter to its defaults, so the hints have to follow it. The painter does
  // not own the image, which must outlive the painting.
  painter.begin(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen Pen(const QColor& colour, qreal width) {
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

QPen SharpPen(const QColor& colour, qreal width) {
  QPen pen(colour, width);
  // QPen joins with a bevel by default, which would clip the corners of page and folder outlines.
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void DrawPage(QPainter& p, const QRectF& r, qreal fold) {
  // The top right corner is cut along a diagonal. A sheet from (2.5, 0.5) to (13.5, 15.5) with a
  // fold of 3.5 is cut from (10, 0.5) to (13.5, 4), and the flap drawn below shares that diagonal.
  const QPolygonF sheet{{r.left(), r.top()},
                        {r.right() - fold, r.top()},
                        {r.right(), r.top() + fold},
                        {r.right(), r.bottom()},
                        {r.left(), r.bottom()}};
  const QPen edge = SharpPen(colours::kOutline);
  p.setPen(edge);
  p.setBrush(colours::kPaper);
  p.drawPolygon(sheet);
  const QPolygonF corner{{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}};
  p.setBrush(colours::kPaperFold);
  p.drawPolygon(corner);
}

void DrawTextLines(QPainter& p, qreal left, qreal right, qreal top, qreal bottom, qreal step) {
  p.setPen(QPen(colours::kTextLine, 1.0, Qt::SolidLine, Qt::FlatCap));
  int row = 0;
  // `step` must be above zero, or y never passes `bottom` and the loop does not end. Nothing is
  // drawn if `top` lies below `bottom`.
  for (qreal y = top; y <= bottom; y += step, ++row) {
    // Every third line ends early, as a paragraph would.
    const qreal end = row % 3 == 2 ? left + (right - left) * 0.6 : right;
    p.drawLine(QPointF(left, y), QPointF(end, y));
  }
}

void DrawFolder(QPainter& p, const QRectF& r) {
  const qreal tabWidth = r.width() * 0.42;
  // The floor of 2 keeps the tab visible on small icons: a folder 11 high would get 1.98 and is
  // raised to 2, while one 12 high gets 2.16.
  const qreal tabHeight = qMax<qreal>(2.0, r.height() * 0.18);
  QPainterPath back;
  back.moveTo(r.left(), r.top());
  back.lineTo(r.left() + tabWidth, r.top());
  // Moving by tabHeight both across and down gives the tab a 45 degree slope.
  back.lineTo(r.left() + tabWidth + tabHeight, r.top() + tabHeight);
  back.lineTo(r.right(), r.top() + tabHeight);
  back.lineTo(r.right(), r.bottom());
  back.lineTo(r.left(), r.bottom());
  back.closeSubpath();
  const QPen edge = SharpPen(colours::kFolderEdge);
  p.setPen(edge);
  p.setBrush(colours::kFolderBack);
  p.drawPath(back);

  // The height shrinks by the same amount as the top moves down, so the front ends on the same
  // bottom edge as the back.
  const QRectF front(r.left(), r.top() + tabHeight + 1.5, r.width(), r.height() - tabHeight - 1.5);
  QLinearGradient shine(front.topLeft(), front.bottomLeft());
  shine.setColorAt(0.0, colours::kFolderFront.lighter(112));
  shine.setColorAt(1.0, colours::kFolderFront);
  p.setBrush(shine);
  p.drawRect(front);
}

void DrawAngleBrackets(QPainter& p, QPointF centre, qreal size, qreal gap, const QPen& pen) {
  const qreal half = size / 2.0;
  const qreal depth = size * 0.45;
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // `gap` separates the open ends of the brackets, and their points reach a further 0.45 of `size`
  // outwards. Size 6 with gap 4 therefore spans 4 + 2 * 2.7 = 9.4 pixels, plus the pen.
  const qreal lx = centre.x() - gap / 2.0;
  const qreal rx = centre.x() + gap / 2.0;
  p.drawPolyline(QPolygonF{{lx, centre.y() - half}, {lx - depth, centre.y()}, {lx, centre.y() + half}});
  p.drawPolyline(QPolygonF{{rx, centre.y() - half}, {rx + depth, centre.y()}, {rx, centre.y() + half}});
}

void DrawCodeMark(QPainter& p, QPointF centre, qreal size, const QPen& pen) {
  const qreal half = size / 2.0;
  const qreal depth = size * 0.35;
  const qreal slant = size * 0.14;
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The whole mark scales with `size`: the points lie 0.5 + 0.35 = 0.85 of it from the centre, so
  // it is 1.7 times as wide as it is high.
  const qreal lx = centre.x() - size * 0.5;
  const qreal rx = centre.x() + size * 0.5;
  p.drawPolyline(QPolygonF{{lx, centre.y() - half}, {lx - depth, centre.y()}, {lx, centre.y() + half}});
  p.drawPolyline(QPolygonF{{rx, centre.y() - half}, {rx + depth, centre.y()}, {rx, centre.y() + half}});
  p.drawLine(QPointF(centre.x() + slant, centre.y() - half), QPointF(centre.x() - slant, centre.y() + half));
}

void DrawGlobe(QPainter& p, QPointF centre, qreal radius) {
  QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.4);
  sea.setColorAt(0.0, QColor(120, 190, 250));
  sea.setColorAt(1.0, QColor(20, 80, 180));
  p.setPen(Pen(QColor(16, 52, 120)));
  p.setBrush(sea);
  p.drawEllipse(centre, radius, radius);

  p.save();
  QPainterPath inside;
  // The outline is one pixel wide and centred on the radius, so clipping half a pixel inside it
  // keeps the grid lines from painting over it.
  inside.addEllipse(centre, radius - 0.5, radius - 0.5);
  p.setClipPath(inside);
  p.setPen(QPen(QColor(255, 255, 255, 200), qMax<qreal>(0.9, radius / 7.0)));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
  p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
  // One ellipse of half the width draws both curved meridians.
  p.drawEllipse(centre, radius * 0.5, radius);
  const qreal parallel = radius * 0.55;
  p.drawLine(QPointF(centre.x() - radius, centre.y() - parallel), QPointF(centre.x() + radius, centre.y() - parallel));
  p.drawLine(QPointF(centre.x() - radius, centre.y() + parallel), QPointF(centre.x() + radius, centre.y() + parallel));
  // Removes the clip, which would otherwise cut off whatever the caller draws next.
  p.restore();
}

void DrawQuill(QPainter& p, QPointF tip, QPointF nib, qreal width) {
  const QPointF axis = tip - nib;
  const qreal length = qSqrt(axis.x() * axis.x() + axis.y() * axis.y());
  const qreal hw = width / 2.0;
  p.save();
  // The translation comes before the rotation so that the quill turns about its nib. From nib
  // (2.5, 28.5) to tip (22, 2.5) the axis is (19.5, -26), giving a length of 32.5 and an angle of
  // about -53 degrees.
  p.translate(nib);
  p.rotate(qRadiansToDegrees(qAtan2(axis.y(), axis.x())));
  // Local frame: x runs along the quill from the nib (0) to the tip (length).

  const qreal vaneStart = length * 0.30;
  QPainterPath vane;
  vane.moveTo(vaneStart, 0);
  // A cubic curve does not reach its control points: this side bulges to about 0.9 of hw and the
  // other to about 0.62, which makes the feather uneven and narrower than `width`.
  vane.cubicTo(length * 0.42, -hw * 1.25, length * 0.80, -hw * 1.15, length, 0);
  vane.cubicTo(length * 0.86, hw * 0.80, length * 0.50, hw * 0.85, vaneStart, 0);
  // The gradient is given in the local frame, so its shading turns with the quill.
  QLinearGradient feather(QPointF(0, -hw), QPointF(0, hw));
  feather.setColorAt(0.0, QColor(255, 226, 150));
  feather.setColorAt(0.55, QColor(244, 150, 44));
  feather.setColorAt(1.0, QColor(200, 86, 26));
  const qreal edgeWidth = qMax<qreal>(0.8, width / 9.0);
  p.setPen(Pen(QColor(120, 52, 14), edgeWidth));
  p.setBrush(feather);
  p.drawPath(vane);

  // The shaft runs through the vane.
  p.setPen(Pen(QColor(250, 238, 205), qMax<qreal>(0.8, width / 8.0)));
  p.drawLine(QPointF(length * 0.16, 0), QPointF(length * 0.93, 0));

  // A few barbs, where the quill is large enough to show them.
  if (width >= 10) {
    // `width` is in the caller's units, before any scaling of the painter, so a quill of width 8.5
    // has no barbs even in an enlarged icon.
    p.setPen(Pen(QColor(170, 80, 24), width / 18.0));
    for (int i = 1; i <= 4; ++i) {
      // Dividing by 5.5 stops the fourth barb at about 73% of the vane, short of the narrow tip.
      const qreal x = vaneStart + (length - vaneStart) * i / 5.5;
      p.drawLine(QPointF(x, 0), QPointF(x + length * 0.07, -hw * 0.85));
      p.drawLine(QPointF(x, 0), QPointF(x + length * 0.06, hw * 0.6));
    }
  }

  // The metal nib.
  const qreal nibLength = length * 0.17;
  const qreal nibHalf = qMax<qreal>(0.9, hw * 0.32);
  QPainterPath metal;
  metal.moveTo(0, 0);
  metal.lineTo(nibLength, -nibHalf);
  metal.lineTo(nibLength * 1.1, 0);
  metal.lineTo(nibLength, nibHalf);
  metal.closeSubpath();
  p.setPen(Pen(QColor(30, 30, 36), edgeWidth));
  p.setBrush(QColor(70, 74, 86));
  p.drawPath(metal);
  p.restore();
}

}  // namespace scrivane::assets
