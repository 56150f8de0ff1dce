/*
 * Checks how DocumentSlots hands out its ten document slots and keeps their labels, status lights
 * and edit commands up to date. A slot is one index shared by a tab, a text box, its captions and
 * the connection it was claimed from. Each test builds its own Window, sets up controls directly,
 * calls a slot method or a timer tick by hand, then reads the controls back. Only the system
 * clipboard outlives a test.
 */
#include "documents/document_slots.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// The main window's parts the slots work with.
struct Window {
  // The parent comes first: members are destroyed in reverse order, so the controls below are gone
  // before it and it never tries to delete them.
  QWidget widget;
  QMenuBar bar{&widget};
  MenuItem edit{u"&Edit"_s, &bar};
  MenuItem mnuEditUndo{u"&Undo"_s, &edit};
  MenuItem mnuEditPaste{u"&Paste"_s, &edit};
  Toolbar Toolbar1{&widget};
  ComboBox Combo1{&widget};
  TabControl SSTab1{10, u"Default"_s, &widget};
  Timer Timer1{500, false};  // ticked by hand
  Dialogs dialogs;
  // Last, so it is destroyed before the controls it was given.
  std::unique_ptr<DocumentSlots> slots;

  Window() {
    Toolbar1.AddButton(u"Paste"_s, ToolbarButton::Style::Default);
    Toolbar1.AddButton(u"Undo"_s, ToolbarButton::Style::Default);
    for (const QString& name : {u"alpha"_s, u"beta"_s, u"gamma"_s}) Combo1.AddItem(name);
    dialogs.SetScripted(true);
    slots = std::make_unique<DocumentSlots>(SSTab1, Timer1, Toolbar1, mnuEditUndo, mnuEditPaste, Combo1, dialogs,
                                            [] { return QString(); });
  }
};

}  // namespace

class TestDocumentSlots : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startValues() {
    Window w;
    DocumentSlots& s = *w.slots;
    QCOMPARE(w.SSTab1.Tab(), 0);
    QCOMPARE(w.SSTab1.TabCaption(0), u"Default"_s);
    QVERIFY(w.SSTab1.TabVisible(0));
    for (int i = 1; i < 10; ++i) QVERIFY(!w.SSTab1.TabVisible(i));
    // Slots 0 and 1 both start as "Doc 1", while slot 7 shows its own index.
    QCOMPARE(s.Label6[0]->Caption(), u"Doc 1"_s);
    QCOMPARE(s.Label6[1]->Caption(), u"Doc 1"_s);
    QCOMPARE(s.Label6[7]->Caption(), u"Doc 7"_s);
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(s.Label5[i]->Caption(), u"Saved"_s);
      // A starting caption such as "Doc 1" does not count as a remote path.
      QVERIFY(!s.HoldsRemoteFile(i));
      QCOMPARE(s.Label8[i]->BackColor(), DocumentSlots::Green);
    }
  }

  void freeSlotRule_data() {
    QTest::addColumn<bool>("slot0HasText");
    QTest::addColumn<QList<int>>("shown");  // tabs 1..9 in use
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("claimed");  // -1: none
    QTest::newRow("slot 0 empty at start") << false << QList<int>{} << 0 << 0;
    QTest::newRow("slot 0 emptied while another tab is current") << false << QList<int>{1, 2} << 2 << 0;
    QTest::newRow("first hidden tab after slot 0") << true << QList<int>{} << 0 << 1;
    // Tabs 3 and 5 are both hidden here; the lowest, 3, must win.
    QTest::newRow("gap in the middle") << true << QList<int>{1, 2, 4, 6, 7, 8, 9} << 4 << 3;
    QTest::newRow("all ten in use") << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 5 << -1;
  }
  // Slot 0 counts as free when its box is empty, slots 1 to 9 when their tab is hidden. The boxes
  // of the shown tabs stay empty here, so visibility alone must keep them from being claimed.
  void freeSlotRule() {
    QFETCH(bool, slot0HasText);
    QFETCH(QList<int>, shown);
    QFETCH(int, current);
    QFETCH(int, claimed);
    Window w;
    DocumentSlots& s = *w.slots;
    if (slot0HasText) s.RichTextBox1[0]->SetText(u"<html>"_s);
    for (int i : shown) {
      w.SSTab1.SetTabVisible(i, true);
      w.SSTab1.SetTabCaption(i, u"page.html"_s);
      s.Label6[i]->SetCaption(u"/pub/page.html"_s);
    }
    w.SSTab1.SetTab(current);
    // Position 2 is "gamma"; the claimed slot must record both the position and the name.
    w.Combo1.SetListIndex(2);
    const std::array<int, 10> connectionsBefore = s.TabConnection;

    const std::optional<int> slot = s.ClaimFreeSlot();

    // With no slot free, the claim must leave the current tab, the captions and the connections
    // untouched and show exactly one message.
    if (claimed < 0) {
      QVERIFY(!slot);
      QCOMPARE(w.dialogs.Messages().size(), 1);
      QCOMPARE(w.dialogs.Messages()[0].text,
               u"Tarsel - Scrivane is capable of displaying no more than ten documents at one time.  "
               u"Close one or more documents and try again."_s);
      QCOMPARE(w.dialogs.Messages()[0].buttons, MsgButtons::OK);
      QCOMPARE(w.dialogs.Messages()[0].icon, MsgIcon::None);
      QCOMPARE(w.SSTab1.Tab(), current);
      QCOMPARE(s.TabConnection, connectionsBefore);
      for (int i : shown) QCOMPARE(w.SSTab1.TabCaption(i), u"page.html"_s);
      return;
    }
    QCOMPARE(slot, std::optional<int>(claimed));
    QVERIFY(w.dialogs.Messages().isEmpty());
    QCOMPARE(w.SSTab1.Tab(), claimed);
    QVERIFY(w.SSTab1.TabVisible(claimed));
    QCOMPARE(w.SSTab1.TabCaption(claimed), QString());
    QCOMPARE(s.TabConnection[claimed], 2);
    QCOMPARE(s.TabConnectionName[claimed], u"gamma"_s);
    // Skipped when the current slot is the claimed one, whose connection has just been set.
    if (current != claimed) QCOMPARE(s.TabConnection[current], connectionsBefore[current]);
  }

  // A reused slot whose download then fails must not keep the path of the
  // document it held before: a save would overwrite that file.
  void claimedSlotHoldsNoRemoteFileUntilItsDownload() {
    Window w;
    DocumentSlots& s = *w.slots;
    // Text in slot 0 pushes the claim on to slot 1.
    s.RichTextBox1[0]->SetText(u"x"_s);
    s.Label6[1]->SetCaption(u"/pub/old.html"_s);
    QCOMPARE(s.ClaimFreeSlot(), std::optional<int>(1));
    QVERIFY(!s.HoldsRemoteFile(1));
  }

  // The stored name decides, not the stored position: after the second removal position 0 is still
  // valid but belongs to "gamma", so the refresh must fail.
  void connectionFoundByName() {
    Window w;
    DocumentSlots& s = *w.slots;
    w.Combo1.SetListIndex(1);
    QCOMPARE(s.ClaimFreeSlot(), std::optional<int>(0));  // from "beta", position 1
    w.Combo1.RemoveItem(0);                              // "beta" moves to 0
    QVERIFY(s.RefreshConnection(0));
    QCOMPARE(s.TabConnection[0], 0);
    w.Combo1.RemoveItem(0);  // "beta" is gone; "gamma" is at 0
    QVERIFY(!s.RefreshConnection(0));
  }

  void changeTrackingAndUndo() {
    Window w;
    DocumentSlots& s = *w.slots;
    RichTextBox& box = *s.RichTextBox1[0];
    box.SetText(u"one"_s);  // a load-like replacement: nothing to undo
    QCOMPARE(s.Label5[0]->Caption(), u"Not Saved"_s);
    QVERIFY(!w.mnuEditUndo.Enabled());
    QVERIFY(!w.Toolbar1.Buttons(u"Undo"_s).Enabled());

    // Put back by hand, so that the next "Not Saved" can only come from the insertion.
    s.Label5[0]->SetCaption(u"Saved"_s);
    box.SetSelStart(3);
    box.SetSelText(u" two"_s);
    QCOMPARE(s.Label5[0]->Caption(), u"Not Saved"_s);
    QVERIFY(w.mnuEditUndo.Enabled());
    QVERIFY(w.Toolbar1.Buttons(u"Undo"_s).Enabled());
    const unsigned changes = s.ChangeCount(0);
    box.Undo();
    // An undo counts as one more change to the document.
    QCOMPARE(s.ChangeCount(0), changes + 1);
    QVERIFY(!w.Toolbar1.Buttons(u"Undo"_s).Enabled());
  }

  void statusLightBlinks() {
    Window w;
    DocumentSlots& s = *w.slots;
    s.RichTextBox1[0]->SetText(u"typed"_s);
    QList<QColor> colours;
    for (int tick = 0; tick < 3; ++tick) {
      s.Timer1_Timer();
      colours << s.Label8[0]->BackColor();
    }
    QCOMPARE(colours, (QList<QColor>{DocumentSlots::Yellow, DocumentSlots::Red, DocumentSlots::Yellow}));

    // The phase is shared: another unsaved slot goes on from where it was.
    s.RichTextBox1[0]->SetText(QString());
    // Slot 0 is empty again, so it is the one claimed. The last tick gave Yellow, so the next
    // unsaved tick must give Red instead of starting over.
    s.ClaimFreeSlot();
    s.RichTextBox1[0]->SetText(u"more"_s);
    s.Timer1_Timer();
    QCOMPARE(s.Label8[0]->BackColor(), DocumentSlots::Red);

    s.Label5[0]->SetCaption(u"Saved"_s);
    s.Timer1_Timer();
    QCOMPARE(s.Label8[0]->BackColor(), DocumentSlots::Green);
    QVERIFY(s.BlinkPhase == false);
  }

  void pasteFollowsTheClipboard() {
    Window w;
    DocumentSlots& s = *w.slots;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ToolbarButton& paste = w.Toolbar1.Buttons(u"Paste"_s);

    clipboard->setText(u"text"_s);
    // Set to the opposite of the expected state, so that only the tick can have enabled it.
    paste.SetEnabled(false);
    s.Timer1_Timer();
    QVERIFY(paste.Enabled());
    QVERIFY(w.mnuEditPaste.Enabled());

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);
    s.Timer1_Timer();
    QVERIFY(!paste.Enabled());
    QVERIFY(!w.mnuEditPaste.Enabled());

    clipboard->clear();
    // Enabled again, because the picture had already disabled it.
    paste.SetEnabled(true);
    s.Timer1_Timer();
    QVERIFY(!paste.Enabled());
  }

  void tabFocusGoesToTheDocument() {
    Window w;
    DocumentSlots& s = *w.slots;
    s.RichTextBox1[0]->SetText(u"x"_s);
    // Claims slot 1 and makes its tab current, so focus must reach box 1.
    s.ClaimFreeSlot();
    w.widget.show();
    // A widget reports focus only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    w.SSTab1.setFocus();
    QTRY_VERIFY(s.RichTextBox1[1]->hasFocus());
  }
};

QTEST_MAIN(TestDocumentSlots)
#include "tst_document_slots.moc"
