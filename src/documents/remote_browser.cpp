#include "documents/remote_browser.h"

#include "common/shell_actions.h"
#include "documents/document_slots.h"
#include "documents/recent_files.h"
#include "ftp/ftp_client.h"
#include "ftp/remote_entry.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "sites/connection_state.h"
#include "sites/directory_change.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

RemoteBrowser::RemoteBrowser(ListView& list, TextBox& pathBox, Label& currentDirectory, MultiLineTextBox& transcript,
                             DocumentSlots& slots, RecentFilesMenu& recent, FtpClient& ftp, ShellActions& shell,
                             Platform& platform)
    : ListView1(list),
      Text4(pathBox),
      Label7(currentDirectory),
      Text6(transcript),
      slots_(slots),
      recent_(recent),
      ftp_(ftp),
      shell_(shell),
      platform_(platform) {
  QObject::connect(&ListView1, &ListView::ItemClick, &ListView1,
                   [this](int position) { ListView1_ItemClick(position); });
  QObject::connect(&ListView1, &ListView::DblClick, &ListView1, [this] { ListView1_DblClick(); });
  QObject::connect(&Text4, &TextBox::KeyPress, &Text4, [this](int& keyAscii) { Text4_KeyPress(keyAscii); });
}

void RemoteBrowser::ListView1_ItemClick(int position) {
  const QString text = ListView1.Text(position);
  switch (static_cast<RemoteEntryKind>(ListView1.Picture(position))) {
    case RemoteEntryKind::Parent: SelectedEntryKind = Parent; break;
    case RemoteEntryKind::Directory:
      SelectedEntryKind = Directory;
      Text4.SetText(u"/"_s + text);
      break;
    case RemoteEntryKind::Htm:
    case RemoteEntryKind::Html:
    case RemoteEntryKind::Txt:
      SelectedEntryKind = Document;
      Text4.SetText(text);
      break;
    case RemoteEntryKind::OtherFile:
      SelectedEntryKind = Unrecognized;
      Text4.SetText(text);
      break;
  }
}

void RemoteBrowser::ListView1_DblClick() {
  if (SelectedEntryKind == None) return;
  if (SelectedEntryKind == Unrecognized) {
    platform_.Dialog().MsgBox(ListView1.window(), u"Tarsel - Scrivane doesn't recognize this file format."_s);
    Text4.SetText(QString());
    SelectedEntryKind = None;
    return;
  }
  if (RefusedWhileWaiting(ftp_, platform_.Dialog())) return;
  if (SelectedEntryKind == Parent) goToParent();
  else if (SelectedEntryKind == Directory) goIntoDirectory();
  else if (SelectedEntryKind == Document) openDocument();
}

void RemoteBrowser::Text4_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  if (RefusedWhileWaiting(ftp_, platform_.Dialog())) {
    keyAscii = 0;
    return;
  }
  shell_.BusyAnimationOn();
  if (Text4.Text().right(5).contains(u'.')) {
    // A document: only the part after the last "/" is fetched, from the
    // server's current directory.
    for (int i = 0; i <= 255; ++i) {
      const QString tail = Text4.Text().right(i);
      if (tail.startsWith(u'/')) Text4.SetText(tail.mid(1));
    }
    SelectedEntryKind = Document;
    openDocument();
    Text4.SetText(Label7.Caption());
    keyAscii = 0;
    return;
  }
  ftp_.ResetRemoteList();
  if (changeDirectory(Text4.Text())) {
    shell_.BusyAnimationOff();
    keyAscii = 0;
  }
}

// The parent is the current directory up to and including its last "/",
// when that stands among its last 55 characters.
void RemoteBrowser::goToParent() {
  shell_.BusyAnimationOn();
  const QString current = Label7.Caption();
  QString target = current;
  for (int i = 0; i <= 55; ++i) {
    if (current.right(i).startsWith(u'/')) {
      target = current.chopped(i - 1);
      break;
    }
  }
  ftp_.ResetRemoteList();
  if (changeDirectory(target)) {
    shell_.BusyAnimationOff();
    SelectedEntryKind = None;
  }
}

void RemoteBrowser::goIntoDirectory() {
  shell_.BusyAnimationOn();
  ftp_.ResetRemoteList();
  const QString target = Label7.Caption() + Text4.Text();
  Text4.SetText(QString());
  if (changeDirectory(target)) {
    shell_.BusyAnimationOff();
    SelectedEntryKind = None;
  }
}

// False when one of the commands failed: the failure steps have run.
bool RemoteBrowser::changeDirectory(const QString& target) {
  if (RunDirectoryChange(ftp_, Text6, target)) return true;
  failureSteps();
  return false;
}

// Downloads the document the path box names into a free slot.
void RemoteBrowser::openDocument() {
  // Cleared before a slot is claimed: a transfer file left from an earlier
  // transfer must never be loaded as this document.
  const QString transferFile = platform_.Folder().File(u"current.tmp"_s);
  if (QFile::exists(transferFile) && !QFile::remove(transferFile)) {
    report(u"Tarsel - Scrivane cannot replace the transfer file "_s + transferFile + u"."_s);
    return;
  }
  const std::optional<int> claimed = slots_.ClaimFreeSlot();
  if (!claimed) {
    shell_.BusyAnimationOff();
    SelectedEntryKind = None;
    return;
  }
  const int slot = *claimed;
  shell_.BusyAnimationOn();
  Text6.SetText(QString());
  // The name as sent: the path box may be typed into during the wait.
  const QString name = Text4.Text();
  ftp_.SendFTPCommand(u"RETR "_s + name, false, transferFile);
  ftp_.WaitForReply();
  if (ftp_.ErrorFlag()) {
    failureSteps();
    return;
  }
  RichTextBox& box = *slots_.RichTextBox1[slot];
  if (!box.LoadFile(transferFile, RichTextBox::rtfText)) {
    report(u"Tarsel - Scrivane cannot read the downloaded file "_s + transferFile + u"."_s);
    return;
  }
  slots_.SSTab1.SetTabCaption(slot, name);
  recent_.AddMenuFile(name, Label7.Caption());
  slots_.Label6[slot]->SetCaption(Label7.Caption() + u"/"_s + name);
  slots_.Label5[slot]->SetCaption(DocumentSlots::Saved);
  shell_.BusyAnimationOff();
  box.SetFocus();
  SelectedEntryKind = None;
}

void RemoteBrowser::failureSteps() {
  shell_.ShowErrorDialog();
  shell_.BusyAnimationOff();
  ftp_.SetErrorFlag(false);
  SelectedEntryKind = None;
}

// A local file failure ends the step like a refused command, without the
// error dialog (the server did nothing wrong).
void RemoteBrowser::report(const QString& text) {
  platform_.Dialog().MsgBox(ListView1.window(), text, MsgButtons::OK, MsgIcon::Exclamation);
  shell_.BusyAnimationOff();
  SelectedEntryKind = None;
}

}  // namespace scrivane
