#pragma once

#include "platform/label.h"
#include "platform/twips.h"

#include <QFrame>

namespace scrivane {

// A raised 3-D panel with its caption at the top left; what it holds is
// placed on it in twips and clipped to its height.
class Panel3D : public Twips<QFrame> {
  Q_OBJECT

 public:
  explicit Panel3D(const QString& caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return caption_->Caption(); }
  void SetCaption(const QString& caption) { caption_->SetCaption(caption); }
  void SetBackColor(const QColor& color);

 private:
  Label* caption_;
};

// A frame: a border round a group of controls, with an optional caption.
class Frame : public Twips<QFrame> {
  Q_OBJECT

 public:
  explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return caption_->Caption(); }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  Label* caption_;
};

// A straight line between two points, in twips in its parent's coordinates.
class Line : public Twips<QWidget> {
  Q_OBJECT

 public:
  explicit Line(const QColor& color, QWidget* parent = nullptr);

  int X1() const { return x1_; }
  int X2() const { return x2_; }
  int Y1() const { return y1_; }
  int Y2() const { return y2_; }
  void SetPoints(int x1, int y1, int x2, int y2);
  void SetX(int x) { SetPoints(x, y1_, x, y2_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace scrivane
