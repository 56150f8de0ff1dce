#pragma once

#include <QString>

namespace scrivane {

class ComboBox;
class ConnectionState;
class DocumentSlots;
class Dialogs;
class FtpClient;
class Toolbar;

// Closing documents (the tab's "X", "Close Document", "Close All
// Documents") and ReconnectAndSave, by which a close, the exit and the
// toolbar's Save send a document back through the connection it was
// retrieved with.
//
// A document is cleared only when it is saved or the user chose not to
// save it: a save that was refused, cancelled or failed keeps it open.
class DocumentClosing {
 public:
  // `ExitCancelled` is the main window's flag that the shutdown reads.
  // Connects itself to the close buttons of the slots.
  DocumentClosing(DocumentSlots& slots, ConnectionState& connection, Toolbar& Toolbar1, ComboBox& Combo1,
                  FtpClient& ftp, Dialogs& dialogs, bool& ExitCancelled);

  // Closes slot Index, asking first when it holds unsaved changes. False
  // when the document stays open.
  bool Command5_Click(int Index);
  void mnuPopupClose_Click();
  void mnuPopupCloseall_Click();

  // Saves slot X, which becomes the current tab, through the connection it
  // came from: confirms a reconnect, switches the selected connection and
  // runs the toolbar's Disconnect, Open and Save. Unloading is true when the
  // exit calls it; a cancelled confirmation then sets ExitCancelled.
  void ReconnectAndSave(int X, bool Unloading);

 private:
  void clearSlot(int Index);
  void press(const QString& key);
  void saveCurrent(int X);
  void cancelled(bool Unloading);

  DocumentSlots& slots_;
  ConnectionState& connection_;
  Toolbar& Toolbar1;
  ComboBox& Combo1;
  FtpClient& ftp_;
  Dialogs& dialogs_;
  bool& ExitCancelled;
};

}  // namespace scrivane
