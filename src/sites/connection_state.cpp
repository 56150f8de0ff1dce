#include "sites/connection_state.h"

#include "common/shell_actions.h"
#include "ftp/ftp_client.h"
#include "platform/combo_box.h"
#include "platform/dialogs.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

bool RefusedWhileWaiting(const FtpClient& ftp, Dialogs& dialogs) {
  if (!ftp.IsWaiting()) return false;
  dialogs.Beep();
  return true;
}

ConnectionState::ConnectionState(ConnectionControls controls, FtpClient& ftp, ShellActions& shell, Dialogs& dialogs)
    : c_(controls), ftp_(ftp), shell_(shell), dialogs_(dialogs) {}

bool ConnectionState::IsConnected() const { return c_.Label9.Caption() == Connected; }

bool ConnectionState::SelectedIsConnected() const {
  return IsConnected() && c_.Combo1.Text().compare(ConnectedName, Qt::CaseInsensitive) == 0;
}

QString ConnectionState::InUse() const { return IsConnected() ? ConnectedName : QString(); }

void ConnectionState::setConnectedButtons(bool connected) {
  c_.Toolbar1.Buttons(u"Save"_s).SetEnabled(connected);
  c_.Toolbar1.Buttons(u"Disconnect"_s).SetEnabled(connected);
  c_.Toolbar1.Buttons(u"Open"_s).SetEnabled(!connected);
}

void ConnectionState::Connect() {
  if (IsConnected()) return;
  if (c_.Combo1.Text().isEmpty()) {
    dialogs_.MsgBox(c_.Toolbar1.window(), u"You must first specify a connection."_s, MsgButtons::OK, MsgIcon::Stop);
    if (shell_.PanelHeight(SidePanel::Connections) < 1000) shell_.PressPanelToggle(SidePanel::Connections);
    return;
  }
  if (RefusedWhileWaiting(ftp_, dialogs_)) return;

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

void ConnectionState::Disconnect() {
  if (!IsConnected()) return;
  if (RefusedWhileWaiting(ftp_, dialogs_)) return;
  shell_.BusyAnimationOn();
  ftp_.SendFTPCommand(u"QUIT"_s);
  c_.Label9.SetCaption(OffLine);
  ConnectedName.clear();
  c_.Label7.SetCaption(QString());
  setConnectedButtons(false);
  ftp_.SetDirectoryCount(0);
  ftp_.ResetRemoteList();
  closeDirectoryPanel();
  shell_.BusyAnimationOff();
}

void ConnectionState::LeaveServer() {
  shell_.BusyAnimationOn();
  ftp_.SendFTPCommand(u"QUIT"_s);
  c_.Label9.SetCaption(OffLine);
  ftp_.ResetRemoteList();
  closeDirectoryPanel();
  shell_.BusyAnimationOff();
}

void ConnectionState::closeDirectoryPanel() {
  if (shell_.PanelHeight(SidePanel::Directory) > 500) {
    shell_.PressPanelToggle(SidePanel::Directory);
    shell_.SetPanelToggleVisible(SidePanel::Directory, false);
  }
}

}  // namespace scrivane
