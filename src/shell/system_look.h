#pragma once

#include <QColor>
#include <QFont>

namespace scrivane {

// The system's colour for the face of buttons and 3-D panels.
QColor ButtonFaceColor();

// The windows' font: the places and sizes in twips were laid out for an
// 8-point dialog font.
QFont DialogFont();

}  // namespace scrivane
