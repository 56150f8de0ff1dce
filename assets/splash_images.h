#pragma once

#include <QImage>

namespace scrivane::assets {

// The splash window's pictures: its background (433 x 221, the window's size),
// the large artwork (303 x 154) and the small one beside it (113 x 57).
QImage SplashBackground();
QImage SplashArt();
QImage SplashSide();

}  // namespace scrivane::assets
