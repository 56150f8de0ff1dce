#pragma once

#include <QString>

namespace scrivane {

class CheckBox;
class ComboBox;
class ConnectionState;
class DocumentClosing;
class DocumentSlots;
class FtpClient;
class MultiLineTextBox;
class Platform;
class ShellActions;
class Toolbar;

// The main window's controls the save reads and writes.
struct SaveControls {
  Toolbar& Toolbar1;        // its window owns the messages
  MultiLineTextBox& Text6;  // status transcript
  CheckBox& Check3;         // "Sounds"
  ComboBox& Combo1;         // the connection list
};

// The toolbar's Save: sends the current document back to the remote file
// it came from, through the connection it came from; a document of another
// connection goes to ReconnectAndSave, which reconnects and runs Save again.
class SaveCommand {
 public:
  SaveCommand(SaveControls controls, DocumentSlots& slots, ConnectionState& connection, DocumentClosing& closing,
              FtpClient& ftp, ShellActions& shell, Platform& platform);

  void Save();

 private:
  bool writeTransferFile(int slot, const QString& path);

  SaveControls c_;
  DocumentSlots& slots_;
  ConnectionState& connection_;
  DocumentClosing& closing_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Platform& platform_;
};

}  // namespace scrivane
