#pragma once

// The program as the editing tests drive it: a fresh program folder and
// settings store, the main window loaded and shown offscreen.

#include "program_fixture.h"

#include <QStringList>

namespace scrivane {

// The program with its main window loaded and shown.
struct EditingWindow {
  ProgramFixture f;
  EditingWindow() { load(); }
  void load() {
    f.program().LoadForm1();
    f.form1().show();
  }
  void restart() {
    f.restart();
    load();
  }
  Form1& form1() { return f.form1(); }
  Dialogs& dialogs() { return f.sys().Dialog(); }
  RichTextBox& box(int i = 0) { return *form1().Slots->RichTextBox1[i]; }
  QString saved(int i = 0) { return form1().Slots->Label5[i]->Caption(); }
  FKeyTagList& tags() { return f.program().Values().FKeyTags; }
  ToolbarButton& button(const QString& key) { return form1().Toolbar1->Buttons(key); }
  void press(const QString& key) { form1().Commands->Toolbar1_ButtonClick(button(key)); }
  // A document that reads as downloaded: the text, then "Saved".
  void open(int i, const QString& text) {
    form1().SSTab1->SetTabVisible(i, true);
    box(i).SetText(text);
    form1().Slots->Label5[i]->SetCaption(DocumentSlots::Saved);
  }
  void select(int i, int start, int length) {
    box(i).SetSelStart(start);
    box(i).SetSelLength(length);
  }
  QStringList messages() {
    QStringList texts;
    for (const Dialogs::Message& m : dialogs().Messages()) texts << m.text;
    return texts;
  }
};

}  // namespace scrivane
