#pragma once

#include "common/shell_actions.h"
#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/menu_item.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/platform.h"

#include <QObject>

#include <array>
#include <functional>

namespace scrivane {

// The main window's controls that the side panels work with. The pictures
// are the boxes' background pictures (PictureBox::SetPicture): Picture1 the
// collapsed look of a toggle, Picture2 the expanded look. Picture6 is the
// slide's cover; Picture7 to Picture9 receive the panel images of each
// slide. ThisControl is the main window's property of that name.
struct SidePanelControls {
  Panel3D& SSPanel1;  // Connections
  Panel3D& SSPanel2;  // Directory
  Panel3D& SSPanel3;  // Options
  CommandButton& SSCommand1;
  CommandButton& SSCommand2;
  CommandButton& SSCommand3;
  PictureBox& Picture1;
  PictureBox& Picture2;
  PictureBox& Picture6;
  PictureBox& Picture7;  // Options
  PictureBox& Picture8;  // Connections
  PictureBox& Picture9;  // Directory
  CheckBox& Check2;      // "Animated Dialogs"
  CheckBox& Check3;      // "Sounds"
  MenuItem& mnuPopup;
  QWidget*& ThisControl;
};

// The three collapsible panels of the main window's left column and their
// toggles. With "Animated Dialogs" on, a toggle slides a picture of the
// panel across a cover laid behind the panels; the slide runs to its end
// inside the click, dispatching nothing, and puts every frame on the screen.
class SidePanels : public QObject {
  Q_OBJECT

 public:
  static constexpr int CollapsedHeight = 250;

  // Connects the toggles' Click and the Directory toggle's MouseUp, gives
  // every toggle its collapsed look, and makes Picture6 the cover: no
  // border, grey, drawing in twips, lowest of its siblings.
  SidePanels(const SidePanelControls& controls, Platform& platform, int bitsPerPixel);

  void SSCommand1_Click();
  void SSCommand2_Click();
  void SSCommand3_Click();
  void SSCommand2_MouseUp(int button, int shift, int x, int y);

  // As setting the toggle's value to true: a click, slide and sounds included.
  void PressToggle(SidePanel panel);
  int PanelHeight(SidePanel panel) const;
  void SetToggleVisible(SidePanel panel, bool visible);

  bool PanelExpanded(SidePanel panel) const { return panels_[index(panel)].expanded; }
  bool OptionsWasVisible() const { return OptionsWasVisible_; }
  // Twips a frame moves the panel image: 5 on displays of 8 bits per pixel
  // or fewer (or of unknown depth), else 10.
  // The display depth is read at start-up, after the panels are made.
  void SetBitsPerPixel(int bitsPerPixel) { BitsPerPixel_ = bitsPerPixel; }
  int SlideStep() const { return BitsPerPixel_ < 9 ? 5 : 10; }

  // Called after each frame has been put on the screen, with the frame's x.
  void SetFrameHook(std::function<void(int x)> hook) { frameHook_ = std::move(hook); }

 private:
  struct Panel {
    SidePanel which;
    Panel3D& panel;
    CommandButton& toggle;
    PictureBox& image;
    int imageTop;         // in the cover, twips
    QSize imageSize;      // pixels
    int slideHeight;      // expanded height after a slide
    int immediateHeight;  // expanded height after an immediate change
    bool expanded = false;
  };

  static int index(SidePanel panel) { return static_cast<int>(panel); }
  Panel& panelOf(SidePanel panel) { return panels_[index(panel)]; }

  void toggle(SidePanel which);
  void immediateExpansion(Panel& p);
  void immediateCollapse(Panel& p);
  void animatedExpansion(Panel& p);
  void animatedCollapse(Panel& p);

  void placeCover(int height);
  void drawSlidePictures(Panel& p);
  void drawFrame(const Panel& p, int x);
  bool animated() const { return c_.Check2.Value() == 1; }
  bool soundsOn() const { return c_.Check3.Value() == 1; }
  void startBuzz();
  void playSlam();

  SidePanelControls c_;
  Platform& platform_;
  int BitsPerPixel_;
  bool OptionsWasVisible_ = false;
  std::array<Panel, 3> panels_;
  std::function<void(int x)> frameHook_;
};

}  // namespace scrivane
