#include "platform/launcher.h"

#include "platform/keystrokes.h"
#include "platform/x11_desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>

#include <vector>

using namespace std::chrono_literals;

namespace scrivane {

namespace {

// How long a started program may take to show its first window.
constexpr auto kWindowAwaited = 30s;
// How long a window may take to get the focus it was given.
constexpr auto kFocusAwaited = 2s;
// How long after its start a program counts as starting, its first window
// still to come; a preview meanwhile waits for that window.
constexpr auto kStartingAwaited = 10s;

// The process's start time as the kernel counts it, or nothing when the
// process does not run (ended, or ended and not yet reaped).
QByteArray StartTimeOf(qint64 processId) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  // The command name in parentheses may hold blanks; the fields follow it.
  const qsizetype nameEnd = line.lastIndexOf(')');
  if (nameEnd < 0) return {};
  const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
  // Field 3 is the state, field 22 the start time.
  if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X") return {};
  return fields[19];
}

}  // namespace

Launcher::Launcher() {
  watch_.setInterval(100);
  connect(&watch_, &QTimer::timeout, this, &Launcher::watchForNewWindows);
}

qint64 Launcher::StartProgram(const QString& program, const QString& argument) {
  if (program.isEmpty()) return 0;
  qint64 processId = 0;
  if (!QProcess::startDetached(program, {argument}, QString(), &processId) || processId <= 0) return 0;
  startTimes_[processId] = StartTimeOf(processId);
  awaited_[processId] = Awaited{QDeadlineTimer(kWindowAwaited), QDeadlineTimer(kStartingAwaited)};
  watch_.start();
  return processId;
}

bool Launcher::sameProcess(qint64 taskId) const {
  const QByteArray now = StartTimeOf(taskId);
  if (now.isEmpty()) return false;
  const auto known = startTimes_.find(taskId);
  return known == startTimes_.end() || known->second.isEmpty() || known->second == now;
}

bool Launcher::ActivateTask(qint64 taskId) {
  if (taskId <= 0 || !sameProcess(taskId)) return false;
  X11Desktop desktop;
  return desktop.Activate(desktop.WindowOf(taskId), kFocusAwaited);
}

// Asked of the desktop itself: the watch may not have looked since.
bool Launcher::IsStarting(qint64 taskId) const {
  const auto awaited = awaited_.find(taskId);
  if (awaited == awaited_.end() || !awaited->second.starting || awaited->second.startingLimit.hasExpired())
    return false;
  X11Desktop desktop;
  return desktop.Available() && sameProcess(taskId) && !desktop.WindowOf(taskId);
}

bool Launcher::SendKeys(const QString& keys) {
  const auto strokes = ParseKeystrokes(keys);
  if (!strokes) return false;
  X11Desktop desktop;
  return desktop.Type(*strokes);
}

bool Launcher::ShellOpen(const QUrl& target) { return QDesktopServices::openUrl(target); }

// A started program is maximised and given the focus once its window shows.
// Its starting ends at the latest when the watch lets it go.
void Launcher::watchForNewWindows() {
  X11Desktop desktop;
  std::vector<qint64> started;
  for (auto it = awaited_.begin(); it != awaited_.end();) {
    const qint64 processId = it->first;
    Awaited& awaited = it->second;
    const X11Desktop::WindowId window = desktop.Available() ? desktop.WindowOf(processId) : 0;
    bool done = !desktop.Available() || awaited.deadline.hasExpired() || !sameProcess(processId);
    if (awaited.starting && (window || done || awaited.startingLimit.hasExpired())) {
      awaited.starting = false;
      started.push_back(processId);
    }
    if (window && !done) {
      if (!desktop.IsMaximised(window)) desktop.Maximise(window);
      if (!awaited.activated) {
        // Once: the user may have gone on to another window meanwhile.
        desktop.Activate(window, kFocusAwaited);
        awaited.activated = true;
      }
      done = desktop.IsMaximised(window);
    }
    it = done ? awaited_.erase(it) : std::next(it);
  }
  if (awaited_.empty()) watch_.stop();
  // Last, with the watch's state complete: a receiver may start a program.
  for (const qint64 processId : started) Q_EMIT StartingEnded(processId);
}

}  // namespace scrivane
