/*
 * Tests message and input boxes, modal windows, sound requests, registry lookups, the program
 * folder and event handling without a user. Scripted dialogs take their answers from queues filled
 * beforehand, fall back to defaults when these are empty, and record what was asked. The slots
 * share one temporary folder, in which none of them creates a file.
 */
#include "platform/events.h"
#include "platform/platform.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

class TestPlatformServices : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

 private Q_SLOTS:
  void scriptedMessageBoxesTakeQueuedAnswersThenTheDefault() {
    Dialogs dialogs;
    dialogs.SetScripted(true);
    dialogs.QueueAnswer(MsgResult::No);
    QCOMPARE(dialogs.MsgBox(nullptr, u"Save a?"_s, MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
    // The queue is now empty, so the default button answers: the second of Yes, No and Cancel is
    // No. The next box names no buttons and gives OK.
    QCOMPARE(dialogs.MsgBox(nullptr, u"Save b?"_s, MsgButtons::YesNoCancel, MsgIcon::Question, 2), MsgResult::No);
    QCOMPARE(dialogs.MsgBox(nullptr, u"Note"_s), MsgResult::OK);
    QCOMPARE(dialogs.Messages().size(), 3);
    QCOMPARE(dialogs.Messages()[0].text, u"Save a?"_s);
    QCOMPARE(dialogs.Messages()[0].icon, MsgIcon::Question);
    QCOMPARE(dialogs.Messages()[1].defaultButton, 2);
    QCOMPARE(QString::fromUtf16(ProgramTitle), u"Tarsel - Scrivane"_s);
  }

  void scriptedInputBoxAndBeep() {
    Dialogs dialogs;
    dialogs.SetScripted(true);
    dialogs.QueueInput(u"typed"_s);
    // Cancelling takes its own place in the queue and gives an empty optional, which differs from
    // an empty text. Once the queue is used up, the third call returns its default, "given".
    dialogs.QueueInputCancelled();
    QCOMPARE(dialogs.InputBox(nullptr, u"Name?"_s), std::optional<QString>(u"typed"_s));
    QCOMPARE(dialogs.InputBox(nullptr, u"Name?"_s), std::optional<QString>());
    QCOMPARE(dialogs.InputBox(nullptr, u"Name?"_s, u"given"_s), std::optional<QString>(u"given"_s));
    dialogs.Beep();
    QCOMPARE(dialogs.Beeps(), 1);
  }

  void scriptedModalWindowRunsTheHandlerInsideItsLoop() {
    Dialogs dialogs;
    dialogs.SetScripted(true);
    QDialog dialog;
    bool shownWhileHandled = false;
    // The handler runs while the window is visible, and accept() then ends the modal loop.
    dialogs.SetModalHandler([&](QDialog& d) {
      shownWhileHandled = d.isVisible();
      d.accept();
    });
    QCOMPARE(dialogs.RunModal(dialog), int(QDialog::Accepted));
    QVERIFY(shownWhileHandled);
    // A handler that leaves the window open does not leave the caller waiting.
    dialogs.SetModalHandler([](QDialog&) {});
    // The same dialog is run again, so the Accepted of the first run must not remain as its
    // result.
    QCOMPARE(dialogs.RunModal(dialog), int(QDialog::Rejected));
    QCOMPARE(dialogs.ModalsShown(), 2);
  }

  void soundRequestsAreRecordedAndAMissingFilePlaysNothing() {
    auto platform = Platform::ForTests(dir_.path());
    platform->PlaySound(u"buzz.wav"_s, true);
    platform->PlaySound(u"slam.wav"_s);
    // A request is recorded with its full path even though the file is missing; the flag is false
    // when left out.
    const QList<SoundPlayer::Request> expected{{dir_.filePath(u"buzz.wav"_s), true},
                                               {dir_.filePath(u"slam.wav"_s), false}};
    QCOMPARE(platform->Sound().Requests(), expected);
  }

  void registryValuesComeFromTheirLinuxSourcesOrOverrides() {
    Registry registry;
    const QString key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"_s;
    RegistryValue value;
    qputenv("ORGANIZATION", "Example Works");
    QCOMPARE(registry.QueryValue(RegistryRoot::LocalMachine, key, u"RegisteredOrganization"_s, value),
             Registry::kSuccess);
    QCOMPARE(std::get<QString>(value), u"Example Works"_s);
    qunsetenv("ORGANIZATION");
    // A failed query must leave the caller's variable as it was, so it starts with a text that can
    // be recognised afterwards.
    RegistryValue untouched = QString(u"before"_s);
    QCOMPARE(registry.QueryValue(RegistryRoot::LocalMachine, key, u"RegisteredOrganization"_s, untouched),
             Registry::kFileNotFound);
    QCOMPARE(std::get<QString>(untouched), u"before"_s);

    // Overriding with an empty value makes the query report that nothing was found. The query
    // below uses lower case, so key and value names must match regardless of case.
    registry.OverrideValue(RegistryRoot::CurrentConfig, u"Display\\Settings"_s, u"BitsPerPixel"_s, RegistryValue{});
    QCOMPARE(registry.QueryValue(RegistryRoot::CurrentConfig, u"display\\settings"_s, u"bitsperpixel"_s, value),
             Registry::kFileNotFound);
    QCOMPARE(registry.QueryValue(RegistryRoot::CurrentConfig, key, u"RegisteredOwner"_s, value),
             Registry::kFileNotFound);
  }

  void screenDepthIsTheBitsPerPixel() {
    Registry registry;
    RegistryValue value;
    QCOMPARE(registry.QueryValue(RegistryRoot::CurrentConfig, u"Display\\Settings"_s, u"BitsPerPixel"_s, value),
             Registry::kSuccess);
    // The depth is delivered as text; toInt() gives 0 for anything that is no number, so this
    // check covers that too.
    QVERIFY(std::get<QString>(value).toInt() > 0);
  }

  void programFolderIsTheGivenFolderInTests() {
    auto platform = Platform::ForTests(dir_.path());
    QCOMPARE(platform->Folder().File(u"connection.tsd"_s), dir_.filePath(u"connection.tsd"_s));
    // Test platforms start with scripted dialogs, so no box waits for a user.
    QVERIFY(platform->Dialog().Scripted());
  }

  void doEventsDeliversPendingEvents() {
    bool ran = false;
    // A timer of 0 ms fires only when events are processed, so the flag shows that DoEvents did so
    // before returning.
    QTimer::singleShot(0, [&] { ran = true; });
    DoEvents();
    QVERIFY(ran);
    QElapsedTimer clock;
    clock.start();
    DoEventsOrSleep(50);
    // The limit is far above the 50 ms asked for, so a slow machine passes while a call that hangs
    // on for long fails.
    QVERIFY(clock.elapsed() < 1000);
  }
};

QTEST_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
