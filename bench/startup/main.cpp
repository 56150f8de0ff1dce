// Start-up work apart from the splash wait: building the program and its
// windows, reading the system values and the stored settings, loading the
// main window and showing it. Run by hand:
//   build/bin/bench_startup [runs]
// (on a machine without a display: QT_QPA_PLATFORM=offscreen).

#include "shell/form1_parts.h"
#include "shell/program.h"
#include "shell/startup_settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// A store as a long-used installation has it: every key set.
void FillStore(SettingsStore& store, const QString& folder) {
  StartupSettings settings(store);
  for (int i = 0; i < FKeyTagCount; ++i) settings.SaveFKey(i, u"<tag%1>"_s.arg(i));
  settings.SaveLastIndex(3);
  settings.SaveRetrieve(1);
  settings.SaveAni(1);
  settings.SaveSnd(1);
  settings.SavePrev(0);
  settings.SaveNetscape(u"/usr/bin/firefox"_s);
  settings.SaveExplorer(u"/usr/bin/chromium"_s);
  for (int i = 0; i < RecentFileCount; ++i) {
    settings.SaveFilePosName(i, u"page%1.html"_s.arg(i));
    settings.SaveFilePosAbs(i, u"/pub/www/site%1"_s.arg(i));
    settings.SaveFilePosConn(i, i % 4);
  }
  QFile list(folder + u"/connection.tsd"_s);
  if (list.open(QIODevice::WriteOnly))
    for (int i = 0; i < 50; ++i) list.write(u"\"site %1\"\r\n"_s.arg(i).toLatin1());
}

double Milliseconds(const QElapsedTimer& clock) { return clock.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  QTemporaryDir dir;
  {
    auto platform = Platform::ForTests(dir.path());
    FillStore(platform->Settings(), dir.path());
  }

  std::vector<double> total, build, load, show;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    Program program(Platform::ForTests(dir.path()));
    const double built = Milliseconds(clock);
    program.StartUnderSplash();
    const double loaded = Milliseconds(clock);
    program.ShowMainWindow();
    QCoreApplication::processEvents();  // the first paint of the main window
    const double shown = Milliseconds(clock);
    build.push_back(built);
    load.push_back(loaded - built);
    show.push_back(shown - loaded);
    total.push_back(shown);
  }

  auto report = [](const char* what, std::vector<double> times) {
    const double first = times.front();
    std::sort(times.begin(), times.end());
    std::printf("%-32s first %7.2f ms   median %7.2f ms   max %7.2f ms\n", what, first, times[times.size() / 2],
                times.back());
  };
  std::printf("start-up without the splash wait, %d runs (%s platform)\n", runs,
              qPrintable(QGuiApplication::platformName()));
  report("build program and windows", build);
  report("system values, splash, load", load);
  report("unload splash, show main window", show);
  report("total (goal: under 200 ms)", total);
  return 0;
}
