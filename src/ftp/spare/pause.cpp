#include "ftp/spare/pause.h"

#include "platform/events.h"

#include <QDateTime>

#include <algorithm>

namespace scrivane {

void Pause(int Seconds) {
  const qint64 deadline = QDateTime::currentSecsSinceEpoch() + Seconds;
  DoEvents();
  // Sleeps between the dispatches rather than spinning; an event still
  // wakes it at once.
  while (QDateTime::currentSecsSinceEpoch() < deadline) {
    const qint64 left = deadline * 1000 - QDateTime::currentMSecsSinceEpoch();
    DoEventsOrSleep(static_cast<int>(std::clamp<qint64>(left, 1, 50)));
  }
}

}  // namespace scrivane
