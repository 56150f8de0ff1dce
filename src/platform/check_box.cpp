/*
 * Gives a three-state check box numeric values and draws its caption over several lines when word
 * wrap is on. For a wrapped caption, paintEvent lets the style draw the control without text, then
 * DrawWrappedCaption places the lines in CaptionArea with the font from CaptionFont. Measuring and
 * drawing share LayOutLines, so both break the text at the same places.
 */
#include "platform/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

#include <algorithm>

namespace scrivane {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : Twips(parent) {
  setText(caption);
  setTristate(true);
  // Qt emits clicked for a click but not for setCheckState, so SetValue emits Click itself and
  // neither way runs the handler twice.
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
  // The state changes before Click goes out, so a handler that reads Value sees the new one.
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
  DrawWrappedCaption(painter, caption);
}

namespace {

// The caption's lines within `width`; their count.
int LayOutLines(QTextLayout& layout, int width) {
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(wrapping);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
  layout.endLayout();
  return layout.lineCount();
}

// The lines' height at `font` within `width`.
int CaptionHeight(const QString& caption, const QFont& font, int width, const QPaintDevice* device) {
  QTextLayout layout(caption, font, device);
  const int lines = LayOutLines(layout, width);
  const QFontMetrics metrics(font, device);
  // Line spacing includes the gap to the next line, which the last line does not need.
  return lines == 0 ? 0 : (lines - 1) * metrics.lineSpacing() + metrics.height();
}

}  // namespace

QRect CheckBox::CaptionArea() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  QRect area = rect();
  area.setLeft(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).right() + kCaptionGap);
  return area;
}

QFont CheckBox::CaptionFont() const {
  QFont smaller = font();
  const qreal size = smaller.pointSizeF();
  // Qt reports a size of -1 for a font set in pixels; such a font is returned unshrunk.
  if (!wordWrap_ || size <= 0) return smaller;
  const QRect area = CaptionArea();
  // Goes down in quarter points until the caption fits: from 8 points it measures 8, 7.75 and so
  // on to 6.25, then settles for 6 without measuring.
  for (qreal shrink = 0; shrink < size / 4; shrink += 0.25) {
    smaller.setPointSizeF(size - shrink);
    if (CaptionHeight(text(), smaller, area.width(), this) <= area.height()) return smaller;
  }
  smaller.setPointSizeF(size * 3 / 4);
  return smaller;
}

// Centred in the area, in the caption's font.
void CheckBox::DrawWrappedCaption(QPainter& painter, const QString& caption) const {
  const QRect area = CaptionArea();
  const QFont captionFont = CaptionFont();
  QTextLayout layout(caption, captionFont, this);
  const int lines = LayOutLines(layout, area.width());
  const QFontMetrics metrics(captionFont, this);
  const int height = (lines - 1) * metrics.lineSpacing() + metrics.height();
  // A caption taller than the area starts at its top edge instead of above it.
  const int top = std::max(0, (area.height() - height) / 2);
  for (int i = 0; i < lines; ++i) layout.lineAt(i).setPosition(QPointF(0, top + i * metrics.lineSpacing()));
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  layout.draw(&painter, area.topLeft());
}

bool CheckBox::hitButton(const QPoint& pos) const {
  // With a wrapped caption the whole widget takes the click, since Qt's own test does not know
  // where the wrapped lines lie.
  return wordWrap_ ? rect().contains(pos) : QCheckBox::hitButton(pos);
}

// Replaces Qt's three-state cycle, which would let a click reach the greyed state. From greyed, a
// click goes to checked.
void CheckBox::nextCheckState() { setCheckState(Value() == 1 ? Qt::Unchecked : Qt::Checked); }

}  // namespace scrivane
