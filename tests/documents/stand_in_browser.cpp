// A stand-in for a web browser in the preview's tests. It records, one line
// each, in the file that $STAND_IN_LOG names, every line beginning with its
// process id:
//   "<pid> arg <text>"   each argument, before anything else
//   "<pid> window"       its window is shown
//   "<pid> size <w>x<h>" its window's size, at each change
//   "<pid> focus"        its window got the keyboard focus
//   "<pid> key <key>"    a key typed into it: the character, "^" and the
//                        key's own character while Ctrl is held, "{ENTER}"
// Without a display it ends, after recording its arguments. With
// $STAND_IN_WINDOW_DELAY_MS it waits that long before it shows its window, as
// a browser slow to start.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

int logFile = -1;

void Record(const std::string& what) {
  const std::string line = std::to_string(getpid()) + ' ' + what + '\n';
  // One write per line, appended: several stand-ins may share the log.
  if (logFile >= 0 && write(logFile, line.data(), line.size()) < 0) std::exit(2);
}

// Latin-1 as UTF-8.
std::string Utf8Of(unsigned char c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

std::string KeyOf(XKeyEvent& event) {
  const KeySym base = XLookupKeysym(&event, 0);
  if (base == XK_Return || base == XK_KP_Enter) return "{ENTER}";
  if (event.state & ControlMask) return base < 0x100 ? "^" + Utf8Of(static_cast<unsigned char>(base)) : "^?";
  char text[8] = {};
  KeySym keysym = 0;
  const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
  if (length == 1) return Utf8Of(static_cast<unsigned char>(text[0]));
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* path = std::getenv("STAND_IN_LOG")) logFile = open(path, O_WRONLY | O_APPEND | O_CREAT, 0600);
  for (int i = 1; i < argc; ++i) Record(std::string("arg ") + argv[i]);
  if (const char* delay = std::getenv("STAND_IN_WINDOW_DELAY_MS")) usleep(std::atoi(delay) * 1000);

  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, 400, 300, 0, 0, 0xFFFFFF);
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XStoreName(display, window, "Stand-in browser");
  XSelectInput(display, window, KeyPressMask | StructureNotifyMask | FocusChangeMask);
  XMapWindow(display, window);

  int width = 400, height = 300;
  Record("size 400x300");
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case MapNotify: Record("window"); break;
      case ConfigureNotify:
        if (event.xconfigure.width != width || event.xconfigure.height != height) {
          width = event.xconfigure.width;
          height = event.xconfigure.height;
          Record("size " + std::to_string(width) + 'x' + std::to_string(height));
        }
        break;
      case FocusIn: Record("focus"); break;
      case MappingNotify:
        // Typing a character the keyboard lacks remaps a key for it.
        XRefreshKeyboardMapping(&event.xmapping);
        break;
      case KeyPress:
        if (!IsModifierKey(XLookupKeysym(&event.xkey, 0))) Record("key " + KeyOf(event.xkey));
        break;
      default: break;
    }
  }
}
