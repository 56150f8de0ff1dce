#pragma once

// What the preview's tests share: clicking a toolbar button as the user does.

#include "shell/form1_parts.h"

#include <QToolButton>

namespace scrivane {

// A click on the toolbar button of the key, through its own widget: a
// button of a group is pressed before the dispatcher runs.
inline void ClickToolbar(Form1& form, const QString& key) {
  for (QToolButton* widget : form.Toolbar1->findChildren<QToolButton*>())
    if (widget->accessibleName() == key) {
      widget->click();
      return;
    }
  qFatal("no toolbar button %s", qPrintable(key));
}

}  // namespace scrivane
