#pragma once

#include <QString>

#include <functional>

namespace scrivane {

class BrowserPreview;
class CheckBox;
class ComboBox;
class DocumentSlots;
class EditCommands;
class FtpClient;
class Label;
class MultiLineTextBox;
class Platform;
class ShellActions;
class TextBox;
class Toolbar;
class ToolbarButton;

// The main window's controls the toolbar's commands read and write.
struct ToolbarControls {
  Toolbar& Toolbar1;
  Label& Label9;              // connection state
  Label& Label7;              // current server directory
  MultiLineTextBox& Text6;    // status transcript
  CheckBox& Check3;           // "Sounds"
  ComboBox& Combo1;           // the connection list
  Label& Label20;             // host of the selected connection
  Label& Label21;             // user
  TextBox& Text1;             // password
  const bool& SavingOnExit;   // set by the shutdown while it saves a document
};

// The toolbar's one click handler: it runs the command of the clicked
// button's key. Menu items and other commands call it with the toolbar's
// button of a key, also a disabled one: each command makes its own tests.
// Connect, save and disconnect are built here; the bookmark, edit and
// preview keys hand on to the objects the main window gives it.
class ToolbarDispatcher {
 public:
  // Connects itself to the toolbar's ButtonClick.
  ToolbarDispatcher(ToolbarControls controls, DocumentSlots& slots, FtpClient& ftp, ShellActions& shell,
                    Platform& platform);

  void Toolbar1_ButtonClick(ToolbarButton& button);

  // Saves slot X through the connection it came from (the main window's
  // operation); Save calls it for a document of another connection.
  std::function<void(int X, bool Unloading)> ReconnectAndSave;

  // Shows the bookmarks window modally (the main window's operation).
  std::function<void()> ShowBookmarks;
  // Puts a bookmark of the directory Name and the connection at the end of
  // the bookmark file (the main window's operation).
  std::function<void(const QString& Name, const QString& Connection)> AddBookmarkToFile;
  // The clipboard, undo, find and tag commands, set by the main window.
  EditCommands* Editing = nullptr;
  // The browser preview that runs the five preview keys; given by the main
  // window.
  BrowserPreview* Previews = nullptr;

  // The name of the connection logged in with; the list's selection can
  // have moved to another one since.
  QString ConnectedName;
  // Connected, and through the connection the list has selected.
  bool SelectedIsConnected() const;

  static inline const QString Connected = QStringLiteral("Connected");
  static inline const QString OffLine = QStringLiteral("Off Line");
  static inline const QString NotFromServer =
      QStringLiteral("Tarsel - Scrivane cannot save a file that did not originate on the server.");

 private:
  void Connect();
  void Save();
  void Disconnect();
  void Bookmarks();
  void AddBookmark();
  void Cut();
  void Copy();
  void Paste();
  void Find();
  void FunctionKeys();
  void Undo();
  void NetscapePreview();
  void IEPreview();
  void DefaultPreview();
  void LocalPreviewMode();
  void NetPreviewMode();

  bool refusedWhileWaiting();
  bool writeTransferFile(int slot, const QString& path);
  void setConnectedButtons(bool connected);

  ToolbarControls c_;
  DocumentSlots& slots_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Platform& platform_;
};

}  // namespace scrivane
