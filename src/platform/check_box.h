#pragma once

#include "platform/twips.h"

#include <QCheckBox>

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
  // A long caption breaks into lines within the box's width.
  void SetWordWrap(bool wrap);

 Q_SIGNALS:
  void Click();

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  bool wordWrap_ = false;
};

}  // namespace scrivane
