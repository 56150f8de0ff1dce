/*
 * Builds the test window in one pass, painting its pictures in memory instead of loading them. The
 * image functions return plain coloured images, which the constructor hands to the picture boxes
 * before it places the controls. The side panels and the logo panel work on those same controls,
 * so they are created last, just before the window is shown.
 */
#include "panels_window.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

QImage StandInGradient() {
  QImage image(400, 50, QImage::Format_ARGB32_Premultiplied);
  // Column 300 gets red 44 and green 1, and 1 * 256 + 44 gives 300 back; one 8-bit channel could
  // not tell 400 columns apart.
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) image.setPixel(x, y, qRgb(x % 256, x / 256, 200));
  return image;
}

QImage StandInIcon() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // The painter is a temporary that ends with this statement, so painting is over before the image
  // is returned.
  QPainter(&image).fillRect(8, 8, 16, 16, QColor(255, 0, 255));
  return image;
}

QImage StandInCredits() {
  QImage image(133, 350, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(y % 256, y / 256, 50));
  return image;
}

QImage StandInArrow(const QColor& color) {
  QImage image(14, 13, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  return image;
}

namespace {

SidePanelControls SidePanelControlsOf(PanelsWindow& w) {
  return {w.SSPanel1, w.SSPanel2, w.SSPanel3, w.SSCommand1, w.SSCommand2, w.SSCommand3, w.Picture1, w.Picture2,
          w.Picture6, w.Picture7, w.Picture8, w.Picture9,   w.Check2,     w.Check3,     w.mnuPopup, w.ThisControl};
}

}  // namespace

// Members are initialised in the order the class declares them: the folder before the platform
// that takes its path, each panel before the controls that name it as parent, the menu bar before
// its menu.
PanelsWindow::PanelsWindow(int bitsPerPixel)
    : platform(Platform::ForTests(folder.path())),
      Picture6(this),
      Picture3(this),
      SSPanel2(u"Directory"_s, this),
      SSPanel1(u"Connections"_s, this),
      SSPanel3(u"Options"_s, this),
      SSCommand2(QString(), &SSPanel2),
      SSCommand1(QString(), &SSPanel1),
      SSCommand3(QString(), &SSPanel3),
      DirectoryBody(u"remote list"_s, &SSPanel2),
      Check2(u"Animated Dialogs"_s, &SSPanel3),
      Check3(u"Sounds"_s, &SSPanel3),
      Picture1(this),
      Picture2(this),
      Picture5(this),
      Picture7(this),
      Picture8(this),
      Picture9(this),
      Picture10(this),
      Picture11(this),
      Timer2(1, false),
      Timer3(1, false),
      menuBar(this),
      mnuPopup(u"Popup"_s, &menuBar),
      mnuPopupSave(u"&Save Document"_s, &mnuPopup) {
  resize(TwipsToPixels(7800), TwipsToPixels(6390));
  menuBar.hide();

  // Placed after its looks, before the window is shown: the panel has no
  // resize event yet when the idle look is drawn.
  Picture3.SetBorder(PictureBox::Border::Single);
  Picture3.SetBackColor(Qt::black);
  Picture3.Move(-105, 1320, 2055, 735);
  Picture5.SetPicture(StandInIcon());
  Picture10.SetPicture(StandInGradient());
  Picture11.SetPicture(StandInCredits());
  // Picture10 must have its gradient by now, since Picture3 takes it from there.
  Picture3.SetPicture(Picture10.Picture());
  Picture1.SetPicture(StandInArrow(Qt::red));
  Picture2.SetPicture(StandInArrow(Qt::blue));
  // Hidden explicitly, because show() on the window also shows the children that were not.
  for (PictureBox* hidden :
       {&Picture1, &Picture2, &Picture5, &Picture6, &Picture7, &Picture8, &Picture9, &Picture10, &Picture11})
    hidden->hide();

  // The panels are 250 high and their contents start at 600, so these stay clipped until a panel
  // grows.
  SSPanel2.Move(-15, 2040, 1935, 250);
  SSPanel1.Move(-15, 2400, 1935, 250);
  SSPanel3.Move(-15, 2775, 1935, 250);
  for (Panel3D* panel : {&SSPanel1, &SSPanel2, &SSPanel3}) panel->SetBackColor(QColor(240, 240, 240));
  for (CommandButton* toggle : {&SSCommand1, &SSCommand2, &SSCommand3}) toggle->Move(1650, 0, 270, 255);
  SSCommand2.SetVisible(false);
  DirectoryBody.Move(300, 600, 900, 900);
  DirectoryBody.SetBackColor(QColor(255, 0, 0));
  Check2.Move(120, 600, 1700, 255);
  Check3.Move(120, 900, 1700, 255);
  Check2.SetValue(1);
  Check3.SetValue(1);

  sidePanels = std::make_unique<SidePanels>(SidePanelControlsOf(*this), *platform, bitsPerPixel);
  logoPanel = std::make_unique<LogoPanel>(LogoPanelControls{Picture3, Picture5, Picture10, Picture11, Timer2, Timer3});
  logoPanel->DrawIdleLook();
  show();
}

}  // namespace scrivane
