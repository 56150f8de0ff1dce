#pragma once

#include <QImage>

namespace scrivane::assets {

// The program's icon, a quill over a page of markup, `size` x `size` with alpha.
QImage ProgramIcon(int size);

// The toolbar's logo button, 25 x 32 with alpha.
QImage LogoButton();

// The logo panel's gradient, 400 x 50: black at the left edge, full blue at
// x = 200, black again at the right edge.
QImage Gradient();

// The credits that scroll through the logo panel, 133 x 350, light on black.
QImage Credits();

}  // namespace scrivane::assets
