/*
 * Drives the platform controls from code and with simulated mouse and keyboard input, then checks
 * the values they report, the signals they raise and, for menus, icon lists and the picture box,
 * the pixels they draw. Every test builds its own controls, so no state passes from one to the
 * next. A signal spy is attached after the setup where the setup would itself raise the signal, so
 * counts cover only the step under test. Positions in lists count from 1 while the Qt models
 * beneath count rows from 0, and small helpers translate between the two.
 */
#include "platform/check_box.h"
#include "platform/column_list_view.h"
#include "platform/combo_box.h"
#include "platform/command_button.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/menu_item.h"
#include "platform/picture_box.h"
#include "platform/tab_control.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// A File menu with a separator and a submenu.
struct FileMenu {
  // Members are built from top to bottom and destroyed in reverse, so each parent exists before
  // its items and outlives them. Moving an item above its parent would hand it a pointer to an
  // object not yet constructed.
  QMenuBar bar;
  MenuItem file{u"&File"_s, &bar};
  MenuItem open{u"&Open"_s, &file};
  MenuItem separator{u"-"_s, &file};
  MenuItem tag{u"Insert HTML &Tag"_s, &file};
  MenuItem edit{u"&Edit Tag List"_s, &tag};
};

}  // namespace

// Qt Test runs each private slot as a test, in declaration order. A slot named with _data supplies
// the rows for the slot of the same name without it.
class TestControls : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void placesAreKeptInTwipsAndNegativeSizesRefused() {
    Label label;
    // The order is left, top, width, height. A height of 250 twips is no whole number of pixels
    // (250 / 15 is about 16.7), so reading back 250 shows that the twips are stored and not worked
    // out from the widget's size.
    label.Move(-15, 2040, 1935, 250);
    QCOMPARE(label.Height(), 250);
    QVERIFY(label.SetHeight(3855));
    QCOMPARE(label.Height(), 3855);
    QCOMPARE(label.height(), 257);  // 3855 / 15
    // A refused size returns false and leaves the former value, here the 1935 given to Move.
    QVERIFY(!label.SetWidth(-1));
    QCOMPARE(label.Width(), 1935);
  }

  void visibleAndEnabledAreTheControlsOwnFlags() {
    QWidget parent;
    Label label(u"x"_s, &parent);
    // The parent is disabled and never shown, so Qt's isEnabled() and isVisible() would both be
    // false for the label. Visible() and Enabled() must therefore report the label's own setting,
    // not the effective state.
    parent.setEnabled(false);
    QVERIFY(label.Visible());
    QVERIFY(label.Enabled());
    label.SetEnabled(false);
    label.SetVisible(false);
    QVERIFY(!label.Enabled());
    QVERIFY(!label.Visible());
  }

  void pressingAButtonFromCodeRunsItsClick() {
    CommandButton button(u"OK"_s);
    // Qt's own click() does nothing on a disabled button, but assigning true must raise Click all
    // the same. Assigning false raises nothing, which leaves the count at 1.
    button.SetEnabled(false);
    QSignalSpy clicks(&button, &CommandButton::Click);
    button.SetValue(true);
    button.SetValue(false);
    QCOMPARE(clicks.count(), 1);
  }

  // Accepted values are 0, 1 and 2. Click is raised when the value really changes: 1 to 2 gives
  // one click, 1 to 1 is accepted with none, and 3 or -1 is refused and keeps the old value.
  void checkBoxValues_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("clicks");
    QTest::newRow("checked to unchecked") << 1 << 0 << true << 0 << 1;
    QTest::newRow("unchecked to checked") << 0 << 1 << true << 1 << 1;
    QTest::newRow("to greyed") << 1 << 2 << true << 2 << 1;
    QTest::newRow("same value") << 1 << 1 << true << 1 << 0;
    QTest::newRow("three refused") << 1 << 3 << false << 1 << 0;
    QTest::newRow("negative refused") << 0 << -1 << false << 0 << 0;
  }
  void checkBoxValues() {
    QFETCH(int, start);
    QFETCH(int, assigned);
    QFETCH(bool, accepted);
    QFETCH(int, after);
    QFETCH(int, clicks);
    CheckBox box(u"Sounds"_s);
    // The start value is set before the spy exists, because this assignment can raise Click too.
    box.SetValue(start);
    QSignalSpy spy(&box, &CheckBox::Click);
    QCOMPARE(box.SetValue(assigned), accepted);
    QCOMPARE(box.Value(), after);
    QCOMPARE(spy.count(), clicks);
  }

  void userClickTogglesBetweenCheckedAndUnchecked() {
    CheckBox box(u"Sounds"_s);
    box.resize(100, 20);
    // From the greyed value 2 the first click gives 1 and the second gives 0; a user's click does
    // not lead back to 2 here.
    box.SetValue(2);
    QSignalSpy spy(&box, &CheckBox::Click);
    box.click();
    QCOMPARE(box.Value(), 1);
    box.click();
    QCOMPARE(box.Value(), 0);
    QCOMPARE(spy.count(), 2);
  }

  void comboListIndexRunsClickOnlyForAnEntry() {
    ComboBox combo;
    combo.AddItem(u"one"_s);
    combo.AddItem(u"two"_s);
    QSignalSpy spy(&combo, &ComboBox::Click);
    // Adding entries selects none of them, so the index stays -1 and the text empty.
    QCOMPARE(combo.ListIndex(), -1);
    // With two entries the valid indexes are 0 and 1. Even -1, the value ListIndex reports at this
    // point, cannot be assigned, and a refused index raises no Click.
    QVERIFY(!combo.SetListIndex(2));
    QVERIFY(!combo.SetListIndex(-1));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(combo.Text(), QString());
    QVERIFY(combo.SetListIndex(1));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(combo.Text(), u"two"_s);
    // Removing the selected entry clears the selection and the text; the neighbour is not selected
    // in its place.
    combo.RemoveItem(1);
    QCOMPARE(combo.ListIndex(), -1);
    QCOMPARE(combo.Text(), QString());
  }

  void labelChangeFiresOnlyOnARealChange() {
    Label label;
    // Three assignments give two changes: empty to "/pub", the same text again (not counted), and
    // "/pub" to empty.
    QSignalSpy spy(&label, &Label::Change);
    label.SetCaption(u"/pub"_s);
    label.SetCaption(u"/pub"_s);
    label.SetCaption(QString());
    QCOMPARE(spy.count(), 2);
  }

  void keyPressCanConsumeAKey() {
    TextBox box;
    // The handler receives the key's code by reference. Writing 0 consumes the key; writing
    // another code does not replace the character, so the text is still "xa".
    connect(&box, &TextBox::KeyPress, [](int& keyAscii) {
      if (keyAscii == 13) keyAscii = 0;
      if (keyAscii == 'a') keyAscii = 'b';  // the box still types what it was given
    });
    QTest::keyClicks(&box, u"xa"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.Text(), u"xa"_s);
  }

  void multiLineBoxKeepsItsExactText() {
    MultiLineTextBox box;
    // The CR and LF of one line end arrive in separate appends. They must join into a single line
    // break, and Text() must still return both characters, while toPlainText() gives Qt's single
    // "\n".
    box.AppendText(u"220 Ready\r"_s);
    box.AppendText(u"\nSending command: LIST"_s);
    QCOMPARE(box.Text(), u"220 Ready\r\nSending command: LIST"_s);
    QCOMPARE(box.toPlainText(), u"220 Ready\nSending command: LIST"_s);
  }

  void menusHaveCaptionsStatesAndSubmenus() {
    FileMenu menu;
    // The names bind by position, so they must follow the order in which FileMenu declares its
    // members. The binding is by reference and copies no item.
    auto& [bar, file, open, separator, tag, edit] = menu;
    QVERIFY(separator.IsSeparator());
    // Each menu counts its direct entries only: the submenu holds the edit item, and the file menu
    // holds open, the separator and the tag item.
    QCOMPARE(tag.Menu()->actions().size(), 1);
    QCOMPARE(file.Menu()->actions().size(), 3);
    QSignalSpy spy(&open, &MenuItem::Click);
    open.SetEnabled(false);
    // Triggering from code respects the enabled flag: a disabled item raises no Click, unlike a
    // CommandButton whose value is assigned.
    open.Trigger();
    QCOMPARE(spy.count(), 0);
    open.SetEnabled(true);
    open.Trigger();
    QCOMPARE(spy.count(), 1);
    QSignalSpy editSpy(&edit, &MenuItem::Click);
    edit.Trigger();
    QCOMPARE(editSpy.count(), 1);
  }

  // A "-" item draws as Qt's own separator does, a line and no caption, in
  // a menu and in a submenu.
  void separatorsAreLinesOnly() {
    FileMenu menu;
    MenuItem tagSeparator(u"-"_s, &menu.tag);
    MenuItem first(u"<P>"_s, &menu.tag);
    QCOMPARE(menu.separator.Caption(), u"-"_s);

    // The reference menu is built with plain Qt calls. Its texts and their order must match the
    // items above exactly, since the two are compared pixel by pixel.
    QMenu plainFile;
    plainFile.addAction(u"&Open"_s);
    plainFile.addSeparator();
    QMenu* plainTag = plainFile.addMenu(u"Insert HTML &Tag"_s);
    plainTag->addAction(u"&Edit Tag List"_s);
    plainTag->addSeparator();
    plainTag->addAction(u"<P>"_s);
    // Neither menu has been shown, so adjustSize() first gives each the size its entries need;
    // otherwise the grabbed images would not depend on the contents alone.
    const auto picture = [](QMenu* menu) {
      menu->adjustSize();
      return menu->grab().toImage();
    };
    QCOMPARE(picture(menu.file.Menu()), picture(&plainFile));
    QCOMPARE(picture(menu.tag.Menu()), picture(plainTag));
  }

  void toolbarButtonsByKeyInOrder() {
    Toolbar bar;
    bar.AddButton(u"Open"_s, ToolbarButton::Style::Default, 1, u"Open..."_s);
    bar.AddButton(u"Blank1"_s, ToolbarButton::Style::Separator);
    // These references are used after further AddButton calls, so the toolbar must keep existing
    // buttons at the same address as it grows.
    ToolbarButton& blank = bar.AddButton(u"Blank"_s, ToolbarButton::Style::Placeholder);
    ToolbarButton& local = bar.AddButton(u"LocalPrev"_s, ToolbarButton::Style::ButtonGroup, 11);
    ToolbarButton& net = bar.AddButton(u"NetPrev"_s, ToolbarButton::Style::ButtonGroup, 9);
    blank.SetWidth(3000);
    QCOMPARE(blank.Left(), bar.Buttons(u"Blank1"_s).Left() + bar.Buttons(u"Blank1"_s).Width());
    QCOMPARE(local.Left(), blank.Left() + 3000);
    // Hiding a button closes its gap: those after it move left by its width. Width() is read after
    // the hiding, so a hidden button must still report it.
    const int before = net.Left();
    bar.Buttons(u"Open"_s).SetVisible(false);
    QCOMPARE(net.Left(), before - bar.Buttons(u"Open"_s).Width());

    // Buttons of one group exclude each other, so pressing the second releases the first.
    local.SetValue(true);
    net.SetValue(true);
    QVERIFY(!local.Value());
    QVERIFY(net.Value());
    QCOMPARE(bar.Buttons(u"Open"_s).ToolTipText(), u"Open..."_s);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, bar.Buttons(u"Nope"_s));
  }

  void toolbarClickReportsTheButton() {
    Toolbar bar;
    bar.AddButton(u"Find"_s, ToolbarButton::Style::Default, 7);
    QString clicked;
    connect(&bar, &Toolbar::ButtonClick, [&](ToolbarButton& b) { clicked = b.Key(); });
    auto* widget = bar.findChild<QToolButton*>();
    QVERIFY(widget);
    // Clicking the Qt widget itself tests the way from the QToolButton to ButtonClick, which must
    // name the right button.
    widget->click();
    QCOMPARE(clicked, u"Find"_s);
  }

  // The program's own commands raise the click for a button as it is: also
  // a disabled one, and without pressing a group's button.
  void raisedClickReachesAnyButtonAsItIs() {
    using Style = ToolbarButton::Style;
    constexpr Toolbar::ButtonRow rows[] = {
        {u"Save", Style::Default, 2, u"Save..."},
        {u"LocalPrev", Style::ButtonGroup, 11, u""},
        {u"NetPrev", Style::ButtonGroup, 9, u""},
    };
    Toolbar bar;
    bar.AddButtons(rows);
    QCOMPARE(bar.Count(), 3);
    QCOMPARE(bar.Button(0).ToolTipText(), u"Save..."_s);
    // One button of the group is pressed beforehand, so that raising the click of the other would
    // show if it moved the pressed state.
    bar.Buttons(u"LocalPrev"_s).SetValue(true);
    QStringList clicked;
    connect(&bar, &Toolbar::ButtonClick, [&](ToolbarButton& b) { clicked << b.Key(); });
    bar.Buttons(u"Save"_s).SetEnabled(false);
    bar.RaiseButtonClick(bar.Buttons(u"Save"_s));
    bar.RaiseButtonClick(bar.Buttons(u"NetPrev"_s));
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(clicked, (QStringList{u"Save"_s, u"NetPrev"_s}));
    QVERIFY(bar.Buttons(u"LocalPrev"_s).Value());
    QVERIFY(!bar.Buttons(u"NetPrev"_s).Value());
  }

  void tabsCanBeHiddenCaptionedAndMadeCurrent() {
    TabControl tabs(10, u"Default"_s);
    // Tabs count from 0, so this leaves only the first of the ten visible.
    for (int i = 1; i < 10; ++i) tabs.SetTabVisible(i, false);
    QCOMPARE(tabs.TabCaption(3), u"Default"_s);
    QVERIFY(!tabs.TabVisible(3));
    // Making a hidden tab current also shows it.
    tabs.SetTab(3);
    QVERIFY(tabs.TabVisible(3));
    QCOMPARE(tabs.Tab(), 3);
    // An empty caption is kept as empty; it does not bring back the default one.
    tabs.SetTabCaption(3, QString());
    QCOMPARE(tabs.TabCaption(3), QString());
  }

  void listViewInsertsAtPositionsFromOne() {
    ListView list;
    list.Add(QString(), 1);
    // Inserting puts the entry before the one now at that position: the unnamed entry moves from 1
    // to 2 and then to 3, and Add places "f1" after it.
    list.Insert(1, u"d1"_s, 2);
    list.Insert(2, u"d2"_s, 2);
    list.Add(u"f1"_s, 4);
    QCOMPARE(list.Count(), 4);
    const QStringList texts{list.Text(1), list.Text(2), list.Text(3), list.Text(4)};
    QCOMPARE(texts, (QStringList{u"d1"_s, u"d2"_s, QString(), u"f1"_s}));
    QCOMPARE(list.Picture(3), 1);

    // A listing's batch: its directories behind the others, its files at the end, in order.
    list.InsertEntries(3, {{u"d3"_s, 2}, {u"d4"_s, 2}});
    // Count() + 1 is the position just past the end. After the first batch there are six entries,
    // so this one starts at 7.
    list.InsertEntries(list.Count() + 1, {{u"f2"_s, 4}, {u"f3"_s, 3}});
    QStringList batched;
    QList<int> pictures;
    for (int i = 1; i <= list.Count(); ++i) {
      batched << list.Text(i);
      pictures << list.Picture(i);
    }
    QCOMPARE(batched, (QStringList{u"d1"_s, u"d2"_s, u"d3"_s, u"d4"_s, QString(), u"f1"_s, u"f2"_s, u"f3"_s}));
    QCOMPARE(pictures, (QList<int>{2, 2, 2, 2, 1, 4, 4, 3}));
  }

  // Large icons draw the large pictures whole, and a short name stays on one
  // line under its picture while a long one wraps; small icons draw the
  // small pictures.
  void columnListViewShowsEachViewsPictures() {
    ColumnListView list;
    list.Move(0, 0, 9000, 6000);
    // Pictures of one pure colour let the test tell by counting pixels whether a picture is drawn
    // whole, scaled or cut.
    const auto solid = [](int size, const QColor& colour) {
      QPixmap picture(size, size);
      picture.fill(colour);
      return QIcon(picture);
    };
    list.SetIcons({solid(32, Qt::blue)});
    list.SetSmallIcons({solid(16, Qt::red)});
    list.AddColumn(u"Name"_s, u"Name"_s);
    list.Add(u"/docs"_s, 1, 1);
    list.Add(u"d"_s, 1, 1);
    list.Add(u"a rather long name for a directory"_s, 1, 1);
    list.Add(u"/images"_s, 1, 1);  // wider than its picture
    // Guards the height check of the fourth entry below: it means something only if the name is
    // wider than the 32 pixel picture.
    QVERIFY(list.fontMetrics().horizontalAdvance(u"/images"_s) > 32);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The current view is asked for at each call, since SetView can change which view is shown.
    const auto place = [&list](int position) {
      QAbstractItemView& view = list.CurrentView();
      return view.visualRect(view.model()->index(position - 1, 0));
    };
    const auto count = [&list](const QRect& rect, const QColor& colour) {
      const QImage image = list.CurrentView().viewport()->grab().toImage();
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (rect.contains(x, y) && image.pixelColor(x, y) == colour) ++n;
      return n;
    };

    list.SetView(ColumnListView::lvwIcon);
    // Lets events posted by the switch run, so that the layout is settled before anything is
    // measured.
    QCoreApplication::processEvents();
    QCOMPARE(count(place(1), Qt::blue), 32 * 32);
    QCOMPARE(count(list.CurrentView().viewport()->rect(), Qt::red), 0);
    QCOMPARE(place(1).height(), place(2).height());
    QCOMPARE(place(4).height(), place(2).height());
    QVERIFY(place(3).height() > place(2).height());

    list.SetView(ColumnListView::lvwSmallIcon);
    QCoreApplication::processEvents();
    QCOMPARE(count(place(1), Qt::red), 16 * 16);
    QCOMPARE(count(list.CurrentView().viewport()->rect(), Qt::blue), 0);
  }

  // The view shows each entry's text and its number's picture, one icon for
  // all entries of that number, and answers the mouse and the keyboard.
  void listViewShowsTextsAndSharedPicturesAndAnswersTheUser() {
    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    const std::vector<QIcon> images{QIcon(red), QIcon(blue)};
    ListView list;
    list.SetImageList(images);
    list.resize(200, 200);
    list.Add(u"a"_s, 1);
    // The spy starts after the first Add, so a count of 1 means that the batch of three entries
    // was inserted as one change of the model.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    list.InsertEntries(2, {{u"b"_s, 2}, {u"c"_s, 2}, {u"d"_s, 7}});
    QCOMPARE(inserted.count(), 1);
    const auto shown = [&](int position, int role) { return list.model()->index(position - 1, 0).data(role); };
    QCOMPARE(shown(2, Qt::DisplayRole).toString(), u"b"_s);
    // Copies of a QIcon share their cache key, so equal keys prove the same icon and not merely
    // one that looks alike.
    QCOMPARE(shown(2, Qt::DecorationRole).value<QIcon>().cacheKey(), images[1].cacheKey());
    QCOMPARE(shown(3, Qt::DecorationRole).value<QIcon>().cacheKey(), images[1].cacheKey());
    QCOMPARE(shown(1, Qt::DecorationRole).value<QIcon>().cacheKey(), images[0].cacheKey());
    QVERIFY(!shown(4, Qt::DecorationRole).isValid());  // a number without a picture
    QCOMPARE(list.Picture(4), 7);
    // Positions outside 1 to Count() are answered with an empty text or 0.
    QCOMPARE(list.Text(5), QString());
    QCOMPARE(list.Picture(0), 0);

    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &ListView::ItemClick);
    QSignalSpy doubleClicks(&list, &ListView::DblClick);
    const QPoint third = list.visualRect(list.model()->index(2, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, third);
    // value() gives a default when nothing was recorded, so a missing signal fails the comparison
    // instead of stopping the program.
    QCOMPARE(clicks.value(0).value(0).toInt(), 3);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(list.selectionModel()->selectedIndexes().value(0).row(), 2);
    QTest::keyClick(list.viewport(), Qt::Key_Up);
    QCOMPARE(list.currentIndex().row(), 1);
    QCOMPARE(list.selectionModel()->selectedIndexes().value(0).row(), 1);
    QTest::keyClick(list.viewport(), Qt::Key_F2);  // entries are not renamed in place
    QVERIFY(!list.indexWidget(list.currentIndex()));

    list.Clear();
    QCOMPARE(list.Count(), 0);
    list.Add(QString(), 1);
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.Picture(1), 1);
  }

  void pictureBoxCopiesPicturesAndDrawsIconsWithTheirMask() {
    PictureBox box;
    box.SetBorder(PictureBox::Border::Single);
    // 2055 / 15 is 137 and 735 / 15 is 49 pixels. The single border takes 2 pixels on each side,
    // which leaves 133 by 45 for drawing.
    box.Move(0, 0, 2055, 735);
    QCOMPARE(box.ScaleWidth(), 133);
    QCOMPARE(box.ScaleHeight(), 45);
    QImage blue(4, 4, QImage::Format_ARGB32);
    blue.fill(QColor(0, 0, 255));
    // At x = -2 the picture's last two columns land on columns 0 and 1 of the box.
    box.PaintPicture(blue, -2, 0);  // partly outside: clipped
    QCOMPARE(box.Drawing().pixelColor(1, 1), QColor(0, 0, 255));
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixelColor(0, 0, QColor(255, 0, 0));
    icon.setPixelColor(1, 0, Qt::transparent);
    // The icon is drawn over the blue picture, so its transparent pixel must leave blue at (1, 0).
    // This needs the picture painted first.
    box.DrawIcon(icon, 0, 0);
    QCOMPARE(box.Drawing().pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(box.Drawing().pixelColor(1, 0), QColor(0, 0, 255));
  }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
