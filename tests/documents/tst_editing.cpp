// The editor's keys and tags, the tags dialog, the edit commands and their
// menu items, on the program's real main window, offscreen.

#include "documents/edit_commands.h"
#include "documents/editor_keys.h"
#include "documents/frm_hot_keys.h"
#include "editing_window.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// The colour a character at `position` was typed in.
QColor ColourAt(RichTextBox& box, int position) {
  QTextCursor cursor(box.document());
  cursor.setPosition(position + 1);
  return cursor.charFormat().foreground().color();
}

// Runs `inPopup` with the popup menu as soon as it is shown, then closes it.
void WhenPopupShows(const std::function<void(QMenu&)>& inPopup) {
  QTimer::singleShot(0, [inPopup] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    inPopup(*menu);
    menu->close();
  });
}

}  // namespace

class TestEditing : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // --- Keys -------------------------------------------------------------------

  void typingIsBlueWithoutMarkingTheDocument() {
    EditingWindow e;
    e.open(0, u"plain"_s);
    e.box().SetSelStart(5);
    e.box().setFocus();
    QTest::keyClick(&e.box(), Qt::Key_Shift);
    QCOMPARE(e.box().SelColor(), EditorKeys::Blue);
    QCOMPARE(e.saved(), u"Saved"_s);
    QTest::keyClick(&e.box(), Qt::Key_X);
    QCOMPARE(e.box().Text(), u"plainx"_s);
    QCOMPARE(ColourAt(e.box(), 5), EditorKeys::Blue);
    QCOMPARE(e.saved(), u"Not Saved"_s);

    // Every key that types goes the same way, with a key code of its own
    // or not, whatever the layout.
    for (const auto& [key, text] : {std::pair{Qt::Key_Eacute, u"\u00E9"_s}, std::pair{Qt::Key_ssharp, u"\u00DF"_s},
                                    std::pair{Qt::Key_unknown, u"\u0436"_s}, std::pair{Qt::Key_unknown, u"\u03B1"_s}}) {
      e.open(2, u"plain"_s);
      e.box(2).SetSelStart(0);
      QVERIFY(e.box(2).SelColor() != EditorKeys::Blue);
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
      QApplication::sendEvent(&e.box(2), &press);
      QCOMPARE(e.box(2).Text(), text + u"plain"_s);
      QCOMPARE(ColourAt(e.box(2), 0), EditorKeys::Blue);
    }

    // Over a selection the colour is left alone.
    e.open(1, u"other"_s);
    e.select(1, 0, 3);
    const QColor before = e.box(1).SelColor();
    QTest::keyClick(&e.box(1), Qt::Key_Shift);
    QCOMPARE(e.box(1).SelColor(), before);
    QVERIFY(before != EditorKeys::Blue);
  }

  void enterWithAModifierInsertsABreak_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter alone") << int(Qt::NoModifier) << u"a\nb"_s;
    QTest::newRow("Shift+Enter") << int(Qt::ShiftModifier) << u"a<BR>\nb"_s;
    QTest::newRow("Ctrl+Enter") << int(Qt::ControlModifier) << u"a<BR>\nb"_s;
    QTest::newRow("Alt+Enter") << int(Qt::AltModifier) << u"a<BR>\nb"_s;
    QTest::newRow("Ctrl+Shift+Enter") << int(Qt::ControlModifier | Qt::ShiftModifier) << u"a<BR>\nb"_s;
  }
  void enterWithAModifierInsertsABreak() {
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    EditingWindow e;
    e.open(0, u"ab"_s);
    e.box().SetSelStart(1);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::keyPress(&e.box(), Qt::Key_Return, mods);
    QCOMPARE(e.form1().Keys->BreakInserted, modifiers != 0);
    QTest::keyRelease(&e.box(), Qt::Key_Return, mods);
    QVERIFY(!e.form1().Keys->BreakInserted);
    QCOMPARE(e.box().Text(), text);
    QCOMPARE(e.box().SelStart(), text.indexOf(u'b'));
  }

  void functionKeysInsertTheirTags_data() {
    QTest::addColumn<int>("n");
    for (int n = 2; n <= 12; ++n) QTest::newRow(qPrintable(u"F"_s + QString::number(n))) << n;
  }
  void functionKeysInsertTheirTags() {
    QFETCH(int, n);
    EditingWindow e;
    for (int k = 0; k < FKeyTagCount; ++k) e.tags()[k] = u"<t"_s + QString::number(k + 2) + u">"_s;
    e.open(0, u"[selected]"_s);
    e.select(0, 1, 8);
    // What reaches the tab page is what the box did not take.
    int passedOn = 0;
    QWidget* page = e.box().parentWidget();
    struct Watch : QObject {
      int& count;
      explicit Watch(int& c) : count(c) {}
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++count;
        return false;
      }
    } watch(passedOn);
    page->installEventFilter(&watch);
    QTest::keyClick(&e.box(), Qt::Key(Qt::Key_F1 + n - 1));
    page->removeEventFilter(&watch);
    const QString tag = u"<t"_s + QString::number(n) + u">"_s;
    QCOMPARE(e.box().Text(), u"["_s + tag + u"]"_s);
    QCOMPARE(e.box().SelStart(), 1 + tag.size());
    QCOMPARE(e.saved(), u"Not Saved"_s);
    // F10 is consumed, so the menu bar never sees it; the others go on.
    QCOMPARE(passedOn == 0, n == 10);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!e.form1().menuBar()->activeAction());
  }

  void anEmptyTag() {
    EditingWindow e;
    e.open(0, u"keep this"_s);
    QTest::keyClick(&e.box(), Qt::Key_F3);
    QCOMPARE(e.box().Text(), u"keep this"_s);
    QCOMPARE(e.saved(), u"Saved"_s);
    e.select(0, 4, 5);
    QTest::keyClick(&e.box(), Qt::Key_F3);
    QCOMPARE(e.box().Text(), u"keep"_s);
    QCOMPARE(e.saved(), u"Not Saved"_s);
  }

  // --- The popup menu -----------------------------------------------------------

  void rightClickShowsThePopupWithTheTags() {
    EditingWindow e;
    e.tags()[0] = u"<a href=\"x?a=1&b=2\">"_s;
    e.tags()[4] = u"<hr>"_s;
    e.open(0, u"ab"_s);
    e.box().SetSelStart(1);
    bool shown = false;
    WhenPopupShows([&](QMenu& menu) {
      shown = true;
      QCOMPARE(menu.actions().first()->text(), u"&Save Document"_s);
      // Before the first connection "Save" is disabled.
      QVERIFY(!e.form1().mnuPopupSave->Enabled());
    });
    QTest::mouseClick(e.box().viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QVERIFY(shown);
    // The "&" shows as itself; the empty tags give empty items.
    QCOMPARE(e.form1().mnuTagArray[0]->Caption(), u"<a href=\"x?a=1&&b=2\">"_s);
    QCOMPARE(e.form1().mnuTagArray[4]->Caption(), u"<hr>"_s);
    QCOMPARE(e.form1().mnuTagArray[10]->Caption(), QString());
    // A later change of the tags reaches the items at the next opening.
    e.tags()[0] = u"<b>"_s;
    e.form1().mnuTagArray[0]->Trigger();
    QCOMPARE(e.box().Text(), u"a<a href=\"x?a=1&b=2\">b"_s);

    e.button(u"Save"_s).SetEnabled(true);
    WhenPopupShows([&](QMenu&) { QVERIFY(e.form1().mnuPopupSave->Enabled()); });
    QTest::mouseClick(e.box().viewport(), Qt::RightButton, {}, QPoint(20, 10));
    QCOMPARE(e.form1().mnuTagArray[0]->Caption(), u"<b>"_s);
  }

  // --- The function-key tags dialog ---------------------------------------------

  void tagsDialogLooksAsDesigned() {
    EditingWindow e;
    e.tags()[0] = u"<p>"_s;
    e.tags()[10] = u"</html>"_s;
    bool ran = false;
    e.dialogs().SetModalHandler([&](QDialog& dialog) {
      auto& d = static_cast<frmHotKeys&>(dialog);
      ran = true;
      QCOMPARE(d.Label13.Caption(),
               u"Use this window to enter HTML tags that you use often.  When you press a function key, "
               u"the text you enter here will be inserted into the current document."_s);
      QCOMPARE(d.Label14.Caption(), u"Shift+Enter=<BR>"_s);
      QCOMPARE(d.FLabel(1).Caption(), u"F1 ="_s);
      QCOMPARE(d.FLabel(12).Caption(), u"F12 ="_s);
      QCOMPARE(d.Text(1).Text(), u"Help"_s);
      QVERIFY(!d.Text(1).Enabled());
      QCOMPARE(d.Text(2).Text(), u"<p>"_s);
      QCOMPARE(d.Text(12).Text(), u"</html>"_s);
      QCOMPARE(d.Text(7).Left(), 3120);
      QCOMPARE(d.Text(7).Top(), 840);
      QCOMPARE(d.Command1.Caption(), u"OK"_s);
      QCOMPARE(d.Command2.Caption(), u"Cancel"_s);
      QCOMPARE(d.Width(), 6330);
      QCOMPARE(d.Height(), 2475);
      const QRect main = e.form1().frameGeometry();
      QCOMPARE(d.Left(), (PixelsToTwips(main.width()) - 6330) / 2);
      QCOMPARE(d.Top(), PixelsToTwips(main.y()) + e.form1().Toolbar1->Height() + 200);
      QVERIFY(d.windowTitle().isEmpty());
      QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
      d.Command2.click();
    });
    // "&Edit Tag List" opens it modally, as the toolbar's button does.
    e.form1().mnuTagEdit->Trigger();
    QVERIFY(ran);
    QCOMPARE(e.dialogs().ModalsShown(), 1);
  }

  void tagsDialogOkStoresAndCancelKeeps() {
    EditingWindow e;
    e.tags()[3] = u"<old>"_s;
    // Cancel after editing: nothing changes.
    e.dialogs().SetModalHandler([](QDialog& dialog) {
      auto& d = static_cast<frmHotKeys&>(dialog);
      d.Text(5).SetText(u"<cancelled>"_s);
      d.Command2.click();
    });
    e.press(u"FKeys"_s);
    QCOMPARE(e.tags()[3], u"<old>"_s);
    QCOMPARE(e.f.stored(u"F5"_s), u"<none>"_s);

    // OK takes every box, empty ones too, and stores them under F2 to F12.
    const QString longTag = u"<p class=\"x\">"_s.repeated(4000);
    QString shownAgain;
    e.dialogs().SetModalHandler([&](QDialog& dialog) {
      auto& d = static_cast<frmHotKeys&>(dialog);
      shownAgain = d.Text(5).Text();
      for (int n = 2; n <= 12; ++n) d.Text(n).SetText(n == 5 ? QString() : u"<f"_s + QString::number(n) + u" a&b>"_s);
      // A box holds a tag of any length.
      d.Text(11).SetText(longTag);
      d.Command1.click();
    });
    e.press(u"FKeys"_s);
    QCOMPARE(shownAgain, u"<old>"_s);
    QCOMPARE(e.tags()[0], u"<f2 a&b>"_s);
    QCOMPARE(e.tags()[3], QString());
    QCOMPARE(e.f.stored(u"F5"_s), QString());
    QCOMPARE(e.f.stored(u"F12"_s), u"<f12 a&b>"_s);

    // The next run reads them back, and the keys insert them.
    e.restart();
    QCOMPARE(e.tags()[0], u"<f2 a&b>"_s);
    QCOMPARE(e.tags()[3], QString());
    QCOMPARE(e.tags()[10], u"<f12 a&b>"_s);
    QCOMPARE(e.tags()[9], longTag);
    QTest::keyClick(&e.box(), Qt::Key_F12);
    QCOMPARE(e.box().Text(), u"<f12 a&b>"_s);
  }

  // Tags that cannot be stored still apply for this run, and the user is told.
  void tagsThatCannotBeStored() {
    EditingWindow e;
    QList<int> tried;
    frmHotKeys d(
        e.form1(), e.form1().Toolbar1->Height(), e.tags(),
        [&](int index, const QString&) {
          tried << index;
          return false;
        },
        e.dialogs());
    d.Text(2).SetText(u"<em>"_s);
    d.Command1.click();
    QCOMPARE(tried, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(e.tags()[0], u"<em>"_s);
    QCOMPARE(e.messages(),
             QStringList{u"Tarsel - Scrivane could not store the function-key tags.  They apply until the program "
                         u"ends."_s});
  }

  // --- Clipboard, undo and the menu items -----------------------------------------

  void selectionEnablesCutAndCopy() {
    EditingWindow e;
    e.open(0, u"hello world"_s);
    e.open(3, u"another"_s);
    auto enabled = [&] {
      return QList<bool>{e.button(u"Cut"_s).Enabled(), e.button(u"Copy"_s).Enabled(), e.form1().mnuEditCut->Enabled(),
                         e.form1().mnuEditCopy->Enabled()};
    };
    QCOMPARE(enabled(), QList<bool>(4, false));
    e.select(0, 6, 5);
    QCOMPARE(enabled(), QList<bool>(4, true));
    e.box().SetSelStart(2);
    QCOMPARE(enabled(), QList<bool>(4, false));
    // The box whose selection changed counts, current or not.
    e.select(3, 0, 2);
    QCOMPARE(enabled(), QList<bool>(4, true));
    QCOMPARE(e.form1().SSTab1->Tab(), 0);
  }

  void cutCopyPasteThroughTheClipboard() {
    EditingWindow e;
    QClipboard& clipboard = *QApplication::clipboard();
    clipboard.setImage(QImage(4, 4, QImage::Format_RGB32));
    e.form1().Slots->Timer1_Timer();
    QVERIFY(!e.button(u"Paste"_s).Enabled());
    e.open(0, u"hello world\nline two"_s);
    e.select(0, 6, 5);
    e.form1().mnuEditCut->Trigger();
    QCOMPARE(clipboard.text(), u"world"_s);
    QCOMPARE(e.box().Text(), u"hello \nline two"_s);
    QCOMPARE(e.saved(), u"Not Saved"_s);
    QVERIFY(e.button(u"Paste"_s).Enabled());
    QVERIFY(e.form1().mnuEditPaste->Enabled());

    // Paste at the caret, then over a selection.
    e.box().SetSelStart(0);
    e.form1().mnuEditPaste->Trigger();
    QCOMPARE(e.box().Text(), u"worldhello \nline two"_s);
    e.select(0, 5, 8);  // "hello \nl": the line end counts one
    e.form1().mnuPopupCopy->Trigger();
    QCOMPARE(clipboard.text(), u"hello \nl"_s);
    e.select(0, 0, 5);
    e.form1().mnuPopupPaste->Trigger();
    QCOMPARE(e.box().Text(), u"hello \nlhello \nline two"_s);

    // Cut with nothing selected (the popup's items are always enabled)
    // leaves the empty text on the clipboard, and Paste enabled; neither it
    // nor pasting that empty text at the caret changes the document.
    e.open(0, e.box().Text());
    e.button(u"Paste"_s).SetEnabled(false);
    e.box().SetSelStart(0);
    e.form1().mnuPopupCut->Trigger();
    QCOMPARE(clipboard.text(), QString());
    QVERIFY(clipboard.mimeData()->hasText());
    QVERIFY(e.button(u"Paste"_s).Enabled());
    e.press(u"Paste"_s);
    QCOMPARE(e.saved(), u"Saved"_s);
    QVERIFY(!e.box().CanUndo());

    // A picture on the clipboard pastes nothing.
    clipboard.setImage(QImage(4, 4, QImage::Format_RGB32));
    const QString before = e.box().Text();
    e.press(u"Paste"_s);
    QCOMPARE(e.box().Text(), before);
  }

  void undoFromTheMenuAndTheToolbar() {
    EditingWindow e;
    e.open(0, u"text"_s);
    e.box().SetSelStart(4);
    QTest::keyClicks(&e.box(), u"s"_s);
    QVERIFY(e.form1().mnuEditUndo->Enabled());
    QVERIFY(e.button(u"Undo"_s).Enabled());
    e.form1().mnuEditUndo->Trigger();
    QCOMPARE(e.box().Text(), u"text"_s);
    QTest::keyClick(&e.box(), Qt::Key_F2);  // an empty tag: no change
    QTest::keyClicks(&e.box(), u"!"_s);
    e.press(u"Undo"_s);
    QCOMPARE(e.box().Text(), u"text"_s);
  }

  // The File menu's items run their toolbar commands, also while the
  // buttons are disabled.
  void fileMenuRunsTheToolbarCommands() {
    EditingWindow e;
    QVERIFY(!e.button(u"Save"_s).Enabled());
    e.form1().mnuFileSave->Trigger();
    QCOMPARE(e.dialogs().Beeps(), 1);
    e.form1().mnuFileDisconnect->Trigger();
    QCOMPARE(e.dialogs().Beeps(), 1);
    e.form1().mnuPopupSave->Trigger();
    QCOMPARE(e.dialogs().Beeps(), 2);
    e.form1().mnuFileOpen->Trigger();
    QCOMPARE(e.messages(), QStringList{u"You must first specify a connection."_s});
  }
};

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
