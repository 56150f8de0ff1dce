#pragma once

#include "documents/recent_file.h"

#include <QString>

#include <array>

namespace scrivane {

class ComboBox;
class ConnectionState;
class DocumentSlots;
class FtpClient;
class MenuItem;
class MultiLineTextBox;
class Platform;
class ShellActions;
class Toolbar;

// The File menu's ten most recently opened files: AddMenuFile puts a file
// at the top, and choosing an item downloads its file again into a free
// slot, through the connection it came from when the user wants that.
class RecentFilesMenu {
 public:
  struct Controls {
    std::array<RecentFile, RecentFileCount>& RecentFiles;
    std::array<MenuItem*, RecentFileCount>& mnuFileArray;
    ComboBox& Combo1;         // the connection list
    MultiLineTextBox& Text6;  // status transcript
    Toolbar& Toolbar1;
  };

  // Connects itself to the menu items.
  RecentFilesMenu(Controls controls, DocumentSlots& slots, ConnectionState& connection, FtpClient& ftp,
                  ShellActions& shell, Platform& platform);

  // After every completed download of a document.
  void AddMenuFile(const QString& Name, const QString& AbsPath);
  void mnuFileArray_Click(int Index);

 private:
  void showCaption(int index, const QString& separator);
  // The entry's connection where it stands now; -1 (after telling the
  // user) when it no longer exists.
  int connectionOf(int Index);
  bool askToReconnect(int Index, int oldPosition);
  void download(const RecentFile& entry, int oldPosition);
  void failed(const QString& text, int oldPosition);
  void press(const QString& key);

  Controls c_;
  DocumentSlots& slots_;
  ConnectionState& connection_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Platform& platform_;
};

}  // namespace scrivane
