#pragma once

#include <QAction>
#include <QObject>

class QMenu;
class QMenuBar;

namespace scrivane {

// One item of a menu: a caption whose "&" marks the access key ("-" makes a
// separator), an optional shortcut, visibility, enabled state and Click. An
// item that gets items of its own is a submenu; a top-level item is a menu
// of the menu bar.
class MenuItem : public QObject {
  Q_OBJECT

 public:
  // A menu on the menu bar.
  MenuItem(const QString& caption, QMenuBar* bar);
  // An item (or a submenu, once items are added to it) of another menu.
  MenuItem(const QString& caption, MenuItem* parentMenu);

  QString Caption() const { return IsSeparator() ? kSeparator : action_->text(); }
  void SetCaption(const QString& caption) { action_->setText(caption); }
  bool Visible() const { return action_->isVisible(); }
  void SetVisible(bool visible) { action_->setVisible(visible); }
  bool Enabled() const { return action_->isEnabled(); }
  void SetEnabled(bool enabled) { action_->setEnabled(enabled); }
  bool Checked() const { return action_->isChecked(); }
  void SetChecked(bool checked);
  void SetShortcut(const QKeySequence& shortcut) { action_->setShortcut(shortcut); }
  QKeySequence Shortcut() const { return action_->shortcut(); }
  bool IsSeparator() const { return action_->isSeparator(); }

  // As choosing the item: runs Click when the item is enabled.
  void Trigger() { action_->trigger(); }

  // Shows this menu as a popup at a global position; returns when the menu
  // has closed, after a chosen item's Click has run.
  void Popup(const QPoint& globalPosition);

  QAction* Action() const { return action_; }
  QMenu* Menu();

 Q_SIGNALS:
  void Click();

 private:
  static inline const QString kSeparator = QStringLiteral("-");

  void add(QAction* action);

  QAction* action_;
  QMenu* menu_ = nullptr;
  MenuItem* parentMenu_ = nullptr;
};

}  // namespace scrivane
