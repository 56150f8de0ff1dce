#include "shell/panel_images.h"

#include <QPainter>
#include <QPixmap>

namespace scrivane {
namespace {

constexpr int CollapsedHeight = 250;

QImage Grey(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(CoverColor);
  return image;
}

// A panel's header as it looks now; a hidden panel renders as well.
QPixmap HeaderOf(Panel3D& panel) {
  const QRect header(0, 0, panel.width(), TwipsToPixels(CollapsedHeight));
  return panel.grab(header & panel.rect());
}

void DrawHeaders(QPainter& painter, int left, int top, const QList<Panel3D*>& panels) {
  for (Panel3D* panel : panels) painter.drawPixmap(left, panel->y() - top, HeaderOf(*panel));
}

// The panel's body at its expanded height. The panel is grown only for the
// grab and given back its size before anything is painted on the screen.
QPixmap BodyOf(Panel3D& panel, int expandedHeight, int fromRow, int rows) {
  const QSize was = panel.size();
  panel.resize(was.width(), TwipsToPixels(expandedHeight));
  const QRect body = QRect(0, fromRow, panel.width(), rows) & panel.rect();
  QPixmap picture = panel.grab(body);
  panel.resize(was);
  return picture;
}

}  // namespace

QImage ColumnPicture(QSize size, int coverTop, const QList<Panel3D*>& panels) {
  QImage image = Grey(size);
  QPainter painter(&image);
  DrawHeaders(painter, 0, coverTop, panels);
  return image;
}

QImage PanelImage(Panel3D& panel, int expandedHeight, QSize size, int imageTop, const QList<Panel3D*>& headersBelow) {
  QImage image = Grey(size);
  QPainter painter(&image);
  painter.drawPixmap(0, 0, BodyOf(panel, expandedHeight, imageTop - panel.y(), size.height()));
  DrawHeaders(painter, size.width() / 2, imageTop, headersBelow);
  return image;
}

}  // namespace scrivane
