#pragma once

#include "platform/twips.h"

#include <QPushButton>

namespace scrivane {

// A push button, also used for the picture toggles of the side panels.
// SetValue(true) presses it from code: the Click handler runs at once, as
// for a click, also while the button is disabled.
class CommandButton : public Twips<QPushButton> {
  Q_OBJECT

 public:
  explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

  void SetValue(bool pressed);

 Q_SIGNALS:
  void Click();
  // Mouse button released over the button: 1 left, 2 right, 4 middle; the
  // position in twips.
  void MouseUp(int button, int shift, int x, int y);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace scrivane
