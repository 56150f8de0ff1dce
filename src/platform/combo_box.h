#pragma once

#include "platform/twips.h"

#include <QComboBox>

namespace scrivane {

// A drop-down list that takes no typed text and keeps its entries in the
// order they were added. Choosing an entry, by the user or by SetListIndex,
// runs the Click handler at once; a position that names no entry changes
// nothing and runs nothing.
class ComboBox : public Twips<QComboBox> {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr);

  int ListIndex() const { return currentIndex(); }  // -1: nothing selected
  bool SetListIndex(int index);
  int ListCount() const { return count(); }
  QString List(int index) const { return itemText(index); }
  QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }

  // Appends an entry; the selection stays as it was.
  void AddItem(const QString& text);
  void RemoveItem(int index);  // afterwards nothing is selected
  void Clear();

 Q_SIGNALS:
  void Click();
};

}  // namespace scrivane
