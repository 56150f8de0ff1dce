#pragma once

#include "common/shell_actions.h"
#include "documents/browser_preview.h"
#include "documents/document_closing.h"
#include "documents/document_slots.h"
#include "documents/edit_commands.h"
#include "documents/editor_keys.h"
#include "documents/recent_files.h"
#include "documents/toolbar_dispatcher.h"
#include "ftp/ftp_client.h"
#include "ftp/ftp_view.h"
#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/menu_item.h"
#include "platform/option_button.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "platform/tab_control.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/toolbar.h"
#include "shell/logo_panel.h"
#include "shell/program_values.h"
#include "shell/side_panels.h"
#include "sites/connections_panel.h"
#include "sites/password_protection.h"
#include "sites/remote_browser.h"
#include "shell/system_look.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

namespace scrivane {

class Form2;

// The main window: the toolbar across the top, the left column (transfer
// lamps, connection state, logo panel, the three side panels) and the tab
// control with the ten document slots. Its controls carry their own names
// so that every part of the program reaches them as it expects.
//
// The window's handlers live in several files, one for each concern:
// form1.cpp (the controls), main_toolbar.cpp, main_menu.cpp,
// options_panel.cpp, form1_load.cpp, form1_resize.cpp and
// form1_ftp_view.cpp (what the FTP client and the documents ask of it),
// form1_help.cpp (the Help menu, F1 and the logo button),
// form1_documents.cpp (closing documents, the recent files, the exits) and
// shutdown.cpp (closing the window).
class Form1 : public QMainWindow, public FtpView, public ShellActions {
  Q_OBJECT

 public:
  Form1(Platform& platform, ProgramValues& values);
  ~Form1() override;

  // Loads the window (it stays hidden): prepares every part of it and
  // restores what the previous run stored. `splash` is the splash window
  // whose progress line the load fills, or none.
  void Form_Load(Form2* splash);

  // The FTP client that the window's commands use; given once, right after
  // the window is made (the client needs the window as its view). The
  // toolbar's commands and the remote browser are made with it.
  void UseFtpClient(FtpClient& ftp);
  FtpClient* Ftp = nullptr;
  std::unique_ptr<ToolbarDispatcher> Commands;
  std::unique_ptr<RemoteBrowser> Browser;
  // Closing documents and ReconnectAndSave; the recent files of the File menu.
  std::unique_ptr<DocumentClosing> Closing;
  std::unique_ptr<RecentFilesMenu> Recent;

  // True only while the shutdown saves a document.
  bool SavingOnExit = false;
  // Set when the user cancels a reconnect while the shutdown saves.
  bool ExitCancelled = false;

  // The shutdown (shutdown.cpp), run by every way of closing the window:
  // the questions and leaving the server, then storing the settings and
  // unloading. Cancel true keeps the program running.
  void Form_QueryUnload(bool& Cancel, int UnloadMode);
  void Form_Unload(bool& Cancel);
  // The desktop session is ending; mayAsk: questions may be asked. False
  // when the program goes on running.
  bool EndForSession(bool mayAsk);
  // Ends the program once the window has unloaded; set by the program object.
  std::function<void()> EndProgram;

  // The browser preview, and its public operation: shows URL in Netscape
  // Navigator (Netscape true) or Internet Explorer.
  std::unique_ptr<BrowserPreview> Previews;
  void Preview(bool Netscape, const QString& URL, bool FromWeb) { Previews->Preview(Netscape, URL, FromWeb); }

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
  Label* Label7;       // current server directory, on the "Blank" placeholder
  Line* Line11;        // groove before "Cut": black, then white
  Line* Line12;
  Line* Line13;        // groove before Label7: white after black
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
  Label* Label9;   // connection state
  PictureBox* Picture3;  // logo panel

  Panel3D* SSPanel2;  // Directory
  Panel3D* SSPanel1;  // Connections
  Panel3D* SSPanel3;  // Options
  CommandButton* SSCommand2;
  CommandButton* SSCommand1;
  CommandButton* SSCommand3;

  // Connections panel: Combo1, Label20, Label21, Text1 and its buttons.
  std::unique_ptr<PasswordProtection> Passwords;
  std::unique_ptr<ConnectionsPanel> Connections;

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
  std::unique_ptr<DocumentSlots> Slots;
  // The documents' keys and popup menu, and the edit commands.
  std::unique_ptr<EditorKeys> Keys;
  std::unique_ptr<EditCommands> Editing;
  MultiLineTextBox* Text6;  // status transcript, never shown

  Timer Timer1{500, true};  // status timer
  Timer Timer2{1, false};   // busy animation
  Timer Timer3{1, false};   // credits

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

  // The side panels' toggles and slides, and the logo panel's animations.
  std::unique_ptr<SidePanels> Panels;
  std::unique_ptr<LogoPanel> Logo;

  // Set while the find window is open; the resize keeps it above all others.
  bool FindWindowOpen = false;
  QWidget* frmFind = nullptr;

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
  // Building the window.
  void buildToolbar();
  void buildMenus();
  void buildLeftColumn();
  void buildSidePanels();
  void buildOptionsPanel();
  void buildTabArea();
  void buildPictureHolders();
  void buildControllers();
  void runToolbarKeyFromMenus();
  void buildDocumentCommands();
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
  bool saveBeforeExit(int slot, bool& Cancel);
  void leaveServer();
  bool storeStartupSettings();
  void browseForProgram(TextBox& pathBox);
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
