#include "platform/rich_text_box.h"

namespace scrivane {

RichTextBox::RichTextBox(QWidget* parent) : Twips(parent) {}

}  // namespace scrivane
