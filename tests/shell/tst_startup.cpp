/*
 * Checks how the program comes up from its stored settings: the state of the main window after
 * loading, the start sound, the system values shown on the splash, and the change from splash to
 * main window. A test first puts values into the fixture's store, connection list or registry
 * overrides, then runs LoadForm1, StartUnderSplash or Main, and reads the controls and
 * ProgramValues. That order matters, because the settings are read during the load. LoadForm1
 * leaves the window hidden, StartUnderSplash leaves the splash open, and Main returns only when
 * the splash is gone and the window is showing.
 */
#include "program_fixture.h"

#include "platform/combo_box.h"
#include "shell/system_values.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// The splash takes the registered owner from this key, so overrides must use the same path to have
// an effect.
const QString kVersionKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s;

// True only if all address boxes agree on both the enabled state and the exact colour; a single
// box that differs makes it false.
bool AddressBoxesAre(Form1& form, bool enabled, const QColor& back) {
  for (TextBox* box : form.Slots->Text5)
    if (box->Enabled() != enabled || box->BackColor() != back) return false;
  return true;
}

// The controls that the Prev setting locks and unlocks together. Some of them are hidden, which
// does not matter here because the enabled state is checked apart from visibility.
QList<QWidget*> BrowserLocations(Form1& form) {
  return {form.Frame2, form.Option1, form.Option2, form.Text2, form.Text3, form.Command4, form.Command6};
}

// Writes one quoted name per line, ended by CR LF, in Latin-1. The order of the names is the order
// LastIndex counts in, from 0. Call it before LoadForm1, which fills the connection list from this
// file.
void WriteConnectionList(const QString& folder, const QStringList& names) {
  QFile file(folder + u"/connection.tsd"_s);
  QVERIFY(file.open(QIODevice::WriteOnly));
  for (const QString& name : names) file.write((u"\""_s + name + u"\"\r\n"_s).toLatin1());
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void emptyStoreGivesTheDefaults();
  void slotsAndToolbarAfterLoad();
  void storedOptions_data();
  void storedOptions();
  void retrieveOneEnablesTheAddressBoxes();
  void prevZeroOffersBothBrowsers();
  void recentFilesAtZeroAndThree();
  void browserPathsAreRestored();
  void lastIndexSelectsTheStoredConnection_data();
  void lastIndexSelectsTheStoredConnection();
  void startSound_data();
  void startSound();
  void systemValues_data();
  void systemValues();
  void splashCarriesTheProgressUntilTheWait();
  void mainShowsTheWindowAfterFourTicks();
};

void StartupTest::emptyStoreGivesTheDefaults() {
  ProgramFixture f;
  f.program().LoadForm1();
  Form1& form = f.form1();
  QCOMPARE(form.Check1->Value(), 0);
  QVERIFY(AddressBoxesAre(form, false, ButtonFaceColor()));
  // With nothing stored, Check1 is off and the other three are on; storedOptions uses the same 0,
  // 1, 1, 1 as its base.
  QCOMPARE(form.Check2->Value(), 1);
  QCOMPARE(form.Check3->Value(), 1);
  QCOMPARE(form.Check4->Value(), 1);
  // Check4 is on by default, which keeps the browser controls locked; prevZeroOffersBothBrowsers
  // covers the other case.
  for (QWidget* control : BrowserLocations(form))
    QVERIFY2(!control->isEnabled(), qPrintable(control->metaObject()->className()));
  for (MenuItem* recent : form.mnuFileArray) QVERIFY(!recent->Visible());
  QCOMPARE(form.Text2->Text(), QString());
  QCOMPARE(form.Text3->Text(), QString());
  QVERIFY(form.Text2->Visible());
  QVERIFY(!form.Text3->Visible());
  QVERIFY(!form.Command4->Visible());
  for (const QString& tag : f.program().Values().FKeyTags) QCOMPARE(tag, QString());
  QCOMPARE(f.program().Values().ConnectionListPath, f.folder() + u"/connection.tsd"_s);
  // The maximized state is already set while the window is still hidden, so it takes effect when
  // the window is shown.
  QVERIFY(form.windowState() & Qt::WindowMaximized);
  QVERIFY(!form.isVisible());
  // The load only reads the store.
  QCOMPARE(f.stored(u"Snd"_s), u"<none>"_s);
}

void StartupTest::slotsAndToolbarAfterLoad() {
  ProgramFixture f;
  f.program().LoadForm1();
  Form1& form = f.form1();
  QCOMPARE(form.Slots->Label6[0]->Caption(), u"Doc 1"_s);
  // Slots 0 and 1 carry the same caption; from 2 on the number equals the index, hence the
  // separate loop.
  QCOMPARE(form.Slots->Label6[1]->Caption(), u"Doc 1"_s);
  for (int i = 2; i < DocumentSlotCount; ++i)
    QCOMPARE(form.Slots->Label6[i]->Caption(), u"Doc "_s + QString::number(i));
  for (int i = 0; i < DocumentSlotCount; ++i) {
    QCOMPARE(form.Slots->Label5[i]->Caption(), u"Saved"_s);
    // All slots exist after the load, but only the first has a visible tab.
    QCOMPARE(form.SSTab1->TabVisible(i), i == 0);
  }

  for (const QString& key : {u"Save"_s, u"Disconnect"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"Undo"_s, u"Add"_s})
    QVERIFY2(!form.Toolbar1->Buttons(key).Enabled(), qPrintable(key));
  for (const QString& key : {u"Open"_s, u"Bookmarks"_s, u"Find"_s, u"FKeys"_s})
    QVERIFY2(form.Toolbar1->Buttons(key).Enabled(), qPrintable(key));
  QVERIFY(!form.Toolbar1->Buttons(u"NetscapePrev"_s).Visible());
  QVERIFY(!form.Toolbar1->Buttons(u"IEPrev"_s).Visible());
  QVERIFY(form.Toolbar1->Buttons(u"DefaultPrev"_s).Visible());
  QVERIFY(!form.Toolbar1->Button(19).Visible());
  QVERIFY(form.Toolbar1->Buttons(u"LocalPrev"_s).Value());
  QVERIFY(!form.Toolbar1->Buttons(u"NetPrev"_s).Value());

  // The directory label lies on the placeholder, the grooves before it and before "Cut".
  const ToolbarButton& blank = form.Toolbar1->Buttons(u"Blank"_s);
  QCOMPARE(blank.Width(), 3000);
  QCOMPARE(form.Label7->Left(), blank.Left());
  QCOMPARE(form.Label7->Top(), 60);
  QCOMPARE(form.Label7->Width(), 3000);
  QCOMPARE(form.Line14->X1(), form.Label7->Left() - 135);
  QCOMPARE(form.Line13->X1(), form.Line14->X1() + 30);
  QCOMPARE(form.Line11->X1(), form.Toolbar1->Buttons(u"Cut"_s).Left() - 135);
  QCOMPARE(form.Line12->X2(), form.Line11->X1() + 30);
  QCOMPARE(form.Line12->Y2(), 420);

  // Off line, panels collapsed, the remote list holding its placeholder only.
  QCOMPARE(form.Label9->Caption(), u"Off Line"_s);
  for (Panel3D* panel : {form.SSPanel1, form.SSPanel2, form.SSPanel3}) QCOMPARE(panel->Height(), 250);
  QVERIFY(!form.SSCommand2->Visible());
  QVERIFY(form.SSCommand1->Visible());
  // The list counts from 1, so its single entry, with picture 1 and no text, is at position 1.
  QCOMPARE(form.ListView1->Count(), 1);
  QCOMPARE(form.ListView1->Picture(1), 1);
  QCOMPARE(form.ListView1->Text(1), QString());
  QVERIFY(!form.Text6->Visible());
  QVERIFY(form.Timer1.Enabled());
  QVERIFY(!form.Timer2.Enabled());
  QVERIFY(!form.Timer3.Enabled());
}

void StartupTest::storedOptions_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  // Ani sets Check2, Snd Check3, Retrieve Check1 and Prev Check4. A row stores one key, so at most
  // one number may differ from the defaults 0, 1, 1, 1.
  QTest::addColumn<QList<int>>("checks");  // Check1 to Check4 after the load

  QTest::newRow("Snd 0 unchecks Sounds") << u"Snd"_s << u"0"_s << QList<int>{0, 1, 0, 1};
  QTest::newRow("Ani not a number keeps Animated") << u"Ani"_s << u"fast"_s << QList<int>{0, 1, 1, 1};
  QTest::newRow("Ani 0") << u"Ani"_s << u"0"_s << QList<int>{0, 0, 1, 1};
  // The blanks around the number are ignored and 0.4 rounds to 0, so the box is cleared.
  QTest::newRow("Ani rounds 0.4") << u"Ani"_s << u" 0.4 "_s << QList<int>{0, 0, 1, 1};
  // A check box knows 0, 1 and 2 (greyed); 3 is outside that range and leaves the default 1.
  QTest::newRow("Snd 3 is refused") << u"Snd"_s << u"3"_s << QList<int>{0, 1, 1, 1};
  QTest::newRow("Snd 2 greys Sounds") << u"Snd"_s << u"2"_s << QList<int>{0, 1, 2, 1};
  // Cut down to 16 bits, 65537 would become 1 and tick Check1. The expected 0 shows that the value
  // is refused, not wrapped.
  QTest::newRow("Retrieve beyond 16 bits") << u"Retrieve"_s << u"65537"_s << QList<int>{0, 1, 1, 1};
  QTest::newRow("Retrieve empty text") << u"Retrieve"_s << QString() << QList<int>{0, 1, 1, 1};
  QTest::newRow("Prev not a number") << u"Prev"_s << u"yes"_s << QList<int>{0, 1, 1, 1};
}

void StartupTest::storedOptions() {
  QFETCH(QString, key);
  QFETCH(QString, value);
  QFETCH(QList<int>, checks);
  ProgramFixture f;
  f.store(key, value);
  f.program().LoadForm1();
  Form1& form = f.form1();
  QCOMPARE((QList<int>{form.Check1->Value(), form.Check2->Value(), form.Check3->Value(), form.Check4->Value()}),
           checks);
  // An unusable value falls back to the default silently, with no message box at startup.
  QVERIFY(f.sys().Dialog().Messages().isEmpty());
}

void StartupTest::retrieveOneEnablesTheAddressBoxes() {
  ProgramFixture f;
  f.store(u"Retrieve"_s, u"1"_s);
  f.program().LoadForm1();
  QCOMPARE(f.form1().Check1->Value(), 1);
  // The counterpart of the default state, where the boxes are disabled and have the button face
  // colour.
  QVERIFY(AddressBoxesAre(f.form1(), true, Qt::white));
}

void StartupTest::prevZeroOffersBothBrowsers() {
  ProgramFixture f;
  f.store(u"Prev"_s, u"0"_s);
  f.program().LoadForm1();
  Form1& form = f.form1();
  QCOMPARE(form.Check4->Value(), 0);
  QVERIFY(form.Toolbar1->Buttons(u"NetscapePrev"_s).Visible());
  QVERIFY(form.Toolbar1->Buttons(u"IEPrev"_s).Visible());
  QVERIFY(!form.Toolbar1->Buttons(u"DefaultPrev"_s).Visible());
  // Unlocking does not show everything: Text3 and Command4 are enabled here but stay hidden, while
  // Text2 and Command6 are visible.
  for (QWidget* control : BrowserLocations(form)) QVERIFY(control->isEnabled());
  QVERIFY(form.Text2->Visible());
  QVERIFY(form.Command6->Visible());
  QVERIFY(!form.Text3->Visible());
  QVERIFY(!form.Command4->Visible());
}

void StartupTest::recentFilesAtZeroAndThree() {
  ProgramFixture f;
  f.store(u"FilePos0Name"_s, u"index.htm"_s);
  f.store(u"FilePos0Abs"_s, u"/pub/www"_s);
  f.store(u"FilePos0Conn"_s, u"2"_s);
  f.store(u"FilePos3Name"_s, u"notes.txt"_s);
  f.store(u"FilePos3Abs"_s, u"/home/me"_s);
  f.store(u"FilePos3Conn"_s, u"not a number"_s);
  // Entry 5 has a path but no name. Its menu item stays hidden with an empty caption, yet the path
  // is still kept in RecentFiles.
  f.store(u"FilePos5Abs"_s, u"/only/a/path"_s);
  f.program().LoadForm1();
  Form1& form = f.form1();
  for (int i = 0; i < RecentFileCount; ++i) QCOMPARE(form.mnuFileArray[i]->Visible(), i == 0 || i == 3);
  // The caption is the index plus one as access key, then path, slash and name; entry 0 therefore
  // starts with "&1" and entry 3 with "&4".
  QCOMPARE(form.mnuFileArray[0]->Caption(), u"&1- /pub/www/index.htm"_s);
  QCOMPARE(form.mnuFileArray[3]->Caption(), u"&4- /home/me/notes.txt"_s);
  QCOMPARE(form.mnuFileArray[5]->Caption(), QString());
  const auto& recent = f.program().Values().RecentFiles;
  QCOMPARE(recent[0].Conn, 2);
  // A connection number that cannot be read becomes 0 and does not keep the entry from being
  // shown.
  QCOMPARE(recent[3].Conn, 0);
  QCOMPARE(recent[3].Name, u"notes.txt"_s);
  QCOMPARE(recent[5].AbsPath, u"/only/a/path"_s);
}

void StartupTest::browserPathsAreRestored() {
  ProgramFixture f;
  f.store(u"Netscape"_s, u"/usr/bin/firefox"_s);
  f.store(u"Explorer"_s, u"/usr/bin/chromium"_s);
  f.store(u"F2"_s, u"<b>"_s);
  f.store(u"F12"_s, u"</html>"_s);
  f.program().LoadForm1();
  QCOMPARE(f.form1().Text2->Text(), u"/usr/bin/firefox"_s);
  QCOMPARE(f.form1().Text3->Text(), u"/usr/bin/chromium"_s);
  // The tags start at F2, so the index is the key number less 2: F2 is at 0 and F12 at 10.
  QCOMPARE(f.program().Values().FKeyTags[0], u"<b>"_s);
  QCOMPARE(f.program().Values().FKeyTags[10], u"</html>"_s);
}

void StartupTest::lastIndexSelectsTheStoredConnection_data() {
  QTest::addColumn<QString>("lastIndex");
  QTest::addColumn<int>("selected");
  // LastIndex counts from 0, so 2 is the last of three names. Anything outside 0 to 2, or not a
  // number, ends as -1, no selection.
  QTest::newRow("2 of three selects the third") << u"2"_s << 2;
  QTest::newRow("5 of three selects nothing") << u"5"_s << -1;
  QTest::newRow("-1 selects nothing") << u"-1"_s << -1;
  QTest::newRow("not a number selects nothing") << u"last"_s << -1;
}

void StartupTest::lastIndexSelectsTheStoredConnection() {
  QFETCH(QString, lastIndex);
  QFETCH(int, selected);
  ProgramFixture f;
  WriteConnectionList(f.folder(), {u"alpha"_s, u"beta"_s, u"gamma"_s});
  // Only "gamma" has a stored host, so the host label proves that selecting the entry also loaded
  // its settings.
  f.sys().Settings().SaveConnectionSetting(u"gamma"_s, u"Host"_s, u"ftp.example.org"_s);
  f.store(u"LastIndex"_s, lastIndex);
  f.program().LoadForm1();
  QVERIFY(f.sys().Dialog().Messages().isEmpty());
  const ConnectionsPanel& panel = *f.form1().Connections;
  QCOMPARE(panel.Combo1.ListCount(), 3);
  QCOMPARE(panel.Combo1.ListIndex(), selected);
  QCOMPARE(panel.Label20.Caption(), selected == 2 ? u"ftp.example.org"_s : QString());
}

void StartupTest::startSound_data() {
  QTest::addColumn<QString>("snd");  // "<absent>" for no stored value
  QTest::addColumn<bool>("plays");
  QTest::newRow("absent") << u"<absent>"_s << true;
  QTest::newRow("1") << u"1"_s << true;
  QTest::newRow("0") << u"0"_s << false;
  // Here the value is not rounded: 1.4 is a number other than 1, so nothing plays. Text that is no
  // number, as in the next row, leaves the default on.
  QTest::newRow("1.4 is not 1") << u"1.4"_s << false;
  QTest::newRow("not a number: Sounds stays on") << u"on"_s << true;
}

void StartupTest::startSound() {
  QFETCH(QString, snd);
  QFETCH(bool, plays);
  ProgramFixture f;
  if (snd != u"<absent>"_s) f.store(u"Snd"_s, snd);
  f.program().StartUnderSplash();
  // When the sound is off the list must be empty: no request at all may reach the player.
  const QList<SoundPlayer::Request> expected =
      plays ? QList<SoundPlayer::Request>{{f.folder() + u"/splash1.wav"_s, false}} : QList<SoundPlayer::Request>{};
  QCOMPARE(f.sys().Sound().Requests(), expected);
}

void StartupTest::systemValues_data() {
  QTest::addColumn<QVariant>("bitsPerPixel");  // invalid: missing
  QTest::addColumn<int>("expected");
  QTest::newRow("missing") << QVariant() << 0;
  QTest::newRow("text 24") << QVariant(u"24"_s) << 24;
  // Digits at the start count and the rest is dropped, so "16 bits" gives 16; "deep" has none and
  // gives 0.
  QTest::newRow("leading digits") << QVariant(u"16 bits"_s) << 16;
  QTest::newRow("no digits") << QVariant(u"deep"_s) << 0;
  QTest::newRow("a number") << QVariant(8) << 8;
  // A number that is too large gives 0 and is not clipped to some maximum.
  QTest::newRow("too large") << QVariant(u"99999999"_s) << 0;
}

void StartupTest::systemValues() {
  QFETCH(QVariant, bitsPerPixel);
  QFETCH(int, expected);
  Registry registry;
  RegistryValue depth;
  // An invalid QVariant matches neither type, so depth stays empty and stands for a missing value.
  if (bitsPerPixel.typeId() == QMetaType::QString) depth = bitsPerPixel.toString();
  if (bitsPerPixel.typeId() == QMetaType::Int) depth = int32_t(bitsPerPixel.toInt());
  registry.OverrideValue(RegistryRoot::CurrentConfig, u"Display\\Settings"_s, u"BitsPerPixel"_s, depth);
  registry.OverrideValue(RegistryRoot::LocalMachine, kVersionKey, u"RegisteredOwner"_s, u"Ada Lovelace"_s);
  registry.OverrideValue(RegistryRoot::LocalMachine, kVersionKey, u"RegisteredOrganization"_s, RegistryValue{});
  ProgramValues values;
  // Filled beforehand so that the test can tell a field that was cleared from one that was never
  // touched: a missing value must empty it.
  values.RegisteredOrganization = u"left over"_s;
  // The last argument picks the root: true reads the local machine, false the current
  // configuration. The final read finds no owner under the latter and empties the field again,
  // which is why an empty owner is expected although one is registered.
  ReadSystemValue(registry, values, kVersionKey, u"RegisteredOwner"_s, true);
  ReadSystemValue(registry, values, kVersionKey, u"RegisteredOrganization"_s, true);
  ReadSystemValue(registry, values, u"Display\\Settings"_s, u"BitsPerPixel"_s, false);
  // The owner lives under the local machine only.
  ReadSystemValue(registry, values, kVersionKey, u"RegisteredOwner"_s, false);
  QCOMPARE(values.BitsPerPixel, expected);
  QCOMPARE(values.RegisteredOwner, QString());
  QCOMPARE(values.RegisteredOrganization, QString());
}

void StartupTest::splashCarriesTheProgressUntilTheWait() {
  ProgramFixture f;
  f.sys().SystemValues().OverrideValue(RegistryRoot::LocalMachine, kVersionKey, u"RegisteredOwner"_s,
                                       u"Ada Lovelace"_s);
  // Returns while the splash is still open and its timer running; the wait for the ticks belongs
  // to Main.
  f.program().StartUnderSplash();
  Form2* splash = f.program().SplashWindow();
  // Checked first because SplashWindow() can be null, as it is once Main has finished.
  QVERIFY(splash);
  QVERIFY(splash->isVisible());
  QVERIFY(!f.form1().isVisible());
  QCOMPARE(splash->Label7->Caption(), u"initializing, please wait..."_s);
  QCOMPARE(splash->Label6->Caption(), u"Version 1.00"_s);
  QCOMPARE(splash->Label3->Caption(), u"Ada Lovelace"_s);
  QVERIFY(!splash->Command1->Visible());
  QVERIFY(splash->Timer1.Enabled());
  QCOMPARE(splash->Timer1.Interval(), 1000);
  QVERIFY(f.program().Splash().SplashShown);
}

void StartupTest::mainShowsTheWindowAfterFourTicks() {
  ProgramFixture f;
  QElapsedTimer clock;
  clock.start();
  // Blocks through the whole splash time, so the clock around it measures the four ticks.
  f.program().Main();
  const qint64 elapsed = clock.elapsed();
  // Four ticks of 1000 ms at the least; a loaded machine may take longer,
  // and the tick count below says there were no more.
  QVERIFY2(elapsed >= 3900, qPrintable(QString::number(elapsed)));
  QCOMPARE(f.program().Splash().SplashTicks, 4);
  QVERIFY(!f.program().SplashWindow());
  QVERIFY(f.form1().isVisible());
  QVERIFY(f.form1().isMaximized());
  // focusWidget() gives the child that holds the focus within this window, even if the window
  // itself is not active, so the check does not depend on the desktop.
  QCOMPARE(f.form1().focusWidget(), f.form1().Slots->RichTextBox1[0]);
  // The status timer already runs; the busy animation does not.
  QVERIFY(f.form1().Timer1.Enabled());
  QVERIFY(!f.form1().Timer2.Enabled());
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
