/*
 * Builds a frameless error dialog, centres it and runs it modally. ShowErrorDialog must construct
 * it before Form_Load, which centres by the size set in the constructor, and load it before the
 * modal run. The transcript is read through a reference when the details open, so that text box
 * must outlive the dialog.
 */
#include "shell/frm_error.h"

#include "platform/check_box.h"
#include "platform/help_key.h"
#include "shell/help_links.h"
#include "shell/system_look.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

frmError::frmError(Platform& platform, const MultiLineTextBox& Text6, const CheckBox& Check3, QWidget* owner)
    : Twips(owner, Qt::Dialog | Qt::FramelessWindowHint),
      Label1(u"There was an unexpected error."_s, this),
      Picture1(this),
      Command1(u"OK"_s, this),
      Command2(u"Details >>"_s, this),
      Text1(this),
      platform_(platform),
      Text6_(Text6),
      Check3_(Check3) {
  Move(0, 0, 4710, 1140);
  setFont(DialogFont());

  // A pixel taller than designed, so that the larger caption's descenders show.
  Label1.Move(0, 120, 4695, 240);
  Label1.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font = Label1.font();
  font.setPointSizeF(9.75);
  Label1.setFont(font);

  Picture1.Move(120, 480, 555, 555);
  Picture1.SetBackColor(Qt::black);
  const QImage icon(u":/images/icon.png"_s);
  Picture1.DrawIcon(icon, (Picture1.ScaleWidth() - icon.width()) / 2, (Picture1.ScaleHeight() - icon.height()) / 2);

  Command1.Move(2625, 675, 975, 375);
  Command2.Move(3585, 675, 975, 375);
  // Below the compact dialog's height: seen only once the details open.
  Text1.Move(120, 1200, 4455, 1470);
  Text1.SetBackColor(QColor(192, 192, 192));

  connect(&Command1, &CommandButton::Click, this, &frmError::Command1_Click);
  connect(&Command2, &CommandButton::Click, this, &frmError::Command2_Click);
  InstallHelpKey(*this, [this] { OpenHelpPage(platform_); });
}

// Each half drops its own fraction: 15360 and 4711 give 7680 - 2355 = 5325, the same start as a
// window of 4710.
int frmError::CentredStart(int screenTwips, int windowTwips) { return screenTwips / 2 - windowTwips / 2; }

void frmError::Form_Load() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->geometry();
    // The screen's own origin is added because its geometry lies in desktop coordinates; without
    // it, a dialog owned by a window on a second screen would open on the first.
    SetLeft(PixelsToTwips(area.x()) + CentredStart(PixelsToTwips(area.width()), Width()));
    SetTop(PixelsToTwips(area.y()) + CentredStart(PixelsToTwips(area.height()), Height()));
  }
  if (Check3_.Value() == 1) platform_.PlaySound(u"Error.wav"_s);
}

void frmError::Command1_Click() { accept(); }

void frmError::Command2_Click() {
  Command2.SetEnabled(false);  // the details open once per showing
  // From the compact 1140 this gives 1140 + 1470 + 150 = 2760 twips, 90 below the text box's
  // bottom edge at 2670. A second click would add the 1620 again.
  SetHeight(Height() + Text1.Height() + 150);
  // No reply from the server leaves the transcript empty.
  Text1.SetText(Text6_.Text().isEmpty() ? u"Unable to resolve host"_s : Text6_.Text());
}

void frmError::keyPressEvent(QKeyEvent* event) {
  // Only "OK" ends the showing.
  if (event->key() == Qt::Key_Escape) {
    // Returning here bypasses QDialog's own handler, which rejects the dialog on Escape.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowErrorDialog(Platform& platform, const MultiLineTextBox& Text6, const CheckBox& Check3, QWidget* owner) {
  frmError dialog(platform, Text6, Check3, owner);
  dialog.Form_Load();
  platform.Dialog().RunModal(dialog);
}

}  // namespace scrivane
