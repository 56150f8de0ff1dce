#pragma once

#include <QImage>

namespace scrivane::assets {

// The remote list's picture of an entry kind, 16 x 16 with alpha:
// 1 parent, 2 directory, 3 ".htm", 4 other file, 5 ".html", 6 ".txt".
QImage RemoteImage(int kind);

// A side panel toggle's look, 14 x 13: a framed arrow pointing right while
// the panel is collapsed, left while it is expanded.
QImage ToggleArrow(bool expanded);

}  // namespace scrivane::assets
