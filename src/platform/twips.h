#pragma once

#include <QWidget>

#include <cmath>

namespace scrivane {

inline constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}
inline int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// A control whose place and size are kept in twips, as integers, and mapped
// to pixels; so place arithmetic holds exactly whatever the rounding to
// pixels. A negative width or height is refused and leaves the control as
// it was (the setter reports false).
//
// Visible() and Enabled() are the control's own flags, whatever its parents
// show: a control on a hidden page still reports that it is visible.
template <class Widget>
class Twips : public Widget {
 public:
  using Widget::Widget;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetLeft(int left) {
    left_ = left;
    place();
  }
  void SetTop(int top) {
    top_ = top;
    place();
  }
  bool SetWidth(int width) {
    if (width < 0) return false;
    width_ = width;
    place();
    return true;
  }
  bool SetHeight(int height) {
    if (height < 0) return false;
    height_ = height;
    place();
    return true;
  }
  void Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    place();
  }

  bool Visible() const { return !this->isHidden(); }
  void SetVisible(bool visible) { this->setVisible(visible); }
  bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool enabled) { this->setEnabled(enabled); }

 private:
  void place() {
    this->setGeometry(TwipsToPixels(left_), TwipsToPixels(top_), TwipsToPixels(width_), TwipsToPixels(height_));
  }

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace scrivane
