#pragma once

namespace scrivane {

enum class SidePanel { Directory, Connections, Options };

// What the documents and the remote browser ask of the application shell:
// the busy animation around every FTP operation, the error dialog after a
// failed one, and the side panels, which other code reads only by height
// and opens and closes only by pressing their toggles.
class ShellActions {
 public:
  virtual ~ShellActions() = default;

  virtual void BusyAnimationOn() = 0;
  virtual void BusyAnimationOff() = 0;
  // Shows the error dialog modally; returns when the user has closed it.
  virtual void ShowErrorDialog() = 0;

  virtual int PanelHeight(SidePanel panel) const = 0;
  // As a click on the panel's toggle: expands or collapses it.
  virtual void PressPanelToggle(SidePanel panel) = 0;
  virtual void SetPanelToggleVisible(SidePanel panel, bool visible) = 0;

  // Opens the help page in the default browser: what F1 does in every
  // window (see platform/help_key.h).
  virtual void OpenHelpPage() {}
};

}  // namespace scrivane
