#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Small drawing helpers shared by the pictures. Coordinates are in pixels;
// a one-pixel line along a pixel row or column lies on its centre (x + 0.5).
namespace scrivane::assets {

namespace colours {
inline const QColor kOutline{56, 60, 72};
inline const QColor kPaper{255, 255, 255};
inline const QColor kPaperFold{214, 220, 230};
inline const QColor kTextLine{150, 156, 170};
inline const QColor kFolderBack{214, 158, 40};
inline const QColor kFolderFront{250, 206, 90};
inline const QColor kFolderEdge{140, 96, 18};
inline const QColor kTagBlue{28, 88, 204};
inline const QColor kGreen{38, 150, 58};
inline const QColor kRed{206, 44, 44};
}  // namespace colours

// A transparent ARGB picture of the given size.
QImage NewImage(int width, int height);
// An opaque picture filled with one colour.
QImage NewOpaqueImage(int width, int height, const QColor& fill);

// A painter with antialiasing switched on.
void StartPainter(QPainter& painter, QImage& image);

// A pen with round joins and caps, and one with sharp corners for outlines.
QPen Pen(const QColor& colour, qreal width = 1.0);
QPen SharpPen(const QColor& colour, qreal width = 1.0);

// A sheet of paper with its top right corner folded over by `fold` pixels.
void DrawPage(QPainter& p, const QRectF& r, qreal fold);
// Grey text lines across a page, `step` pixels apart, from `top` down to `bottom`.
void DrawTextLines(QPainter& p, qreal left, qreal right, qreal top, qreal bottom, qreal step);
// A closed folder with its tab at the top left.
void DrawFolder(QPainter& p, const QRectF& r);
// The HTML angle brackets "<>" centred on `centre`, `size` pixels high.
void DrawAngleBrackets(QPainter& p, QPointF centre, qreal size, qreal gap, const QPen& pen);
// "</>" centred on `centre`, `size` pixels high.
void DrawCodeMark(QPainter& p, QPointF centre, qreal size, const QPen& pen);
// A globe with a grid of meridians and parallels.
void DrawGlobe(QPainter& p, QPointF centre, qreal radius);
// A writing quill from its feather's tip to its nib's point.
void DrawQuill(QPainter& p, QPointF tip, QPointF nib, qreal width);

}  // namespace scrivane::assets
