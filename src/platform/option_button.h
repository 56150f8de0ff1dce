#pragma once

#include "platform/twips.h"

#include <QRadioButton>

namespace scrivane {

// An option button; the option buttons of one parent exclude each other.
// SetValue(true) selects it from code and runs its Click handler at once.
class OptionButton : public Twips<QRadioButton> {
  Q_OBJECT

 public:
  explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);

  bool Value() const { return isChecked(); }
  void SetValue(bool selected);

 Q_SIGNALS:
  void Click();
};

}  // namespace scrivane
