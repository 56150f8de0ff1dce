#pragma once

#include <QString>

namespace scrivane {

class ComboBox;
class Dialogs;
class FtpClient;
class Label;
class MultiLineTextBox;
class ShellActions;
class TextBox;
class Toolbar;

// The main window's controls that connecting and disconnecting read and write.
struct ConnectionControls {
  Toolbar& Toolbar1;         // "Open", "Save" and "Disconnect" follow the state
  Label& Label9;             // connection state
  Label& Label7;             // current server directory
  MultiLineTextBox& Text6;   // status transcript
  ComboBox& Combo1;          // the connection list
  Label& Label20;            // host of the selected connection
  Label& Label21;            // user
  TextBox& Text1;            // password
  const bool& SavingOnExit;  // set by the shutdown while it saves a document
};

// The connection to the server: the toolbar's Connect ("Open") and
// Disconnect, and the test every command makes before it uses the
// connection. The state is the caption of Label9; only "Connected" counts
// as connected (the FTP client writes "Connection Timed Out" on a 421).
class ConnectionState {
 public:
  ConnectionState(ConnectionControls controls, FtpClient& ftp, ShellActions& shell, Dialogs& dialogs);

  static inline const QString Connected = QStringLiteral("Connected");
  static inline const QString OffLine = QStringLiteral("Off Line");

  bool IsConnected() const;
  // Connected, and through the connection the list has selected.
  bool SelectedIsConnected() const;
  // The name of the connection downloads go through now; empty when off line.
  QString InUse() const;

  // The name of the connection logged in with; the list's selection can
  // have moved to another one since.
  QString ConnectedName;

  void Connect();
  void Disconnect();
  // The shutdown's way off the server: "QUIT" goes out unanswered, the
  // connection closes in the unload.
  void LeaveServer();

 private:
  void setConnectedButtons(bool connected);
  void closeDirectoryPanel();

  ConnectionControls c_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Dialogs& dialogs_;
};

// One reply code serves one waiter: an operation started inside another's
// wait would take the other's reply. True, after a beep, while one waits.
bool RefusedWhileWaiting(const FtpClient& ftp, Dialogs& dialogs);

}  // namespace scrivane
