/*
 * A push button that passes Qt's clicked signal on as Click and reports mouse releases with their
 * position in twips.
 */
#include "platform/command_button.h"

#include "platform/mouse_buttons.h"

namespace scrivane {

CommandButton::CommandButton(const QString& caption, QWidget* parent) : Twips(parent) {
  setText(caption);
  setFocusPolicy(Qt::TabFocus);
  connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setIcon(QIcon(picture));
  setIconSize(picture.size());
}

void CommandButton::SetValue(bool pressed) {
  if (pressed) Q_EMIT Click();
}

void CommandButton::mouseReleaseEvent(QMouseEvent* event) {
  // The base class goes first: it emits clicked, so for a click the Click handlers run before
  // MouseUp is sent.
  QPushButton::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  Q_EMIT MouseUp(MouseButtonCode(event->button()), ShiftCode(event->modifiers()), PixelsToTwips(at.x()),
                 PixelsToTwips(at.y()));
}

}  // namespace scrivane
