#include "documents/toolbar_dispatcher.h"

#include "common/shell_actions.h"
#include "documents/browser_preview.h"
#include "documents/connection_lookup.h"
#include "documents/document_slots.h"
#include "documents/edit_commands.h"
#include "ftp/ftp_client.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/label.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

ToolbarDispatcher::ToolbarDispatcher(ToolbarControls controls, DocumentSlots& slots, FtpClient& ftp,
                                     ShellActions& shell, Platform& platform)
    : c_(controls), slots_(slots), ftp_(ftp), shell_(shell), platform_(platform) {
  QObject::connect(&c_.Toolbar1, &Toolbar::ButtonClick, &c_.Toolbar1,
                   [this](ToolbarButton& button) { Toolbar1_ButtonClick(button); });
}

void ToolbarDispatcher::Toolbar1_ButtonClick(ToolbarButton& button) {
  const QString& key = button.Key();
  if (key == u"Open") Connect();
  else if (key == u"Save") Save();
  else if (key == u"Disconnect") Disconnect();
  else if (key == u"Bookmarks") Bookmarks();
  else if (key == u"Add") AddBookmark();
  else if (key == u"Cut") Cut();
  else if (key == u"Copy") Copy();
  else if (key == u"Paste") Paste();
  else if (key == u"Find") Find();
  else if (key == u"NetscapePrev") NetscapePreview();
  else if (key == u"IEPrev") IEPreview();
  else if (key == u"DefaultPrev") DefaultPreview();
  else if (key == u"LocalPrev") LocalPreviewMode();
  else if (key == u"NetPrev") NetPreviewMode();
  else if (key == u"FKeys") FunctionKeys();
  else if (key == u"Undo") Undo();
  // Placeholders and separators have no command.
}

// One reply code serves one waiter: an operation started inside another's
// wait would take the other's reply, so it is refused.
bool ToolbarDispatcher::refusedWhileWaiting() {
  if (!ftp_.IsWaiting()) return false;
  platform_.Dialog().Beep();
  return true;
}

void ToolbarDispatcher::setConnectedButtons(bool connected) {
  c_.Toolbar1.Buttons(u"Save"_s).SetEnabled(connected);
  c_.Toolbar1.Buttons(u"Disconnect"_s).SetEnabled(connected);
  c_.Toolbar1.Buttons(u"Open"_s).SetEnabled(!connected);
}

void ToolbarDispatcher::Connect() {
  if (c_.Label9.Caption() == Connected) return;
  if (c_.Combo1.Text().isEmpty()) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(), u"You must first specify a connection."_s, MsgButtons::OK,
                              MsgIcon::Stop);
    if (shell_.PanelHeight(SidePanel::Connections) < 1000) shell_.PressPanelToggle(SidePanel::Connections);
    return;
  }
  if (refusedWhileWaiting()) return;

  shell_.BusyAnimationOn();
  c_.Text6.SetText(QString());
  // Taken now: the selection can change during the login's wait.
  const QString name = c_.Combo1.Text();
  if (ftp_.Login(c_.Label20.Caption(), c_.Label21.Caption(), c_.Text1.Text(), 15)) {
    ftp_.SendFTPCommand(u"LIST"_s);
    ftp_.WaitForReply();
    if (ftp_.ErrorFlag()) {
      // The server took the login but refused the listing: say so now, so
      // that no later operation takes this failure for its own.
      shell_.ShowErrorDialog();
      ftp_.SetErrorFlag(false);
      // A server that has gone meanwhile leaves nothing to be connected to.
      if (!ftp_.dsSocket1.IsConnected()) {
        shell_.BusyAnimationOff();
        return;
      }
    }
    c_.Label9.SetCaption(Connected);
    ConnectedName = name;
    ftp_.SendFTPCommand(u"PWD"_s);
    shell_.SetPanelToggleVisible(SidePanel::Directory, true);
    if (!c_.SavingOnExit) shell_.PressPanelToggle(SidePanel::Directory);
    setConnectedButtons(true);
  } else {
    shell_.ShowErrorDialog();
    ftp_.SetErrorFlag(false);
  }
  shell_.BusyAnimationOff();
}

// Writes the slot's text to the transfer file; the user is told when that
// cannot be done.
bool ToolbarDispatcher::writeTransferFile(int slot, const QString& path) {
  if ((!QFile::exists(path) || QFile::remove(path)) && slots_.RichTextBox1[slot]->SaveFile(path)) return true;
  platform_.Dialog().MsgBox(c_.Toolbar1.window(),
                            u"Tarsel - Scrivane cannot write the transfer file "_s + path +
                                u".  The document was not saved."_s,
                            MsgButtons::OK, MsgIcon::Exclamation);
  return false;
}

void ToolbarDispatcher::Save() {
  if (c_.Label9.Caption() != Connected) {
    platform_.Dialog().Beep();
    return;
  }
  const int i = slots_.CurrentSlot();
  if (!slots_.HoldsRemoteFile(i)) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(), NotFromServer);
    return;
  }
  if (refusedWhileWaiting()) return;
  if (!slots_.RefreshConnection(i)) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(),
                              ConnectionGoneText(u"document"_s, slots_.TabConnectionName[i],
                                                 u"Tarsel - Scrivane cannot save it."_s),
                              MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  if (slots_.TabConnection[i] != c_.Combo1.ListIndex() || !SelectedIsConnected()) {
    // Never uploaded through another connection than its own.
    if (ReconnectAndSave) ReconnectAndSave(i, false);
    return;
  }

  shell_.BusyAnimationOn();
  const QString transferFile = platform_.Folder().File(u"current.tmp"_s);
  if (!writeTransferFile(i, transferFile)) {
    shell_.BusyAnimationOff();
    return;
  }
  c_.Text6.SetText(QString());
  const unsigned changesBefore = slots_.ChangeCount(i);
  QString errorText;
  const int result = ftp_.PutFile(transferFile, slots_.Label6[i]->Caption(), errorText);
  // Only a confirmed upload counts; a time-out notice ends the wait without
  // setting the error flag.
  if (ftp_.ErrorFlag() || result != 0) {
    shell_.ShowErrorDialog();
    shell_.BusyAnimationOff();
    ftp_.SetErrorFlag(false);
    return;
  }
  // Edits typed while the upload waited are not in the uploaded text.
  if (slots_.ChangeCount(i) == changesBefore) slots_.Label5[i]->SetCaption(DocumentSlots::Saved);
  shell_.BusyAnimationOff();
  if (c_.Check3.Value() == 1) platform_.PlaySound(u"savedone.wav"_s);
}

bool ToolbarDispatcher::SelectedIsConnected() const {
  return c_.Label9.Caption() == Connected && c_.Combo1.Text().compare(ConnectedName, Qt::CaseInsensitive) == 0;
}

void ToolbarDispatcher::Disconnect() {
  if (c_.Label9.Caption() != Connected) return;
  if (refusedWhileWaiting()) return;
  shell_.BusyAnimationOn();
  ftp_.SendFTPCommand(u"QUIT"_s);
  c_.Label9.SetCaption(OffLine);
  ConnectedName.clear();
  c_.Label7.SetCaption(QString());
  setConnectedButtons(false);
  ftp_.SetDirectoryCount(0);
  ftp_.ResetRemoteList();
  if (shell_.PanelHeight(SidePanel::Directory) > 500) {
    shell_.PressPanelToggle(SidePanel::Directory);
    shell_.SetPanelToggleVisible(SidePanel::Directory, false);
  }
  shell_.BusyAnimationOff();
}

void ToolbarDispatcher::Bookmarks() {
  if (ShowBookmarks) ShowBookmarks();
}

// Enabled only while the current server directory is known; the command
// itself tests nothing.
void ToolbarDispatcher::AddBookmark() {
  if (AddBookmarkToFile) AddBookmarkToFile(c_.Label7.Caption(), c_.Combo1.Text());
}

// The edit commands run once the main window has given them.
void ToolbarDispatcher::Cut() {
  if (Editing) Editing->Cut();
}

void ToolbarDispatcher::Copy() {
  if (Editing) Editing->Copy();
}

void ToolbarDispatcher::Paste() {
  if (Editing) Editing->Paste();
}

void ToolbarDispatcher::Find() {
  if (Editing) Editing->Find();
}

void ToolbarDispatcher::FunctionKeys() {
  if (Editing) Editing->FunctionKeys();
}

void ToolbarDispatcher::Undo() {
  if (Editing) Editing->Undo();
}

void ToolbarDispatcher::NetscapePreview() {
  if (Previews) Previews->NetscapePrev();
}

void ToolbarDispatcher::IEPreview() {
  if (Previews) Previews->IEPrev();
}

void ToolbarDispatcher::DefaultPreview() {
  if (Previews) Previews->DefaultPrev();
}

void ToolbarDispatcher::LocalPreviewMode() {
  if (Previews) Previews->LocalPrev();
}

void ToolbarDispatcher::NetPreviewMode() {
  if (Previews) Previews->NetPrev();
}

}  // namespace scrivane
