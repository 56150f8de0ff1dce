#pragma once

#include "platform/key_codes.h"
#include "platform/twips.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace scrivane {

// A single-line text box. Change fires on every change of the text, by the
// user or by code. KeyPress gets the character code by reference before the
// box handles the key; setting it to 0 consumes the key.
class TextBox : public Twips<QLineEdit> {
  Q_OBJECT

 public:
  explicit TextBox(QWidget* parent = nullptr);

  QString Text() const { return text(); }
  void SetText(const QString& text) { setText(text); }
  void SetBackColor(const QColor& color);
  QColor BackColor() const { return backColor_; }
  void SetPasswordChar(QChar mask);  // each character shown as `mask`

 Q_SIGNALS:
  void Change();
  void KeyPress(int& keyAscii);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor backColor_;
};

// A multi-line text box with a vertical scroll bar that shows a text kept
// exactly as given: line ends (CR LF, LF or CR) are shown as line breaks but
// Text() gives back the very characters that were set or appended.
class MultiLineTextBox : public Twips<QPlainTextEdit> {
  Q_OBJECT

 public:
  explicit MultiLineTextBox(QWidget* parent = nullptr);

  const QString& Text() const { return text_; }
  void SetText(const QString& text);
  // Inserts at the end, as putting the insertion point there and typing would.
  void AppendText(const QString& text);
  void SetBackColor(const QColor& color);

 Q_SIGNALS:
  void Change();

 private:
  QString text_;
};

}  // namespace scrivane
