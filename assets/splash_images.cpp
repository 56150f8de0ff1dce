/*
 * Paints the splash window's background and the two artworks that go with it. Each public function
 * fills an opaque grey canvas, then layers scenery on it from back to front: a night-sky panel
 * first, then objects, then text. The helpers take a rectangle or end points and derive their
 * details from these, mostly with fixed pixel offsets, so they suit the sizes used here and do not
 * scale freely. They leave their pen and brush on the painter, so each step sets its own.
 */
#include "splash_images.h"

#include "drawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace scrivane::assets {
namespace {

const QColor kNight(18, 30, 72);
const QColor kDusk(44, 78, 150);

QFont ArtFont(int pixelSize, bool bold) {
  QFont font(u"DejaVu Sans"_s);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void FillNightSky(QPainter& p, const QRectF& r, qreal radius) {
  // The gradient is tied to the rectangle, so a panel of any height runs through the full range
  // from dusk at the top to night at the bottom.
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, kDusk);
  sky.setColorAt(1, kNight);
  p.setPen(Pen(QColor(10, 16, 40)));
  p.setBrush(sky);
  p.drawRoundedRect(r, radius, radius);
}

// A browser window showing a web page, in the rectangle r.
void DrawWebPage(QPainter& p, const QRectF& r) {
  const QPen edge = SharpPen(QColor(20, 26, 46));
  p.setPen(edge);
  p.setBrush(QColor(222, 226, 234));
  p.drawRect(r);
  // The title bar starts one pixel inside the frame's left and top edges, so it does not paint
  // over them.
  const QRectF bar(r.left() + 1, r.top() + 1, r.width() - 1, 11);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 86, 186));
  p.drawRect(bar);
  p.setBrush(QColor(236, 110, 60));
  p.drawEllipse(QPointF(bar.right() - 6, bar.center().y()), 2.5, 2.5);
  p.setBrush(QColor(250, 200, 60));
  p.drawEllipse(QPointF(bar.right() - 13, bar.center().y()), 2.5, 2.5);

  // The 9 taken from the height is the gap of 4 under the title bar plus a margin of 5 at the
  // bottom. For the window at (14.5, 12.5) sized 124 x 94, the page runs from (19.5, 28.5) to
  // (133.5, 101.5).
  const QRectF page(r.left() + 5, bar.bottom() + 4, r.width() - 10, r.bottom() - bar.bottom() - 9);
  p.setPen(Pen(QColor(150, 156, 170)));
  p.setBrush(colours::kPaper);
  p.drawRect(page);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 120, 30));
  p.drawRect(QRectF(page.left() + 5, page.top() + 5, page.width() * 0.55, 6));
  p.setBrush(QColor(120, 170, 230));
  // Starting 37 from the right with a width of 32 leaves a margin of 5. The size is fixed, so a
  // much narrower page would leave no room for the text beside it.
  const QRectF picture(page.right() - 37, page.top() + 16, 32, 26);
  p.drawRect(picture);
  p.setBrush(QColor(60, 150, 70));
  p.drawPolygon(QPolygonF{{picture.left(), picture.bottom()},
                          {picture.left() + 11, picture.top() + 10},
                          {picture.left() + 19, picture.top() + 18},
                          {picture.left() + 24, picture.top() + 13},
                          {picture.right(), picture.bottom()}});
  // The first block of text stops 6 pixels short of the picture; the second starts below the
  // picture and uses the full width.
  DrawTextLines(p, page.left() + 5, picture.left() - 6, page.top() + 18.5, page.top() + 42, 4);
  DrawTextLines(p, page.left() + 5, page.right() - 5, page.top() + 48.5, page.bottom() - 4, 4);
}

// A server tower with its drive bays and lamps, in the rectangle r.
void DrawServer(QPainter& p, const QRectF& r) {
  QLinearGradient metal(r.topLeft(), r.topRight());
  metal.setColorAt(0, QColor(96, 102, 118));
  metal.setColorAt(0.5, QColor(150, 156, 170));
  metal.setColorAt(1, QColor(84, 90, 104));
  p.setPen(Pen(QColor(20, 22, 30)));
  p.setBrush(metal);
  p.drawRoundedRect(r, 3, 3);
  // The bays start 18 below the top, clear of the label, and repeat every 12 pixels. With the top
  // at 14.5 they lie at 32.5, 44.5 and 56.5.
  for (int i = 0; i < 3; ++i) {
    const QRectF bay(r.left() + 6, r.top() + 18 + i * 12, r.width() - 12, 8);
    // Needed on every pass, because drawing the lamp switches the pen off and the next bay would
    // lose its outline.
    p.setPen(Pen(QColor(30, 32, 40)));
    p.setBrush(QColor(54, 58, 70));
    p.drawRect(bay);
    p.setPen(Qt::NoPen);
    // Only the middle lamp is amber; the outer two are green.
    p.setBrush(i == 1 ? QColor(250, 180, 40) : QColor(70, 230, 90));
    p.drawEllipse(QPointF(bay.right() - 4, bay.center().y()), 1.6, 1.6);
  }
  p.setFont(ArtFont(10, true));
  p.setPen(QColor(236, 240, 250));
  p.drawText(QRectF(r.left(), r.top() + 3, r.width(), 13), Qt::AlignCenter, u"FTP"_s);
  p.setPen(Pen(QColor(40, 44, 54)));
  for (int i = 0; i < 4; ++i) {
    // The slots are placed from the bottom edge, so a taller tower widens the space between them
    // and the bays.
    const qreal y = r.bottom() - 22 + i * 4.5;
    p.drawLine(QPointF(r.left() + 8, y), QPointF(r.right() - 8, y));
  }
}

// A thick arrow from `from` to `to` along a horizontal line.
void DrawTransferArrow(QPainter& p, qreal from, qreal to, qreal y, const QColor& colour) {
  // The sign turns the head to either side. From 146 to 214 the head begins at 205; from 214 to
  // 146 it begins at 155. The ends must lie more than 9 apart, or the shaft would fold back on
  // itself.
  const qreal dir = to > from ? 1.0 : -1.0;
  const qreal head = 9.0 * dir;
  const QPolygonF arrow{{from, y - 3},      {to - head, y - 3}, {to - head, y - 7}, {to, y},
                        {to - head, y + 7}, {to - head, y + 3}, {from, y + 3}};
  p.setPen(Pen(colour.darker(170)));
  p.setBrush(colour);
  p.drawPolygon(arrow);
}

}  // namespace

QImage SplashBackground() {
  constexpr int kWidth = 433;
  constexpr int kHeight = 221;
  QImage image = NewOpaqueImage(kWidth, kHeight, QColor(192, 192, 192));
  QPainter p;
  StartPainter(p, image);
  // Faint diagonal weave over the grey.
  p.setPen(QPen(QColor(199, 199, 201), 1.0));
  // Starting at -kHeight makes the first diagonal end at the top left corner, so the weave covers
  // the whole picture. The darker set below is shifted by 3, half the spacing, and falls midway
  // between these lines.
  for (int d = -kHeight; d < kWidth; d += 6) {
    p.drawLine(QPointF(d, kHeight), QPointF(d + kHeight, 0));
  }
  p.setPen(QPen(QColor(186, 186, 189), 1.0));
  for (int d = -kHeight + 3; d < kWidth; d += 6) {
    p.drawLine(QPointF(d, kHeight), QPointF(d + kHeight, 0));
  }
  // Whole coordinates lie between pixels, so antialiasing would smear these edge lines over two
  // rows or columns.
  p.setRenderHint(QPainter::Antialiasing, false);
  // A raised edge, since the window has no border of its own.
  p.setPen(QColor(255, 255, 255));
  p.drawLine(0, 0, kWidth - 1, 0);
  p.drawLine(0, 0, 0, kHeight - 1);
  // The dark sides come after the white ones and so claim the two corners they share.
  p.setPen(QColor(96, 96, 96));
  p.drawLine(0, kHeight - 1, kWidth - 1, kHeight - 1);
  p.drawLine(kWidth - 1, 0, kWidth - 1, kHeight - 1);
  p.setPen(QColor(128, 128, 128));
  p.drawLine(1, kHeight - 2, kWidth - 2, kHeight - 2);
  p.drawLine(kWidth - 2, 1, kWidth - 2, kHeight - 2);
  // The plaques' rounded corners need smoothing again.
  p.setRenderHint(QPainter::Antialiasing, true);

  // Dark plaques behind the white texts: the version at the top, the
  // registered owner and organisation at the lower right.
  FillNightSky(p, QRectF(105.5, 3.5, 126, 21), 4);
  FillNightSky(p, QRectF(316.5, 142.5, 113, 74), 5);
  p.end();
  return image;
}

QImage SplashArt() {
  // This grey stays visible outside the panel's rounded corners and equals the base colour of
  // SplashBackground.
  QImage image = NewOpaqueImage(303, 154, QColor(192, 192, 192));
  QPainter p;
  StartPainter(p, image);
  FillNightSky(p, QRectF(0.5, 0.5, 302, 153), 8);
  DrawWebPage(p, QRectF(14.5, 12.5, 124, 94));
  DrawServer(p, QRectF(222.5, 14.5, 58, 90));
  // The arrows occupy the space between the page, which ends at 138.5, and the server, which
  // starts at 222.5.
  DrawTransferArrow(p, 146, 214, 42, QColor(80, 210, 100));
  DrawTransferArrow(p, 214, 146, 70, QColor(250, 170, 50));

  p.setFont(ArtFont(30, true));
  p.setPen(QColor(8, 12, 30));
  // A dark copy, 2 pixels lower and further right, is drawn first as a shadow. Both rectangles
  // must keep the same size, or centring would change that offset.
  p.drawText(QRectF(2, 108, 303, 36), Qt::AlignCenter, u"Scrivane"_s);
  p.setPen(QColor(240, 244, 255));
  p.drawText(QRectF(0, 106, 303, 36), Qt::AlignCenter, u"Scrivane"_s);
  p.setFont(ArtFont(10, false));
  p.setPen(QColor(170, 196, 250));
  p.drawText(QRectF(0, 138, 303, 13), Qt::AlignCenter, u"Web pages, edited right on the server"_s);
  p.end();
  return image;
}

QImage SplashSide() {
  QImage image = NewOpaqueImage(113, 57, QColor(192, 192, 192));
  QPainter p;
  StartPainter(p, image);
  FillNightSky(p, QRectF(0.5, 0.5, 112, 56), 6);
  DrawGlobe(p, QPointF(28, 28.5), 20);
  // The mark reaches 0.85 * 22 = 18.7 either side of x = 79, from about 60 to 98, which clears the
  // globe's right edge at 48.
  DrawCodeMark(p, QPointF(79, 28.5), 22, Pen(QColor(150, 200, 255), 3.2));
  p.end();
  return image;
}

}  // namespace scrivane::assets
