#pragma once

#include "platform/picture_box.h"
#include "platform/timer.h"

#include <QElapsedTimer>
#include <QObject>

namespace scrivane {

// The main window's controls of the logo panel. The pictures are the boxes'
// background pictures (PictureBox::SetPicture): Picture5 the program's icon,
// Picture10 the gradient, Picture11 the credits image.
struct LogoPanelControls {
  PictureBox& Picture3;  // the panel
  PictureBox& Picture5;
  PictureBox& Picture10;
  PictureBox& Picture11;
  Timer& Timer2;  // busy animation
  Timer& Timer3;  // credits scroll
};

// The logo panel: a gradient with the program's icon at rest, the gradient
// sweeping left while an FTP operation runs, and credits scrolling up after
// a double click, which give way to the busy animation.
class LogoPanel : public QObject {
  Q_OBJECT

 public:
  // Connects both timers' ticks and the panel's double click.
  explicit LogoPanel(const LogoPanelControls& controls);

  // Every FTP operation started by the user runs between these two calls.
  // Off leaves the panel as the last busy frame drew it, shown.
  void BusyAnimationOn() { c_.Timer2.SetEnabled(true); }
  void BusyAnimationOff();

  // Shows the last busy frame drawn, unless a frame was shown within the
  // screen's refresh interval: the ticks come faster than the screen
  // refreshes, and a frame the screen never shows costs the wait its time.
  void ShowBusyFrame();

  // The gradient with the icon centred on it; the panel shows it at its
  // next repaint.
  void DrawIdleLook();

  void Timer2_Timer();
  void Timer3_Timer();
  void Picture3_DblClick();

  int LogoOffset() const { return LogoOffset_; }
  int CreditsStep() const { return CreditsStep_; }
  bool BusyFramePending() const { return busyFramePending_; }

 private:
  void drawIcon();
  int refreshIntervalMs() const;

  LogoPanelControls c_;
  int LogoOffset_ = 0;             // kept for the whole run: each busy period goes on from the last
  int CreditsStep_ = 0;            // pixels the credits have moved up
  bool busyFramePending_ = false;  // drawn, not yet on the screen
  QElapsedTimer busyFrameShown_;
};

}  // namespace scrivane
