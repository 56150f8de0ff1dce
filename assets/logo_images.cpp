/*
 * Produces the program's icon, the logo button, and the gradient and credits of the logo panel.
 * The icon and button are composed from shared motifs on transparent canvases, the gradient is
 * computed column by column, and the credits are laid out downwards by a running y that each text
 * line advances. Sizes and text positions are fixed in pixels, so a change to the credits has to
 * be checked against the space left in the image.
 */
#include "logo_images.h"

#include "drawing.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QString>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace scrivane::assets {
namespace {

// The icon in a 32-unit square; larger icons are the same drawing scaled.
void DrawIcon(QPainter& p) {
  DrawPage(p, QRectF(2.5, 2.5, 20, 27), 5);
  DrawCodeMark(p, QPointF(11.5, 12.5), 7, Pen(colours::kTagBlue, 1.8));
  // The lines fall at y = 20.5, 23 and 25.5. The last one stops at x = 13.7, just beside the nib
  // at (14, 26.5), as if the quill were writing it.
  DrawTextLines(p, 5, 19.5, 20.5, 27, 2.5);
  DrawQuill(p, QPointF(29.0, 2.5), QPointF(14.0, 26.5), 8.5);
}

QFont CreditsFont(int pixelSize, bool bold) {
  QFont font(u"DejaVu Sans"_s);
  // A size in pixels, unlike one in points, does not vary with the screen's resolution, which the
  // fixed layout relies on.
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// One line of credits, centred across the image; returns the next line's top.
int CreditsLine(QPainter& p, int top, const QString& text, int pixelSize, bool bold, const QColor& colour) {
  p.setFont(CreditsFont(pixelSize, bold));
  p.setPen(colour);
  // Integer division sets the line height: size 20 takes 20 + 6 + 1 = 27 pixels, and size 11 takes
  // 15.
  const int height = pixelSize + pixelSize / 3 + 1;
  p.drawText(QRect(0, top, 133, height), Qt::AlignHCenter | Qt::AlignVCenter, text);
  return top + height;
}

}  // namespace

QImage ProgramIcon(int size) {
  QImage image = NewImage(size, size);
  QPainter p;
  StartPainter(p, image);
  // Scaling the painter, not a finished picture, keeps larger icons sharp. At size 48 each unit
  // becomes 1.5 pixels.
  p.scale(size / 32.0, size / 32.0);
  DrawIcon(p);
  p.end();
  return image;
}

QImage LogoButton() {
  QImage image = NewImage(25, 32);
  QPainter p;
  StartPainter(p, image);
  // A quill that has just written a stroke of ink.
  QPainterPath ink;
  ink.moveTo(2.5, 29);
  ink.cubicTo(6, 25.5, 8, 31, 11, 28.5);
  ink.cubicTo(13, 27, 15, 29.5, 19, 29);
  p.setPen(QPen(colours::kTagBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ink);
  // The quill comes after the ink so that its nib covers the start of the stroke.
  DrawQuill(p, QPointF(22.0, 2.5), QPointF(2.5, 28.5), 9.0);
  p.end();
  return image;
}

QImage Gradient() {
  constexpr int kWidth = 400;
  constexpr int kHeight = 50;
  constexpr int kMiddle = 200;
  QImage image = NewOpaqueImage(kWidth, kHeight, Qt::black);
  for (int x = 0; x < kWidth; ++x) {
    // Rising over the left half, falling to black at the last column.
    const double share = x <= kMiddle ? double(x) / kMiddle : double(kWidth - 1 - x) / (kWidth - 1 - kMiddle);
    // Column 100 gives 127.5, rounded to 128, and column 200 gives 255. The right half has 199
    // steps, not 200, so that column 399 reaches exactly 0.
    const QRgb colour = qRgb(0, 0, int(std::lround(255.0 * share)));
    for (int y = 0; y < kHeight; ++y) image.setPixel(x, y, colour);
  }
  return image;
}

QImage Credits() {
  QImage image = NewOpaqueImage(133, 350, Qt::black);
  QPainter p;
  StartPainter(p, image);
  const QColor title(230, 236, 255);
  const QColor heading(120, 170, 255);
  const QColor name(214, 214, 222);

  int y = 8;
  y = CreditsLine(p, y, u"Scrivane"_s, 20, true, title);
  y = CreditsLine(p, y, u"Version 1.00"_s, 11, false, name);
  y += 6;
  QLinearGradient rule(QPointF(16, 0), QPointF(117, 0));
  rule.setColorAt(0, Qt::black);
  rule.setColorAt(0.5, QColor(60, 110, 255));
  rule.setColorAt(1, Qt::black);
  p.fillRect(QRectF(16, y, 101, 1), rule);
  // y is now 78: 8, plus 27 and 15 for the two lines, plus 6 and 22.
  y += 22;

  const struct {
    QString heading;
    QString lines[2];
  } teams[] = {
      {u"Engineering"_s, {u"The Scrivane"_s, u"developers"_s}},
      {u"Design"_s, {u"Pictures, sounds"_s, u"and layout"_s}},
      {u"Testing"_s, {u"Our early users"_s, u"and their servers"_s}},
      {u"Built with"_s, {u"Qt 6 on Linux"_s, QString()}},
  };
  for (const auto& team : teams) {
    y = CreditsLine(p, y, team.heading, 11, true, heading);
    for (const QString& line : team.lines) {
      // A missing second line is skipped, so it takes up no height.
      if (!line.isEmpty()) y = CreditsLine(p, y, line, 10, false, name);
    }
    y += 13;
  }

  // The last words end the scroll in the panel's view.
  y = 296;
  y = CreditsLine(p, y, u"Thanks for using"_s, 11, false, name);
  CreditsLine(p, y, u"Scrivane"_s, 15, true, title);
  p.end();
  return image;
}

}  // namespace scrivane::assets
