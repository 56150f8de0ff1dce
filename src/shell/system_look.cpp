#include "shell/system_look.h"

#include <QGuiApplication>
#include <QPalette>

namespace scrivane {

QColor ButtonFaceColor() { return QGuiApplication::palette().color(QPalette::Button); }

QFont DialogFont() {
  QFont font = QGuiApplication::font();
  font.setPointSize(8);
  // Closer to the narrow dialog fonts those places were measured with.
  font.setStretch(QFont::SemiCondensed);
  return font;
}

}  // namespace scrivane
