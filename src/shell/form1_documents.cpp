#include "shell/form1.h"

#include "documents/browser_preview.h"
#include "documents/document_closing.h"
#include "documents/document_slots.h"
#include "documents/edit_commands.h"
#include "documents/editor_keys.h"
#include "documents/recent_files.h"
#include "documents/remote_browser.h"
#include "documents/save_command.h"
#include "platform/menu_item.h"
#include "platform/platform.h"
#include "shell/program_values.h"
#include "shell/startup_settings.h"
#include "sites/connection_state.h"
#include "sites/connections_panel.h"

namespace scrivane {

// The document slots and everything that works on them: the keys, the edit
// commands and the preview, then what goes through the connection (the
// recent files, the remote list, closing and saving), each made from the
// ones before it. The popup's close items and both exits are wired here.
void Form1::buildDocumentControllers() {
  Slots =
      std::make_unique<DocumentSlots>(*SSTab1, Timer1, *Toolbar1, *mnuEditUndo, *mnuEditPaste, Connections->Combo1,
                                      platform_.Dialog(), [&connection = *Connection] { return connection.InUse(); });
  Keys = std::make_unique<EditorKeys>(*Slots, *Toolbar1, values_.FKeyTags, *mnuPopup, *mnuPopupSave, mnuTagArray);
  Editing = std::make_unique<EditCommands>(
      EditControls{*Toolbar1, *mnuEditUndo, *mnuEditCut, *mnuEditCopy, *mnuEditPaste}, *Slots, values_.FKeyTags,
      [this](int index, const QString& tag) { return StartupSettings(platform_.Settings()).SaveFKey(index, tag); },
      platform_.Dialog(), *this, FindWindowOpen, frmFind, [this] { OpenHelpPage(); });
  Previews = std::make_unique<BrowserPreview>(
      PreviewControls{*Toolbar1, *Check1, *Text2, *Command6, *Text3, *Command4, *client_,
                      [this](bool enabled) { setAddressBoxesEnabled(enabled); }},
      *Slots, platform_.Dialog(), platform_.Folder());

  Recent = std::make_unique<RecentFilesMenu>(
      RecentFilesMenu::Controls{values_.RecentFiles, mnuFileArray, Connections->Combo1, *Text6, *Toolbar1}, *Slots,
      *Connection, *Ftp, *this, platform_);
  Browser =
      std::make_unique<RemoteBrowser>(*ListView1, *Text4, *Label7, *Text6, *Slots, *Recent, *Ftp, *this, platform_);
  Closing = std::make_unique<DocumentClosing>(*Slots, *Connection, *Toolbar1, Connections->Combo1, *Ftp,
                                              platform_.Dialog(), ExitCancelled);
  Saving = std::make_unique<SaveCommand>(SaveControls{*Toolbar1, *Text6, *Check3, Connections->Combo1}, *Slots,
                                         *Connection, *Closing, *Ftp, *this, platform_);

  connect(mnuPopupClose, &MenuItem::Click, this, [this] { Closing->mnuPopupClose_Click(); });
  connect(mnuPopupCloseall, &MenuItem::Click, this, [this] { Closing->mnuPopupCloseall_Click(); });
  // Both exits close the window, as its close box does.
  connect(mnuFileExit, &MenuItem::Click, this, [this] { close(); });
  connect(mnuPopupExit, &MenuItem::Click, this, [this] { close(); });
}

}  // namespace scrivane
