/*
 * Drives the error dialog through ShowErrorDialog on a test platform and checks its size, place,
 * details text, closing and sound. Caller holds what the dialog reads. A test that has to act as
 * the user installs a handler with OnShowing before it calls Show, and the handler runs while the
 * dialog is up. Results come back in captured flags, since a failed check inside the handler
 * leaves just the handler and not the test function.
 */
#include "platform/check_box.h"
#include "platform/platform.h"
#include "platform/text_box.h"
#include "shell/frm_error.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// What the error dialog reads of the main window, and a program for tests.
struct Caller {
  // Declared before the platform, which is built on its path; members are destroyed in reverse
  // order, so the directory outlives the platform.
  QTemporaryDir folder;
  std::unique_ptr<Platform> platform = Platform::ForTests(folder.path());
  MultiLineTextBox Text6;
  CheckBox Check3{u"Sounds"_s};

  Caller() { Check3.SetValue(1); }
  void OnShowing(std::function<void(frmError&)> handler) {
    // The cast is to a reference, so a modal dialog of another type throws std::bad_cast instead
    // of being passed on as null.
    platform->Dialog().SetModalHandler([handler](QDialog& dialog) { handler(dynamic_cast<frmError&>(dialog)); });
  }
  void Show() { ShowErrorDialog(*platform, Text6, Check3, nullptr); }
};

}  // namespace

class TestFrmError : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void detailsOpenOncePerShowing_data();
  void detailsOpenOncePerShowing();
  void secondShowingStartsCompact();
  void soundAtLoad_data();
  void soundAtLoad();
  void centredInWholeTwips_data();
  void centredInWholeTwips();
};

void TestFrmError::detailsOpenOncePerShowing_data() {
  QTest::addColumn<QString>("transcript");
  QTest::addColumn<QString>("details");
  QTest::newRow("server's replies") << u"220 ready\r\n530 Login incorrect.\r\n"_s
                                    << u"220 ready\r\n530 Login incorrect.\r\n"_s;
  QTest::newRow("no reply came") << QString() << u"Unable to resolve host"_s;
}

void TestFrmError::detailsOpenOncePerShowing() {
  QFETCH(QString, transcript);
  QFETCH(QString, details);
  Caller caller;
  caller.Text6.SetText(transcript);
  // Each flag starts at the value that fails, so a handler that never runs or leaves early cannot
  // pass.
  bool shown = false, visibleAfterEscape = false, visibleAfterOk = true;
  caller.OnShowing([&](frmError& dialog) {
    shown = true;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(dialog.Left(), PixelsToTwips(screen.width()) / 2 - 4710 / 2);
    QCOMPARE(dialog.Top(), PixelsToTwips(screen.height()) / 2 - 1140 / 2);
    QCOMPARE(dialog.Height(), 1140);
    QVERIFY(dialog.Command2.Enabled());
    // In the compact form the details box lies wholly below the window's bottom edge; opening the
    // details makes the window taller, from 1140 to 2760, until the box fits.
    QVERIFY(dialog.Text1.Top() >= dialog.Height());

    dialog.Command2.SetValue(true);
    QCOMPARE(dialog.Height(), 2760);
    QVERIFY(dialog.Text1.Top() + dialog.Text1.Height() <= dialog.Height());
    QVERIFY(!dialog.Command2.Enabled());
    QCOMPARE(dialog.Text1.Text(), details);

    QTest::keyClick(&dialog, Qt::Key_Escape);  // only "OK" ends the showing
    visibleAfterEscape = dialog.isVisible();
    dialog.Command1.SetValue(true);
    visibleAfterOk = dialog.isVisible();
  });
  caller.Show();
  QVERIFY(shown);
  QVERIFY(visibleAfterEscape);
  QVERIFY(!visibleAfterOk);
  QCOMPARE(caller.Text6.Text(), transcript);
}

void TestFrmError::secondShowingStartsCompact() {
  Caller caller;
  caller.OnShowing([](frmError& dialog) {
    dialog.Command2.SetValue(true);
    dialog.Command1.SetValue(true);
  });
  caller.Show();
  bool compact = false;
  caller.OnShowing([&](frmError& dialog) {
    compact = dialog.Height() == 1140 && dialog.Command2.Enabled() && dialog.Text1.Text().isEmpty();
    dialog.Command1.SetValue(true);
  });
  caller.Show();
  QVERIFY(compact);
}

void TestFrmError::soundAtLoad_data() {
  QTest::addColumn<int>("sounds");
  QTest::addColumn<bool>("heard");
  QTest::newRow("checked") << 1 << true;
  QTest::newRow("unchecked") << 0 << false;
  // Value 2 is the third check box state; this row catches a test for "not zero" where just 1 may
  // play the sound.
  QTest::newRow("greyed") << 2 << false;
}

void TestFrmError::soundAtLoad() {
  QFETCH(int, sounds);
  QFETCH(bool, heard);
  Caller caller;
  caller.Check3.SetValue(sounds);
  caller.Show();
  const QList<SoundPlayer::Request> expected{{caller.platform->Folder().File(u"Error.wav"_s), false}};
  QCOMPARE(caller.platform->Sound().Requests(), heard ? expected : QList<SoundPlayer::Request>{});
}

void TestFrmError::centredInWholeTwips_data() {
  QTest::addColumn<int>("screen");
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("start");
  QTest::newRow("9600 wide, dialog 4710") << 9600 << 4710 << 2445;
  QTest::newRow("odd screen, halves dropped") << 9615 << 4710 << 2452;
  // Each half is cut separately: 7200 / 2 - 1141 / 2 = 3600 - 570 = 3030, while (7200 - 1141) / 2
  // would give 3029.
  QTest::newRow("odd window") << 7200 << 1141 << 3030;
}

void TestFrmError::centredInWholeTwips() {
  QFETCH(int, screen);
  QFETCH(int, window);
  QFETCH(int, start);
  QCOMPARE(frmError::CentredStart(screen, window), start);
}

QTEST_MAIN(TestFrmError)
#include "tst_frm_error.moc"
