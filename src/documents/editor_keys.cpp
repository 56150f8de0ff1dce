#include "documents/editor_keys.h"

#include "documents/document_slots.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

constexpr int kEnter = 13;
constexpr int kF2 = 113;
constexpr int kF10 = 121;
constexpr int kF12 = 123;

// A menu caption that shows the text as it is: "&" marks no access key.
QString ShownAsIs(QString text) { return text.replace(u'&', u"&&"_s); }

// An empty tag deletes a selection; at the caret it changes nothing.
void InsertTag(RichTextBox& box, const QString& tag) {
  if (!tag.isEmpty() || box.SelLength() > 0) box.SetSelText(tag);
}

}  // namespace

EditorKeys::EditorKeys(DocumentSlots& slots, Toolbar& toolbar, const FKeyTagList& tags, MenuItem& popup,
                       MenuItem& popupSave, const std::array<MenuItem*, FKeyTagCount>& tagItems)
    : slots_(slots),
      Toolbar1(toolbar),
      FKeyTags(tags),
      mnuPopup(popup),
      mnuPopupSave(popupSave),
      mnuTagArray(tagItems) {
  for (int i = 0; i < DocumentSlotCount; ++i) {
    RichTextBox* box = slots_.RichTextBox1[i];
    QObject::connect(box, &RichTextBox::KeyDown, &connections_,
                     [this, i](int& keyCode, int shift) { RichTextBox1_KeyDown(i, keyCode, shift); });
    QObject::connect(box, &RichTextBox::KeyUp, &connections_,
                     [this, i](int& keyCode, int shift) { RichTextBox1_KeyUp(i, keyCode, shift); });
    QObject::connect(box, &RichTextBox::MouseUp, &connections_,
                     [this, i](int button, int shift, int x, int y) { RichTextBox1_MouseUp(i, button, shift, x, y); });
  }
  for (int k = 0; k < FKeyTagCount; ++k)
    QObject::connect(mnuTagArray[k], &MenuItem::Click, &connections_, [this, k] { mnuTagArray_Click(k); });
}

// The colour only affects what is typed next; it is no change of the text.
void EditorKeys::typeInBlue(int index) {
  RichTextBox& box = *slots_.RichTextBox1[index];
  Label& state = *slots_.Label5[index];
  const QString remembered = state.Caption();
  if (box.SelColor() != Blue) box.SetSelColor(Blue);
  state.SetCaption(remembered);
}

void EditorKeys::RichTextBox1_KeyDown(int index, int& keyCode, int shift) {
  RichTextBox& box = *slots_.RichTextBox1[index];
  if (box.SelLength() < 1) typeInBlue(index);
  if (keyCode == kEnter && shift != 0) {
    box.SetSelText(u"<BR>"_s);
    // The Enter goes on to the box, which breaks the line after the tag.
    BreakInserted = true;
  } else if (keyCode >= kF2 && keyCode <= kF12) {
    const QString& tag = FKeyTags[keyCode - kF2];
    // F10 must not reach the menu bar.
    if (keyCode == kF10) keyCode = 0;
    InsertTag(box, tag);
  }
}

void EditorKeys::RichTextBox1_KeyUp(int /*index*/, int& /*keyCode*/, int /*shift*/) { BreakInserted = false; }

void EditorKeys::RichTextBox1_MouseUp(int index, int button, int /*shift*/, int x, int y) {
  if (button != 2) return;
  mnuPopupSave.SetEnabled(Toolbar1.Buttons(u"Save"_s).Enabled());
  for (int k = 0; k < FKeyTagCount; ++k) {
    tagCaptions_[k] = FKeyTags[k];
    mnuTagArray[k]->SetCaption(ShownAsIs(FKeyTags[k]));
  }
  RichTextBox& box = *slots_.RichTextBox1[index];
  mnuPopup.Popup(box.mapToGlobal(QPoint(TwipsToPixels(x), TwipsToPixels(y))));
}

void EditorKeys::mnuTagArray_Click(int index) {
  InsertTag(*slots_.RichTextBox1[slots_.CurrentSlot()], tagCaptions_[index]);
}

}  // namespace scrivane
