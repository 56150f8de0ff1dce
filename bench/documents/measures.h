#pragma once

#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace scrivane {

// Resident memory of this process in KB, after handing freed heap back.
inline long ResidentKb() {
  malloc_trim(0);
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  return statm.readAll().split(' ').value(1).toLong() * 4;
}

inline double Milliseconds(const std::function<void()>& run) {
  QElapsedTimer clock;
  clock.start();
  run();
  return clock.nsecsElapsed() / 1e6;
}

// The median of `runs` timed runs, in milliseconds.
inline double MedianMs(int runs, const std::function<void()>& run) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(Milliseconds(run));
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// The p-th percentile (0..100) of sorted samples.
inline double Percentile(const std::vector<double>& sorted, int p) {
  return sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(p) / 100)];
}

}  // namespace scrivane
