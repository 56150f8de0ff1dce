#include "sites/connections_panel.h"

#include "common/crlf.h"
#include "platform/combo_box.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/panel_3d.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "sites/connection.h"
#include "sites/connection_list_file.h"
#include "sites/frm_add.h"
#include "sites/password_protection.h"

namespace scrivane {
namespace {

using namespace Qt::Literals::StringLiterals;

// Returns a reference so that the constructor can bind its members directly to new controls. The
// parent widget given to each control owns it, so the panel object deletes none of them.
template <class Control>
Control& Place(Control* control, int left, int top, int width, int height) {
  control->Move(left, top, width, height);
  return *control;
}

Label& DetailLabel(QWidget* panel, int top) {
  Label& label = Place(new Label(QString(), panel), 120, top, 1695, 255);
  label.SetBackColor(Qt::white);
  label.SetBorder(true);
  return label;
}

// Disabled because it only shows the password, masked; a new one is typed in frmAdd.
TextBox& PasswordBox(QWidget* panel) {
  TextBox& box = Place(new TextBox(panel), 120, 2760, 1695, 285);
  box.SetPasswordChar(u'*');
  box.SetEnabled(false);
  return box;
}

}  // namespace

ConnectionsPanel::ConnectionsPanel(Platform& platform, PasswordProtection& passwords, QWidget& form1, Panel3D& panel,
                                   std::function<void()> pressSSCommand1, std::function<void()> openHelpPage)
    : Form1(form1),
      SSPanel1(panel),
      ConnectionListPath(platform.Folder().File(u"connection.tsd"_s)),
      Label1(Place(new Label(u"Connection"_s, &panel), 120, 480, 1095, 255)),
      Combo1(Place(new ComboBox(&panel), 120, 720, 1695, 315)),
      Label2(Place(new Label(u"Host Name"_s, &panel), 120, 1320, 1095, 255)),
      Label20(DetailLabel(&panel, 1560)),
      Label3(Place(new Label(u"User Name"_s, &panel), 120, 1920, 1095, 255)),
      Label21(DetailLabel(&panel, 2160)),
      Label4(Place(new Label(u"Password"_s, &panel), 120, 2520, 1095, 255)),
      Text1(PasswordBox(&panel)),
      Command1(Place(new CommandButton(u"Add"_s, &panel), 120, 3240, 855, 255)),
      Command2(Place(new CommandButton(u"Remove"_s, &panel), 960, 3240, 855, 255)),
      Command9(Place(new CommandButton(u"Edit"_s, &panel), 120, 3480, 855, 255)),
      Command3(Place(new CommandButton(u"OK"_s, &panel), 960, 3480, 855, 255)),
      platform_(platform),
      passwords_(passwords),
      pressSSCommand1_(std::move(pressSSCommand1)),
      openHelpPage_(std::move(openHelpPage)) {
  connect(&Combo1, &ComboBox::Click, this, &ConnectionsPanel::Combo1_Click);
  connect(&Command1, &CommandButton::Click, this, &ConnectionsPanel::Command1_Click);
  connect(&Command9, &CommandButton::Click, this, &ConnectionsPanel::Command9_Click);
  connect(&Command2, &CommandButton::Click, this, &ConnectionsPanel::Command2_Click);
  connect(&Command3, &CommandButton::Click, this, &ConnectionsPanel::Command3_Click);
}

void ConnectionsPanel::LoadConnectionList() {
  QString error;
  if (scrivane::LoadConnectionList(Combo1, ConnectionListPath, error) != ListFileRead::Failed) return;
  // Writing the list now would drop the names that could not be read.
  listUnreadable_ = true;
  report(u"The connection list could not be read:"_s + CrLf + ConnectionListPath + CrLf + error + CrLf + CrLf +
         u"Only the connections that could be read are shown, and changes to the list will not "
         u"be written to the file until the program is started again."_s);
}

bool ConnectionsPanel::SaveConnectionList() {
  // No message here, because LoadConnectionList has already told the user that changes will not be
  // written.
  if (listUnreadable_) return false;
  QString error;
  if (scrivane::SaveConnectionList(Combo1, ConnectionListPath, error)) return true;
  report(u"The connection list could not be saved:"_s + CrLf + ConnectionListPath + CrLf + error);
  return false;
}

void ConnectionsPanel::Combo1_Click() {
  // Takes the name from the combo box and looks up its section, so the details on show are the
  // stored ones at the time of selection.
  const QString name = Combo1.Text();
  const SettingsStore& settings = platform_.Settings();
  Label20.SetCaption(settings.GetConnectionSetting(name, QString::fromUtf16(HostKey)));
  Label21.SetCaption(settings.GetConnectionSetting(name, QString::fromUtf16(UserKey)));
  Text1.SetText(readPassword(name));
}

QString ConnectionsPanel::readPassword(const QString& name) {
  const QString stored = platform_.Settings().GetConnectionSetting(name, QString::fromUtf16(PasswordKey));
  if (const std::optional<QString> password = passwords_.Reveal(stored)) return *password;
  if (!unreadablePasswordReported_) {
    unreadablePasswordReported_ = true;
    report(u"The stored password of connection \""_s + name +
           u"\" could not be read, so it is left empty. It may have been stored by another user "
           u"or changed. Please enter it again with \"Edit\"."_s);
  }
  return QString();
}

void ConnectionsPanel::Command1_Click() {
  // The dialog changes the list, the labels and the settings itself through this panel, so its
  // result is not looked at.
  frmAdd dialog(*this);
  platform_.Dialog().RunModal(dialog);
}

void ConnectionsPanel::Command9_Click() {
  const QString name = Combo1.Text();
  if (name.isEmpty()) {
    platform_.Dialog().Beep();
    return;
  }
  frmAdd dialog(*this);
  dialog.SetCaption(u"Edit Connection "_s + name);
  // This caption is what switches frmAdd from adding to saving: its click handler compares it with
  // "Add".
  dialog.Command1.SetCaption(u"Save"_s);
  dialog.Text1.SetText(name);
  // The name is locked because it names the settings section; another name would store the details
  // under a different one.
  dialog.Text1.SetEnabled(false);
  dialog.Text2.SetText(Label20.Caption());
  dialog.Text3.SetText(Label21.Caption());
  dialog.Text4.SetText(Text1.Text());
  platform_.Dialog().RunModal(dialog);
}

void ConnectionsPanel::Command2_Click() {
  const QString name = Combo1.Text();
  if (name.isEmpty()) return;
  if (platform_.Dialog().MsgBox(&Form1, u"Remove connection "_s + name + u'?', MsgButtons::YesNo, MsgIcon::Question) ==
      MsgResult::No)
    return;
  if (!platform_.Settings().DeleteConnectionSection(name))
    report(u"The connection could not be removed from the settings file:"_s + CrLf + platform_.Settings().FilePath());
  Combo1.RemoveItem(Combo1.ListIndex());
  SaveConnectionList();
  Label20.SetCaption(QString());
  Label21.SetCaption(QString());
  Text1.SetText(QString());
}

void ConnectionsPanel::Command3_Click() { pressSSCommand1_(); }

void ConnectionsPanel::StoreConnectionDetails(const Connection& connection) {
  SettingsStore& settings = platform_.Settings();
  const QString& name = connection.Name;
  bool saved = settings.SaveConnectionSetting(name, QString::fromUtf16(HostKey), connection.Host);
  saved = settings.SaveConnectionSetting(name, QString::fromUtf16(UserKey), connection.User) && saved;
  // Never stored in clear: without a key the stored password stays as it was.
  if (const std::optional<QString> protectedForm = passwords_.Protect(connection.Password))
    saved = settings.SaveConnectionSetting(name, QString::fromUtf16(PasswordKey), *protectedForm) && saved;
  else
    report(
        u"The password could not be stored, because no key of your account to protect it "
        u"could be read or created. The stored password was left as it was."_s);
  if (!saved) report(u"The connection could not be saved in the settings file:"_s + CrLf + settings.FilePath());
}

void ConnectionsPanel::report(const QString& text) {
  platform_.Dialog().MsgBox(&Form1, text, MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace scrivane
