#include "platform/check_box.h"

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

void CheckBox::nextCheckState() { setCheckState(Value() == 1 ? Qt::Unchecked : Qt::Checked); }

}  // namespace scrivane
