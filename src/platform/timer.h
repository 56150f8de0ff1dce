#pragma once

#include <QObject>
#include <QTimer>

namespace scrivane {

// A timer control: while enabled it raises Tick (the Timer event) every Interval
// milliseconds; ticks arrive only while events are dispatched.
class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(int intervalMs = 0, bool enabled = false, QObject* parent = nullptr);

  bool Enabled() const { return timer_.isActive(); }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int intervalMs);

 Q_SIGNALS:
  void Tick();  // the Timer event

 private:
  QTimer timer_;
  int interval_;
};

}  // namespace scrivane
