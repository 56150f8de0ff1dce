// The browser preview without browsers: its messages and input box through
// the scripted dialogs, the local copy's bytes, the document left as it was,
// the address boxes' enabling and the web-mode layout. The default browser
// is the desktop's handler of the address, which the test takes over.

#include "preview_test_helpers.h"
#include "program_fixture.h"
#include "shell/system_look.h"

#include <QDesktopServices>
#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// CR LF, a lone LF and a Windows-1252 byte: the copy must keep them all.
const QByteArray kDocument =
    "<html>\r\n<head>\r\n<title>Caf\xe9</title>\r\n</head>\n<body><img src=\"a.gif\"></body></html>\r\n";

// A file that cannot be opened gives a text that no expected copy here equals, so a missing copy
// fails a comparison and cannot pass for an empty one.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Replaces whatever the file held, following a link if one stands at the path. A failed check
// leaves this function but not its caller, which runs on; Qt Test still counts the test as failed.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Expected copy of a document that has a head tag. The search is case-sensitive and replaces each
// match, so head must be spelled as in the document and occur there once. The address goes in as
// given: a caller whose address needs escaping passes it already escaped. The blank after the tag
// is part of the expected bytes.
QByteArray WithBase(const QByteArray& document, const QByteArray& head, const QString& address) {
  QByteArray copy = document;
  return copy.replace(head, "<HEAD><BASE HREF=\"" + address.toUtf8() + "\"> ");
}

}  // namespace

// Takes the place of the desktop's program for an address or a file.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  // In the order of opening. The list outlives a single test, so init() empties it.
  QList<QUrl> urls;

 public Q_SLOTS:
  // QDesktopServices calls this by its name, which init() passes as a string. It must therefore
  // stay a slot that takes one QUrl, and renaming it means changing that string too.
  void open(const QUrl& url) { urls << url; }
};

// Qt Test runs init() and cleanup() around each test function, and around each row where a
// function with the suffix _data supplies rows. Every row thus starts with a new program, and
// nothing typed, queued or recorded in one row reaches the next.
class BrowserPreviewTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void addressBoxesFollowTheModeAndTheOption();
  void addressBoxesAtStartUp_data();
  void addressBoxesAtStartUp();
  void webModeLaysTheTabAreaOut();
  void webModeChecksTheDocument_data();
  void webModeChecksTheDocument();
  void aMissingBrowserPathIsAskedFor_data();
  void aMissingBrowserPathIsAskedFor();
  void localCopy_data();
  void localCopy();
  void completion_data();
  void completion();
  void aPreviewLeavesTheDocumentAsItWas_data();
  void aPreviewLeavesTheDocumentAsItWas();
  void aCopyThatCannotBeWrittenIsReported_data();
  void aCopyThatCannotBeWrittenIsReported();
  void aLinkUnderTheCopysNameIsReplacedNotFollowed();

 private:
  // The ten boxes together: "enabled" (and white), "disabled" (and in the
  // button face colour), or "mixed".
  QString addressBoxes();
  // Loads the bytes into document 0 as a download does.
  void loadDocument(const QByteArray& bytes);
  // Where the tests expect the local copy. It depends on the current fixture's folder, so the data
  // functions cannot spell it out.
  QString copyPath() const { return f_->folder() + u"/preview.html"_s; }

  // These look the object up through f_ at each call, so they stay right after a test puts another
  // fixture in its place. A reference kept from before such a change would dangle.
  Form1& form() { return f_->form1(); }
  Dialogs& dialogs() { return f_->sys().Dialog(); }
  RichTextBox& document() { return *form().Slots->RichTextBox1[0]; }

  // Owns the program under test. It is set from init() to cleanup(), and the accessors above need
  // it.
  std::unique_ptr<ProgramFixture> f_;
  OpenedUrls opened_;
};

// The form has to be loaded before form() can be used. The handlers cover web addresses and the
// local copy's file address, so that a preview in either mode ends up in opened_ and starts no
// real browser.
void BrowserPreviewTest::init() {
  f_ = std::make_unique<ProgramFixture>();
  f_->program().LoadForm1();
  form().show();
  opened_.urls.clear();
  for (const QString& scheme : {u"http"_s, u"https"_s, u"file"_s})
    QDesktopServices::setUrlHandler(scheme, &opened_, "open");
}

// The handlers are registered for the whole process and point at opened_, so they are taken back
// before the program goes.
void BrowserPreviewTest::cleanup() {
  for (const QString& scheme : {u"http"_s, u"https"_s, u"file"_s}) QDesktopServices::unsetUrlHandler(scheme);
  f_.reset();
}

// A box counts only when its state and its colour agree. One that is enabled but still grey adds
// to neither count, so the result is "mixed", as it is for nine enabled boxes and one disabled.
QString BrowserPreviewTest::addressBoxes() {
  int enabled = 0, disabled = 0;
  for (TextBox* box : form().Slots->Text5) {
    if (box->Enabled() && box->BackColor() == QColor(Qt::white)) ++enabled;
    if (!box->Enabled() && box->BackColor() == ButtonFaceColor()) ++disabled;
  }
  if (enabled == DocumentSlotCount) return u"enabled"_s;
  if (disabled == DocumentSlotCount) return u"disabled"_s;
  return u"mixed"_s;
}

// The document gets a file name other than the copy's, so loading it creates no preview file. The
// caption is set last, so the document counts as saved whatever the loading did to it.
void BrowserPreviewTest::loadDocument(const QByteArray& bytes) {
  const QString path = f_->folder() + u"/document.html"_s;
  Write(path, bytes);
  QVERIFY(document().LoadFile(path));
  form().Slots->Label5[0]->SetCaption(DocumentSlots::Saved);
}

// The boxes are enabled in web mode or while the option is on, and disabled only when neither
// holds. The steps go through all four combinations, and repeat the local button with the option
// on.
void BrowserPreviewTest::addressBoxesFollowTheModeAndTheOption() {
  QCOMPARE(addressBoxes(), u"disabled"_s);
  ClickToolbar(form(), u"NetPrev"_s);
  QCOMPARE(addressBoxes(), u"enabled"_s);
  QVERIFY(form().Check1->SetValue(1));
  QVERIFY(form().Check1->SetValue(0));
  QCOMPARE(addressBoxes(), u"enabled"_s);  // the web preview needs them
  ClickToolbar(form(), u"LocalPrev"_s);
  QCOMPARE(addressBoxes(), u"disabled"_s);
  QVERIFY(form().Check1->SetValue(1));
  QCOMPARE(addressBoxes(), u"enabled"_s);
  // Pressing the mode that is already chosen must change nothing.
  ClickToolbar(form(), u"LocalPrev"_s);
  QCOMPARE(addressBoxes(), u"enabled"_s);  // the base address is typed there
  QVERIFY(form().Check1->SetValue(0));
  QCOMPARE(addressBoxes(), u"disabled"_s);
  // The two mode buttons form a group: after the second press the local one is still down and the
  // web one up.
  QVERIFY(form().Toolbar1->Buttons(u"LocalPrev"_s).Value());
  QVERIFY(!form().Toolbar1->Buttons(u"NetPrev"_s).Value());
}

void BrowserPreviewTest::addressBoxesAtStartUp_data() {
  QTest::addColumn<QString>("retrieve");
  QTest::addColumn<QString>("boxes");
  QTest::newRow("option off") << u"0"_s << u"disabled"_s;
  QTest::newRow("option on") << u"1"_s << u"enabled"_s;
}

// init() has already loaded a form without the stored option, which is too late for this test. A
// second fixture takes its place, and the option is stored before its form is loaded, since it is
// the state right after loading that is checked.
void BrowserPreviewTest::addressBoxesAtStartUp() {
  QFETCH(QString, retrieve);
  f_ = std::make_unique<ProgramFixture>();
  f_->store(u"Retrieve"_s, retrieve);
  f_->program().LoadForm1();
  QTEST(addressBoxes(), "boxes");
}

// The first size has room for everything. The second is so low that the computed height turns
// negative, which tests the rule that an impossible size is left unassigned.
void BrowserPreviewTest::webModeLaysTheTabAreaOut() {
  DocumentSlots& slots = *form().Slots;
  // Shows at the end that a negative height really came up; without it the test could pass on a
  // platform that refuses the small size.
  bool skipped = false;
  // A maximised window need not obey resize().
  form().setWindowState(Qt::WindowNoState);
  QVERIFY(QTest::qWaitForWindowExposed(&form()));
  for (const QSize size : {QSize(900, 700), QSize(160, 40)}) {
    form().resize(size);
    QTRY_COMPARE(form().width(), size.width());
    QCoreApplication::processEvents();
    // The resize measured the address boxes from the path labels; make the
    // tab area's sizes known so that refused assignments show.
    slots.SSTab1.SetHeight(7815);
    // Moves the boxes off their places, so the left edges checked below have to come from the
    // layout that the click brings about.
    for (int i = 0; i < DocumentSlotCount; ++i) slots.Text5[i]->SetLeft(-1);
    ClickToolbar(form(), u"NetPrev"_s);

    const int toolbar = form().Toolbar1->Height();
    // With a toolbar of 400 and an inner height of 300 this is 300 - 475 = -175. The tab area then
    // keeps the 7815 set above, and the edit boxes get 7815 - 615 = 7200.
    const int height = form().ScaleHeight() - (toolbar + 75);
    const int expectedHeight = height >= 0 ? height : 7815;  // an impossible size is skipped
    skipped = skipped || height < 0;
    QCOMPARE(slots.SSTab1.Height(), expectedHeight);
    QCOMPARE(slots.SSTab1.Top(), toolbar + 50);
    const int width = form().ScaleWidth() - (slots.SSTab1.Left() + 100);
    // A negative width has no known value to compare with, as the width was not preset like the
    // height. The checks below use the tab area's actual width and so hold either way.
    if (width >= 0) QCOMPARE(slots.SSTab1.Width(), width);
    for (int i = 0; i < DocumentSlotCount; ++i) {
      const RichTextBox& edit = *slots.RichTextBox1[i];
      if (expectedHeight - 615 >= 0) QCOMPARE(edit.Height(), expectedHeight - 615);
      QCOMPARE(edit.Width(), slots.SSTab1.Width());
      QCOMPARE(slots.Label6[i]->Width(), edit.Width() / 2);
      // The row is laid out from both ends. With an edit box at 100, 8000 wide, a button of 300
      // and a label of 1000, the button starts at 7800, the label at 6700 and the address box at
      // 4130. The address box is 8000 - 5500 = 2500 wide and ends at 6630, which leaves 70 before
      // the label.
      QCOMPARE(slots.Command5[i]->Left(), edit.Left() + edit.Width() - slots.Command5[i]->Width());
      QCOMPARE(slots.Label8[i]->Left(), slots.Command5[i]->Left() - slots.Label8[i]->Width() - 100);
      // From the edit box's left edge, not the path label's.
      QCOMPARE(slots.Text5[i]->Left(), edit.Left() + slots.Label6[i]->Width() + 30);
      const int addressWidth =
          edit.Width() - (slots.Label6[i]->Width() + slots.Command5[i]->Width() + slots.Label8[i]->Width() + 200);
      if (addressWidth >= 0) QCOMPARE(slots.Text5[i]->Width(), addressWidth);
    }
  }
  QVERIFY(skipped);
}

// The rows sit on both sides of the length limit: eight characters are refused and nine accepted,
// so the bare scheme of seven is refused as well.
void BrowserPreviewTest::webModeChecksTheDocument_data() {
  QTest::addColumn<QString>("saveState");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("opens");
  const QString invalid = u"Please provide a valid URL."_s;
  const QString unsaved =
      u"Changes to this document will not be visible on the World Wide Web until it has been saved."_s;
  QTest::newRow("saved, untouched address") << u"Saved"_s << u"http://"_s << invalid << false;
  QTest::newRow("saved, eight characters") << u"Saved"_s << u"http://a"_s << invalid << false;
  QTest::newRow("saved, nine characters") << u"Saved"_s << u"http://ab"_s << QString() << true;
  QTest::newRow("saved, a page") << u"Saved"_s << u"https://example.com/a/b.html?x=1"_s << QString() << true;
  // For a document that is not saved, the warning takes the place of the address check. It does
  // not stop the preview, so even an address that is too short is opened.
  QTest::newRow("not saved, short address opens") << u"Not Saved"_s << u"http://a"_s << unsaved << true;
}

void BrowserPreviewTest::webModeChecksTheDocument() {
  QFETCH(QString, saveState);
  QFETCH(QString, address);
  QFETCH(QString, message);
  QFETCH(bool, opens);
  // The caption is where the preview reads the save state, so setting it is enough and no document
  // need be loaded.
  form().Slots->Label5[0]->SetCaption(saveState);
  form().Slots->Text5[0]->SetText(address);
  ClickToolbar(form(), u"NetPrev"_s);
  ClickToolbar(form(), u"DefaultPrev"_s);
  QCOMPARE(dialogs().Messages().size(), message.isEmpty() ? 0 : 1);
  if (!message.isEmpty()) {
    QCOMPARE(dialogs().Messages()[0].text, message);
    QCOMPARE(dialogs().Messages()[0].buttons, MsgButtons::OK);
    QCOMPARE(dialogs().Messages()[0].icon, MsgIcon::None);
  }
  QCOMPARE(opened_.urls, opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
  // Web mode shows the page at the address: it writes no local copy and does not complete the
  // address in the box.
  QVERIFY(!QFile::exists(copyPath()));
  QCOMPARE(form().Slots->Text5[0]->Text(), address);
}

void BrowserPreviewTest::aMissingBrowserPathIsAskedFor_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("message");
  QTest::newRow("Netscape") << u"NetscapePrev"_s << u"Please provide the path to Netscape Navigator"_s;
  QTest::newRow("Explorer") << u"IEPrev"_s << u"Please provide the path to Microsoft Internet Explorer"_s;
}

// The browse dialog is cancelled: the message, the dialog, and nothing else.
// Then a program is chosen.
void BrowserPreviewTest::aMissingBrowserPathIsAskedFor() {
  QFETCH(QString, key);
  QFETCH(QString, message);
  ClickToolbar(form(), u"NetPrev"_s);
  // Too short on purpose. It shows that the path is asked for before the address is checked.
  form().Slots->Text5[0]->SetText(u"http://"_s);
  ClickToolbar(form(), key);
  QCOMPARE(dialogs().Messages().size(), 1);  // not "Please provide a valid URL."
  QCOMPARE(dialogs().Messages()[0].text, message);
  QCOMPARE(dialogs().Messages()[0].buttons, MsgButtons::OK);
  QCOMPARE(dialogs().Messages()[0].icon, MsgIcon::None);
  QCOMPARE(form().Text2->Text(), QString());
  QCOMPARE(form().Text3->Text(), QString());
  QCOMPARE(form().Previews->NetscapeTaskId, 0);
  QCOMPARE(form().Previews->ExplorerTaskId, 0);

  // A program chosen in the dialog goes into the browser's own box, and the
  // preview goes on at once, here to the address check.
  const QString chosen = f_->folder() + u"/browser"_s;
  dialogs().QueueFileName(chosen);
  ClickToolbar(form(), key);
  const bool netscape = key == u"NetscapePrev"_s;
  QCOMPARE((netscape ? form().Text2 : form().Text3)->Text(), chosen);
  QCOMPARE((netscape ? form().Text3 : form().Text2)->Text(), QString());
  // The messages add up over both presses: the path message, the path message again, then the
  // address check, hence index 2 below.
  QCOMPARE(dialogs().Messages().size(), 3);
  QCOMPARE(dialogs().Messages()[2].text, u"Please provide a valid URL."_s);
}

// Each row gives the document, the option, the address and the answer to the input box, then what
// must come of them. Rows that expect no question mostly carry an empty answer; it is queued all
// the same and must stay unused.
void BrowserPreviewTest::localCopy_data() {
  QTest::addColumn<QByteArray>("documentBytes");
  QTest::addColumn<int>("retrieve");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("answer");  // "<cancel>", or "<default>" to take the offered one
  QTest::addColumn<QByteArray>("copy");
  QTest::addColumn<QString>("addressAfter");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QString>("selected");  // in the document afterwards

  const QString site = u"http://example.com/dir/"_s;
  const QString page = site + u"index.html"_s;
  QTest::newRow("option off: the document as it is")
      << kDocument << 0 << site << QString() << kDocument << site << false << QString();
  QTest::newRow("base text for the head, any case")
      << kDocument << 1 << site << QString() << WithBase(kDocument, "<head>", page) << page << false << QString();
  // A quote in the address would end the attribute early.
  const QString quoted = u"http://example.com/a\"b&c<d>.html"_s;
  QTest::newRow("an address escaped for the tag")
      << kDocument << 1 << quoted << QString()
      << WithBase(kDocument, "<head>", u"http://example.com/a&quot;b&amp;c&lt;d&gt;.html"_s) << quoted << false
      << QString();
  QTest::newRow("an address ending in .HTML is kept")
      << kDocument << 1 << u"http://example.com/Page.HTML"_s << QString()
      << WithBase(kDocument, "<head>", u"http://example.com/Page.HTML"_s) << u"http://example.com/Page.HTML"_s << false
      << QString();

  // A document that names its own base: no input box, the address untouched.
  const QByteArray ownBase = "<HTML><HEAD><Base Href=http://other.example/>\r\n</HEAD></HTML>";
  // The search for a base leaves its match selected, in the document's own spelling. That is how
  // the last column tells that the base was found.
  QTest::newRow("its own base") << ownBase << 1 << u"http://"_s << QString() << ownBase << u"http://"_s << false
                                << u"<Base Href="_s;

  // Without a head the base text goes first, where browsers still take it.
  const QByteArray headless = "<p>Caf\xe9</p>\r\n<img src=\"a.gif\">";
  QTest::newRow("no head") << headless << 1 << site << QString()
                           << "<HEAD><BASE HREF=\"" + page.toUtf8() + "\"> " + headless << page << false << QString();

  // A minified page is one long line, shown in parts: its head may stand
  // across a cut, and so may its own base.
  const QByteArray longPage =
      "<html>" + QByteArray(1015, ' ') + "<head><title>t</title></head>" + QByteArray(3000, 'x') + "</html>";
  // Six bytes of tag and 1015 blanks put the head tag at offsets 1021 to 1026. The cut has to fall
  // inside that span for this row to test anything, so the padding depends on where long lines are
  // cut.
  QTest::newRow("a head across the cut of a long line")
      << longPage << 1 << site << QString() << WithBase(longPage, "<head>", page) << page << false << QString();
  // Here the searched text takes up offsets 1020 to 1030, again around the cut.
  const QByteArray longOwnBase = QByteArray(1020, ' ') + "<BASE HREF=http://other.example/>" + QByteArray(2000, 'x');
  QTest::newRow("its own base across the cut of a long line")
      << longOwnBase << 1 << u"http://"_s << QString() << longOwnBase << u"http://"_s << false << u"<BASE HREF="_s;

  QTest::newRow("asked, cancelled: the plain copy")
      << kDocument << 1 << u"http://"_s << u"<cancel>"_s << kDocument << u"http://"_s << true << QString();
  QTest::newRow("asked, answered empty: the plain copy")
      << kDocument << 1 << u"http://"_s << QString() << kDocument << u"http://"_s << true << QString();
  QTest::newRow("asked, the offered answer")
      << kDocument << 1 << u"http://"_s << u"<default>"_s << WithBase(kDocument, "<head>", u"http://index.html"_s)
      << u"http://index.html"_s << true << QString();
  // The address in the box is too short, so the question comes. The answer is not measured again:
  // its five characters are accepted and then completed like any other address.
  QTest::newRow("asked, a short answer is taken")
      << kDocument << 1 << u"http://a"_s << u"x.htm"_s << WithBase(kDocument, "<head>", u"x.htm/index.html"_s)
      << u"x.htm/index.html"_s << true << QString();
}

void BrowserPreviewTest::localCopy() {
  QFETCH(QByteArray, documentBytes);
  QFETCH(int, retrieve);
  QFETCH(QString, address);
  QFETCH(QString, answer);
  QFETCH(QByteArray, copy);
  QFETCH(bool, asked);

  loadDocument(documentBytes);
  // The second half accepts a box that already holds the value, where setting it may report no
  // change.
  QVERIFY(form().Check1->SetValue(retrieve) || form().Check1->Value() == retrieve);
  form().Slots->Text5[0]->SetText(address);
  // A copy left from before must be replaced; its text would show up below if the preview wrote
  // nothing.
  Write(copyPath(), "an older copy");
  // For the offered answer nothing is queued, and the dialog then returns the text it was opened
  // with.
  if (answer == u"<cancel>"_s) dialogs().QueueInputCancelled();
  else if (answer != u"<default>"_s) dialogs().QueueInput(answer);

  ClickToolbar(form(), u"DefaultPrev"_s);
  QCOMPARE(Bytes(copyPath()), copy);
  QTEST(form().Slots->Text5[0]->Text(), "addressAfter");
  QCOMPARE(dialogs().Prompts(),
           asked ? QList<QString>{u"In order for Tarsel - Scrivane to retrieve images from the net during a local "
                                  u"preview, you must provide a valid URL."_s}
                 : QList<QString>{});
  QCOMPARE(dialogs().Messages().size(), 0);
  // The copy is opened even when the question was cancelled: that costs the preview its base
  // address, not the preview itself.
  QCOMPARE(opened_.urls, QList<QUrl>{QUrl::fromLocalFile(copyPath())});
  QTEST(document().SelText(), "selected");
}

// An address that ends in .html, in any case, is kept. Any other is taken for a folder and gets
// index.html, with a slash before it unless one is there; .htm counts as a folder too.
void BrowserPreviewTest::completion_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("completed");
  QTest::newRow("a folder") << u"http://a.example/dir/"_s << u"http://a.example/dir/index.html"_s;
  QTest::newRow("a host") << u"http://a.example"_s << u"http://a.example/index.html"_s;
  QTest::newRow(".htm") << u"http://a.example/p.htm"_s << u"http://a.example/p.htm/index.html"_s;
  QTest::newRow(".html") << u"http://a.example/p.html"_s << u"http://a.example/p.html"_s;
  QTest::newRow(".HtMl") << u"http://a.example/p.HtMl"_s << u"http://a.example/p.HtMl"_s;
}

void BrowserPreviewTest::completion() {
  QFETCH(QString, address);
  QTEST(BrowserPreview::CompletedAddress(address), "completed");
}

void BrowserPreviewTest::aPreviewLeavesTheDocumentAsItWas_data() {
  QTest::addColumn<QByteArray>("documentBytes");
  QTest::addColumn<bool>("edited");
  QTest::newRow("saved") << kDocument << false;
  QTest::newRow("edited, not saved") << kDocument << true;
  QTest::newRow("edited, without a head") << QByteArray("<p>x</p>\r\n") << true;
}

// Records all that a user could notice about the document, runs a preview that puts in a base
// address, and compares.
void BrowserPreviewTest::aPreviewLeavesTheDocumentAsItWas() {
  QFETCH(QByteArray, documentBytes);
  QFETCH(bool, edited);
  loadDocument(documentBytes);
  RichTextBox& box = document();
  DocumentSlots& slots = *form().Slots;
  if (edited) {
    box.SetSelStart(0);
    box.SetSelText(u"<!-- one -->"_s);
    // The text counts a CR LF as two characters and a position counts it as one, so this lies past
    // the last position.
    box.SetSelStart(static_cast<int>(box.Text().size()) + 1);
    box.SetSelText(u"<!-- two -->"_s);
    // A selection away from both edits, so that losing or moving it would show.
    box.SetSelStart(3);
    box.SetSelLength(4);
  }
  QVERIFY(form().Check1->SetValue(1));
  form().Slots->Text5[0]->SetText(u"http://example.com/"_s);

  const QString text = box.Text();
  const QString saveState = slots.Label5[0]->Caption();
  const int undoSteps = box.document()->availableUndoSteps();
  const bool canUndo = box.CanUndo();
  const unsigned changes = slots.ChangeCount(0);
  const int selStart = box.SelStart(), selLength = box.SelLength();
  // Positions count a line end as one character.
  const qsizetype headAt = text.indexOf(u"<head>"_s, 0, Qt::CaseInsensitive);
  // In the edited document the comment takes 12 characters, the html tag 6 and its line end 2, so
  // the head tag is found at 20. Less one for the line end, its position is 19, and the caret is
  // expected at 19 + 6 = 25.
  const int head = headAt < 0 ? -1 : static_cast<int>(headAt - text.left(headAt).count(u"\r\n"_s));
  QCOMPARE(saveState, edited ? DocumentSlots::NotSaved : DocumentSlots::Saved);

  ClickToolbar(form(), u"DefaultPrev"_s);
  QVERIFY(Bytes(copyPath()).contains("<BASE HREF=\"http://example.com/index.html\"> "));
  QCOMPARE(box.Text(), text);
  QCOMPARE(slots.Label5[0]->Caption(), saveState);
  QCOMPARE(box.document()->availableUndoSteps(), undoSteps);
  QCOMPARE(box.CanUndo(), canUndo);
  QCOMPARE(slots.ChangeCount(0), changes);
  // The caret stands after the head, as after putting it back; a document
  // without one keeps its selection.
  QCOMPARE(box.SelStart(), head >= 0 ? head + 6 : selStart);
  QCOMPARE(box.SelLength(), head >= 0 ? 0 : selLength);
  const QString saved = f_->folder() + u"/after.html"_s;
  QVERIFY(box.SaveFile(saved));
  // Without edits the saved file must equal the loaded one byte for byte, mixed line ends and the
  // non-ASCII byte included.
  if (!edited) QCOMPARE(Bytes(saved), documentBytes);
  if (edited) {
    // Undo takes back the user's own last edit, not the preview's.
    box.Undo();
    // The first edit is still there and the second gone. Latin-1 serves for the comparison because
    // it gives the accented letter the same code as Windows-1252.
    QCOMPARE(box.Text(), u"<!-- one -->"_s + QString::fromLatin1(documentBytes));
  }
}

void BrowserPreviewTest::aCopyThatCannotBeWrittenIsReported_data() {
  QTest::addColumn<QString>("obstacle");
  QTest::newRow("a folder under its name cannot be deleted") << u"folder"_s;
  QTest::newRow("the program folder is gone") << u"no folder"_s;
}

void BrowserPreviewTest::aCopyThatCannotBeWrittenIsReported() {
  QFETCH(QString, obstacle);
  loadDocument(kDocument);
  QDir folder(f_->folder());
  if (obstacle == u"folder"_s) {
    // The inner folder keeps the outer one from being empty, so a plain delete of the name fails.
    QVERIFY(folder.mkpath(u"preview.html/inside"_s));
  } else {
    QVERIFY(folder.removeRecursively());
  }
  ClickToolbar(form(), u"DefaultPrev"_s);
  QCOMPARE(dialogs().Messages().size(), 1);
  QCOMPARE(dialogs().Messages()[0].text,
           u"Tarsel - Scrivane cannot write the preview file "_s + copyPath() + u".  Nothing was previewed."_s);
  QCOMPARE(dialogs().Messages()[0].icon, MsgIcon::Exclamation);
  QCOMPARE(opened_.urls, QList<QUrl>{});
  // Puts the program folder back before the fixture ends; where it still exists this does nothing
  // and succeeds.
  QVERIFY(folder.mkpath(u"."_s));
}

// If the copy were written through the link, the file it points to would lose its text. The link
// itself must give way to an ordinary file, which holds the document unchanged because the option
// is off.
void BrowserPreviewTest::aLinkUnderTheCopysNameIsReplacedNotFollowed() {
  loadDocument(kDocument);
  const QString elsewhere = f_->folder() + u"/elsewhere.txt"_s;
  Write(elsewhere, "keep me");
  QVERIFY(QFile::link(elsewhere, copyPath()));
  ClickToolbar(form(), u"DefaultPrev"_s);
  QCOMPARE(Bytes(elsewhere), QByteArray("keep me"));
  QVERIFY(!QFileInfo(copyPath()).isSymLink());
  QCOMPARE(Bytes(copyPath()), kDocument);
}

// The test classes are declared in a source file, so the generated meta-object code has to be
// included here, after them.
QTEST_MAIN(BrowserPreviewTest)
#include "tst_browser_preview.moc"
