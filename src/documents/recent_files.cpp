#include "documents/recent_files.h"

#include "common/shell_actions.h"
#include "documents/connection_lookup.h"
#include "documents/document_slots.h"
#include "ftp/ftp_client.h"
#include "platform/combo_box.h"
#include "platform/menu_item.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"
#include "sites/connection_state.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// Captions written here have two blanks after the hyphen.
const QString kSeparator = u"-  "_s;

// Back to the selection before the open, also to none.
void SelectAgain(ComboBox& Combo1, int position) {
  if (!Combo1.SetListIndex(position)) Combo1.setCurrentIndex(-1);
}

}  // namespace

RecentFilesMenu::RecentFilesMenu(Controls controls, DocumentSlots& slots, ConnectionState& connection, FtpClient& ftp,
                                 ShellActions& shell, Platform& platform)
    : c_(controls), slots_(slots), connection_(connection), ftp_(ftp), shell_(shell), platform_(platform) {
  for (int i = 0; i < RecentFileCount; ++i)
    QObject::connect(c_.mnuFileArray[i], &MenuItem::Click, c_.mnuFileArray[i], [this, i] { mnuFileArray_Click(i); });
}

void RecentFilesMenu::showCaption(int index, const QString& separator) {
  const RecentFile& file = c_.RecentFiles[index];
  c_.mnuFileArray[index]->SetCaption(u"&"_s + QString::number(index + 1) + separator + file.AbsPath + u"/"_s +
                                     file.Name);
}

void RecentFilesMenu::AddMenuFile(const QString& Name, const QString& AbsPath) {
  // Copies: the menu's own open passes fields of an entry the shift overwrites.
  const QString name = Name;
  const QString absPath = AbsPath;
  int found = -1;
  for (int i = 0; i < RecentFileCount && found < 0; ++i)
    if (c_.RecentFiles[i].Name == name && c_.RecentFiles[i].AbsPath == absPath) found = i;
  if (found == 0) return;

  for (int j = found > 0 ? found : RecentFileCount - 1; j >= 1; --j) {
    c_.RecentFiles[j] = c_.RecentFiles[j - 1];
    if (!c_.RecentFiles[j].Name.isEmpty()) showCaption(j, kSeparator);
  }
  // The connection the file came through, which the list may no longer show.
  const DocumentSlots::ConnectionRef connection = slots_.ConnectionNow();
  c_.RecentFiles[0] = RecentFile{name, absPath, static_cast<int16_t>(connection.position), connection.name};
  showCaption(0, kSeparator);
  for (MenuItem* item : c_.mnuFileArray)
    if (!item->Visible() && !item->Caption().isEmpty()) item->SetVisible(true);
}

void RecentFilesMenu::mnuFileArray_Click(int Index) {
  if (!connection_.IsConnected()) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(), u"You are not currently connected to a valid server."_s);
    return;
  }
  if (RefusedWhileWaiting(ftp_, platform_.Dialog())) return;
  const int oldPosition = c_.Combo1.ListIndex();
  const int conn = connectionOf(Index);
  if (conn < 0) return;
  if (conn != oldPosition || !connection_.SelectedIsConnected()) {
    c_.Combo1.SetListIndex(conn);
    if (!askToReconnect(Index, oldPosition)) return;
  }
  // A copy: the entry moves in the list once the file has arrived.
  download(RecentFile(c_.RecentFiles[Index]), oldPosition);
}

int RecentFilesMenu::connectionOf(int Index) {
  RecentFile& entry = c_.RecentFiles[Index];
  int position = entry.ConnName.isEmpty() ? entry.Conn : ConnectionPosition(c_.Combo1, entry.ConnName);
  if (position < 0 || position >= c_.Combo1.ListCount()) {
    platform_.Dialog().MsgBox(c_.Toolbar1.window(),
                              ConnectionGoneText(u"file"_s, entry.ConnName, u"Tarsel - Scrivane cannot open it."_s),
                              MsgButtons::OK, MsgIcon::Exclamation);
    return -1;
  }
  entry.Conn = static_cast<int16_t>(position);
  return position;
}

// With E's connection selected: Yes reconnects to it, No goes on with the
// connection there is, Cancel stops. False when the open stops.
bool RecentFilesMenu::askToReconnect(int Index, int oldPosition) {
  const QString caption = c_.mnuFileArray[Index]->Caption();
  const QString text = caption.mid(caption.indexOf(u'-') + 1) +
                       u" was retrieved from a different connection than the one you are currently using.  "
                       u"Choose \"Yes\" to terminate the current connection and reconnect to "_s +
                       c_.Combo1.Text() +
                       u".  Choose \"No\" to ignore this message and continue, or \"Cancel\" to halt the "
                       u"operation."_s;
  const MsgResult answer =
      platform_.Dialog().MsgBox(c_.Toolbar1.window(), text, MsgButtons::YesNoCancel, MsgIcon::Question, 3);
  if (answer == MsgResult::Cancel) {
    SelectAgain(c_.Combo1, oldPosition);
    return false;
  }
  if (answer == MsgResult::Yes) {
    press(u"Disconnect"_s);
    press(u"Open"_s);
    // A failed login has shown its error dialog; nothing may go out on a
    // connection that is not there.
    if (!connection_.IsConnected()) {
      SelectAgain(c_.Combo1, oldPosition);
      return false;
    }
  }
  return true;
}

void RecentFilesMenu::download(const RecentFile& entry, int oldPosition) {
  const QString remotePath = entry.AbsPath + u"/"_s + entry.Name;
  // Cleared before a slot is claimed: a transfer file left from an earlier
  // transfer must never be loaded as this document.
  const QString transferFile = platform_.Folder().File(u"current.tmp"_s);
  if (QFile::exists(transferFile) && !QFile::remove(transferFile)) {
    failed(u"Tarsel - Scrivane cannot replace the transfer file "_s + transferFile + u"."_s, oldPosition);
    return;
  }
  const std::optional<int> claimed = slots_.ClaimFreeSlot();
  if (!claimed) return;
  const int slot = *claimed;
  shell_.BusyAnimationOn();
  c_.Text6.SetText(QString());
  ftp_.SendFTPCommand(u"RETR "_s + remotePath, false, transferFile);
  ftp_.WaitForReply();
  if (ftp_.ErrorFlag()) {
    shell_.ShowErrorDialog();
    SelectAgain(c_.Combo1, oldPosition);
    ftp_.SetErrorFlag(false);
    shell_.BusyAnimationOff();
    return;
  }
  RichTextBox& box = *slots_.RichTextBox1[slot];
  if (!box.LoadFile(transferFile, RichTextBox::rtfText)) {
    shell_.BusyAnimationOff();
    failed(u"Tarsel - Scrivane cannot read the downloaded file "_s + transferFile + u"."_s, oldPosition);
    return;
  }
  slots_.SSTab1.SetTabCaption(slot, entry.Name);
  slots_.Label6[slot]->SetCaption(remotePath);
  slots_.Label5[slot]->SetCaption(DocumentSlots::Saved);
  shell_.BusyAnimationOff();
  AddMenuFile(entry.Name, entry.AbsPath);
  box.SetFocus();
}

// A local file failure: told, and the selection as it was.
void RecentFilesMenu::failed(const QString& text, int oldPosition) {
  platform_.Dialog().MsgBox(c_.Toolbar1.window(), text, MsgButtons::OK, MsgIcon::Exclamation);
  SelectAgain(c_.Combo1, oldPosition);
}

void RecentFilesMenu::press(const QString& key) { c_.Toolbar1.RaiseButtonClick(c_.Toolbar1.Buttons(key)); }

}  // namespace scrivane
