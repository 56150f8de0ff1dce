/*
 * Draws the containers and the line that forms are laid out with. Panel3D and Frame each place a
 * child Label as their caption, which Qt deletes with them. Line is a widget as large as the box
 * round its two points, and keeps the points because the box alone does not tell which diagonal to
 * paint.
 */
#include "platform/panel_3d.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace scrivane {

Panel3D::Panel3D(const QString& caption, QWidget* parent) : Twips(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  caption_ = new Label(caption, this);
  caption_->Move(45, 15, 1500, 225);
}

void Panel3D::SetBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

Frame::Frame(const QString& caption, QWidget* parent) : Twips(parent) {
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  caption_ = new Label(caption, this);
  caption_->Move(90, 0, 1500, 225);
  caption_->setVisible(!caption.isEmpty());
}

void Frame::changeEvent(QEvent* event) {
  // A disabled frame greys its caption, like the controls it holds.
  if (event->type() == QEvent::EnabledChange) caption_->setEnabled(isEnabled());
  QFrame::changeEvent(event);
}

Line::Line(const QColor& color, QWidget* parent) : Twips(parent), color_(color) {
  // Clicks within the line's box reach the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::SetPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // The widget covers the line's box, at least one pixel wide and high.
  Move(std::min(x1, x2), std::min(y1, y2), std::max(std::abs(x2 - x1), TwipsPerPixel),
       std::max(std::abs(y2 - y1), TwipsPerPixel));
}

void Line::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(color_);
  const int w = width() - 1, h = height() - 1;
  // Differences of the same sign run from top left to bottom right. From (0, 150) to (300, 0) the
  // product is negative, so the line rises from bottom left to top right.
  const bool falling = (x2_ - x1_) * (y2_ - y1_) >= 0;
  painter.drawLine(0, falling ? 0 : h, w, falling ? h : 0);
}

}  // namespace scrivane
