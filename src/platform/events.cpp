#include "platform/events.h"

#include <QCoreApplication>
#include <QTimer>

namespace scrivane {

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void DoEventsOrSleep(int maxMilliseconds) {
  // A timer guarantees the blocking dispatch wakes up in time.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(maxMilliseconds);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace scrivane
