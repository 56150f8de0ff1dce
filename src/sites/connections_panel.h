#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace scrivane {

class ComboBox;
struct Connection;
class CommandButton;
class Label;
class Panel3D;
class PasswordProtection;
class Platform;
class TextBox;

// The Connections panel: the list of the user's connections, the details of
// the selected one and the buttons that add, edit and remove them. Its
// controls are children of the panel widget it is given.
//
// At start-up the main window calls LoadConnectionList() and then selects
// the stored last position with Combo1.SetListIndex(), which shows that
// connection's details.
class ConnectionsPanel : public QObject {
  Q_OBJECT

 public:
  // `form1` is the main window (frmAdd's owner and placement), `pressSSCommand1`
  // presses the panel's toggle, `openHelpPage` answers F1 in frmAdd.
  ConnectionsPanel(Platform& platform, PasswordProtection& passwords, QWidget& form1, Panel3D& SSPanel1,
                   std::function<void()> pressSSCommand1, std::function<void()> openHelpPage);

  void LoadConnectionList();
  // False when the file was not written (the user has been told).
  bool SaveConnectionList();

  void Combo1_Click();
  void Command1_Click();
  void Command9_Click();
  void Command2_Click();
  void Command3_Click();

  // Writes host, user and password to the connection's section. The user
  // is told of what could not be stored.
  void StoreConnectionDetails(const Connection& connection);

  Platform& Services() { return platform_; }
  // Opens the help page (F1 in frmAdd).
  void OpenHelpPage() { openHelpPage_(); }

  QWidget& Form1;
  Panel3D& SSPanel1;
  QString ConnectionListPath;

  Label& Label1;
  ComboBox& Combo1;
  Label& Label2;
  Label& Label20;
  Label& Label3;
  Label& Label21;
  Label& Label4;
  TextBox& Text1;
  CommandButton& Command1;
  CommandButton& Command2;
  CommandButton& Command9;
  CommandButton& Command3;

 private:
  QString readPassword(const QString& name);
  void report(const QString& text);

  Platform& platform_;
  PasswordProtection& passwords_;
  std::function<void()> pressSSCommand1_;
  std::function<void()> openHelpPage_;
  bool listUnreadable_ = false;
  bool unreadablePasswordReported_ = false;
};

}  // namespace scrivane
