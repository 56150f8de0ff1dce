#include "platform/menu_item.h"

#include <QMenu>
#include <QMenuBar>

namespace scrivane {

MenuItem::MenuItem(const QString& caption, QMenuBar* bar) : QObject(bar) {
  menu_ = new QMenu(caption, bar);
  action_ = menu_->menuAction();
  bar->addAction(action_);
}

MenuItem::MenuItem(const QString& caption, MenuItem* parentMenu) : QObject(parentMenu), parentMenu_(parentMenu) {
  action_ = new QAction(this);
  // A separator with a text draws that text beside its line.
  if (caption == kSeparator) action_->setSeparator(true);
  else action_->setText(caption);
  connect(action_, &QAction::triggered, this, [this] { Q_EMIT Click(); });
  parentMenu->add(action_);
}

void MenuItem::SetChecked(bool checked) {
  // QAction ignores setChecked while it is not checkable.
  action_->setCheckable(true);
  action_->setChecked(checked);
}

QMenu* MenuItem::Menu() {
  if (!menu_) {
    // The first item added to a plain item turns it into a submenu in place.
    menu_ = new QMenu(action_->text());
    QMenu* owner = parentMenu_->Menu();
    // Inserted before the old action, which is removed only afterwards, so the submenu takes the
    // same place.
    owner->insertMenu(action_, menu_);
    QAction* old = action_;
    action_ = menu_->menuAction();
    action_->setVisible(old->isVisible());
    action_->setEnabled(old->isEnabled());
    owner->removeAction(old);
    old->deleteLater();
    // Passing the flags keeps the menu a popup; setParent alone would reset them.
    menu_->setParent(owner, menu_->windowFlags());
  }
  return menu_;
}

void MenuItem::add(QAction* action) { Menu()->addAction(action); }

void MenuItem::Popup(const QPoint& globalPosition) { Menu()->exec(globalPosition); }

}  // namespace scrivane
