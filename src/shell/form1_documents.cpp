#include "shell/form1.h"

namespace scrivane {

// Closing documents, ReconnectAndSave, the recent files and the exit items,
// which need the toolbar's commands.
void Form1::buildDocumentCommands() {
  Closing = std::make_unique<DocumentClosing>(*Slots, *Commands, *Toolbar1, *Label9, Connections->Combo1, *Ftp,
                                              platform_.Dialog(), ExitCancelled);
  Recent = std::make_unique<RecentFilesMenu>(
      RecentFilesMenu::Controls{values_.RecentFiles, mnuFileArray, *Label9, Connections->Combo1, *Text6, *Toolbar1},
      *Slots, *Commands, *Ftp, *this, platform_);
  Slots->ConnectionInUse = [this] {
    return Label9->Caption() == ToolbarDispatcher::Connected ? Commands->ConnectedName : QString();
  };
  Commands->ReconnectAndSave = [this](int X, bool Unloading) { Closing->ReconnectAndSave(X, Unloading); };
  Browser->AddMenuFile = [this](const QString& Name, const QString& AbsPath) { Recent->AddMenuFile(Name, AbsPath); };
  connect(mnuPopupClose, &MenuItem::Click, this, [this] { Closing->mnuPopupClose_Click(); });
  connect(mnuPopupCloseall, &MenuItem::Click, this, [this] { Closing->mnuPopupCloseall_Click(); });
  // Both exits close the window, as its close box does.
  connect(mnuFileExit, &MenuItem::Click, this, [this] { close(); });
  connect(mnuPopupExit, &MenuItem::Click, this, [this] { close(); });
}

}  // namespace scrivane
