#pragma once

#include "common/fkey_tags.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/panel_3d.h"
#include "platform/picture_box.h"
#include "platform/text_box.h"
#include "platform/twips.h"

#include <QDialog>

#include <array>
#include <functional>

namespace scrivane {

class Dialogs;

// The function-key tags dialog: one box for each of F2 to F12 (the F1 row
// reads "Help" and cannot be edited). OK takes the eleven texts as the new
// tags and stores them, Cancel leaves everything as it was. Made anew for
// each opening and shown modally.
class frmHotKeys : public Twips<QDialog> {
  Q_OBJECT

 public:
  // Stores the tag of F2 + index; false when it could not be stored.
  using FKeyStore = std::function<bool(int index, const QString& tag)>;

  // Placed over `Form1` below its toolbar, `toolbarHeight` twips high.
  frmHotKeys(QWidget& Form1, int toolbarHeight, FKeyTagList& FKeyTags, FKeyStore SaveFKey, Dialogs& dialogs);

  void Command1_Click();
  void Command2_Click();

  // Label n and Text n of the row of Fn; the rows F1 to F6 on the left, F7 to
  // F12 on the right.
  Label& FLabel(int n) { return *labels_.at(n - 1); }
  TextBox& Text(int n) { return *texts_.at(n - 1); }

  PictureBox Picture1;
  Label Label13;
  Line Line1;
  Line Line2;
  Label Label14;
  CommandButton Command1;
  CommandButton Command2;

 private:
  void Form_Load(QWidget& form1, int toolbarHeight);

  std::array<Label*, 12> labels_{};
  std::array<TextBox*, 12> texts_{};
  FKeyTagList& FKeyTags;
  FKeyStore saveFKey_;
  Dialogs& dialogs_;
};

}  // namespace scrivane
