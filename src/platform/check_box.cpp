#include "platform/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace scrivane {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : Twips(parent) {
  setText(caption);
  setTristate(true);
  connect(this, &QCheckBox::clicked, this, &CheckBox::Click);
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

bool CheckBox::SetValue(int value) {
  if (value < 0 || value > 2) return false;
  if (value == Value()) return true;
  setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
  Q_EMIT Click();
  return true;
}

void CheckBox::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  update();
}

void CheckBox::paintEvent(QPaintEvent* event) {
  if (!wordWrap_) {
    QCheckBox::paintEvent(event);
    return;
  }
  // The style draws the indicator; the caption is drawn wrapped beside it.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_CheckBox, option);
  QRect textArea = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  textArea.setRight(rect().right());
  textArea.setTop(rect().top());
  textArea.setBottom(rect().bottom());
  style()->drawItemText(&painter, textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap |
                        Qt::TextShowMnemonic, palette(), isEnabled(), caption, QPalette::WindowText);
}

bool CheckBox::hitButton(const QPoint& pos) const {
  return wordWrap_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

void CheckBox::nextCheckState() { setCheckState(Value() == 1 ? Qt::Unchecked : Qt::Checked); }

}  // namespace scrivane
