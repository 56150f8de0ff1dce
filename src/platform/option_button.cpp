/*
 * Radio button that raises Click for the user's clicks and, since setChecked emits no clicked
 * signal, from SetValue(true) itself.
 */
#include "platform/option_button.h"

namespace scrivane {

OptionButton::OptionButton(const QString& caption, QWidget* parent) : Twips(parent) {
  setText(caption);
  connect(this, &QRadioButton::clicked, this, &OptionButton::Click);
}

void OptionButton::SetValue(bool selected) {
  setChecked(selected);
  if (selected) Q_EMIT Click();
}

}  // namespace scrivane
