#include "documents/document_closing.h"

#include "documents/connection_lookup.h"
#include "documents/document_slots.h"
#include "ftp/ftp_client.h"
#include "platform/combo_box.h"
#include "platform/dialogs.h"
#include "platform/toolbar.h"
#include "sites/connection_state.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

DocumentClosing::DocumentClosing(DocumentSlots& slots, ConnectionState& connection, Toolbar& toolbar,
                                 ComboBox& connections, FtpClient& ftp, Dialogs& dialogs, bool& exitCancelled)
    : slots_(slots),
      connection_(connection),
      Toolbar1(toolbar),
      Combo1(connections),
      ftp_(ftp),
      dialogs_(dialogs),
      ExitCancelled(exitCancelled) {
  for (int i = 0; i < DocumentSlotCount; ++i)
    QObject::connect(slots_.Command5[i], &CommandButton::Click, slots_.Command5[i], [this, i] { Command5_Click(i); });
}

bool DocumentClosing::Command5_Click(int Index) {
  // The slot may be the one a download is filling, or the one being sent.
  if (RefusedWhileWaiting(ftp_, dialogs_)) return false;
  if (slots_.Label5[Index]->Caption() == DocumentSlots::NotSaved) {
    slots_.SSTab1.SetTab(Index);
    const MsgResult answer = dialogs_.MsgBox(
        slots_.SSTab1.window(), u"Save changes to"_s + slots_.Label6[Index]->Caption() + u" before closing?"_s,
        MsgButtons::YesNoCancel, MsgIcon::Question);
    if (answer == MsgResult::Cancel) return false;
    if (answer == MsgResult::Yes) {
      ReconnectAndSave(Index, false);
      // A save that did not happen must not cost the document.
      if (slots_.Label5[Index]->Caption() != DocumentSlots::Saved) {
        slots_.SSTab1.SetTab(Index);
        return false;
      }
    }
  }
  clearSlot(Index);
  return true;
}

void DocumentClosing::clearSlot(int Index) {
  slots_.RichTextBox1[Index]->SetText(QString());
  slots_.Text5[Index]->SetText(u"http://"_s);
  // Must follow the emptying of the text, as RichTextBox1_Change marks a changed slot Not Saved.
  slots_.Label5[Index]->SetCaption(DocumentSlots::Saved);
  int visible = 0;
  // The count includes the slot being closed, so 1 means that no other document is open.
  for (int i = 0; i < DocumentSlotCount; ++i)
    if (slots_.SSTab1.TabVisible(i)) ++visible;
  if (visible >= 2) {
    slots_.SSTab1.SetTabVisible(Index, false);
    return;
  }
  // The last document: tab 0 becomes the empty default document.
  slots_.Label6[0]->SetCaption(u"Doc 1"_s);
  slots_.Label5[0]->SetCaption(DocumentSlots::Saved);
  slots_.SSTab1.SetTabCaption(0, u"Default"_s);
  // Closing slot 3 as the last one shows tab 0 first and then hides tab 3.
  if (Index == 0) return;
  slots_.SSTab1.SetTab(0);
  slots_.SSTab1.SetTabVisible(Index, false);
}

void DocumentClosing::mnuPopupClose_Click() { slots_.Command5[slots_.CurrentSlot()]->SetValue(true); }

void DocumentClosing::mnuPopupCloseall_Click() {
  if (RefusedWhileWaiting(ftp_, dialogs_)) return;  // one beep, not one for every document
  for (int i = 0; i < DocumentSlotCount; ++i)
    if (slots_.SSTab1.TabVisible(i)) slots_.Command5[i]->SetValue(true);
}

void DocumentClosing::press(const QString& key) { Toolbar1.RaiseButtonClick(Toolbar1.Buttons(key)); }

void DocumentClosing::cancelled(bool Unloading) {
  if (Unloading) ExitCancelled = true;
}

void DocumentClosing::ReconnectAndSave(int X, bool Unloading) {
  if (RefusedWhileWaiting(ftp_, dialogs_)) return;
  slots_.SSTab1.SetTab(X);
  QWidget* owner = slots_.SSTab1.window();
  // The position a document keeps can have come to name another
  // connection, or none: it is found again by its name.
  const bool found = slots_.RefreshConnection(X);
  const int conn = slots_.TabConnection[X];
  if (!found || conn < 0 || conn >= Combo1.ListCount()) {
    // A document that never came from a server has no connection to lose.
    if (!slots_.HoldsRemoteFile(X)) {
      dialogs_.MsgBox(owner, DocumentSlots::NotFromServer);
      return;
    }
    dialogs_.MsgBox(
        owner, ConnectionGoneText(u"document"_s, slots_.TabConnectionName[X], u"Tarsel - Scrivane cannot save it."_s),
        MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }

  if (!connection_.IsConnected()) {
    if (conn != Combo1.ListIndex()) Combo1.SetListIndex(conn);
    if (dialogs_.MsgBox(owner, u"Tarsel - Scrivane will re-establish the connection "_s + Combo1.Text() + u"."_s,
                        MsgButtons::OKCancel, MsgIcon::Exclamation) != MsgResult::OK) {
      cancelled(Unloading);
      return;
    }
    press(u"Open"_s);
    saveCurrent(X);
    return;
  }

  if (conn != Combo1.ListIndex() || !connection_.SelectedIsConnected()) {
    if (dialogs_.MsgBox(owner,
                        u"This document was retrieved from a connection other than the one you are currently "
                        u"using.  To save this document, Tarsel - Scrivane will break the current connection and "
                        u"re-establish the connection that was used to retrieve this document."_s,
                        MsgButtons::OKCancel, MsgIcon::Exclamation) != MsgResult::OK) {
      cancelled(Unloading);
      return;
    }
    press(u"Disconnect"_s);
    Combo1.SetListIndex(conn);
  }
  // Connects after that Disconnect; does nothing when already connected.
  press(u"Open"_s);
  saveCurrent(X);
}

// The Save works on the current tab, which the user can change while the
// connect waits.
void DocumentClosing::saveCurrent(int X) {
  slots_.SSTab1.SetTab(X);
  press(u"Save"_s);
}

}  // namespace scrivane
