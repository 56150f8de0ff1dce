#include "documents/save_command.h"

#include "common/shell_actions.h"
#include "documents/connection_lookup.h"
#include "documents/document_closing.h"
#include "documents/document_slots.h"
#include "ftp/ftp_client.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "sites/connection_state.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

SaveCommand::SaveCommand(SaveControls controls, DocumentSlots& slots, ConnectionState& connection,
                         DocumentClosing& closing, FtpClient& ftp, ShellActions& shell, Platform& platform)
    : c_(controls),
      slots_(slots),
      connection_(connection),
      closing_(closing),
      ftp_(ftp),
      shell_(shell),
      platform_(platform) {}

// Writes the slot's text to the transfer file; the user is told when that
// cannot be done.
bool SaveCommand::writeTransferFile(int slot, const QString& path) {
  if ((!QFile::exists(path) || QFile::remove(path)) && slots_.RichTextBox1[slot]->SaveFile(path)) return true;
  platform_.Dialog().MsgBox(c_.Toolbar1.window(),
                            u"Tarsel - Scrivane cannot write the transfer file "_s + path +
                                u".  The document was not saved."_s,
                            MsgButtons::OK, MsgIcon::Exclamation);
  return false;
}

void SaveCommand::Save() {
  if (!connection_.IsConnected()) {
    platform_.Dialog().Beep();
    return;
  }
  const int i = slots_.CurrentSlot();
  if (!slots_.HoldsRemoteFile(i)) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(), DocumentSlots::NotFromServer);
    return;
  }
  if (RefusedWhileWaiting(ftp_, platform_.Dialog())) return;
  if (!slots_.RefreshConnection(i)) {
    platform_.Dialog().MsgBox(
        c_.Toolbar1.window(),
        ConnectionGoneText(u"document"_s, slots_.TabConnectionName[i], u"Tarsel - Scrivane cannot save it."_s),
        MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  if (slots_.TabConnection[i] != c_.Combo1.ListIndex() || !connection_.SelectedIsConnected()) {
    // Never uploaded through another connection than its own.
    closing_.ReconnectAndSave(i, false);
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

}  // namespace scrivane
