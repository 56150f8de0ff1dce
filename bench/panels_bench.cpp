// Times the side-panel slides and the busy animation's tick on a real
// display: run by hand, e.g. `xvfb-run -a build/bench/panels_bench`.

#include "panels_window.h"

#include "platform/events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace scrivane;

namespace {

bool WaitForExposure(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
    if (waited.elapsed() > 5000) return false;
    DoEventsOrSleep(10);
  }
  DoEvents();
  return true;
}

const char* NameOf(SidePanel panel) {
  switch (panel) {
    case SidePanel::Directory: return "Directory";
    case SidePanel::Connections: return "Connections";
    case SidePanel::Options: return "Options";
  }
  return "";
}

void TimeSlides(int bitsPerPixel) {
  PanelsWindow w(bitsPerPixel);
  if (!WaitForExposure(w)) {
    std::printf("window never exposed\n");
    return;
  }
  w.sidePanels->SetToggleVisible(SidePanel::Directory, true);
  int frames = 0;
  w.sidePanels->SetFrameHook([&frames](int) { ++frames; });
  for (SidePanel panel : {SidePanel::Directory, SidePanel::Connections, SidePanel::Options}) {
    for (const char* way : {"expand", "collapse"}) {
      frames = 0;
      QElapsedTimer clock;
      clock.start();
      w.sidePanels->PressToggle(panel);
      const double ms = clock.nsecsElapsed() / 1e6;
      std::printf("  %2d bpp  %-11s %-8s  %3d frames  %7.1f ms  (%.3f ms a frame)\n", bitsPerPixel, NameOf(panel), way,
                  frames, ms, ms / frames);
      DoEvents();
    }
  }
}

// Back to back, or paced as the 1 ms timer delivers them, with the event
// loop run between ticks.
void TimeBusyTicks(bool paced) {
  PanelsWindow w;
  if (!WaitForExposure(w)) return;
  const int ticks = paced ? 5000 : 20000;
  std::vector<double> us;
  us.reserve(ticks);
  for (int i = 0; i < ticks; ++i) {
    if (paced) DoEventsOrSleep(1);
    QElapsedTimer clock;
    clock.start();
    w.logoPanel->Timer2_Timer();
    us.push_back(clock.nsecsElapsed() / 1e3);
  }
  std::vector<double> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double t : us) sum += t;
  const auto over1ms = std::count_if(us.begin(), us.end(), [](double t) { return t >= 1000; });
  std::printf(
      "  busy tick (draw and repaint), %5d ticks %s: mean %.1f us, median %.1f us, "
      "99%% %.1f us, max %.1f us, %ld at 1 ms or more\n",
      ticks, paced ? "paced       " : "back to back", sum / ticks, sorted[ticks / 2], sorted[ticks * 99 / 100],
      sorted.back(), static_cast<long>(over1ms));
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  std::printf("platform: %s\nslides (every frame drawn on the cover and repainted):\n",
              qPrintable(QGuiApplication::platformName()));
  TimeSlides(32);
  TimeSlides(8);
  TimeBusyTicks(false);
  TimeBusyTicks(true);
  return 0;
}
