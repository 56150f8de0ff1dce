#pragma once

#include "platform/panel_3d.h"

#include <QColor>
#include <QImage>
#include <QList>

namespace scrivane {

// The grey of the slide's cover, and of the pictures where no panel lies.
inline const QColor CoverColor{0xC0, 0xC0, 0xC0};

// The pictures of a side-panel slide, drawn from the real panels at the
// time of the slide so that they always show what the panels hold. Rows are
// given in pixels of the panels' parent window.

// The column in its collapsed look: each panel's header on grey, in its
// place, for a cover whose top lies at `coverTop`.
QImage ColumnPicture(QSize size, int coverTop, const QList<Panel3D*>& panels);

// A panel's slide image: the left half shows the panel's body as it looks
// at `expandedHeight` (twips), from row `imageTop` down; the right half
// shows what lies there while the panel is collapsed, the headers of
// `headersBelow` on grey.
QImage PanelImage(Panel3D& panel, int expandedHeight, QSize size, int imageTop, const QList<Panel3D*>& headersBelow);

}  // namespace scrivane
