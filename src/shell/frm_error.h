#pragma once

#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QDialog>

namespace scrivane {

class CheckBox;

// The dialog that reports a failed FTP operation. It says only that an
// error happened; "Details >>" shows the status transcript of the failed
// exchange below the buttons. Each showing is a new dialog, so it always
// opens compact.
class frmError : public Twips<QDialog> {
  Q_OBJECT

 public:
  // Text6 is the main window's status transcript, Check3 its "Sounds" option.
  frmError(Platform& platform, const MultiLineTextBox& Text6, const CheckBox& Check3, QWidget* owner = nullptr);

  void Form_Load();
  void Command1_Click();
  void Command2_Click();

  // Where a window of `windowTwips` starts when centred on `screenTwips`:
  // both halves taken in whole twips.
  static int CentredStart(int screenTwips, int windowTwips);

  Label Label1;
  PictureBox Picture1;
  CommandButton Command1;
  CommandButton Command2;
  MultiLineTextBox Text1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Platform& platform_;
  const MultiLineTextBox& Text6_;
  const CheckBox& Check3_;
};

// Loads the dialog and shows it modally; returns when the user has pressed
// "OK".
void ShowErrorDialog(Platform& platform, const MultiLineTextBox& Text6, const CheckBox& Check3, QWidget* owner);

}  // namespace scrivane
