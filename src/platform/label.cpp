#include "platform/label.h"

#include <QMouseEvent>

namespace scrivane {

Label::Label(const QString& caption, QWidget* parent) : Twips(parent) {
  setText(caption);
  // Without this QLabel guesses the format, and a caption holding tags would show as rich text.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::SetCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  Q_EMIT Change();
}

void Label::SetBackColor(const QColor& color) {
  backColor_ = color;
  transparent_ = false;
  applyColors();
}

void Label::SetForeColor(const QColor& color) {
  foreColor_ = color;
  applyColors();
}

void Label::SetBorder(bool single) {
  setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  setLineWidth(1);
}

void Label::SetTransparent(bool transparent) {
  transparent_ = transparent;
  applyColors();
}

void Label::applyColors() {
  QPalette p = palette();
  if (foreColor_.isValid()) p.setColor(QPalette::WindowText, foreColor_);
  if (backColor_.isValid()) p.setColor(QPalette::Window, backColor_);
  setPalette(p);
  // Unfilled, the label lets its parent show through.
  setAutoFillBackground(!transparent_ && backColor_.isValid());
  update();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT Click();
}

}  // namespace scrivane
