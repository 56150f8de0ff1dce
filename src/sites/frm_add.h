#pragma once

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QDialog>

namespace scrivane {

class ConnectionsPanel;

// The dialog that adds a connection, or saves the details of the selected
// one. Its state is told by the caption of Command1 alone: "Add" as built,
// "Save" when the panel's "Edit" has prepared it. Shown modally and thrown
// away after each use.
class frmAdd : public Twips<QDialog> {
  Q_OBJECT

 public:
  explicit frmAdd(ConnectionsPanel& panel);

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  void Command1_Click();
  void Command2_Click();

  Label Label1;
  TextBox Text1;
  Label Label2;
  TextBox Text2;
  Label Label3;
  TextBox Text3;
  Label Label4;
  TextBox Text4;
  CommandButton Command2;
  CommandButton Command1;

  bool NameGiven = false;
  bool HostGiven = false;
  bool UserGiven = false;
  bool PasswordGiven = false;

 private:
  void WatchField(TextBox& field, bool& given);
  void Form_Load();
  void UpdateAddButton();
  bool nameRefused(const QString& name);
  bool loginRefused();

  ConnectionsPanel& panel_;
};

}  // namespace scrivane
