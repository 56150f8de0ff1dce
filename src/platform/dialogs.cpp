/*
 * Asks the user through Qt's dialogs or, in scripted mode, answers from queues filled beforehand.
 * Each kind of question has its own queue, taken from the front, so answers have to be queued in
 * the order the program will ask. Modal windows run their event loop in both modes; a scripted one
 * is handed to the handler from inside that loop.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace scrivane {
namespace {

// Listed from left to right: DefaultOf counts its button number along this order.
QList<MsgResult> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {MsgResult::OK};
    case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
  }
  return {MsgResult::OK};
}

QMessageBox::StandardButton StandardButtonOf(MsgResult result) {
  switch (result) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Stop: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

MsgResult DefaultOf(MsgButtons buttons, int defaultButton) {
  const QList<MsgResult> all = ButtonsOf(buttons);
  // A number outside the list falls back to the first button: with YesNo, 2 is index 1 and gives
  // No, 3 is index 2 and gives Yes.
  return all.value(defaultButton - 1, all.first());
}

// The result a dismissed box gives (Escape or the close box).
MsgResult EscapeOf(MsgButtons buttons) {
  const QList<MsgResult> all = ButtonsOf(buttons);
  // Cancel is looked for before No, so YesNoCancel gives Cancel and YesNo gives No; a lone OK
  // gives OK.
  if (all.contains(MsgResult::Cancel)) return MsgResult::Cancel;
  if (all.contains(MsgResult::No)) return MsgResult::No;
  return all.first();
}

}  // namespace

MsgResult Dialogs::MsgBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon, int defaultButton) {
  messages_.append({text, buttons, icon, defaultButton});
  if (scripted_) {
    if (answers_.empty()) return DefaultOf(buttons, defaultButton);
    const MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  QMessageBox box(QtIconOf(icon), QString::fromUtf16(ProgramTitle), text, QMessageBox::NoButton, owner);
  QMap<QAbstractButton*, MsgResult> results;
  for (MsgResult r : ButtonsOf(buttons)) results[box.addButton(StandardButtonOf(r))] = r;
  box.setDefaultButton(StandardButtonOf(DefaultOf(buttons, defaultButton)));
  box.setEscapeButton(box.button(StandardButtonOf(EscapeOf(buttons))));
  box.exec();
  // Falls back to the Escape result when the box closed without a button from the map.
  return results.value(box.clickedButton(), EscapeOf(buttons));
}

std::optional<QString> Dialogs::InputBox(QWidget* owner, const QString& prompt, const QString& defaultText) {
  prompts_.append(prompt);
  if (scripted_) {
    // An empty queue acts like OK on the untouched default text.
    if (inputs_.empty()) return defaultText;
    const ScriptedInput input = inputs_.front();
    inputs_.pop_front();
    if (input.cancelled) return std::nullopt;
    return input.text;
  }
  bool ok = false;
  const QString text =
      QInputDialog::getText(owner, QString::fromUtf16(ProgramTitle), prompt, QLineEdit::Normal, defaultText, &ok);
  // Keeps a cancelled box apart from OK on an empty field, which returns an empty string.
  if (!ok) return std::nullopt;
  return text;
}

QString Dialogs::OpenFileDialog(QWidget* owner, const QString& filter, const QString& fileName, FileKinds kinds) {
  if (scripted_) {
    if (fileNames_.empty()) return {};
    QString path = fileNames_.front();
    fileNames_.pop_front();
    return path;
  }
  if (kinds == FileKinds::Matching) return QFileDialog::getOpenFileName(owner, QString(), fileName, filter);
  // The desktop's own dialog may not honour a listing filter: use Qt's.
  QFileDialog dialog(owner, QString(), fileName, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Executable narrows Files to those the user may run; AllDirs keeps folders listed whatever the
  // name filter, so the user can still move about.
  dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

int Dialogs::RunModal(QDialog& dialog) {
  ++modals_;
  if (!scripted_) return dialog.exec();
  // Scripted: the window runs modally as in use, and the handler acts in it
  // as soon as its event loop runs.
  QTimer::singleShot(0, &dialog, [this, &dialog] {
    if (modalHandler_) modalHandler_(dialog);
    // A handler that left the window open must not leave the test waiting.
    if (dialog.isVisible()) dialog.reject();
  });
  // exec blocks until the window closes, so the timer has to be set before it. With no handler the
  // window is rejected and this returns QDialog::Rejected.
  return dialog.exec();
}

void Dialogs::Beep() {
  ++beeps_;
  if (!scripted_) QApplication::beep();
}

void Dialogs::ClearRecord() {
  // Answers, inputs and file names still queued stay, as do the mode and the modal handler.
  messages_.clear();
  prompts_.clear();
  beeps_ = 0;
  modals_ = 0;
}

}  // namespace scrivane
