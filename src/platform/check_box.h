#pragma once

#include "platform/twips.h"

#include <QCheckBox>

class QPainter;

namespace scrivane {

// A check box with the values 0 unchecked, 1 checked and 2 greyed. A click
// by the user toggles between 0 and 1; SetValue with a different value runs
// the Click handler at once, a value other than 0, 1 or 2 is refused.
class CheckBox : public Twips<QCheckBox> {
  Q_OBJECT

 public:
  explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);

  int Value() const;
  // False when the value is refused; nothing then changes or runs.
  bool SetValue(int value);
  bool Checked() const { return Value() == 1; }
  // A long caption breaks into lines within the box's width; one a little
  // too long for the box is drawn a little smaller, never cut.
  void SetWordWrap(bool wrap);
  bool WordWrap() const { return wordWrap_; }
  // The font a wrapped caption is drawn in: the box's own, or a little
  // smaller (down to three quarters) when at its own it would not fit.
  QFont CaptionFont() const;

 Q_SIGNALS:
  void Click();

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  static constexpr int kCaptionGap = 4;  // pixels between the box and a wrapped caption
  // Where a wrapped caption goes: right of the box, as close to it as the
  // system's own check boxes put it, which the design's sizes count on.
  QRect CaptionArea() const;
  void DrawWrappedCaption(QPainter& painter, const QString& caption) const;

  bool wordWrap_ = false;
};

}  // namespace scrivane
