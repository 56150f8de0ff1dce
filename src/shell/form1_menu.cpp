/*
 * Builds the menu bar and the documents' popup menu, then ties eleven of their items to toolbar
 * buttons. A click on a tied item raises the click of the button with the matching key, so menu
 * and toolbar share one command path. buildMenus has to run before buildHelpLinks, which connects
 * the Help items created here.
 */
#include "shell/form1.h"

#include "platform/menu_item.h"
#include "platform/toolbar.h"

#include <QMenu>
#include <QMenuBar>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

// The defaults give an enabled, visible item. An item that starts hidden must spell out both
// flags: true, false means enabled but not shown.
MenuItem* Item(MenuItem* menu, const QString& caption, bool enabled = true, bool visible = true) {
  auto* item = new MenuItem(caption, menu);
  item->SetEnabled(enabled);
  item->SetVisible(visible);
  return item;
}

}  // namespace

void Form1::buildMenus() {
  QMenuBar* bar = menuBar();
  const QString separator = u"-"_s;

  mnuFile = new MenuItem(u"&File"_s, bar);
  // With no recent file the two separators around them both show.
  mnuFile->Menu()->setSeparatorsCollapsible(false);
  mnuFileOpen = Item(mnuFile, u"&Open"_s);
  mnuFileSave = Item(mnuFile, u"&Save"_s);
  mnuFileNull1 = Item(mnuFile, separator);
  mnuFileDisconnect = Item(mnuFile, u"&Disconnect"_s);
  mnuFileNull2 = Item(mnuFile, separator);
  // The recent-file entries start hidden and without a caption; restoreRecentFiles captions and
  // shows those that have a stored name.
  for (auto& recent : mnuFileArray) recent = Item(mnuFile, QString(), true, false);
  mnuFileNull3 = Item(mnuFile, separator);
  mnuFileExit = Item(mnuFile, u"E&xit"_s);

  mnuEdit = new MenuItem(u"&Edit"_s, bar);
  // Undo, Cut, Copy and Paste start disabled, in step with the toolbar buttons that Form_Load
  // disables.
  mnuEditUndo = Item(mnuEdit, u"&Undo"_s, false);
  mnuEditNull1 = Item(mnuEdit, separator);
  mnuEditCut = Item(mnuEdit, u"Cu&t"_s, false);
  mnuEditCopy = Item(mnuEdit, u"&Copy"_s, false);
  mnuEditPaste = Item(mnuEdit, u"&Paste"_s, false);

  mnuHelp = new MenuItem(u"&Help"_s, bar);
  mnuHelpContents = Item(mnuHelp, u"&Contents"_s);
  mnuHelpContents->SetShortcut(QKeySequence(Qt::Key_F1));
  mnuHelpSearch = Item(mnuHelp, u"&Search For Help on..."_s, true, false);
  mnuHelpWhatsThis = Item(mnuHelp, u"&What's This?"_s, true, false);
  mnuHelpAbout = Item(mnuHelp, u"&About"_s);
  mnuHelpNull1 = Item(mnuHelp, separator);
  mnuHelpTech = Item(mnuHelp, u"&Technical Support"_s, true, false);

  // The documents' popup menu: never on the bar, shown only as a popup.
  mnuPopup = new MenuItem(u"Popup"_s, bar);
  mnuPopup->SetVisible(false);
  mnuPopupSave = Item(mnuPopup, u"&Save Document"_s);
  mnuPopupClose = Item(mnuPopup, u"&Close Document"_s);
  mnuPopupCloseall = Item(mnuPopup, u"Close &All Documents"_s);
  mnuPopupNull1 = Item(mnuPopup, separator);
  mnuPopupCut = Item(mnuPopup, u"Cu&t"_s);
  mnuPopupCopy = Item(mnuPopup, u"Cop&y"_s);
  mnuPopupPaste = Item(mnuPopup, u"&Paste"_s);
  mnuPopupNull2 = Item(mnuPopup, separator);
  mnuPopupTag = Item(mnuPopup, u"Insert HTML &Tag"_s);
  // mnuPopupTag is the parent from here on, so the tag entries form a submenu of the popup.
  mnuTagEdit = Item(mnuPopupTag, u"&Edit Tag List"_s);
  mnuTagNull1 = Item(mnuPopupTag, separator);
  for (auto& tag : mnuTagArray) tag = Item(mnuPopupTag, QString());
  mnuPopupNull3 = Item(mnuPopup, separator);
  mnuPopupExit = Item(mnuPopup, u"E&xit"_s);
  // Comes last because the table in it copies the item pointers, which must all be set by then.
  runToolbarKeyFromMenus();
}

// These items run their toolbar button's command, also while the button is
// disabled: each command makes its own tests.
void Form1::runToolbarKeyFromMenus() {
  const std::pair<MenuItem*, QString> items[] = {
      {mnuFileOpen, u"Open"_s},    {mnuFileSave, u"Save"_s}, {mnuFileDisconnect, u"Disconnect"_s},
      {mnuEditCut, u"Cut"_s},      {mnuEditCopy, u"Copy"_s}, {mnuEditPaste, u"Paste"_s},
      {mnuPopupSave, u"Save"_s},   {mnuPopupCut, u"Cut"_s},  {mnuPopupCopy, u"Copy"_s},
      {mnuPopupPaste, u"Paste"_s}, {mnuTagEdit, u"FKeys"_s},
  };
  for (const auto& [item, key] : items) {
    // The key is copied into the lambda, since the table is gone when a click arrives. Toolbar1 is
    // read only at the click.
    connect(item, &MenuItem::Click, this, [this, key] { Toolbar1->RaiseButtonClick(Toolbar1->Buttons(key)); });
  }
}

}  // namespace scrivane
