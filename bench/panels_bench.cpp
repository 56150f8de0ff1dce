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
      std::printf("  %2d bpp  %-11s %-8s  %3d frames  %7.1f ms  (%.3f ms a frame)\n", bitsPerPixel,
                  NameOf(panel), way, frames, ms, ms / frames);
      DoEvents();
    }
  }
}

void TimeBusyTicks() {
  PanelsWindow w;
  if (!WaitForExposure(w)) return;
  constexpr int Ticks = 20000;
  std::vector<double> us;
  us.reserve(Ticks);
  for (int i = 0; i < Ticks; ++i) {
    QElapsedTimer clock;
    clock.start();
    w.logoPanel->Timer2_Timer();
    us.push_back(clock.nsecsElapsed() / 1e3);
  }
  std::vector<double> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double t : us) sum += t;
  std::printf("  busy tick (draw and repaint), %d ticks: mean %.1f us, median %.1f us, "
              "99%% %.1f us, max %.1f us\n",
              Ticks, sum / Ticks, sorted[Ticks / 2], sorted[Ticks * 99 / 100], sorted.back());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  std::printf("platform: %s\nslides (every frame drawn on the cover and repainted):\n",
              qPrintable(QGuiApplication::platformName()));
  TimeSlides(32);
  TimeSlides(8);
  TimeBusyTicks();
  return 0;
}
