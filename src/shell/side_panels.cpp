/*
 * Opens and closes three panels, either at once or with a picture slide. Each toggle's click ends
 * in toggle(), which picks one of four methods by the animation option and the panel's expanded
 * flag. A slide keeps a fixed order: the cover is placed, the pictures are drawn for that place,
 * the cover is shown, and frames are painted in a loop. OptionsWasVisible_ carries the Options
 * panel's state from a Directory expansion to its collapse.
 */
#include "shell/side_panels.h"

#include "shell/panel_images.h"

#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr int CoverHeightExpanding = 4775;
constexpr int CoverHeightCollapsing = 4750;

QPixmap LookOf(const PictureBox& picture) { return QPixmap::fromImage(picture.Picture()); }

}  // namespace

// The table binds references through c_, so c_ must stay declared before panels_. index() casts
// the enum value to a position in the table, so the entries must stay in the order of the
// enumerators' values.
SidePanels::SidePanels(const SidePanelControls& controls, Platform& platform, int bitsPerPixel)
    : c_(controls),
      platform_(platform),
      BitsPerPixel_(bitsPerPixel),
      panels_{{
          {SidePanel::Directory, c_.SSPanel2, c_.SSCommand2, c_.Picture9, 265, {260, 240}, 3855, 3850},
          {SidePanel::Connections, c_.SSPanel1, c_.SSCommand1, c_.Picture8, 635, {260, 236}, 3800, 3800},
          {SidePanel::Options, c_.SSPanel3, c_.SSCommand3, c_.Picture7, 1000, {260, 236}, 3450, 3450},
      }} {
  c_.Picture6.SetBorder(PictureBox::Border::None);
  c_.Picture6.SetScaleMode(PictureBox::ScaleMode::Twips);
  c_.Picture6.SetBackColor(CoverColor);
  c_.Picture6.lower();  // behind the panels, which stay in front while it shows
  for (Panel& p : panels_) p.toggle.SetPicture(LookOf(c_.Picture1));

  connect(&c_.SSCommand1, &CommandButton::Click, this, &SidePanels::SSCommand1_Click);
  connect(&c_.SSCommand2, &CommandButton::Click, this, &SidePanels::SSCommand2_Click);
  connect(&c_.SSCommand3, &CommandButton::Click, this, &SidePanels::SSCommand3_Click);
  connect(&c_.SSCommand2, &CommandButton::MouseUp, this, &SidePanels::SSCommand2_MouseUp);
}

void SidePanels::SSCommand1_Click() { toggle(SidePanel::Connections); }
void SidePanels::SSCommand2_Click() { toggle(SidePanel::Directory); }
void SidePanels::SSCommand3_Click() { toggle(SidePanel::Options); }

void SidePanels::SSCommand2_MouseUp(int button, int, int x, int y) {
  if (button == 2) {
    c_.ThisControl = &c_.SSCommand2;
    // The click position comes in twips, while mapToGlobal takes pixels.
    c_.mnuPopup.Popup(c_.SSCommand2.mapToGlobal(QPoint(TwipsToPixels(x), TwipsToPixels(y))));
  }
  c_.ThisControl = nullptr;
}

void SidePanels::PressToggle(SidePanel panel) { panelOf(panel).toggle.SetValue(true); }

int SidePanels::PanelHeight(SidePanel panel) const { return panels_[index(panel)].panel.Height(); }

void SidePanels::SetToggleVisible(SidePanel panel, bool visible) { panelOf(panel).toggle.SetVisible(visible); }

void SidePanels::toggle(SidePanel which) {
  Panel& p = panelOf(which);
  if (!animated()) {
    // The toggle keeps the look it shows.
    if (p.expanded) immediateCollapse(p);
    else immediateExpansion(p);
    // Only the immediate path flips the flag here; the animated methods set it themselves.
    p.expanded = !p.expanded;
  } else if (!p.expanded) {
    animatedExpansion(p);
  } else {
    animatedCollapse(p);
  }
}

void SidePanels::immediateExpansion(Panel& p) {
  switch (p.which) {
    case SidePanel::Connections:
      c_.SSPanel3.SetVisible(false);
      p.panel.SetHeight(p.immediateHeight);
      break;
    case SidePanel::Directory:
      // Read before the panel is hidden. If Connections is open, Options is hidden already: false
      // is stored, and collapsing Directory then leaves Options hidden below the open Connections
      // panel.
      OptionsWasVisible_ = c_.SSPanel3.Visible();
      p.panel.SetHeight(p.immediateHeight);
      c_.SSPanel1.SetVisible(false);
      c_.SSPanel3.SetVisible(false);
      break;
    case SidePanel::Options: p.panel.SetHeight(p.immediateHeight); break;
  }
}

void SidePanels::immediateCollapse(Panel& p) {
  p.panel.SetHeight(CollapsedHeight);
  switch (p.which) {
    case SidePanel::Connections: c_.SSPanel3.SetVisible(true); break;
    case SidePanel::Directory:
      c_.SSPanel1.SetVisible(true);
      c_.SSPanel3.SetVisible(OptionsWasVisible_);
      break;
    case SidePanel::Options: break;
  }
}

void SidePanels::animatedExpansion(Panel& p) {
  if (p.which == SidePanel::Connections) c_.SSPanel3.SetVisible(false);
  if (p.which == SidePanel::Directory) {
    OptionsWasVisible_ = c_.SSPanel3.Visible();
    c_.SSPanel3.SetVisible(false);
    c_.SSPanel1.SetVisible(false);
  }
  placeCover(CoverHeightExpanding);
  drawSlidePictures(p);
  c_.Picture6.SetVisible(true);

  const int step = SlideStep();
  // The image starts one panel width to the left. A start of -1875 with a step of 10 draws its
  // first frame at -1865 and its last at 5, the first x that is not negative.
  int x = p.panel.Left() - p.panel.Width();
  if (soundsOn()) startBuzz();
  do {
    x += step;
    drawFrame(p, x);
  } while (x < 0);
  if (soundsOn()) playSlam();

  // The real panel grows only now; during the slide just its header stands in front of the cover.
  p.panel.SetHeight(p.slideHeight);
  c_.Picture6.SetVisible(false);
  p.toggle.SetPicture(LookOf(c_.Picture2));
  p.expanded = true;
}

void SidePanels::animatedCollapse(Panel& p) {
  if (p.which == SidePanel::Connections) c_.SSPanel3.SetVisible(false);
  placeCover(CoverHeightCollapsing);
  drawSlidePictures(p);
  c_.Picture6.SetVisible(true);

  const int step = SlideStep();
  int x = p.panel.Left();
  // The panel shrinks to its header first and uncovers the cover below it.
  p.panel.SetHeight(CollapsedHeight);
  if (soundsOn()) startBuzz();
  // The bound is taken from the Options panel whichever panel slides. With Left 120 and Width 2000
  // it is -1880; from x = 120 in steps of 10, that makes 200 frames.
  const int bound = c_.SSPanel3.Left() - c_.SSPanel3.Width();
  do {
    x -= step;
    drawFrame(p, x);
  } while (x > bound);
  if (soundsOn()) playSlam();

  if (p.which == SidePanel::Connections) c_.SSPanel3.SetVisible(true);
  if (p.which == SidePanel::Directory) {
    c_.SSPanel3.SetVisible(OptionsWasVisible_);
    c_.SSPanel1.SetVisible(true);
  }
  c_.Picture6.SetVisible(false);
  p.toggle.SetPicture(LookOf(c_.Picture1));
  p.expanded = false;
}

void SidePanels::placeCover(int height) {
  c_.Picture6.Move(c_.SSPanel2.Left(), c_.SSPanel2.Top() - 15, c_.SSPanel2.Width() - 15, height);
}

void SidePanels::drawSlidePictures(Panel& p) {
  // In pixels of the parent window, and valid only after placeCover.
  const int coverTop = c_.Picture6.y();
  // The cover's own picture: the collapsed column, 130 x 304 pixels.
  c_.Picture6.SetPicture(ColumnPicture({130, 304}, coverTop, {&c_.SSPanel2, &c_.SSPanel1, &c_.SSPanel3}));

  // Stays empty for Options, whose image then has a plain grey right half.
  QList<Panel3D*> below;
  if (p.which == SidePanel::Directory) below = {&c_.SSPanel1, &c_.SSPanel3};
  if (p.which == SidePanel::Connections) below = {&c_.SSPanel3};
  // PanelImage wants a pixel row of the parent window, so the offset within the cover is converted
  // from twips and added to the cover's top. drawFrame uses the same offset unconverted, as the
  // cover draws in twips.
  const int imageTop = coverTop + p.imageTop / TwipsPerPixel;
  p.image.SetPicture(PanelImage(p.panel, p.slideHeight, p.imageSize, imageTop, below));
}

void SidePanels::drawFrame(const Panel& p, int x) {
  c_.Picture6.PaintPicture(p.image.Picture(), x, p.imageTop);
  // The slide loop does not return to the event loop between frames, so each one has to be put on
  // the screen here.
  c_.Picture6.Refresh();
  // The hook is optional; calling an empty std::function would throw.
  if (frameHook_) frameHook_(x);
}

void SidePanels::startBuzz() { platform_.PlaySound(u"buzz.wav"_s, true); }

void SidePanels::playSlam() { platform_.PlaySound(u"slam.wav"_s); }

}  // namespace scrivane
