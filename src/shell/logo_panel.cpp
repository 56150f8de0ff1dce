#include "shell/logo_panel.h"

#include <QScreen>

namespace scrivane {
namespace {

constexpr int GradientWidth = 400;
constexpr int CreditsFrames = 312;
constexpr double DefaultRefreshRate = 60.0;

}  // namespace

LogoPanel::LogoPanel(const LogoPanelControls& controls) : c_(controls) {
  // Frames are shown when this panel says so, not at every tick's drawing.
  c_.Picture3.SetAutoRedraw(true);
  connect(&c_.Timer2, &Timer::Tick, this, &LogoPanel::Timer2_Timer);
  connect(&c_.Timer3, &Timer::Tick, this, &LogoPanel::Timer3_Timer);
  connect(&c_.Picture3, &PictureBox::DblClick, this, &LogoPanel::Picture3_DblClick);
}

void LogoPanel::DrawIdleLook() {
  c_.Picture3.PaintPicture(c_.Picture10.Picture(), 0, 0);
  drawIcon();
}

void LogoPanel::drawIcon() {
  // Centred with the halves taken exactly (50.5, 6.5 on the 133 x 45 panel).
  const QImage& icon = c_.Picture5.Picture();
  const double x = (c_.Picture3.ScaleWidth() - icon.width()) / 2.0;
  const double y = (c_.Picture3.ScaleHeight() - icon.height()) / 2.0;
  c_.Picture3.DrawIcon(icon, x, y);
}

void LogoPanel::Timer2_Timer() {
  if (c_.Timer3.Enabled()) {
    c_.Timer3.SetEnabled(false);
    CreditsStep_ = 0;
  }
  LogoOffset_ += 2;
  // After the wrap the gradient re-enters at the panel's right edge.
  if (LogoOffset_ >= GradientWidth) LogoOffset_ = -c_.Picture3.ScaleWidth();
  c_.Picture3.PaintPicture(c_.Picture10.Picture(), -LogoOffset_, 0);
  drawIcon();
  busyFramePending_ = true;
  ShowBusyFrame();
}

void LogoPanel::BusyAnimationOff() {
  c_.Timer2.SetEnabled(false);
  if (!busyFramePending_) return;
  // With the window's next paint: a repaint now would also paint at once
  // all the window holds to repaint, such as a document just loaded.
  c_.Picture3.update();
  busyFramePending_ = false;
}

void LogoPanel::ShowBusyFrame() {
  if (!busyFramePending_) return;
  if (busyFrameShown_.isValid() && busyFrameShown_.elapsed() < refreshIntervalMs()) return;
  c_.Picture3.Refresh();
  busyFramePending_ = false;
  busyFrameShown_.start();
}

int LogoPanel::refreshIntervalMs() const {
  const QScreen* screen = c_.Picture3.screen();
  const double rate = screen && screen->refreshRate() > 0 ? screen->refreshRate() : DefaultRefreshRate;
  return static_cast<int>(1000.0 / rate);
}

void LogoPanel::Timer3_Timer() {
  if (c_.Timer2.Enabled()) {
    c_.Timer3.SetEnabled(false);
    CreditsStep_ = 0;
    return;
  }
  ++CreditsStep_;
  if (CreditsStep_ <= CreditsFrames) {
    c_.Picture3.PaintPicture(c_.Picture11.Picture(), 1, -CreditsStep_);
    c_.Picture3.Refresh();
    return;
  }
  c_.Timer3.SetEnabled(false);
  DrawIdleLook();
  CreditsStep_ = 0;
}

void LogoPanel::Picture3_DblClick() {
  if (!c_.Timer3.Enabled()) {
    c_.Timer3.SetEnabled(true);
    return;
  }
  c_.Timer3.SetEnabled(false);
  DrawIdleLook();
  c_.Picture3.Refresh();
  CreditsStep_ = 0;
}

}  // namespace scrivane
