#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace scrivane {

// The key F1 of a window: opens the help page, whichever of the window's
// controls has the focus, and leaves the key to that control afterwards, as
// a window with key preview on does. One press opens it once; holding the
// key down does not open it again and again.
//
// A window uses it by installing it once, in its constructor, with the
// function that opens the help page. Code that holds the ShellActions of
// the main window passes that on; other windows get the function from the
// main window as a hook (as ConnectionsPanel::OpenHelpPage does for frmAdd):
//
//     InstallHelpKey(*this, [&shell] { shell.OpenHelpPage(); });
//
// It lives as long as the window. F1 is answered by the window itself, so a
// shortcut F1 elsewhere (the main window's "&Contents") does not fire as
// well while one of the window's controls has the focus.
class HelpKey : public QObject {
  Q_OBJECT

 public:
  HelpKey(QWidget& window, std::function<void()> openHelpPage);
  ~HelpKey() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isOurs(QObject* watched) const;

  QPointer<QWidget> window_;
  std::function<void()> openHelpPage_;
};

// Makes a HelpKey owned by `window`.
HelpKey* InstallHelpKey(QWidget& window, std::function<void()> openHelpPage);

}  // namespace scrivane
