#include "documents/frm_hot_keys.h"

#include "platform/dialogs.h"

#include <limits>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 6330;
constexpr int kHeight = 2475;
constexpr int kRowTops[] = {840, 1080, 1320, 1560, 1800, 2040};

}  // namespace

frmHotKeys::frmHotKeys(QWidget& form1, int toolbarHeight, FKeyTagList& tags, FKeyStore SaveFKey, Dialogs& dialogs)
    : Twips(&form1, Qt::Dialog | Qt::CustomizeWindowHint),
      Picture1(this),
      Label13(
          u"Use this window to enter HTML tags that you use often.  When you press a function key, the "
          u"text you enter here will be inserted into the current document."_s,
          this),
      Line1(QColor(128, 128, 128), this),
      Line2(Qt::white, this),
      Label14(u"Shift+Enter=<BR>"_s, this),
      Command1(u"OK"_s, this),
      Command2(u"Cancel"_s, this),
      FKeyTags(tags),
      saveFKey_(std::move(SaveFKey)),
      dialogs_(dialogs) {
  // The main window's narrow dialog font, for which the places were made.
  setFont(form1.font());
  Picture1.Move(120, 120, 555, 540);
  Picture1.SetBackColor(Qt::black);
  Picture1.SetPicture(form1.windowIcon().pixmap(32, 32).toImage());
  Label13.Move(720, 120, 5655, 615);
  Label13.setWordWrap(true);
  Line1.SetPoints(0, 720, 6360, 720);
  Line2.SetPoints(0, 735, 6360, 735);
  for (int n = 1; n <= 12; ++n) {
    const bool left = n <= 6;
    const int top = kRowTops[(n - 1) % 6];
    auto* label = new Label(u"F"_s + QString::number(n) + u" ="_s, this);
    label->Move(left ? 120 : 2520, top, 495, 255);
    auto* text = new TextBox(this);
    text->Move(left ? 720 : 3120, top, 1695, 285);
    // A tag of any length, also one read from the store, is kept whole.
    text->setMaxLength(std::numeric_limits<int>::max());
    labels_[n - 1] = label;
    texts_[n - 1] = text;
  }
  Text(1).SetText(u"Help"_s);
  Text(1).SetEnabled(false);
  Label14.Move(4800, 840, 1575, 255);
  Label14.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Command1.Move(5040, 1440, 1095, 375);
  Command2.Move(5040, 1920, 1095, 375);
  // Enter takes the tags, Escape leaves them.
  Command1.setDefault(true);
  Command2.setAutoDefault(false);
  connect(&Command1, &CommandButton::Click, this, &frmHotKeys::Command1_Click);
  connect(&Command2, &CommandButton::Click, this, &frmHotKeys::Command2_Click);
  Form_Load(form1, toolbarHeight);
}

void frmHotKeys::Form_Load(QWidget& form1, int toolbarHeight) {
  const QRect main = form1.frameGeometry();
  Move((PixelsToTwips(main.width()) - kWidth) / 2, PixelsToTwips(main.y()) + (toolbarHeight + 200), kWidth, kHeight);
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  for (int n = 2; n <= 12; ++n) Text(n).SetText(FKeyTags[n - 2]);
}

void frmHotKeys::Command1_Click() {
  // The list is updated before anything is stored, so the new tags apply even when storing fails.
  for (int n = 2; n <= 12; ++n) FKeyTags[n - 2] = Text(n).Text();
  bool stored = true;
  // The call stands left of && so that one failure does not skip the remaining tags.
  for (int n = 2; n <= 12; ++n) stored = saveFKey_(n - 2, Text(n).Text()) && stored;
  if (!stored)
    dialogs_.MsgBox(this,
                    u"Tarsel - Scrivane could not store the function-key tags.  They apply until the "
                    u"program ends."_s,
                    MsgButtons::OK, MsgIcon::Exclamation);
  accept();
}

void frmHotKeys::Command2_Click() { reject(); }

}  // namespace scrivane
