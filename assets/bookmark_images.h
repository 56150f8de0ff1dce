#pragma once

#include <QImage>

namespace scrivane::assets {

// The bookmarks window's small pictures, 16 x 16 with alpha: 1 add,
// 2 small icons, 3 large icons, 4 list, 5 details, 6 remove, 7 the
// window's icon, 8 a bookmark.
QImage BookmarkSmallImage(int n);

// A bookmark as the large-icon view shows it, 32 x 32.
QImage BookmarkLargeImage();

}  // namespace scrivane::assets
