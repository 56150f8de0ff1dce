/*
 * Builds the options panel and answers clicks on it. The controls themselves hold the state:
 * Form_Load fills them from the stored settings and storeStartupSettings reads them back at exit.
 * Check1 governs the web-address boxes, Check4 governs the preview buttons and the browser paths,
 * and the two option buttons choose which path box is visible.
 */
#include "shell/form1.h"

#include "documents/document_slots.h"
#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/option_button.h"
#include "platform/panel_3d.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "shell/system_look.h"

#include <exception>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// Any program the user may run: the browse dialog lists executable files.
const QString kProgramFilter = u"Executable files (*)"_s;

CheckBox* MakeCheckBox(QWidget* panel, const QString& caption, int left, int top, int width, int height, int value) {
  auto* box = new CheckBox(caption, panel);
  box->Move(left, top, width, height);
  box->SetValue(value);
  box->SetWordWrap(true);
  return box;
}

}  // namespace

void Form1::buildOptionsPanel() {
  QWidget* panel = SSPanel3;
  Check1 = MakeCheckBox(panel, u"Retrieve images from the net when previewing locally"_s, 105, 360, 1695, 675, 0);
  AddPanelGroove(panel, 1095);
  Check2 = MakeCheckBox(panel, u"Animated Dialogs"_s, 105, 1155, 1695, 375, 1);
  Check3 = MakeCheckBox(panel, u"Sounds"_s, 360, 1470, 1215, 255, 1);
  AddPanelGroove(panel, 1785);
  // Starts at 1, and the other start states agree with that: the path boxes below are created
  // disabled, and buildToolbar hides the NetscapePrev and IEPrev buttons.
  Check4 = MakeCheckBox(panel, u"Always preview using default browser only"_s, 105, 1920, 1815, 375, 1);

  Frame2 = new Frame(u"Browser Locations"_s, panel);
  Frame2->Move(30, 2400, 1890, 960);
  Option1 = new OptionButton(u"Netscape"_s, Frame2);
  Option1->Move(30, 315, 1125, 255);
  // Form_Load hides Text3 and Command4 to match this choice.
  Option1->setChecked(true);
  Option2 = new OptionButton(u"MSIE"_s, Frame2);
  Option2->Move(1125, 315, 735, 255);

  // Both path boxes and their buttons share one place; the selected
  // option's pair is the one shown.
  for (auto [box, button] : {std::pair{&Text2, &Command6}, std::pair{&Text3, &Command4}}) {
    *box = new TextBox(panel);
    (*box)->Move(75, 3000, 1545, 285);
    (*box)->SetEnabled(false);
    *button = new CommandButton(u"..."_s, panel);
    (*button)->Move(1620, 3000, 255, 255);
    (*button)->SetEnabled(false);
  }

  // Connected after the start values are set, so building the panel runs none of these handlers.
  connect(Check1, &CheckBox::Click, this, &Form1::Check1_Click);
  connect(Check4, &CheckBox::Click, this, &Form1::Check4_Click);
  connect(Option1, &OptionButton::Click, this, &Form1::Option1_Click);
  connect(Option2, &OptionButton::Click, this, &Form1::Option2_Click);
  connect(Command6, &CommandButton::Click, this, &Form1::Command6_Click);
  connect(Command4, &CommandButton::Click, this, &Form1::Command4_Click);
}

void Form1::Check1_Click() {
  if (Check1->Value() == 1) {
    // The first box stands for all ten, because setAddressBoxesEnabled switches them together. If
    // it is already enabled there is nothing to do.
    if (!Slots->Text5[0]->Enabled()) setAddressBoxesEnabled(true);
    return;
  }
  // A web preview needs the addresses, whatever the option says.
  if (!Toolbar1->Buttons(u"NetPrev"_s).Value()) setAddressBoxesEnabled(false);
}

// The ten web-address boxes: white and enabled, or greyed and disabled.
void Form1::setAddressBoxesEnabled(bool enabled) {
  for (TextBox* box : Slots->Text5) {
    box->SetBackColor(enabled ? QColor(Qt::white) : ButtonFaceColor());
    box->SetEnabled(enabled);
  }
}

// With Check4 at 1, only DefaultPrev is shown and the browser paths are locked. With any other
// value the two browser buttons replace it and the paths can be edited.
void Form1::Check4_Click() {
  const bool defaultOnly = Check4->Value() == 1;
  setPreviewButtons(defaultOnly);
  setBrowserLocationsEnabled(!defaultOnly);
}

void Form1::setPreviewButtons(bool defaultOnly) {
  Toolbar1->Buttons(u"NetscapePrev"_s).SetVisible(!defaultOnly);
  Toolbar1->Buttons(u"IEPrev"_s).SetVisible(!defaultOnly);
  Toolbar1->Buttons(u"DefaultPrev"_s).SetVisible(defaultOnly);
}

// Switches both path pairs, including the hidden one. showPathBox changes visibility only, so the
// pair it brings up must already be in the right state.
void Form1::setBrowserLocationsEnabled(bool enabled) {
  Command4->SetEnabled(enabled);
  Command6->SetEnabled(enabled);
  Text2->SetEnabled(enabled);
  Text3->SetEnabled(enabled);
  Option1->SetEnabled(enabled);
  Option2->SetEnabled(enabled);
  Frame2->SetEnabled(enabled);
}

// A click that leaves the option unselected changes nothing; the handler of the selected one does
// the swap.
void Form1::Option1_Click() {
  if (Option1->Value()) showPathBox(*Text2, *Command6, *Text3, *Command4);
}

void Form1::Option2_Click() {
  if (Option2->Value()) showPathBox(*Text3, *Command4, *Text2, *Command6);
}

// The other pair goes first, so that the two never show together.
void Form1::showPathBox(TextBox& box, CommandButton& button, TextBox& otherBox, CommandButton& otherButton) {
  otherBox.SetVisible(false);
  otherButton.SetVisible(false);
  box.SetVisible(true);
  button.SetVisible(true);
}

// Command6 belongs to Text2 and Command4 to Text3, the same pairs as in buildOptionsPanel and
// showPathBox.
void Form1::Command6_Click() { browseForProgram(*Text2); }
void Form1::Command4_Click() { browseForProgram(*Text3); }

void Form1::browseForProgram(TextBox& pathBox) {
  // Read before the dialog opens, so that a standard exception from the dialog or from SetText
  // ends with the old path back in the box and goes no further.
  const QString kept = pathBox.Text();
  try {
    const QString chosen = platform_.Dialog().OpenFileDialog(this, kProgramFilter, QString(), FileKinds::Executables);
    // An empty answer means no file was chosen, and the path stays.
    if (!chosen.isEmpty()) pathBox.SetText(chosen);
  } catch (const std::exception&) {
    pathBox.SetText(kept);
  }
}

}  // namespace scrivane
