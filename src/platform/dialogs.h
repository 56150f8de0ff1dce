#pragma once

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace scrivane {

// The title of every message box and input box.
inline constexpr char16_t ProgramTitle[] = u"Tarsel - Scrivane";

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Stop, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry };
// What a file dialog lists besides folders.
enum class FileKinds { Matching, Executables };

// Every message box, input box, file dialog and modal window of the program
// goes through here. In the scripted mode of the tests nothing is shown:
// each call takes the next scripted answer (or, when none is left, the
// default button's), and every call is recorded.
class Dialogs {
 public:
  struct Message {
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1;
  };

  // defaultButton counts the buttons from 1, left to right.
  MsgResult MsgBox(QWidget* owner, const QString& text, MsgButtons buttons = MsgButtons::OK,
                   MsgIcon icon = MsgIcon::None, int defaultButton = 1);
  // The typed text, or nothing when cancelled.
  std::optional<QString> InputBox(QWidget* owner, const QString& prompt, const QString& defaultText = QString());
  // The chosen file's full path, empty when cancelled. With Executables only
  // the files the user may run are listed (a name filter cannot say that).
  QString OpenFileDialog(QWidget* owner, const QString& filter, const QString& fileName,
                         FileKinds kinds = FileKinds::Matching);
  // Shows a window modally; returns when it has closed.
  int RunModal(QDialog& dialog);
  // The system beep.
  void Beep();

  // --- Scripted mode, for tests -------------------------------------------
  void SetScripted(bool scripted) { scripted_ = scripted; }
  bool Scripted() const { return scripted_; }
  void QueueAnswer(MsgResult answer) { answers_.push_back(answer); }
  void QueueInput(const QString& text) { inputs_.push_back({false, text}); }
  void QueueInputCancelled() { inputs_.push_back({true, QString()}); }
  void QueueFileName(QString path) { fileNames_.push_back(std::move(path)); }
  // Runs instead of showing a modal window; it may press the window's
  // buttons. Without one, a scripted modal window is shown and closed at once
  // by rejecting it.
  void SetModalHandler(std::function<void(QDialog&)> handler) { modalHandler_ = std::move(handler); }

  const QList<Message>& Messages() const { return messages_; }
  const QList<QString>& Prompts() const { return prompts_; }
  int Beeps() const { return beeps_; }
  int ModalsShown() const { return modals_; }
  void ClearRecord();

 private:
  bool scripted_ = false;
  std::deque<MsgResult> answers_;
  struct ScriptedInput {
    bool cancelled;
    QString text;
  };
  std::deque<ScriptedInput> inputs_;
  std::deque<QString> fileNames_;
  std::function<void(QDialog&)> modalHandler_;
  QList<Message> messages_;
  QList<QString> prompts_;
  int beeps_ = 0;
  int modals_ = 0;
};

}  // namespace scrivane
