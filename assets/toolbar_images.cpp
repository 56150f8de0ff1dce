#include "toolbar_images.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QtMath>

#include <array>

namespace scrivane::assets {
namespace {

using Draw = void (*)(QPainter&);

// Many outlines here and below sit on halves: a line one unit wide centred on 2.5 covers exactly 2
// to 3, while one centred on 2 would straddle two units and blur.
void DrawOpen(QPainter& p) {
  // An open folder: the back with its tab, the front flap tipped forward.
  const QPen edge = SharpPen(colours::kFolderEdge);
  p.setPen(edge);
  p.setBrush(colours::kFolderBack);
  p.drawPolygon(QPolygonF{{0.5, 2.5}, {5.5, 2.5}, {7, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {0.5, 13.5}});
  // The sheet goes between back and flap. It starts at y 5.5 and the flap at 7.5, so mainly its
  // top two units stay visible.
  p.setBrush(colours::kPaper);
  p.setPen(Pen(colours::kTextLine));
  p.drawRect(QRectF(2.5, 5.5, 9, 5));
  QLinearGradient flap(QPointF(0, 7.5), QPointF(0, 13.5));
  flap.setColorAt(0, colours::kFolderFront.lighter(115));
  flap.setColorAt(1, colours::kFolderFront);
  // The sheet changed the pen, so the folder's edge has to be set again for the flap.
  p.setPen(edge);
  p.setBrush(flap);
  p.drawPolygon(QPolygonF{{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {0.5, 13.5}});
}

void DrawSave(QPainter& p) {
  // A floppy disk: metal shutter at the top, white label below.
  const QPen edge = SharpPen(QColor(20, 36, 90));
  p.setPen(edge);
  p.setBrush(QColor(52, 92, 186));
  p.drawPolygon(QPolygonF{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
  // Without a pen a rectangle fills just its own coordinates; an outline would add half its width
  // on each side.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(214, 218, 226));
  p.drawRect(QRectF(4, 2, 8, 4.5));
  // The slot in the shutter is painted in the disk's own blue, so it looks like a hole. The two
  // colours must change together.
  p.setBrush(QColor(52, 92, 186));
  p.drawRect(QRectF(9, 2.5, 2, 3.5));
  p.setBrush(colours::kPaper);
  p.drawRect(QRectF(3, 8.5, 10, 6));
  p.setPen(QPen(colours::kTextLine, 1.0));
  p.drawLine(QPointF(4.5, 10.5), QPointF(11.5, 10.5));
  p.drawLine(QPointF(4.5, 12.5), QPointF(11.5, 12.5));
}

void DrawDisconnect(QPainter& p) {
  // A plug pulled out of its socket, a red spark in the gap.
  const QColor body(92, 96, 110);
  const QColor dark(30, 30, 36);
  // The cables come first: they start at y 11 and the bodies reach down to 11.5, hiding the joins.
  p.setPen(Pen(dark, 1.8));
  p.drawLine(QPointF(2.5, 11), QPointF(2.5, 15.5));
  p.drawLine(QPointF(13.5, 11), QPointF(13.5, 15.5));
  p.setPen(Pen(dark));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(0.5, 4.5, 4.5, 7), 1.2, 1.2);
  p.drawRoundedRect(QRectF(11.5, 4.5, 4, 7), 1.2, 1.2);
  // Flat caps end the prongs exactly at x 8. Square or round ones would add half the pen's width,
  // 0.75, and eat into the gap, which runs from 8 to the socket at 11.5.
  p.setPen(QPen(QColor(226, 178, 30), 1.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(5, 6.5), QPointF(8, 6.5));
  p.drawLine(QPointF(5, 9.5), QPointF(8, 9.5));
  p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(11.5, 6.5), QPointF(13, 6.5));
  p.drawLine(QPointF(11.5, 9.5), QPointF(13, 9.5));
  p.setPen(Pen(QColor(150, 10, 10), 0.6));
  p.setBrush(colours::kRed);
  // The spark spans x 8.2 to 11.4 and so just fits the gap.
  p.drawPolygon(QPolygonF{{10.6, 1.5}, {8.2, 7.6}, {9.8, 7.6}, {8.8, 14}, {11.4, 6.6}, {9.9, 6.6}});
}

void DrawCut(QPainter& p) {
  // Scissors, blades up, crossed at the pivot.
  p.setPen(Pen(QColor(64, 68, 80), 1.0));
  p.setBrush(QColor(206, 212, 224));
  p.drawPolygon(QPolygonF{{5.4, 10.2}, {10.6, 0.8}, {11.6, 1.6}, {7.4, 10.6}});
  // The first blade mirrored about x = 8, each x becoming 16 - x (5.4 and 10.6, 11.6 and 4.4). The
  // rings below mirror the same way, so a change to one side needs its twin.
  p.drawPolygon(QPolygonF{{10.6, 10.2}, {5.4, 0.8}, {4.4, 1.6}, {8.6, 10.6}});
  p.setPen(Pen(QColor(180, 30, 30), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(4.6, 12.4), 2.2, 2.2);
  p.drawEllipse(QPointF(11.4, 12.4), 2.2, 2.2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 48));
  p.drawEllipse(QPointF(8, 6.6), 0.9, 0.9);
}

void DrawCopy(QPainter& p) {
  // Two sheets, one over the other.
  DrawPage(p, QRectF(1.5, 0.5, 8, 10), 2.5);
  DrawTextLines(p, 3, 7, 4.5, 9, 2);
  // The front sheet is the rear one moved by 5 both ways. Its numbers are the same as in
  // DrawPaste, which keeps the sheets of the two buttons alike.
  DrawPage(p, QRectF(6.5, 5.5, 8, 10), 2.5);
  DrawTextLines(p, 8, 13, 9.5, 14, 2);
}

void DrawPaste(QPainter& p) {
  // A clipboard holding a sheet.
  QPen edge = Pen(QColor(100, 62, 24));
  p.setPen(edge);
  p.setBrush(QColor(190, 134, 68));
  p.drawRoundedRect(QRectF(1.5, 2.5, 11, 13), 1.2, 1.2);
  p.setPen(Pen(QColor(60, 62, 70)));
  p.setBrush(QColor(200, 204, 214));
  p.drawRoundedRect(QRectF(4.5, 0.5, 5, 3.5), 1, 1);
  DrawPage(p, QRectF(6.5, 5.5, 8, 10), 2.5);
  DrawTextLines(p, 8, 13, 9.5, 14, 2);
}

void DrawFind(QPainter& p) {
  // A magnifying glass.
  p.setPen(QPen(QColor(70, 46, 24), 3.0, Qt::SolidLine, Qt::RoundCap));
  // The handle starts 5.7 from the lens's centre and its round cap reaches back to about 4.2,
  // under the rim that is painted afterwards. This leaves no gap between them.
  p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
  QLinearGradient glass(QPointF(2, 2), QPointF(11, 11));
  glass.setColorAt(0, QColor(236, 246, 255));
  glass.setColorAt(1, QColor(150, 196, 240));
  p.setPen(Pen(QColor(40, 44, 56), 1.6));
  p.setBrush(glass);
  p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
  p.setPen(Pen(QColor(255, 255, 255, 230), 1.1));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from 100 to
  // 170 degrees, the upper left of the lens.
  p.drawArc(QRectF(3.5, 3.5, 6, 6), 100 * 16, 70 * 16);
}

void DrawTags(QPainter& p) {
  // "<>" above a function key marked F.
  QPen brackets = Pen(colours::kTagBlue, 1.7);
  DrawAngleBrackets(p, QPointF(6, 4.5), 6.5, 3.4, brackets);
  p.setPen(Pen(colours::kOutline));
  QLinearGradient cap(QPointF(0, 7), QPointF(0, 15));
  cap.setColorAt(0, QColor(252, 252, 252));
  cap.setColorAt(1, QColor(206, 210, 220));
  p.setBrush(cap);
  p.drawRoundedRect(QRectF(6.5, 7.5, 8.5, 8), 1.6, 1.6);
  p.setPen(QPen(QColor(20, 20, 24), 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPolyline(QPolygonF{{12.6, 9.8}, {9.6, 9.8}, {9.6, 13.6}});
  p.drawLine(QPointF(9.6, 11.7), QPointF(11.8, 11.7));
}

void DrawWeb(QPainter& p) { DrawGlobe(p, QPointF(8, 8), 7); }

void DrawBrowserWindow(QPainter& p) {
  const QPen edge = SharpPen(QColor(30, 40, 70));
  p.setPen(edge);
  p.setBrush(colours::kPaper);
  p.drawRect(QRectF(0.5, 1.5, 15, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(44, 90, 190));
  p.drawRect(QRectF(1, 2, 14, 3));
  p.setBrush(colours::kPaper);
  p.drawRect(QRectF(12, 3, 2, 1));
}

void DrawDefaultBrowser(QPainter& p) {
  // A browser window showing a globe.
  DrawBrowserWindow(p);
  // The globe is centred at 9.8, not 8, because the area below the title bar runs from y 5 to
  // 14.5.
  DrawGlobe(p, QPointF(8, 9.8), 4.3);
}

// A quadratic curve rises only half way to its control point, so each lid is 0.525 of `half` high.
// For a width of 12.2, `half` is 6.1, the lids rise 3.2 and the iris has a radius of 2.6, which
// still fits between them.
void DrawEye(QPainter& p, QPointF centre, qreal width) {
  const qreal half = width / 2.0;
  QPainterPath lids;
  lids.moveTo(centre.x() - half, centre.y());
  lids.quadTo(centre.x(), centre.y() - half * 1.05, centre.x() + half, centre.y());
  lids.quadTo(centre.x(), centre.y() + half * 1.05, centre.x() - half, centre.y());
  p.setPen(Pen(QColor(20, 24, 36), 1.1));
  p.setBrush(colours::kPaper);
  p.drawPath(lids);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 110, 200));
  p.drawEllipse(centre, half * 0.42, half * 0.42);
  p.setBrush(QColor(10, 10, 14));
  p.drawEllipse(centre, half * 0.18, half * 0.18);
}

void DrawPreviewLocally(QPainter& p) {
  // A page looked at.
  DrawPage(p, QRectF(1.5, 0.5, 10, 12), 3);
  DrawTextLines(p, 3, 8.5, 3.5, 6.5, 2);
  DrawEye(p, QPointF(9.5, 11.2), 12.2);
}

void DrawUndo(QPainter& p) {
  // An arrow curving back over the top to the left.
  QPainterPath bend;
  bend.moveTo(11.5, 14.5);
  // The second control point has the same y as the end point, so the curve arrives level and runs
  // into the straight piece without a kink.
  bend.cubicTo(15.5, 11, 14, 5.5, 8.5, 5.5);
  bend.lineTo(5.5, 5.5);
  p.setPen(QPen(QColor(26, 80, 170), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bend);
  p.setPen(Pen(QColor(26, 80, 170), 1.0));
  p.setBrush(QColor(26, 80, 170));
  // The head's base is at x 6.2, but the line goes on to 5.5 beneath it, so its round end is
  // hidden.
  p.drawPolygon(QPolygonF{{1, 5.5}, {6.2, 1.6}, {6.2, 9.4}});
}

void DrawRibbon(QPainter& p, const QRectF& r) {
  // A notch half as deep as the ribbon is wide gives 45 degree cuts at any width. With a width of
  // 7 and the bottom at 14.5, its point is at y 11. The ribbon must be taller than the notch.
  const qreal notch = r.width() * 0.5;
  const QPen edge = SharpPen(QColor(120, 16, 16));
  p.setPen(edge);
  p.setBrush(colours::kRed);
  p.drawPolygon(QPolygonF{{r.left(), r.top()},
                          {r.right(), r.top()},
                          {r.right(), r.bottom()},
                          {r.center().x(), r.bottom() - notch},
                          {r.left(), r.bottom()}});
}

void DrawBookmarks(QPainter& p) {
  // A closed book with a ribbon hanging from its pages.
  const QPen edge = SharpPen(QColor(20, 36, 90));
  p.setPen(edge);
  p.setBrush(colours::kPaper);
  p.drawRect(QRectF(3.5, 2.5, 11, 11.5));
  p.setBrush(QColor(48, 96, 182));
  p.drawRect(QRectF(1.5, 0.5, 11, 12.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(28, 62, 130));
  p.drawRect(QRectF(2, 1, 2, 11.5));
  p.setBrush(QColor(210, 222, 244));
  p.drawRect(QRectF(6, 3, 5, 1.5));
  DrawRibbon(p, QRectF(8.5, 9, 3, 6.5));
}

void DrawAddBookmark(QPainter& p) {
  // A bookmark ribbon with a green plus.
  DrawRibbon(p, QRectF(2.5, 0.5, 7, 14));
  // A wider cross in paper colour goes first and parts the plus from the ribbon: (4.6 - 2.2) / 2
  // leaves a rim of 1.2 along the arms, and 1 at their ends.
  p.setPen(QPen(colours::kPaper, 4.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(12, 7.2), QPointF(12, 15.8));
  p.drawLine(QPointF(7.7, 11.5), QPointF(16.3, 11.5));
  p.setPen(QPen(colours::kGreen, 2.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(12, 8.2), QPointF(12, 14.8));
  p.drawLine(QPointF(8.7, 11.5), QPointF(15.3, 11.5));
}

void DrawRoundE(QPainter& p) {
  // A round blue letter e.
  QLinearGradient blue(QPointF(0, 1), QPointF(0, 15));
  blue.setColorAt(0, QColor(70, 150, 240));
  blue.setColorAt(1, QColor(16, 64, 170));
  QPen stroke(QBrush(blue), 3.0, Qt::SolidLine, Qt::FlatCap);
  p.setPen(stroke);
  p.setBrush(Qt::NoBrush);
  const QRectF ring(2.5, 2.5, 11, 11);
  // The arc runs anticlockwise from three o'clock for 315 degrees, leaving the last 45, just below
  // the bar on the right, open as the mouth of the letter.
  p.drawArc(ring, 0, 315 * 16);
  p.drawLine(QPointF(2.5, 8), QPointF(13.9, 8));
}

void DrawCompass(QPainter& p) {
  // A compass: a round face with its needle, north in red.
  const QPointF centre(8, 8);
  QRadialGradient face(centre - QPointF(2, 2), 9);
  face.setColorAt(0, QColor(255, 252, 240));
  face.setColorAt(1, QColor(222, 214, 190));
  p.setPen(Pen(QColor(40, 40, 48), 1.0));
  p.setBrush(QColor(150, 156, 170));
  p.drawEllipse(centre, 7.4, 7.4);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawEllipse(centre, 5.8, 5.8);
  p.setPen(QPen(QColor(90, 90, 100), 1.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(8, 2.2), QPointF(8, 3.4));
  p.drawLine(QPointF(8, 12.6), QPointF(8, 13.8));
  p.drawLine(QPointF(2.2, 8), QPointF(3.4, 8));
  p.drawLine(QPointF(12.6, 8), QPointF(13.8, 8));
  // The needle is drawn around the origin, moved to the centre and turned 35 degrees clockwise.
  // Without the restore, the hub below would be moved a second time.
  p.save();
  p.translate(centre);
  p.rotate(35);
  p.setPen(Pen(QColor(120, 10, 10), 0.7));
  p.setBrush(colours::kRed);
  p.drawPolygon(QPolygonF{{0, -5.6}, {1.9, 0}, {-1.9, 0}});
  p.setPen(Pen(QColor(40, 40, 48), 0.7));
  p.setBrush(QColor(70, 76, 92));
  p.drawPolygon(QPolygonF{{0, 5.6}, {1.9, 0}, {-1.9, 0}});
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 240, 240));
  p.drawEllipse(centre, 0.8, 0.8);
}

constexpr std::array<Draw, 16> kDrawings{
    DrawOpen, DrawSave,           DrawDisconnect,     DrawCut,  DrawCopy,      DrawPaste,       DrawFind,   DrawTags,
    DrawWeb,  DrawDefaultBrowser, DrawPreviewLocally, DrawUndo, DrawBookmarks, DrawAddBookmark, DrawRoundE, DrawCompass,
};

}  // namespace

QImage ToolbarImage(int number) {
  QImage image = NewImage(16, 16);
  // A number out of range gets the new image with nothing painted on it.
  if (number < 1 || number > static_cast<int>(kDrawings.size())) return image;
  QPainter p;
  StartPainter(p, image);
  kDrawings[number - 1](p);
  // The return value is made before the local painter is destroyed, so the painting must be ended
  // explicitly first.
  p.end();
  return image;
}

}  // namespace scrivane::assets
