#pragma once

#include "platform/twips.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

namespace scrivane {

// A picture box that keeps what is drawn on it in an image of its own, from
// which it is repainted (so drawing survives being covered). Drawing
// coordinates are pixels, or twips for a box set to twips. Pictures are
// copied pixel for pixel; icons are drawn with their transparency mask.
class PictureBox : public Twips<QWidget> {
  Q_OBJECT

 public:
  enum class Border { None, Single };
  enum class ScaleMode { Pixels, Twips };

  explicit PictureBox(QWidget* parent = nullptr);

  void SetBorder(Border border);
  Border BorderStyle() const { return border_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  void SetBackColor(const QColor& color);
  // With auto redraw on, what PaintPicture and DrawIcon draw reaches the
  // screen at the next Refresh (or a repaint the box gets anyway), not at
  // the next dispatch of events.
  void SetAutoRedraw(bool on) { autoRedraw_ = on; }
  bool AutoRedraw() const { return autoRedraw_; }
  // The background picture, shown at the top left when the box is cleared.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

  // The inner area, inside the border, in pixels.
  int ScaleWidth() const { return std::max(0, width() - 2 * borderPixels()); }
  int ScaleHeight() const { return std::max(0, height() - 2 * borderPixels()); }

  // Clears the drawing to the background colour and picture.
  void Cls();
  // Copies `source` onto the drawing with its top left at (x, y); nothing is cleared first.
  void PaintPicture(const QImage& source, double x, double y);
  // Draws an icon with its mask: transparent pixels leave the drawing as it was.
  void DrawIcon(const QImage& icon, double x, double y);
  // Shows the drawing on the screen at once, without dispatching events.
  void Refresh();

  const QImage& Drawing() const {
    resizeDrawing();
    return image_;
  }

 Q_SIGNALS:
  void Click();
  void DblClick();
  void MouseDown(int button, int shift, int x, int y);
  void MouseUp(int button, int shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  int borderPixels() const { return border_ == Border::Single ? 2 : 0; }
  QPoint toPixels(double x, double y) const;
  // The drawing follows the box's size, also while the box is hidden.
  void resizeDrawing() const;
  void drawn();

  Border border_ = Border::None;
  ScaleMode scaleMode_ = ScaleMode::Pixels;
  QColor backColor_ = Qt::lightGray;
  QImage picture_;
  mutable QImage image_;
  bool doubleClicked_ = false;
  bool autoRedraw_ = false;
};

}  // namespace scrivane
