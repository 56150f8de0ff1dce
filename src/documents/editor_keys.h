#pragma once

#include "common/fkey_tags.h"

#include <QColor>
#include <QObject>

#include <array>

namespace scrivane {

class DocumentSlots;
class MenuItem;
class Toolbar;

// The documents' own keys and their popup menu: typing at the caret is
// blue, Enter with a modifier inserts "<BR>", F2 to F12 insert the user's
// tags, and the right button opens the popup whose tag submenu offers the
// same tags.
class EditorKeys {
 public:
  // The popup's items come from the main window's menus; the tags are the
  // program's, read at each key and each opening of the popup.
  EditorKeys(DocumentSlots& slots, Toolbar& Toolbar1, const FKeyTagList& FKeyTags, MenuItem& mnuPopup,
             MenuItem& mnuPopupSave, const std::array<MenuItem*, FKeyTagCount>& mnuTagArray);

  static inline const QColor Blue{0, 0, 255};

  // Set from the Enter that inserted "<BR>" to the next key release. That
  // Enter goes on to the box as it is, which breaks the line after the tag.
  bool BreakInserted = false;

  void RichTextBox1_KeyDown(int index, int& keyCode, int shift);
  void RichTextBox1_KeyUp(int index, int& keyCode, int shift);
  void RichTextBox1_MouseUp(int index, int button, int shift, int x, int y);
  void mnuTagArray_Click(int index);

  // The tags as the tag items showed them when the popup last opened from a
  // document; what choosing an item inserts.
  const FKeyTagList& TagCaptions() const { return tagCaptions_; }

 private:
  void typeInBlue(int index);

  DocumentSlots& slots_;
  Toolbar& Toolbar1;
  const FKeyTagList& FKeyTags;
  MenuItem& mnuPopup;
  MenuItem& mnuPopupSave;
  const std::array<MenuItem*, FKeyTagCount>& mnuTagArray;
  FKeyTagList tagCaptions_;
  // The handlers' connections end with this object, whatever outlives it.
  QObject connections_;
};

}  // namespace scrivane
