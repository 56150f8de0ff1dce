#include "documents/frm_find.h"

#include "common/crlf.h"
#include "common/text_search.h"
#include "documents/document_slots.h"
#include "platform/dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kWidth = 5445;
constexpr int kHeight = 1785;

const QColor kGrey(0x80, 0x80, 0x80);

struct LineRow {
  bool white;
  int x1, y1, x2, y2;
};
// Etched separators: a grey line with a white one beside it.
constexpr LineRow kLines[] = {
    {false, 3945, 360, 3945, 1665},  {true, 3960, 360, 3960, 1680},   // left of the buttons
    {false, 1920, 930, 3960, 930},   {true, 2040, 945, 3960, 945},    // above the check boxes
    {false, 2040, 1665, 3960, 1665}, {true, 1920, 1680, 3960, 1680},  // below them
};

const QString kFindFirst = u"Find First"_s;
const QString kFindNext = u"Find Next"_s;

}  // namespace

FindTextBox::FindTextBox(QWidget* parent) : Twips(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &FindTextBox::Change);
}

frmFind::frmFind(QWidget& form1, DocumentSlots& slots, Dialogs& dialogs, bool& findWindowOpen, QWidget*& window)
    : Twips(&form1, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label1(u"Find Text:"_s, this),
      Text1(this),
      Label2(u"Replace with:"_s, this),
      Text2(this),
      Frame1(QString(), this),
      Option1(u"Current Document"_s, &Frame1),
      Option2(u"All Documents"_s, &Frame1),
      Check1(u"Whole Word Only"_s, this),
      Check2(u"Match Case"_s, this),
      Command1(kFindFirst, this),
      Command2(u"Replace"_s, this),
      Command3(u"Replace All"_s, this),
      Command4(u"Done"_s, this),
      slots_(slots),
      dialogs_(dialogs),
      FindWindowOpen(findWindowOpen),
      window_(window) {
  // The main window's narrow dialog font, for which the places were made.
  setFont(form1.font());
  setWindowTitle(u"Find"_s);
  setAttribute(Qt::WA_DeleteOnClose);
  Label1.Move(120, 120, 1215, 255);
  Label1.SetTransparent(true);
  Text1.Move(1320, 120, 2655, 285);
  Label2.Move(120, 480, 1215, 255);
  Label2.SetTransparent(true);
  Text2.Move(1320, 480, 2655, 285);
  Frame1.Move(120, 840, 1935, 855);
  Option1.Move(120, 240, 1695, 255);
  Option2.Move(120, 480, 1695, 255);
  Option1.setChecked(true);
  Check1.Move(2160, 1080, 1695, 255);
  Check1.SetValue(1);
  Check2.Move(2160, 1320, 1695, 255);
  Command1.Move(4200, 120, 1095, 375);
  Command2.Move(4200, 480, 1095, 375);
  Command3.Move(4200, 840, 1095, 375);
  Command4.Move(4200, 1320, 1095, 375);
  for (CommandButton* button : {&Command1, &Command2, &Command3, &Command4}) button->setAutoDefault(false);
  Command1.SetEnabled(false);
  Command2.SetEnabled(false);
  Command3.SetEnabled(false);
  for (size_t i = 0; i < Lines.size(); ++i) {
    const LineRow& row = kLines[i];
    Lines[i] = new Line(row.white ? QColor(Qt::white) : kGrey, this);
    Lines[i]->SetPoints(row.x1, row.y1, row.x2, row.y2);
  }

  for (OptionButton* option : {&Option1, &Option2}) connect(option, &OptionButton::Click, this, &frmFind::resetSearch);
  for (CheckBox* check : {&Check1, &Check2}) connect(check, &CheckBox::Click, this, &frmFind::resetSearch);
  connect(&Text1, &FindTextBox::Change, this, &frmFind::Text1_Change);
  connect(&Text2, &FindTextBox::Change, this, &frmFind::Text2_Change);
  connect(&Command1, &CommandButton::Click, this, &frmFind::Command1_Click);
  connect(&Command2, &CommandButton::Click, this, &frmFind::Command2_Click);
  connect(&Command3, &CommandButton::Click, this, &frmFind::Command3_Click);
  connect(&Command4, &CommandButton::Click, this, &frmFind::Command4_Click);
  Form_Load(form1);
}

void frmFind::Form_Load(QWidget& form1) {
  const QRect main = form1.frameGeometry();
  Move(PixelsToTwips(main.width()) - kWidth, PixelsToTwips(main.y()), kWidth, kHeight);
  setFixedSize(TwipsToPixels(kWidth), TwipsToPixels(kHeight));
  FindWindowOpen = true;
  window_ = this;
  Text1.SetText(box(slots_.CurrentSlot()).SelText());
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Deleted without closing, the window is unloaded all the same: the main
// window must not keep a window that is gone.
frmFind::~frmFind() { Form_Unload(); }

void frmFind::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

// Escape closes the window as Done does, rather than only hiding it.
void frmFind::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmFind::Form_Unload() {
  if (window_ != this) return;  // unloaded already
  FindWindowOpen = false;
  window_ = nullptr;
}

void frmFind::Command4_Click() { close(); }

bool frmFind::ScrollText(RichTextBox& RTB, int vLines) {
  RTB.SetFocus();
  RTB.LineScroll(vLines);
  return true;
}

// --- The resets ---------------------------------------------------------------

void frmFind::resetSearch() {
  Command1.SetCaption(kFindFirst);
  SearchPos = 0;
  SearchDoc = 0;
}

void frmFind::Text1_Change() {
  resetSearch();
  if (!Text1.Text().isEmpty()) {
    Command1.SetEnabled(true);
  } else {
    Command1.SetEnabled(false);
    Command2.SetEnabled(false);
    Command3.SetEnabled(false);
  }
}

void frmFind::Text2_Change() {
  resetSearch();
  if (Text2.Text().isEmpty()) {
    Command2.SetEnabled(false);
    Command3.SetEnabled(false);
  } else {
    Command3.SetEnabled(true);
  }
}

// --- Find, Replace, Replace All -----------------------------------------------

int frmFind::options() const {
  return (Check1.Value() == 1 ? SearchWholeWord : 0) + (Check2.Value() == 1 ? SearchMatchCase : 0);
}

RichTextBox& frmFind::box(int slot) { return *slots_.RichTextBox1.at(static_cast<size_t>(slot)); }

void frmFind::Command1_Click() {
  // Nothing is searched for an empty text; a Replace All that pressed this
  // button then ends here too.
  if (Text1.Text().isEmpty()) {
    ReplaceAllMode = false;
    ReplaceCount = 0;
    dialogs_.Beep();
    return;
  }
  const TextSearch search(Text1.Text(), options());
  const bool found = Option1.Value() ? findInCurrentDocument(search) : findInAllDocuments(search);
  if (!found && !Option1.Value()) return;
  if (!Text2.Text().isEmpty() && box(slots_.CurrentSlot()).SelLength() > 0) Command2.SetEnabled(true);
}

bool frmFind::findInCurrentDocument(const TextSearch& search) {
  const int h = slots_.CurrentSlot();
  if (ReplaceAllMode) {
    ReplaceCount += replaceAllFrom(h, search);
    endOfSearch(u"Docment searched"_s);
    return false;
  }
  const QString text = box(h).PositionText();
  // A position beyond a text that has shrunk since finds nothing.
  const TextHit hit = search.Find(text, SearchPos);
  if (!hit.found()) {
    endOfSearch(QString());
    return false;
  }
  showHit(h, hit, box(h).GetLineFromChar(box(h).SelStart()));
  return true;
}

bool frmFind::findInAllDocuments(const TextSearch& search) {
  // The line of the caret in the document that is current as the click begins.
  RichTextBox& current = box(slots_.CurrentSlot());
  const int d = current.GetLineFromChar(current.SelStart());
  for (;;) {
    // A hidden slot holds no document: it is passed over.
    const bool shown = SearchDoc >= 0 && SearchDoc < DocumentSlotCount && slots_.SSTab1.TabVisible(SearchDoc);
    if (shown && ReplaceAllMode) {
      ReplaceCount += replaceAllFrom(SearchDoc, search);
    } else if (shown) {
      const QString text = box(SearchDoc).PositionText();
      const TextHit hit = search.Find(text, SearchPos);
      if (hit.found()) {
        slots_.SSTab1.SetTab(SearchDoc);
        showHit(SearchDoc, hit, d);
        return true;
      }
    }
    ++SearchDoc;
    if (SearchDoc > DocumentSlotCount - 1 || SearchDoc < 0) {
      endOfSearch(u"Docments searched"_s);
      SearchDoc = 0;
      return false;
    }
    SearchPos = 0;
  }
}

// Every occurrence from SearchPos on, replaced in one step of the
// document's undo history.
qint64 frmFind::replaceAllFrom(int slot, const TextSearch& search) {
  RichTextBox& target = box(slot);
  const QString replacement = Text2.Text();
  const std::vector<qsizetype> found = search.ReplaceAllPositions(target.PositionText(), SearchPos, replacement);
  if (found.empty()) return 0;
  const std::vector<int> positions(found.begin(), found.end());
  target.ReplaceEach(positions, static_cast<int>(search.HitLength()), replacement);
  return static_cast<qint64>(positions.size());
}

// Selects the hit and scrolls the view by as many lines as the caret moved,
// d being the caret's line as the click began.
void frmFind::showHit(int slot, const TextHit& hit, int d) {
  RichTextBox& target = box(slot);
  target.SelectFound(static_cast<int>(hit.position), static_cast<int>(hit.length));
  SearchPos = static_cast<int>(hit.position + hit.length);
  const int m = target.GetLineFromChar(SearchPos);
  ScrollText(target, m - d);
  Command1.SetCaption(kFindNext);
}

// The end of a search: the counting message after a Replace All (which it
// also ends), "Search Text Not Found" otherwise; the next click starts again.
void frmFind::endOfSearch(const QString& countingMessage) {
  if (ReplaceAllMode) {
    dialogs_.MsgBox(this, countingMessage + QString::fromLatin1(CrLf) + QString::number(ReplaceCount) +
                              u" replacements made"_s);
    ReplaceCount = 0;
    ReplaceAllMode = false;
  } else {
    dialogs_.MsgBox(this, u"Search Text Not Found"_s);
  }
  Command1.SetCaption(kFindFirst);
  SearchPos = 0;
}

// As Replace All does, so that a line break in the replacement makes the
// document's own line end.
void frmFind::Command2_Click() {
  RichTextBox& current = box(slots_.CurrentSlot());
  current.ReplaceEach({current.SelStart()}, current.SelLength(), Text2.Text());
  Command2.SetEnabled(false);
}

void frmFind::Command3_Click() {
  if (Text1.Text().isEmpty()) {
    dialogs_.Beep();
    return;
  }
  ReplaceAllMode = true;
  Command1.SetValue(true);
  // The mode serves only the run it started.
  ReplaceAllMode = false;
  ReplaceCount = 0;
}

}  // namespace scrivane
