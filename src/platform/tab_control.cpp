/*
 * Builds a fixed set of pages and turns Qt's tab and focus events into Click and GotFocus, with
 * lastTab_ carrying the previous index from one change to the next.
 */
#include "platform/tab_control.h"

#include <QEvent>
#include <QTabBar>

namespace scrivane {

TabControl::TabControl(int tabs, const QString& caption, QWidget* parent) : Twips(parent) {
  setTabPosition(QTabWidget::South);
  setDocumentMode(false);
  setFocusPolicy(Qt::TabFocus);
  for (int i = 0; i < tabs; ++i) {
    auto* page = new QWidget;
    pages_.push_back(page);
    addTab(page, caption);
  }
  tabBar()->installEventFilter(this);
  // Changes made by code raise Click too, since SetTab ends in the same signal. Going from tab 0
  // to tab 2 emits Click(0) and leaves lastTab_ at 2.
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    const int previous = lastTab_;
    lastTab_ = index;
    if (index >= 0 && index != previous) Q_EMIT Click(previous);
  });
}

void TabControl::SetTab(int index) {
  // An index outside 0 to Tabs() - 1 is ignored.
  if (index < 0 || index >= Tabs()) return;
  if (!isTabVisible(index)) setTabVisible(index, true);
  setCurrentIndex(index);
}

void TabControl::SetTabVisible(int index, bool visible) {
  if (index < 0 || index >= Tabs()) return;
  setTabVisible(index, visible);
}

void TabControl::focusInEvent(QFocusEvent* event) {
  QTabWidget::focusInEvent(event);
  Q_EMIT GotFocus();
}

bool TabControl::eventFilter(QObject* watched, QEvent* event) {
  // A click on the tab row gives the focus to the tab control as a whole.
  if (watched == tabBar() && event->type() == QEvent::FocusIn) Q_EMIT GotFocus();
  return QTabWidget::eventFilter(watched, event);
}

}  // namespace scrivane
