#include "platform/timer.h"

namespace scrivane {

Timer::Timer(int intervalMs, bool enabled, QObject* parent) : QObject(parent), interval_(intervalMs) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(interval_);
  connect(&timer_, &QTimer::timeout, this, [this] { Q_EMIT Tick(); });
  if (enabled) timer_.start();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == timer_.isActive()) return;
  if (enabled) timer_.start();
  else timer_.stop();
}

void Timer::SetInterval(int intervalMs) {
  interval_ = intervalMs;
  timer_.setInterval(intervalMs);
}

}  // namespace scrivane
