#pragma once

#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/menu_item.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "platform/timer.h"
#include "shell/logo_panel.h"
#include "shell/side_panels.h"

#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace scrivane {

// Stand-ins for the program's pictures, each pixel telling where it lies.
QImage StandInGradient();                  // 400 x 50: red and green give the column
QImage StandInIcon();                      // 32 x 32: transparent but for an opaque centre
QImage StandInCredits();                   // 133 x 350: red and green give the row
QImage StandInArrow(const QColor& color);  // 14 x 13, one colour

// The left column of the main window with its controls at their places, the
// side panels and the logo panel built on them as the main window builds
// them, and a program for tests behind it. Shown at once.
class PanelsWindow : public QWidget {
 public:
  explicit PanelsWindow(int bitsPerPixel = 32);

  QTemporaryDir folder;
  std::unique_ptr<Platform> platform;

  PictureBox Picture6;  // first, so that it lies behind the panels
  PictureBox Picture3;
  Panel3D SSPanel2, SSPanel1, SSPanel3;
  CommandButton SSCommand2, SSCommand1, SSCommand3;
  Label DirectoryBody;  // something the Directory panel holds, in a colour of its own
  CheckBox Check2, Check3;
  PictureBox Picture1, Picture2, Picture5, Picture7, Picture8, Picture9, Picture10, Picture11;
  Timer Timer2, Timer3;
  QMenuBar menuBar;
  MenuItem mnuPopup;
  MenuItem mnuPopupSave;
  QWidget* ThisControl = nullptr;

  std::unique_ptr<SidePanels> sidePanels;
  std::unique_ptr<LogoPanel> logoPanel;
};

}  // namespace scrivane
