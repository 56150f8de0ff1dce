#pragma once

#include "common/fkey_tags.h"
#include "common/shell_actions.h"
#include "documents/recent_file.h"
#include "ftp/ftp_view.h"
#include "platform/timer.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

namespace scrivane {

class BrowserPreview;
class CheckBox;
class CommandButton;
class ConnectionState;
class ConnectionsPanel;
class DocumentClosing;
class DocumentSlots;
class EditCommands;
class EditorKeys;
class Form2;
class Frame;
class FtpClient;
class Label;
class Line;
class ListView;
class LogoPanel;
class MenuItem;
class MultiLineTextBox;
class OptionButton;
class Panel3D;
class PasswordProtection;
class PictureBox;
class Platform;
struct ProgramValues;
class RecentFilesMenu;
class RemoteBrowser;
class SaveCommand;
class SidePanels;
class TabControl;
class TextBox;
class Toolbar;
class ToolbarDispatcher;

// The main window: the toolbar across the top, the left column (transfer
// lamps, connection state, logo panel, the three side panels) and the tab
// control with the ten document slots. Its controls carry their own names
// so that every part of the program reaches them as it expects.
//
// The window is built in the order of what needs what: its controls, then
// the controllers that need only controls, then the FTP client, which
// reports to the controls through this window (FtpView), then the
// controllers that use the client, and last the toolbar's table of
// commands, which runs them all.
//
// The window's handlers live in several files, one for each concern:
// form1.cpp (the controls and the order they are built in),
// form1_toolbar.cpp (the buttons and their commands), form1_menu.cpp,
// form1_options_panel.cpp, form1_load.cpp, form1_resize.cpp,
// form1_ftp_view.cpp (what the FTP client and the documents ask of it),
// form1_help.cpp (the Help menu, F1 and the logo button),
// form1_documents.cpp (the documents' controllers, closing documents, the
// exits) and form1_shutdown.cpp (closing the window).
class Form1 : public QMainWindow, public FtpView, public ShellActions {
  Q_OBJECT

 public:
  // `endProgram` ends the program once the window has unloaded.
  Form1(Platform& platform, ProgramValues& values, std::function<void()> endProgram);
  ~Form1() override;

  // Loads the window (it stays hidden): prepares every part of it and
  // restores what the previous run stored. `splash` is the splash window
  // whose progress line the load fills, or none.
  void Form_Load(Form2* splash);

  // True only while the shutdown saves a document.
  bool SavingOnExit = false;
  // Set when the user cancels a reconnect while the shutdown saves.
  bool ExitCancelled = false;

  // The shutdown (form1_shutdown.cpp), run by every way of closing the
  // window: the questions and leaving the server, then storing the settings
  // and unloading. Cancel true keeps the program running.
  void Form_QueryUnload(bool& Cancel, int UnloadMode);
  void Form_Unload(bool& Cancel);
  // The desktop session is ending; mayAsk: questions may be asked. False
  // when the program goes on running.
  bool EndForSession(bool mayAsk);
  // Ends the program once the window has unloaded.
  std::function<void()> EndProgram;

  // The browser preview's public operation: shows URL in Netscape
  // Navigator (Netscape true) or Internet Explorer.
  void Preview(bool Netscape, const QString& URL, bool FromWeb);

  // Lays the window out again for its current size.
  void Form_Resize();

  // Client area in twips, and the window's outer width.
  int ScaleWidth() const;
  int ScaleHeight() const;
  int OuterWidth() const;

  // --- FtpView --------------------------------------------------------------
  void SetSendLamp(bool on) override;
  void SetReceiveLamp(bool on) override;
  void SetByteCounter(const QString& text) override;
  void SetCurrentDirectory(const QString& path) override;
  void SetConnectionState(const QString& text) override;
  QString TranscriptText() const override;
  void SetTranscriptText(const QString& text) override;
  void AppendTranscript(const QString& text) override;
  int RemoteEntryCount() const override;
  void InsertRemoteEntry(int position, const QString& name, RemoteEntryKind kind) override;
  void AppendRemoteEntry(const QString& name, RemoteEntryKind kind) override;
  void ClearRemoteList() override;
  void AddRemoteEntries(int directoryPosition, QList<RemoteEntry> directories, QList<RemoteEntry> others) override;
  void CloseDirectoryPanel() override;
  void SetOpenEnabled(bool enabled) override;
  void RepaintLogo() override;
  void SetBusyPointer(bool busy) override;

  // --- ShellActions ---------------------------------------------------------
  void BusyAnimationOn() override;
  void BusyAnimationOff() override;
  void ShowErrorDialog() override;
  int PanelHeight(SidePanel panel) const override;
  void PressPanelToggle(SidePanel panel) override;
  void SetPanelToggleVisible(SidePanel panel, bool visible) override;
  void OpenHelpPage() override;

  // --- Toolbar strip ----------------------------------------------------------
  Toolbar* Toolbar1;
  Label* Label7;  // current server directory, on the "Blank" placeholder
  Line* Line11;   // groove before "Cut": black, then white
  Line* Line12;
  Line* Line13;  // groove before Label7: white after black
  Line* Line14;
  PictureBox* Picture4;  // logo button

  // --- Left column ------------------------------------------------------------
  Frame* Frame1;
  Label* Label11;  // send lamp
  Label* Label12;  // receive lamp
  Label* Label13;
  Label* Label14;
  Label* Label15;  // byte counter
  Label* Label16;
  Label* Label9;         // connection state
  PictureBox* Picture3;  // logo panel

  Panel3D* SSPanel2;  // Directory
  Panel3D* SSPanel1;  // Connections
  Panel3D* SSPanel3;  // Options
  CommandButton* SSCommand2;
  CommandButton* SSCommand1;
  CommandButton* SSCommand3;

  // Directory panel.
  TextBox* Text4;
  ListView* ListView1;

  // Options panel.
  CheckBox* Check1;
  CheckBox* Check2;
  CheckBox* Check3;
  CheckBox* Check4;
  Frame* Frame2;
  OptionButton* Option1;
  OptionButton* Option2;
  TextBox* Text2;
  CommandButton* Command6;
  TextBox* Text3;
  CommandButton* Command4;

  // Hidden holders of pictures.
  PictureBox* Picture1;   // toggle, collapsed look
  PictureBox* Picture2;   // toggle, expanded look
  PictureBox* Picture5;   // the program's icon
  PictureBox* Picture6;   // slide cover
  PictureBox* Picture7;   // Options panel image
  PictureBox* Picture8;   // Connections panel image
  PictureBox* Picture9;   // Directory panel image
  PictureBox* Picture10;  // gradient
  PictureBox* Picture11;  // credits

  // --- Tab area -------------------------------------------------------------
  TabControl* SSTab1;
  MultiLineTextBox* Text6;  // status transcript, never shown

  // --- Menus ------------------------------------------------------------------
  MenuItem* mnuFile;
  MenuItem* mnuFileOpen;
  MenuItem* mnuFileSave;
  MenuItem* mnuFileNull1;
  MenuItem* mnuFileDisconnect;
  MenuItem* mnuFileNull2;
  std::array<MenuItem*, RecentFileCount> mnuFileArray{};
  MenuItem* mnuFileNull3;
  MenuItem* mnuFileExit;
  MenuItem* mnuEdit;
  MenuItem* mnuEditUndo;
  MenuItem* mnuEditNull1;
  MenuItem* mnuEditCut;
  MenuItem* mnuEditCopy;
  MenuItem* mnuEditPaste;
  MenuItem* mnuHelp;
  MenuItem* mnuHelpContents;
  MenuItem* mnuHelpSearch;
  MenuItem* mnuHelpWhatsThis;
  MenuItem* mnuHelpAbout;
  MenuItem* mnuHelpNull1;
  MenuItem* mnuHelpTech;
  MenuItem* mnuPopup;
  MenuItem* mnuPopupSave;
  MenuItem* mnuPopupClose;
  MenuItem* mnuPopupCloseall;
  MenuItem* mnuPopupNull1;
  MenuItem* mnuPopupCut;
  MenuItem* mnuPopupCopy;
  MenuItem* mnuPopupPaste;
  MenuItem* mnuPopupNull2;
  MenuItem* mnuPopupTag;
  MenuItem* mnuTagEdit;
  MenuItem* mnuTagNull1;
  std::array<MenuItem*, FKeyTagCount> mnuTagArray{};
  MenuItem* mnuPopupNull3;
  MenuItem* mnuPopupExit;

  // The control a popup menu was opened for, or none.
  QWidget* ThisControl = nullptr;

  // Set while the find window is open; the resize keeps it above all others.
  bool FindWindowOpen = false;
  QWidget* frmFind = nullptr;

  // --- Controllers, in the order they are built; each is made from what
  // comes before it, and they go in the reverse order. -----------------------
  // The Connections panel: Combo1, Label20, Label21, Text1 and its buttons.
  std::unique_ptr<PasswordProtection> Passwords;
  std::unique_ptr<ConnectionsPanel> Connections;
  // The side panels' toggles and slides, and the logo panel's animations.
  std::unique_ptr<SidePanels> Panels;
  std::unique_ptr<LogoPanel> Logo;
  // The FTP client: the socket window, reporting to this window.
  std::unique_ptr<FtpClient> Ftp;
  // Connect, Disconnect and the test for "Connected".
  std::unique_ptr<ConnectionState> Connection;
  std::unique_ptr<DocumentSlots> Slots;
  // The documents' keys and popup menu, and the edit commands.
  std::unique_ptr<EditorKeys> Keys;
  std::unique_ptr<EditCommands> Editing;
  std::unique_ptr<BrowserPreview> Previews;
  // The recent files of the File menu; the Directory panel's remote list.
  std::unique_ptr<RecentFilesMenu> Recent;
  std::unique_ptr<RemoteBrowser> Browser;
  // Closing documents and ReconnectAndSave; the toolbar's Save.
  std::unique_ptr<DocumentClosing> Closing;
  std::unique_ptr<SaveCommand> Saving;
  // The toolbar's one click handler, with every key's command.
  std::unique_ptr<ToolbarDispatcher> Commands;

  // The timers stop before the controllers they tick go.
  Timer Timer1{500, true};  // status timer
  Timer Timer2{1, false};   // busy animation
  Timer Timer3{1, false};   // credits

  // The Options panel's handlers.
  void Check1_Click();
  void Check4_Click();
  void Option1_Click();
  void Option2_Click();
  void Command6_Click();
  void Command4_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building the window: the controls.
  void buildToolbar();
  void buildMenus();
  void buildLeftColumn();
  void buildSidePanels();
  void buildOptionsPanel();
  void buildTabArea();
  void buildPictureHolders();
  void runToolbarKeyFromMenus();
  // The controllers, in their order.
  void buildShellControllers();
  void buildConnection();
  void buildDocumentControllers();
  void buildToolbarCommands();
  void buildHelpLinks();

  // Steps of the load.
  void progress(const QString& text, bool wholeWindow);
  void placeToolbarStrip();
  void loadFKeyTags();
  void loadConnectionList();
  void selectLastConnection();
  void restoreOptions();
  void followCheck1();
  void restoreRecentFiles();
  void lockBrowserLocations();

  void Label7_Change();
  void showBookmarks();
  void addBookmark();
  bool saveBeforeExit(int slot, bool& Cancel);
  bool storeStartupSettings();
  void browseForProgram(TextBox& pathBox);
  void showPathBox(TextBox& box, CommandButton& button, TextBox& otherBox, CommandButton& otherButton);
  void setAddressBoxesEnabled(bool enabled);
  void setPreviewButtons(bool defaultOnly);
  void setBrowserLocationsEnabled(bool enabled);

  Platform& platform_;
  ProgramValues& values_;
  QWidget* client_;
  Form2* splash_ = nullptr;
  bool busyPointer_ = false;
  bool exiting_ = false;
};

// An etched line across a side panel at `y`: grey, with white 15 twips below.
void AddPanelGroove(QWidget* panel, int y);

}  // namespace scrivane
