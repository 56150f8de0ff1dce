#include "platform/text_box.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace scrivane {

TextBox::TextBox(QWidget* parent) : Twips(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT Change(); });
}

void TextBox::SetBackColor(const QColor& color) {
  backColor_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

void TextBox::SetPasswordChar(QChar mask) {
  setEchoMode(mask.isNull() ? QLineEdit::Normal : QLineEdit::Password);
  setStyleSheet(mask.isNull() ? QString() : QStringLiteral("lineedit-password-character: %1").arg(mask.unicode()));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  int keyAscii = KeyAsciiOf(*event);
  if (keyAscii != 0) {
    // A directly connected slot can zero keyAscii before the test below. Any other new value has
    // no effect, because the base class handles the original event.
    Q_EMIT KeyPress(keyAscii);
    if (keyAscii == 0) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

namespace {

QString ForDisplay(QString text) {
  // CR LF goes first; replacing lone CRs first would turn one pair into two breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : Twips(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setReadOnly(true);
}

void MultiLineTextBox::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setPlainText(ForDisplay(text_));
  Q_EMIT Change();
}

void MultiLineTextBox::AppendText(const QString& text) {
  if (text.isEmpty()) return;
  // A CR LF split across two appends is still one line break on screen.
  const bool joinsCrLf = text_.endsWith(u'\r') && text.startsWith(u'\n');
  // text_ takes the whole piece, LF included. After "a\r", appending "\nb" inserts only "b" on
  // screen, as the break is already shown.
  text_ += text;
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(ForDisplay(joinsCrLf ? text.mid(1) : text));
  Q_EMIT Change();
}

void MultiLineTextBox::SetBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

}  // namespace scrivane
