#pragma once

#include "platform/keystrokes.h"

#include <QtGlobal>

#include <chrono>
#include <memory>
#include <vector>

namespace scrivane {

// The windows of the X11 display that $DISPLAY names, through libxdo:
// finding a process's window, bringing it to the front, filling the screen
// with it, and typing into the window that has the keyboard focus. Where
// there is no X11 display (a Wayland session without XWayland) every
// operation fails.
class X11Desktop {
 public:
  using WindowId = unsigned long;

  X11Desktop();  // connects to the display for the lifetime of the object
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  bool Available() const { return xdo_ != nullptr; }
  // Whether a window manager runs that supports the EWMH hint `atom`.
  bool WindowManagerSupports(const char* atom);

  // The process's top-level window: a shown one, else a minimised one; 0
  // when it has none (windows carry their process id in _NET_WM_PID).
  WindowId WindowOf(qint64 processId);

  // Brings the window to the front with the keyboard focus, through the
  // window manager when there is one, and waits at most `limit` until it has
  // the focus. False when it did not get it.
  bool Activate(WindowId window, std::chrono::milliseconds limit);

  // Asks the window manager to maximise the window; without one, sizes it
  // to the screen.
  bool Maximise(WindowId window);
  // Whether it is maximised (in the window manager's state), or fills the
  // screen where there is none.
  bool IsMaximised(WindowId window);

  // Types the keys into the window that has the focus and waits until the
  // display has taken them all.
  bool Type(const std::vector<KeyStroke>& strokes);

 private:
  struct Xdo;
  bool hasFocus(WindowId window);
  bool isActive(WindowId window);
  bool viewable(WindowId window);
  void collectWindowsOf(qint64 processId, WindowId parent, std::vector<WindowId>& found);

  Xdo* xdo_ = nullptr;
};

}  // namespace scrivane
