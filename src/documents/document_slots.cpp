#include "documents/document_slots.h"

#include <QFont>

namespace scrivane {

DocumentSlots::DocumentSlots(TabControl& tabs) : SSTab1(tabs) {
  for (int i = 0; i < DocumentSlotCount; ++i) {
    QWidget& page = SSTab1.Page(i);
    const bool first = i == 0;
    RichTextBox1[i] = new RichTextBox(&page);
    RichTextBox1[i]->Move(0, 255, first ? 9975 : 9735, 7200);
    Label6[i] = new Label(QString(), &page);
    Label6[i]->Move(30, first ? 15 : 30, 3720, 255);
    Label6[i]->SetBorder(true);
    Label6[i]->SetTransparent(true);
    Text5[i] = new TextBox(&page);
    Text5[i]->Move(3780, -30, 5115, 285);
    Text5[i]->SetText(QStringLiteral("http://"));
    Label5[i] = new Label(QString(), &page);
    Label5[i]->Move(7920, 0, first ? 1455 : 1575, 255);
    Label5[i]->setAlignment(Qt::AlignCenter);
    Label5[i]->SetTransparent(true);
    Label5[i]->SetVisible(false);
    Label8[i] = new Label(QString(), &page);
    Label8[i]->Move(9120, 120, 255, 135);
    Label8[i]->SetBorder(true);
    Label8[i]->SetBackColor(QColor(0, 255, 0));
    Command5[i] = new CommandButton(QStringLiteral("X"), &page);
    Command5[i]->Move(9480, 0, 255, 255);
    QFont bold = Command5[i]->font();
    bold.setBold(true);
    Command5[i]->setFont(bold);
  }
}

}  // namespace scrivane
