#include "platform/picture_box.h"

#include "platform/mouse_buttons.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace scrivane {

PictureBox::PictureBox(QWidget* parent) : Twips(parent) {
  // Qt does not erase the box before paintEvent, which avoids flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resizeDrawing();
}

void PictureBox::SetBorder(Border border) {
  border_ = border;
  // The border takes its pixels from the inner area, so the drawing changes size with it.
  resizeDrawing();
  update();
}

void PictureBox::SetBackColor(const QColor& color) {
  backColor_ = color;
  Cls();
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Cls();
}

void PictureBox::Cls() {
  resizeDrawing();
  image_.fill(backColor_);
  if (!picture_.isNull()) {
    QPainter painter(&image_);
    painter.drawImage(0, 0, picture_);
  }
  update();
}

QPoint PictureBox::toPixels(double x, double y) const {
  const double scale = scaleMode_ == ScaleMode::Twips ? 1.0 / TwipsPerPixel : 1.0;
  // Rounds down on both sides of zero: -0.5 pixels gives -1, where the cast alone would give 0.
  return {static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
}

void PictureBox::PaintPicture(const QImage& source, double x, double y) {
  resizeDrawing();
  QPainter painter(&image_);
  // Replaces the pixels, alpha included, where the default mode would blend them as DrawIcon does.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(toPixels(x, y), source);
  drawn();
}

void PictureBox::DrawIcon(const QImage& icon, double x, double y) {
  resizeDrawing();
  QPainter painter(&image_);
  painter.drawImage(toPixels(x, y), icon);
  drawn();
}

void PictureBox::drawn() {
  if (!autoRedraw_) update();
}

void PictureBox::Refresh() { repaint(); }

void PictureBox::paintEvent(QPaintEvent*) {
  resizeDrawing();
  QPainter painter(this);
  const int b = borderPixels();
  painter.drawImage(b, b, image_);
  if (b > 0) {
    // A sunken single border, two pixels wide.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(r.adjusted(1, 1, -1, -1));
  }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  resizeDrawing();
}

// Const, with image_ mutable, so that Drawing() can call it. Shrinking crops for good: from 100 to
// 60 pixels wide the right 40 columns are lost, and growing back fills them with back colour and
// picture.
void PictureBox::resizeDrawing() const {
  const QSize inner(ScaleWidth(), ScaleHeight());
  if (inner == image_.size()) return;
  QImage grown(inner, QImage::Format_ARGB32_Premultiplied);
  grown.fill(backColor_);
  QPainter painter(&grown);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
  // What was drawn before stays where it was.
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
  painter.end();
  image_ = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Q_EMIT MouseDown(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), PixelsToTwips(at.x()),
                   PixelsToTwips(at.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Q_EMIT MouseUp(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), PixelsToTwips(at.x()),
                 PixelsToTwips(at.y()));
  // The release that ends a double click is no second Click.
  const bool endsDoubleClick = std::exchange(doubleClicked_, false);
  if (event->button() == Qt::LeftButton && rect().contains(at) && !endsDoubleClick) Q_EMIT Click();
}

// A left double click gives MouseDown, MouseUp, Click, DblClick, MouseUp: the base handler, which
// would pass the second press to mousePressEvent, is not called.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  doubleClicked_ = true;
  Q_EMIT DblClick();
}

}  // namespace scrivane
