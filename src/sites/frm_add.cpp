#include "sites/frm_add.h"

#include "common/crlf.h"
#include "common/quoted_list_file.h"
#include "ftp/wire_format.h"
#include "platform/combo_box.h"
#include "platform/help_key.h"
#include "platform/panel_3d.h"
#include "platform/platform.h"
#include "sites/connection.h"
#include "sites/connections_panel.h"

namespace scrivane {
namespace {

using namespace Qt::Literals::StringLiterals;

// The labels end at one edge, 120 + 1335 = 360 + 1095 = 1455, which leaves 225 twips before the
// boxes at 1680.
void PlaceField(Label& label, int labelLeft, int labelWidth, TextBox& box, int top) {
  label.Move(labelLeft, top, labelWidth, 255);
  label.setAlignment(Qt::AlignRight | Qt::AlignTop);
  box.Move(1680, top, 2775, 285);
}

void PlaceButton(CommandButton& button, int left) {
  button.Move(left, 1560, 975, 375);
  // Enter in a field presses no button.
  button.setAutoDefault(false);
}

}  // namespace

frmAdd::frmAdd(ConnectionsPanel& panel)
    : Twips(&panel.Form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(u"Connection Name"_s, this),
      Text1(this),
      Label2(u"Host Name"_s, this),
      Text2(this),
      Label3(u"User Name"_s, this),
      Text3(this),
      Label4(u"Password"_s, this),
      Text4(this),
      Command2(u"Cancel"_s, this),
      Command1(u"Add"_s, this),
      panel_(panel) {
  setWindowTitle(u"Add New Connection"_s);
  // The design's places are measured in the main window's dialog font.
  setFont(panel.Form1.font());
  PlaceField(Label1, 120, 1335, Text1, 120);
  PlaceField(Label2, 360, 1095, Text2, 480);
  PlaceField(Label3, 360, 1095, Text3, 840);
  PlaceField(Label4, 360, 1095, Text4, 1200);
  Text4.SetPasswordChar(u'*');
  PlaceButton(Command2, 2520);
  PlaceButton(Command1, 3480);
  Command1.SetEnabled(false);

  WatchField(Text1, NameGiven);
  WatchField(Text2, HostGiven);
  WatchField(Text3, UserGiven);
  WatchField(Text4, PasswordGiven);
  connect(&Command1, &CommandButton::Click, this, &frmAdd::Command1_Click);
  connect(&Command2, &CommandButton::Click, this, &frmAdd::Command2_Click);
  InstallHelpKey(*this, [&panel] { panel.OpenHelpPage(); });
  Form_Load();
}

// Each field's Change keeps its flag and the button up to date.
void frmAdd::WatchField(TextBox& field, bool& given) {
  // The lambda keeps references to the field and its flag. Both are members of this dialog, so
  // they last as long as it does.
  connect(&field, &TextBox::Change, this, [this, &field, &given] {
    given = !field.Text().isEmpty();
    UpdateAddButton();
  });
}

void frmAdd::Form_Load() {
  constexpr int width = 4680, height = 1995;
  const QRect form1 = panel_.Form1.frameGeometry();
  Move(PixelsToTwips(form1.x()) + panel_.SSPanel1.Width() + 75, PixelsToTwips(form1.height()) - (height + 550), width,
       height);
  setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void frmAdd::UpdateAddButton() {
  const bool wanted = NameGiven && HostGiven && UserGiven && PasswordGiven;
  if (Command1.Enabled() != wanted) Command1.SetEnabled(wanted);
}

void frmAdd::Command1_Click() {
  ComboBox& Combo1 = panel_.Combo1;
  const bool adding = Command1.Caption() == u"Add"_s;
  // Only a new name is checked: when saving, the locked name is already in the list and would be
  // refused as in use.
  if (adding && nameRefused(Text1.Text())) return;
  if (loginRefused()) return;
  if (adding) {
    Combo1.AddItem(Text1.Text());
    // The new entry is the last one. Selecting it makes the panel load details from the store,
    // where these are not yet saved, so the captions and the password are set after it and not
    // before.
    Combo1.SetListIndex(Combo1.ListCount() - 1);
  }
  panel_.Label20.SetCaption(Text2.Text());
  panel_.Label21.SetCaption(Text3.Text());
  panel_.Text1.SetText(Text4.Text());
  panel_.StoreConnectionDetails({Text1.Text(), Text2.Text(), Text3.Text(), Text4.Text()});
  // Saving an edit leaves the names as they were, so the list file needs no rewrite.
  if (adding) panel_.SaveConnectionList();
  // Closes even when something could not be stored; the panel has told the user by then.
  accept();
}

// A name already in the list (letter case aside, as the settings store
// matches sections), or one the list file cannot carry.
bool frmAdd::nameRefused(const QString& name) {
  const ComboBox& Combo1 = panel_.Combo1;
  Dialogs& dialogs = panel_.Services().Dialog();
  for (int i = 0; i < Combo1.ListCount(); ++i) {
    if (Combo1.List(i).toCaseFolded() == name.toCaseFolded()) {
      dialogs.MsgBox(this, name + CrLf + u"This connection name is already in use.  Please specify another."_s);
      return true;
    }
  }
  if (!FitsQuotedListFile(name)) {
    dialogs.MsgBox(this,
                   name + CrLf + u"A connection name cannot hold a double quote (\").  Please specify another."_s);
    return true;
  }
  return false;
}

// The user name and password go into the login's commands, where a control
// character could end a command and start another.
bool frmAdd::loginRefused() {
  // The user name is tested first, so when both fields hold control characters the message names
  // only that one. This check runs for adding and for saving alike.
  const char16_t* field = HoldsControlCharacter(QStringView(Text3.Text()))   ? u"user name"
                          : HoldsControlCharacter(QStringView(Text4.Text())) ? u"password"
                                                                             : nullptr;
  if (!field) return false;
  panel_.Services().Dialog().MsgBox(this, u"The "_s + QString::fromUtf16(field) +
                                              u" cannot hold control characters such as tabs or line breaks.  "
                                              u"Please specify another."_s);
  return true;
}

void frmAdd::Command2_Click() { reject(); }

}  // namespace scrivane
