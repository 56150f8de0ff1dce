#include "platform/help_key.h"

#include <QApplication>
#include <QKeyEvent>

namespace scrivane {

HelpKey::HelpKey(QWidget& window, std::function<void()> openHelpPage)
    : QObject(&window), window_(&window), openHelpPage_(std::move(openHelpPage)) {
  // Seen at the application, the key reaches this filter before the focused
  // control, whichever control that is.
  qApp->installEventFilter(this);
}

HelpKey::~HelpKey() {
  if (qApp) qApp->removeEventFilter(this);
}

HelpKey* InstallHelpKey(QWidget& window, std::function<void()> openHelpPage) {
  return new HelpKey(window, std::move(openHelpPage));
}

// A key goes first to the window's focused control (the window itself when
// none has the focus) and then up through its parents while nobody takes
// it: only that first delivery counts, so the page opens once.
bool HelpKey::isOurs(QObject* watched) const {
  if (!window_ || !watched->isWidgetType()) return false;
  QWidget* focused = window_->focusWidget();
  return watched == (focused ? focused : window_.data());
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || !isOurs(watched)) return false;
  if (type == QEvent::ShortcutOverride) {
    // Claimed for the window: no shortcut fires, and the key is delivered.
    event->accept();
    return true;
  }
  if (!key->isAutoRepeat() && openHelpPage_) openHelpPage_();
  return false;
}

}  // namespace scrivane
