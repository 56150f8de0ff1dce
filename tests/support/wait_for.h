#pragma once

#include "platform/events.h"

#include <QDeadlineTimer>

#include <functional>

namespace scrivane {

// Dispatches events until done() holds; false after the time limit.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
  const QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    DoEventsOrSleep(5);
  }
  return true;
}

}  // namespace scrivane
