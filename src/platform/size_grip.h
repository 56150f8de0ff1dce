#pragma once

#include "platform/twips.h"

#include <QColor>
#include <QSizeGrip>

namespace scrivane {

// The grip drawn at a window's lower right corner: three diagonal strokes
// in one colour. Dragging it resizes the window. Two of them, white over
// grey one pixel apart, make the sunken look of a system size grip.
class SizeGrip : public Twips<QSizeGrip> {
 public:
  SizeGrip(const QColor& colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace scrivane
