#include "platform/x11_desktop.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtGlobal>

// Xlib's macros (None, Bool, Status ...) come last, after every Qt header.
extern "C" {
#include <xdo.h>
}
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace scrivane {

namespace {

// Between the key presses, as libxdo advises: some programs drop keys that
// come faster.
constexpr useconds_t kKeyDelay = 12000;

// A window may go away between being found and being used; its errors must
// fail the step, not end the program (Xlib's own handler exits).
int ErrorsSeen = 0;
int CountError(Display*, XErrorEvent*) {
  ++ErrorsSeen;
  return 0;
}

class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display), before_(ErrorsSeen) {
    previous_ = XSetErrorHandler(CountError);
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  // Whether any request since the trap was set failed.
  bool Failed() {
    XSync(display_, False);
    return ErrorsSeen != before_;
  }

 private:
  Display* display_;
  int before_;
  int (*previous_)(Display*, XErrorEvent*);
};

// The keysym of a character, as Xlib numbers them.
KeySym KeySymOf(char32_t c) {
  if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) return c;
  return 0x01000000 | c;
}

}  // namespace

struct X11Desktop::Xdo {
  xdo_t* xdo;
  Display* display;
};

X11Desktop::X11Desktop() {
  // No display named: no X11 here (Wayland without XWayland, a console).
  const QByteArray name = qgetenv("DISPLAY");
  if (name.isEmpty()) return;
  Display* display = XOpenDisplay(name.constData());
  if (!display) return;
  xdo_t* xdo = xdo_new_with_opened_display(display, name.constData(), 1);
  if (!xdo) {
    XCloseDisplay(display);
    return;
  }
  xdo->quiet = 1;
  xdo_ = new Xdo{xdo, display};
}

X11Desktop::~X11Desktop() {
  if (!xdo_) return;
  xdo_free(xdo_->xdo);  // closes the display too
  delete xdo_;
}

// The windows that carry the process id, searched from the root; the
// children of such a window are the program's own and are not searched.
// (libxdo's own search reads freed memory when a window goes meanwhile.)
void X11Desktop::collectWindowsOf(qint64 processId, WindowId parent, std::vector<WindowId>& found) {
  Display* display = xdo_->display;
  Window root = 0, parentReturn = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &parentReturn, &children, &count)) return;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  for (unsigned int i = 0; i < count; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool hasPid = XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                           &items, &after, &data) == Success &&
                        data && items == 1 && format == 32;
    const long pid = hasPid ? *reinterpret_cast<long*>(data) : 0;
    if (data) XFree(data);
    if (!hasPid) collectWindowsOf(processId, children[i], found);
    else if (pid == processId) found.push_back(children[i]);
  }
  if (children) XFree(children);
}

X11Desktop::WindowId X11Desktop::WindowOf(qint64 processId) {
  if (!xdo_ || processId <= 0) return 0;
  Display* display = xdo_->display;
  ErrorTrap trap(display);
  std::vector<WindowId> windows;
  collectWindowsOf(processId, DefaultRootWindow(display), windows);
  WindowId minimised = 0;
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  for (const WindowId window : windows) {
    if (viewable(window)) return window;
    // A minimised window is unmapped but still in the window manager's care.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (!minimised &&
        XGetWindowProperty(display, window, wmState, 0, 1, False, wmState, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1 && format == 32 && *reinterpret_cast<long*>(data) == IconicState)
      minimised = window;
    if (data) XFree(data);
  }
  return minimised;
}

bool X11Desktop::viewable(WindowId window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(xdo_->display, window, &attributes) && attributes.map_state == IsViewable;
}

bool X11Desktop::WindowManagerSupports(const char* atomName) {
  if (!xdo_) return false;
  Display* display = xdo_->display;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
  const Atom wanted = XInternAtom(display, atomName, False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &items, &after, &data) == Success &&
      data && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

// The focus may lie on the window or on one of its children.
bool X11Desktop::hasFocus(WindowId window) {
  Display* display = xdo_->display;
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window root = DefaultRootWindow(display);
  while (focus != 0 && focus != PointerRoot && focus != root) {
    if (focus == window) return true;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &count)) return false;
    if (children) XFree(children);
    focus = parent;
  }
  return false;
}

// The window manager's active window; it may keep the input focus on its
// frame around the window.
bool X11Desktop::isActive(WindowId window) {
  Window active = 0;
  return xdo_get_active_window(xdo_->xdo, &active) == XDO_SUCCESS && active == window;
}

bool X11Desktop::Activate(WindowId window, std::chrono::milliseconds limit) {
  if (!xdo_ || !window) return false;
  ErrorTrap trap(xdo_->display);
  const QDeadlineTimer deadline(limit);
  const bool managed = WindowManagerSupports("_NET_ACTIVE_WINDOW");
  if (managed) {
    // Also switches desktops and restores a minimised window.
    xdo_activate_window(xdo_->xdo, window);
  } else {
    XMapRaised(xdo_->display, window);
  }
  XSync(xdo_->display, False);
  bool focusAsked = managed;
  for (;;) {
    if (trap.Failed()) return false;
    if (!focusAsked && viewable(window)) {
      // Without a window manager nobody else moves the focus.
      XSetInputFocus(xdo_->display, window, RevertToParent, CurrentTime);
      XSync(xdo_->display, False);
      focusAsked = true;
    }
    if (focusAsked && (hasFocus(window) || (managed && isActive(window)))) return !trap.Failed();
    if (deadline.hasExpired()) return false;
    QThread::msleep(10);
  }
}

bool X11Desktop::Maximise(WindowId window) {
  if (!xdo_ || !window) return false;
  Display* display = xdo_->display;
  ErrorTrap trap(display);
  if (WindowManagerSupports("_NET_WM_STATE_MAXIMIZED_VERT")) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
  }
  return !trap.Failed();
}

bool X11Desktop::IsMaximised(WindowId window) {
  if (!xdo_ || !window) return false;
  Display* display = xdo_->display;
  ErrorTrap trap(display);
  if (!WindowManagerSupports("_NET_WM_STATE_MAXIMIZED_VERT")) {
    XWindowAttributes attributes{};
    const int screen = DefaultScreen(display);
    return XGetWindowAttributes(display, window, &attributes) && attributes.width == DisplayWidth(display, screen) &&
           attributes.height == DisplayHeight(display, screen);
  }
  const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  int found = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type,
                         &format, &items, &after, &data) == Success &&
      data && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < items; ++i) found += atoms[i] == vertical || atoms[i] == horizontal;
  }
  if (data) XFree(data);
  return found == 2 && !trap.Failed();
}

bool X11Desktop::Type(const std::vector<KeyStroke>& strokes) {
  if (!xdo_) return false;
  ErrorTrap trap(xdo_->display);
  bool sent = true;
  QByteArray text;  // plain characters go out together
  const auto flushText = [&] {
    if (text.isEmpty()) return;
    sent = xdo_enter_text_window(xdo_->xdo, CURRENTWINDOW, text.constData(), kKeyDelay) == XDO_SUCCESS && sent;
    text.clear();
  };
  for (const KeyStroke& stroke : strokes) {
    if (stroke.kind == KeyStroke::Kind::Character && !stroke.ctrl) {
      text += QString::fromStdU32String(std::u32string(1, stroke.character)).toUtf8();
      continue;
    }
    flushText();
    QByteArray sequence = stroke.ctrl ? "ctrl+" : "";
    if (stroke.kind == KeyStroke::Kind::Enter) {
      sequence += "Return";
    } else {
      // Ctrl with a letter is the letter's key alone: Shift would make it
      // another command.
      const QString lower = QString::fromStdU32String(std::u32string(1, stroke.character)).toLower();
      const char* name = XKeysymToString(KeySymOf(lower.toStdU32String().front()));
      if (!name) {
        sent = false;
        continue;
      }
      sequence += name;
    }
    sent =
        xdo_send_keysequence_window(xdo_->xdo, CURRENTWINDOW, sequence.constData(), kKeyDelay) == XDO_SUCCESS && sent;
  }
  flushText();
  return !trap.Failed() && sent;
}

}  // namespace scrivane
