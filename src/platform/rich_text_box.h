#pragma once

#include "platform/twips.h"

#include <QPlainTextEdit>

namespace scrivane {

// The document edit control: a plain-text editor. (Its members are being
// completed with the documents.)
class RichTextBox : public Twips<QPlainTextEdit> {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr);
};

}  // namespace scrivane
