/*
 * A choice made by the user and one made from code both end in Click, while adding, removing and
 * clearing entries emit none.
 */
#include "platform/combo_box.h"

namespace scrivane {

ComboBox::ComboBox(QWidget* parent) : Twips(parent) {
  setEditable(false);
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::activated, this, [this] { Q_EMIT Click(); });
}

bool ComboBox::SetListIndex(int index) {
  if (index < 0 || index >= count()) return false;
  setCurrentIndex(index);
  Q_EMIT Click();
  return true;
}

void ComboBox::AddItem(const QString& text) {
  // Qt selects the first entry added to an empty box; restoring the index keeps -1.
  const int selected = currentIndex();
  addItem(text);
  setCurrentIndex(selected);
}

void ComboBox::RemoveItem(int index) {
  removeItem(index);
  setCurrentIndex(-1);
}

void ComboBox::Clear() { clear(); }

}  // namespace scrivane
