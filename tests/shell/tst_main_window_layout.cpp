/*
 * Checks how the main window lays out its tabs, document slots, toolbar and logo, and how its
 * menus, "Add" button, find window and lamps behave. Every test gets a fresh program from init,
 * which shows the window and waits until it is exposed; cleanup destroys it again. Window sizes
 * are given in pixels through resizeTo, while the expected positions are in the form's own scale
 * units and are worked out from ScaleWidth and ScaleHeight.
 */
#include "program_fixture.h"

#include <QMenu>
#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

class MainWindowLayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QtTest calls init before and cleanup after each test function and each data row, so no size,
  // menu entry or flag carries over.
  void init();
  void cleanup();

  void resizeLaysOutTabsAndSlots_data();
  void resizeLaysOutTabsAndSlots();
  void negativeSizesAreSkipped();
  void minimisedChangesNothingUntilRestored();
  void findWindowIsKeptOnTop();
  void addFollowsTheDirectoryLabel();
  void menusAtStart();
  void fileMenuKeepsBothSeparatorsAroundTheRecentFiles();
  void lampsRepaintAtOnce();

 private:
  void resizeTo(int widthPixels, int heightPixels);
  Form1& form() { return f_->form1(); }
  std::unique_ptr<ProgramFixture> f_;
};

void MainWindowLayoutTest::init() {
  f_ = std::make_unique<ProgramFixture>();
  f_->program().LoadForm1();
  // Set before show, so that the window comes up in the normal state and takes the sizes the tests
  // ask for.
  form().setWindowState(Qt::WindowNoState);
  form().show();
  QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void MainWindowLayoutTest::cleanup() { f_.reset(); }

void MainWindowLayoutTest::resizeTo(int widthPixels, int heightPixels) {
  form().resize(widthPixels, heightPixels);
  // The window system may apply a resize later, so this waits for the new width; the events
  // handled afterwards let the layout catch up before a caller reads positions.
  QTRY_COMPARE(form().width(), widthPixels);
  QCoreApplication::processEvents();
}

void MainWindowLayoutTest::resizeLaysOutTabsAndSlots_data() {
  QTest::addColumn<int>("width");  // pixels
  QTest::addColumn<int>("height");
  QTest::addColumn<bool>("logoAfterFKeys");
  QTest::newRow("wide") << 1200 << 800 << false;
  QTest::newRow("design size") << 700 << 500 << false;
  QTest::newRow("narrow: logo would overlap FKeys") << 560 << 400 << true;
}

void MainWindowLayoutTest::resizeLaysOutTabsAndSlots() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(bool, logoAfterFKeys);
  resizeTo(width, height);

  TabControl& tabs = *form().SSTab1;
  QCOMPARE(tabs.Left(), 1920);
  QCOMPARE(tabs.Top(), 500);
  // The tab area starts at 1920 and leaves 100 free on the right, hence 2020; below it 25 stay
  // free, hence 500 + 25 = 525.
  QCOMPARE(tabs.Width(), form().ScaleWidth() - 2020);
  QCOMPARE(tabs.Height(), form().ScaleHeight() - 525);
  QCOMPARE(form().Toolbar1->Width(), form().ScaleWidth());

  // Every slot, shown or not: label half the width, address box from
  // W / 2 + 60 to W - 650, light at W - 610, close button at W - 255.
  const int w = tabs.Width();
  for (int i = 0; i < DocumentSlotCount; ++i) {
    const DocumentSlots& s = *form().Slots;
    QCOMPARE(s.RichTextBox1[i]->Width(), w);
    QCOMPARE(s.RichTextBox1[i]->Height(), tabs.Height() - 615);
    QCOMPARE(s.RichTextBox1[i]->Top(), 255);
    QCOMPARE(s.Label6[i]->Width(), w / 2);
    QCOMPARE(s.Text5[i]->Left(), w / 2 + 60);
    // For w = 6000 the label is 3000 wide, the address box runs from 3060 to 5350, the light
    // stands at 5390 and the close button at 5745.
    QCOMPARE(s.Text5[i]->Left() + s.Text5[i]->Width(), w - 650);
    QCOMPARE(s.Label8[i]->Left(), w - 610);
    QCOMPARE(s.Command5[i]->Left(), w - 255);
  }

  const ToolbarButton& fkeys = form().Toolbar1->Buttons(u"FKeys"_s);
  const int afterFKeys = fkeys.Left() + fkeys.Width();
  const int rightAligned = form().OuterWidth() - 575;
  // The logo normally stands 575 in from the window's outer right edge. Once that place would
  // touch or pass the right edge of the FKeys button, it stays directly behind the button instead.
  QCOMPARE(rightAligned <= afterFKeys, logoAfterFKeys);
  QCOMPARE(form().Picture4->Left(), logoAfterFKeys ? afterFKeys : rightAligned);
  QCOMPARE(form().Picture4->Top(), 0);
}

void MainWindowLayoutTest::negativeSizesAreSkipped() {
  resizeTo(700, 500);
  const int tabHeight = form().SSTab1->Height();
  const int addressWidth = form().Slots->Text5[4]->Width();
  // Without this the window's minimum size would hold the resize back and the heights would not go
  // negative.
  form().setMinimumSize(0, 0);
  resizeTo(160, 40);
  QVERIFY(form().ScaleHeight() < 525);  // the tab area's height would be negative
  // Heights that would be negative keep their last values; the rest still moves.
  QCOMPARE(form().SSTab1->Height(), tabHeight);
  QCOMPARE(form().Slots->RichTextBox1[4]->Height(), tabHeight - 615);
  QCOMPARE(form().SSTab1->Width(), form().ScaleWidth() - 2020);
  const int w = form().SSTab1->Width();
  // The box's width is (w - 650) - (w / 2 + 60). For w = 380 that is 380 - (190 + 710) = -520, so
  // the old width stays while the left edge still moves.
  QVERIFY(w - (w / 2 + 710) < 0);  // and so would the address box's width
  QCOMPARE(form().Slots->Text5[4]->Left(), w / 2 + 60);
  QCOMPARE(form().Slots->Text5[4]->Width(), addressWidth);
  const ToolbarButton& fkeys = form().Toolbar1->Buttons(u"FKeys"_s);
  QCOMPARE(form().Picture4->Left(), fkeys.Left() + fkeys.Width());
}

void MainWindowLayoutTest::minimisedChangesNothingUntilRestored() {
  resizeTo(700, 500);
  const int width = form().SSTab1->Width();
  // A marker width that no layout here produces: if it survives Form_Resize, the minimised window
  // was left alone, and if it is gone after restoring, the layout ran again.
  form().SSTab1->SetWidth(1234);
  form().setWindowState(Qt::WindowMinimized);
  form().Form_Resize();
  QCOMPARE(form().SSTab1->Width(), 1234);
  form().setWindowState(Qt::WindowNoState);
  QTRY_COMPARE(form().SSTab1->Width(), width);
}

void MainWindowLayoutTest::findWindowIsKeptOnTop() {
  QWidget find;
  find.show();
  // A plain widget takes the place of the find window; the form needs both this pointer and
  // FindWindowOpen before it raises the window.
  form().frmFind = &find;
  form().Form_Resize();
  QVERIFY(!find.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  form().FindWindowOpen = true;
  const QRect place = find.geometry();
  form().Form_Resize();
  QVERIFY(find.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  QVERIFY(find.isVisible());
  // Changing window flags makes Qt hide a widget, so the form has to show it again, and in the
  // same place.
  QCOMPARE(find.geometry(), place);
  // The widget is local to this test while the form lives on until cleanup, so the form must not
  // keep pointing at it.
  form().frmFind = nullptr;
}

void MainWindowLayoutTest::addFollowsTheDirectoryLabel() {
  ToolbarButton& add = form().Toolbar1->Buttons(u"Add"_s);
  QVERIFY(!add.Enabled());
  form().SetCurrentDirectory(u"/pub/docs"_s);
  QVERIFY(add.Enabled());
  add.SetEnabled(false);  // as something else might; the same text again is no change
  form().SetCurrentDirectory(u"/pub/docs"_s);
  QVERIFY(!add.Enabled());
  // The root is a directory like any other; the empty text is what turns the button off.
  form().SetCurrentDirectory(u"/"_s);
  QVERIFY(add.Enabled());
  form().SetCurrentDirectory(QString());
  QVERIFY(!add.Enabled());
}

void MainWindowLayoutTest::menusAtStart() {
  Form1& w = form();
  QCOMPARE(w.windowTitle(), u"Tarsel - Scrivane"_s);
  QVERIFY(!w.mnuPopup->Visible());
  QVERIFY(w.mnuPopupTag->Action()->menu());
  QCOMPARE(w.mnuPopupTag->Caption(), u"Insert HTML &Tag"_s);
  // One entry for each of the FKeyTagCount tags, plus two more.
  QCOMPARE(w.mnuPopupTag->Action()->menu()->actions().size(), 2 + FKeyTagCount);
  for (MenuItem* item : {w.mnuEditUndo, w.mnuEditCut, w.mnuEditCopy, w.mnuEditPaste}) QVERIFY(!item->Enabled());
  for (MenuItem* item : {w.mnuHelpSearch, w.mnuHelpWhatsThis, w.mnuHelpTech}) QVERIFY(!item->Visible());
  QCOMPARE(w.mnuHelpContents->Shortcut(), QKeySequence(Qt::Key_F1));
  for (MenuItem* item : {w.mnuFileOpen, w.mnuFileExit, w.mnuHelpAbout, w.mnuPopupSave, w.mnuTagEdit})
    QVERIFY(item->Shortcut().isEmpty());
  QVERIFY(w.mnuFileNull2->IsSeparator());
  QCOMPARE(w.mnuFileExit->Caption(), u"E&xit"_s);
  QCOMPARE(w.mnuPopupCopy->Caption(), u"Cop&y"_s);
}

// With no recent file the two separators stand one under the other; a
// recent file stands between them.
void MainWindowLayoutTest::fileMenuKeepsBothSeparatorsAroundTheRecentFiles() {
  Form1& w = form();
  QMenu* file = w.mnuFile->Menu();
  // Asks the menu anew on each call, because adding a recent file moves the entries below it.
  const auto place = [file](MenuItem* item) { return file->actionGeometry(item->Action()); };
  // A hidden action has an empty rectangle, which would make the comparisons below meaningless. By
  // default QMenu collapses neighbouring separators into one, so both being laid out is part of
  // what is checked.
  QVERIFY(!place(w.mnuFileNull2).isEmpty());
  QVERIFY(!place(w.mnuFileNull3).isEmpty());
  // QRect::bottom() is the last row inside the rectangle: with top 100 and height 9 it is 108, and
  // the next entry starts at 109.
  QCOMPARE(place(w.mnuFileNull3).top(), place(w.mnuFileNull2).bottom() + 1);
  QVERIFY(place(w.mnuFileDisconnect).bottom() < place(w.mnuFileNull2).top());
  QVERIFY(place(w.mnuFileNull3).bottom() < place(w.mnuFileExit).top());

  w.Recent->AddMenuFile(u"index.html"_s, u"/site"_s);
  QVERIFY(place(w.mnuFileNull2).bottom() < place(w.mnuFileArray[0]).top());
  QVERIFY(place(w.mnuFileArray[0]).bottom() < place(w.mnuFileNull3).top());
}

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

// Both lamps show a change before the next event is dispatched: a wait
// that handles data piece after piece never lets a deferred paint run.
void MainWindowLayoutTest::lampsRepaintAtOnce() {
  Form1& w = form();
  // Clears paints still waiting from the start, so that the counter sees those caused by the lamp
  // setters alone.
  QCoreApplication::processEvents();
  for (auto [lamp, set] : {std::pair{w.Label11, &Form1::SetSendLamp}, std::pair{w.Label12, &Form1::SetReceiveLamp}}) {
    PaintCounter counter;
    lamp->installEventFilter(&counter);
    (w.*set)(true);
    QCOMPARE(lamp->BackColor(), QColor(255, 255, 0));
    // No events are handled between the setter and this check, so a paint merely scheduled with
    // update() would not be counted; the setter has to repaint within the call.
    QVERIFY(counter.paints > 0);
    // Reset so that switching off has to bring its own paint.
    counter.paints = 0;
    (w.*set)(false);
    QCOMPARE(lamp->BackColor(), QColor(Qt::black));
    QVERIFY(counter.paints > 0);
    lamp->removeEventFilter(&counter);
  }
}

QTEST_MAIN(MainWindowLayoutTest)
#include "tst_main_window_layout.moc"
