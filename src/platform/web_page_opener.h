#pragma once

#include <QList>
#include <QUrl>

namespace scrivane {

// Hands a web address to the desktop, which shows it in the user's default
// browser; the program goes on at once. Whether the desktop could open it
// is not looked at, so nothing is reported when it cannot.
class WebPageOpener {
 public:
  // With output off nothing is opened, but every address is still recorded
  // (tests, which have no desktop).
  explicit WebPageOpener(bool outputEnabled = true) : outputEnabled_(outputEnabled) {}

  void Open(const QUrl& address);

  // Every address asked to open, oldest first.
  const QList<QUrl>& Opened() const { return opened_; }
  void ClearOpened() { opened_.clear(); }

 private:
  bool outputEnabled_;
  QList<QUrl> opened_;
};

}  // namespace scrivane
