/*
 * Creates the toolbar with its directory label, divider lines and logo button, and binds the
 * button keys to commands. Keys are the link between the parts: kButtons defines them,
 * buildToolbarCommands gives them actions, and the menu items raise clicks through them. A key
 * renamed in one place must be renamed in the others. The label's caption is shared state too,
 * since it decides whether a bookmark can be added.
 */
#include "shell/form1.h"

#include "documents/browser_preview.h"
#include "documents/edit_commands.h"
#include "documents/save_command.h"
#include "documents/toolbar_dispatcher.h"
#include "platform/combo_box.h"
#include "platform/label.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "platform/toolbar.h"
#include "shell/resource_image.h"
#include "shell/system_look.h"
#include "sites/connection_state.h"
#include "sites/connections_panel.h"
#include "sites/frm_bookmark.h"

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

using Style = ToolbarButton::Style;

// Left to right; the dispatcher tells the buttons apart by key.
constexpr Toolbar::ButtonRow kButtons[] = {
    {u"Open", Style::Default, 1, u"Open..."},
    {u"Save", Style::Default, 2, u"Save..."},
    {u"Disconnect", Style::Default, 3, u"Disconnect"},
    {u"Blank0", Style::Separator, 0, u""},
    {u"Blank1", Style::Separator, 0, u""},
    {u"Blank", Style::Placeholder, 0, u"Current server directory "},
    {u"Add", Style::Default, 14, u"Add current directory to the bookmark list."},
    {u"Bookmarks", Style::Default, 13, u"Go straight to a bookmarked directory."},
    {u"", Style::Separator, 0, u""},
    {u"", Style::Separator, 0, u""},
    {u"Cut", Style::Default, 4, u"Cut <Ctrl + >"},
    {u"Copy", Style::Default, 5, u"Copy <Ctrl + C>"},
    {u"Paste", Style::Default, 6, u"Paste <Ctrl + V>"},
    {u"Find", Style::Default, 7, u"Search the current document for specific text"},
    {u"Undo", Style::Default, 12, u"Undo last action"},
    {u"", Style::Separator, 0, u""},
    {u"NetscapePrev", Style::Default, 16, u"Preview document using Netscape Navigator"},
    {u"IEPrev", Style::Default, 15, u"Preview document using Microsoft Explorer"},
    {u"DefaultPrev", Style::Default, 10, u"Preview document using default browser"},
    {u"", Style::Separator, 0, u""},  // never shown
    {u"LocalPrev", Style::ButtonGroup, 11, u"Preview locally"},
    {u"NetPrev", Style::ButtonGroup, 9, u"Preview from the World Wide Web"},
    {u"", Style::Separator, 0, u""},
    {u"FKeys", Style::Default, 8, u"Define Custom HTML Tags..."},
    {u"", Style::Separator, 0, u""},
};
// Counted from 0 in kButtons: Open is 0 and DefaultPrev is 18, so 19 is the separator right after
// it. An index is needed because that row has an empty key. Adding or removing a row above it
// means changing this number.
constexpr int kHiddenSeparator = 19;

// The sixteen button images; they carry their own transparency.
std::vector<QPixmap> ToolbarImages() {
  std::vector<QPixmap> images;
  // The number is padded to two digits, so i = 7 loads toolbar-07.png. The images go in by number
  // because the third field of kButtons refers to them from 1 to 16, each used once, with 0 for
  // rows without a picture.
  for (int i = 1; i <= 16; ++i)
    images.push_back(QPixmap::fromImage(ResourceImage(u"toolbar-%1.png"_s.arg(i, 2, 10, QChar(u'0')))));
  return images;
}

}  // namespace

void Form1::buildToolbar() {
  Toolbar1 = new Toolbar(client_);
  Toolbar1->Move(0, 0, ScaleWidth(), 450);
  Toolbar1->SetImageList(ToolbarImages());
  Toolbar1->AddButtons(kButtons);
  // Label7 starts empty, so no directory is known yet; Label7_Change enables the button when a
  // caption arrives.
  Toolbar1->Buttons(u"Add"_s).SetEnabled(false);
  // Both browser buttons start hidden because Check4 starts at 1; setPreviewButtons swaps them
  // with DefaultPrev later.
  Toolbar1->Buttons(u"NetscapePrev"_s).SetVisible(false);
  Toolbar1->Buttons(u"IEPrev"_s).SetVisible(false);
  Toolbar1->Button(kHiddenSeparator).SetVisible(false);
  // LocalPrev is the pressed button at the start. Check1_Click looks at its partner NetPrev before
  // it greys the address boxes.
  Toolbar1->Buttons(u"LocalPrev"_s).SetValue(true);

  Label7 = new Label(QString(), Toolbar1);
  // The left edge is provisional: placeToolbarStrip moves the label to the right of Blank1 and
  // makes the Blank placeholder 3000 wide, the label's own width.
  Label7->Move(0, 60, 3000, 255);
  Label7->SetBackColor(Qt::white);
  Label7->SetBorder(true);
  connect(Label7, &Label::Change, this, &Form1::Label7_Change);

  Line14 = new Line(Qt::black, Toolbar1);
  Line14->SetPoints(0, 0, 0, 480);
  Line13 = new Line(Qt::white, Toolbar1);
  Line13->SetPoints(0, 0, 0, 405);
  Line11 = new Line(Qt::black, Toolbar1);
  Line11->SetPoints(0, 0, 0, 480);
  Line12 = new Line(Qt::white, Toolbar1);
  Line12->SetPoints(0, 0, 0, 420);

  Picture4 = new PictureBox(Toolbar1);
  // Form_Resize sets the final left edge. With an outer width of 12000 it is 12000 - (375 + 200) =
  // 11425, unless that would cover FKeys.
  Picture4->Move(0, 0, 375, 480);
  Picture4->SetBackColor(ButtonFaceColor());
  Picture4->SetPicture(ResourceImage(u"logo-button.png"_s));
}

// Each key's command, in the order the keys are compared; placeholders and
// separators have none.
void Form1::buildToolbarCommands() {
  // The lambdas keep references to these objects, and Saving is dereferenced here as well. All
  // four must exist before this runs and must live as long as Commands can still call them.
  ConnectionState& connection = *Connection;
  EditCommands& editing = *Editing;
  BrowserPreview& previews = *Previews;
  Commands =
      std::make_unique<ToolbarDispatcher>(*Toolbar1, std::vector<ToolbarDispatcher::Command>{
                                                         {u"Open"_s, [&connection] { connection.Connect(); }},
                                                         {u"Save"_s, [&saving = *Saving] { saving.Save(); }},
                                                         {u"Disconnect"_s, [&connection] { connection.Disconnect(); }},
                                                         {u"Bookmarks"_s, [this] { showBookmarks(); }},
                                                         {u"Add"_s, [this] { addBookmark(); }},
                                                         {u"Cut"_s, [&editing] { editing.Cut(); }},
                                                         {u"Copy"_s, [&editing] { editing.Copy(); }},
                                                         {u"Paste"_s, [&editing] { editing.Paste(); }},
                                                         {u"Find"_s, [&editing] { editing.Find(); }},
                                                         {u"NetscapePrev"_s, [&previews] { previews.NetscapePrev(); }},
                                                         {u"IEPrev"_s, [&previews] { previews.IEPrev(); }},
                                                         {u"DefaultPrev"_s, [&previews] { previews.DefaultPrev(); }},
                                                         {u"LocalPrev"_s, [&previews] { previews.LocalPrev(); }},
                                                         {u"NetPrev"_s, [&previews] { previews.NetPrev(); }},
                                                         {u"FKeys"_s, [&editing] { editing.FunctionKeys(); }},
                                                         {u"Undo"_s, [&editing] { editing.Undo(); }},
                                                     });
}

// The members are looked up at the click, not when the command table is built, so they need to
// exist only by then.
void Form1::showBookmarks() {
  ShowBookmarkWindow({*this, *Label7, *Connection, Connections->Combo1, *Text6}, *Ftp, *this, platform_);
}

// Enabled only while the current server directory is known; the command
// itself tests nothing.
void Form1::addBookmark() { AddBookmarkToFile(platform_, this, Label7->Caption(), Connections->Combo1.Text()); }

// Keeps the rule addBookmark relies on. When the caption goes from empty to a directory, Add is
// enabled; a move from one directory to another leaves it alone; clearing the caption disables it.
void Form1::Label7_Change() {
  ToolbarButton& add = Toolbar1->Buttons(u"Add"_s);
  const bool known = !Label7->Caption().isEmpty();
  if (add.Enabled() != known) add.SetEnabled(known);
}

}  // namespace scrivane
