#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <map>

namespace scrivane {

// The shell operations of the preview: starting a program, bringing a task
// to the front, typing into the foreground window, and opening an address
// or a file with the desktop's own program. A task is a process; its id is
// the process id. Bringing to the front and typing work on X11 only;
// elsewhere they fail.
class Launcher : public QObject {
  Q_OBJECT

 public:
  Launcher();

  // Starts `program` with `argument` as its one argument, with no shell
  // between, so no character of either has a meaning of its own. The first
  // window the program shows is maximised and brought to the front as it
  // appears (the call does not wait for it). The task id, or 0 when the
  // program could not be started.
  qint64 StartProgram(const QString& program, const QString& argument);

  // Brings the task's window to the front and waits, briefly, until it has
  // the keyboard focus. False when no running task has that id, when it has
  // no window, or when the window did not get the focus: nothing may then be
  // typed, since it would go to another window.
  bool ActivateTask(qint64 taskId);

  // Whether the task is a program started here that has not shown its
  // first window yet, while it runs and for a few seconds after its start
  // at most: a task still starting is not one that has ended. Nothing is
  // starting where there is no X11. Once true for a task, StartingEnded
  // follows for it.
  bool IsStarting(qint64 taskId) const;

  // Types keys in the keystroke notation (platform/keystrokes.h) into the
  // foreground window; returns when the display has taken them. False for
  // keys outside the notation (nothing is typed) or when typing failed.
  bool SendKeys(const QString& keys);

  // Opens a web address or a local file with the desktop's program for it.
  bool ShellOpen(const QUrl& target);

 Q_SIGNALS:
  // The task is starting no more: its first window shows, it ended, or its
  // starting time passed. Once for each started task, from the event loop.
  void StartingEnded(qint64 taskId);

 private:
  void watchForNewWindows();
  bool sameProcess(qint64 taskId) const;

  // Started programs whose first window is still awaited, or still to be
  // maximised: a window manager may not yet take the request when the window
  // first shows.
  struct Awaited {
    QDeadlineTimer deadline;
    QDeadlineTimer startingLimit;
    bool starting = true;  // until its first window, its end or the limit
    bool activated = false;
  };
  std::map<qint64, Awaited> awaited_;
  // When each started task began, which tells it from a later process that
  // happens to get the same id.
  std::map<qint64, QByteArray> startTimes_;
  QTimer watch_;
};

}  // namespace scrivane
