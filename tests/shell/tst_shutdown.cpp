// The shutdown on the real main window, offscreen: every way of closing it,
// the questions for unsaved documents, leaving the server, the settings the
// exit writes and the next start reads back, and the exits that must not
// happen. FTP against real servers on 127.0.0.1:21.

#include "documents_editor.h"

#include <QCloseEvent>
#include <QFile>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

const QByteArray kPage = "<p>page</p>\n";

void MakeSite(const QString& root) {
  QDir(root).mkpath(u"site"_s);
  for (const char* name : {"index.html", "a.html", "b.html", "c.html", "notes.txt"})
    WriteWholeFile(root + u"/site/"_s + QLatin1StringView(name), kPage);
  WriteWholeFile(root + u"/index.html"_s, kPage);  // for the scripted server
  QDir(root).mkpath(u"pub"_s);
}

QStringList Texts(Editor& e) {
  QStringList texts;
  for (const Dialogs::Message& m : e.dialogs().Messages()) texts << m.text;
  return texts;
}

QString Stored(Editor& e, const QString& key) {
  return e.program().Sys().Settings().GetSetting(u"Startup"_s, key, u"<none>"_s);
}

// Connected, in "site", with the files opened one a slot from slot 0.
void OpenInSite(Editor& e, const QStringList& names) {
  e.press(u"Open"_s);
  QCOMPARE(e.form1().Label9->Caption(), u"Connected"_s);
  QTRY_COMPARE(e.form1().Label7->Caption(), u"/"_s);
  e.doubleClick(u"site"_s);
  QTRY_COMPARE(e.form1().Label7->Caption(), u"/site"_s);
  for (const QString& name : names) e.enterPath(name);
}

void Edit(Editor& e, int slot, const QString& mark) {
  e.form1().SSTab1->SetTab(slot);
  RichTextBox& box = *e.slots().RichTextBox1[slot];
  box.SetSelStart(0);
  QTest::keyClicks(&box, mark);
}

// What the exit leaves when it was cancelled: the program as it was.
void CheckStillRunning(Editor& e, bool ended) {
  QVERIFY(!ended);
  QVERIFY(e.form1().isVisible());
  QCOMPARE(Stored(e, u"Retrieve"_s), u"<none>"_s);
  QVERIFY(!e.form1().SavingOnExit);
  QVERIFY(!e.form1().ExitCancelled);
  QVERIFY(!e.busy());
}

}  // namespace

class TestShutdown : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyWayWritesWhatTheNextStartReads_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("File > Exit") << u"menu"_s;
    QTest::newRow("popup Exit") << u"popup"_s;
    QTest::newRow("close box") << u"box"_s;
    QTest::newRow("session end") << u"session"_s;
  }
  void everyWayWritesWhatTheNextStartReads() {
    QFETCH(QString, way);
    Editor e({Site{u"One"_s, u"127.0.0.1"_s, u"tester"_s, u"secret"_s},
              Site{u"Two"_s, u"127.0.0.1"_s, u"tester"_s, u"secret"_s}});
    e.program().Sys().Settings().SaveSetting(u"Startup"_s, u"Netscape"_s, u"/old/netscape"_s);
    Form1& f = e.form1();
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    f.Check1->SetValue(1);
    f.Check2->SetValue(0);
    f.Check3->SetValue(0);
    f.Check4->SetValue(0);
    f.Text2->SetText(QString());  // an empty path keeps the stored one
    f.Text3->SetText(u"/usr/bin/chromium"_s);
    f.Connections->Combo1.SetListIndex(1);
    f.Recent->AddMenuFile(u"a.html"_s, u"/x"_s);
    f.Recent->AddMenuFile(u"b.html"_s, u"/y"_s);
    // A document that was never changed is not asked about.
    f.SSTab1->SetTab(0);
    e.slots().RichTextBox1[0]->SetText(u"typed"_s);
    e.slots().Label5[0]->SetCaption(u"Saved"_s);

    if (way == u"menu"_s) f.mnuFileExit->Trigger();
    if (way == u"popup"_s) f.mnuPopupExit->Trigger();
    if (way == u"box"_s) {
      QCloseEvent close;
      QCoreApplication::sendEvent(&f, &close);
      QVERIFY(close.isAccepted());
    }
    if (way == u"session"_s) QVERIFY(f.EndForSession(true));

    QVERIFY(ended);
    QVERIFY(e.dialogs().Messages().isEmpty());
    const QList<std::pair<QString, QString>> keys{{u"Retrieve"_s, u"1"_s},
                                                  {u"Ani"_s, u"0"_s},
                                                  {u"Snd"_s, u"0"_s},
                                                  {u"Prev"_s, u"0"_s},
                                                  {u"Netscape"_s, u"/old/netscape"_s},
                                                  {u"Explorer"_s, u"/usr/bin/chromium"_s},
                                                  {u"LastIndex"_s, u"1"_s},
                                                  {u"FilePos0Name"_s, u"b.html"_s},
                                                  {u"FilePos0Abs"_s, u"/y"_s},
                                                  {u"FilePos0Conn"_s, u"1"_s},
                                                  {u"FilePos0ConnName"_s, u"Two"_s},
                                                  {u"FilePos1Name"_s, u"a.html"_s},
                                                  {u"FilePos9Name"_s, QString()},
                                                  {u"FilePos9Abs"_s, QString()},
                                                  {u"FilePos9Conn"_s, u"0"_s},
                                                  {u"FilePos9ConnName"_s, QString()}};
    for (const auto& [key, value] : keys) QCOMPARE(Stored(e, key), value);

    e.restart();
    Form1& next = e.form1();
    QCOMPARE(next.Check1->Value(), 1);
    QCOMPARE(next.Check2->Value(), 0);
    QCOMPARE(next.Check3->Value(), 0);
    QCOMPARE(next.Check4->Value(), 0);
    QCOMPARE(next.Text2->Text(), u"/old/netscape"_s);
    QCOMPARE(next.Text3->Text(), u"/usr/bin/chromium"_s);
    QCOMPARE(next.Connections->Combo1.Text(), u"Two"_s);
    QCOMPARE(next.mnuFileArray[0]->Caption(), u"&1- /y/b.html"_s);
    QCOMPARE(next.mnuFileArray[1]->Caption(), u"&2- /x/a.html"_s);
    QVERIFY(!next.mnuFileArray[2]->Visible());
    QCOMPARE(e.program().Values().RecentFiles[0].ConnName, u"Two"_s);

    // With no connection selected, "LastIndex" is stored as -1.
    next.Connections->Combo1.RemoveItem(1);
    next.EndProgram = [] {};
    QVERIFY(next.close());
    QCOMPARE(Stored(e, u"LastIndex"_s), u"-1"_s);
  }

  // Unsaved documents in tabs 2 and 5: asked in slot order, each tab
  // current; then "QUIT", "Off Line", the remote list reset, the panel shut.
  void questionsInSlotOrder_data() {
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("No, No") << QList<MsgResult>{MsgResult::No, MsgResult::No} << true;
    QTest::newRow("Yes, No") << QList<MsgResult>{MsgResult::Yes, MsgResult::No} << true;
    QTest::newRow("Yes, Cancel") << QList<MsgResult>{MsgResult::Yes, MsgResult::Cancel} << false;
  }
  void questionsInSlotOrder() {
    QFETCH(QList<MsgResult>, answers);
    QFETCH(bool, ends);
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    OpenInSite(e, {u"index.html"_s, u"a.html"_s, u"b.html"_s, u"c.html"_s, u"notes.txt"_s, u"a.html"_s});
    Edit(e, 2, u"TWO "_s);
    Edit(e, 5, u"FIVE "_s);
    f.SSTab1->SetTab(0);
    QVERIFY(f.PanelHeight(SidePanel::Directory) > 500);
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    QList<int> current;
    connect(f.SSTab1, &QTabWidget::currentChanged, this, [&] { current << f.SSTab1->Tab(); });
    for (MsgResult answer : answers) e.dialogs().QueueAnswer(answer);
    e.program().Sys().Sound().ClearRequests();

    QCOMPARE(f.close(), ends);

    QCOMPARE(Texts(e), (QStringList{u"Save /site/b.html before exiting?"_s, u"Save /site/a.html before exiting?"_s}));
    QCOMPARE(e.dialogs().Messages().first().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(e.dialogs().Messages().first().icon, MsgIcon::Question);
    QCOMPARE(current, (QList<int>{2, 5}));
    const bool firstSaved = answers.first() == MsgResult::Yes;
    QCOMPARE(ReadWholeFile(s.root() + u"/site/b.html"_s).startsWith("TWO "), firstSaved);
    QCOMPARE(ReadWholeFile(s.root() + u"/site/a.html"_s), kPage);
    QVERIFY(!f.SavingOnExit);
    QVERIFY(!f.ExitCancelled);
    if (!ends) {
      CheckStillRunning(e, ended);
      QCOMPARE(f.Label9->Caption(), u"Connected"_s);
      QCOMPARE(e.slots().Label5[5]->Caption(), u"Not Saved"_s);
      return;
    }
    QVERIFY(ended);
    QCOMPARE(f.Label9->Caption(), u"Off Line"_s);
    QCOMPARE(e.entries(), QStringList{u":1"_s});
    QVERIFY(f.PanelHeight(SidePanel::Directory) <= 500);
    QVERIFY(!f.SSCommand2->Visible());
    const QList<SoundPlayer::Request> sounds = e.program().Sys().Sound().Requests();
    QVERIFY(std::any_of(sounds.begin(), sounds.end(),
                        [](const SoundPlayer::Request& r) { return r.path.endsWith(u"slam.wav"_s); }));
    QVERIFY(!e.busy());
    QCOMPARE(Stored(e, u"FilePos0Name"_s), u"a.html"_s);
  }

  // The server went away: the save at exit fails, and the exit with it.
  void saveAtExitThatFailsKeepsTheProgram() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    OpenInSite(e, {u"index.html"_s});
    Edit(e, 0, u"KEEP ME "_s);
    const QString text = e.slots().RichTextBox1[0]->Text();
    s.server.reset();
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    e.dialogs().QueueAnswer(MsgResult::Yes);

    QVERIFY(!f.close());

    QCOMPARE(e.dialogs().ModalsShown(), 1);  // the error dialog of the save
    CheckStillRunning(e, ended);
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Not Saved"_s);
    QCOMPARE(e.slots().RichTextBox1[0]->Text(), text);
    QCOMPARE(f.SSTab1->Tab(), 0);
    QVERIFY(!e.ftp().ErrorFlag());
  }

  // Off line, Yes and OK: the save reconnects without opening the Directory
  // panel, and the exit then leaves the server and ends.
  void saveAtExitWhileOffLine() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    OpenInSite(e, {u"index.html"_s});
    Edit(e, 0, u"LATER "_s);
    e.press(u"Disconnect"_s);
    QVERIFY(f.PanelHeight(SidePanel::Directory) <= 500);
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    e.dialogs().QueueAnswer(MsgResult::Yes);
    e.dialogs().QueueAnswer(MsgResult::OK);

    QVERIFY(f.close());

    QCOMPARE(Texts(e), (QStringList{u"Save /site/index.html before exiting?"_s,
                                    u"Tarsel - Scrivane will re-establish the connection Local."_s}));
    QVERIFY(ReadWholeFile(s.root() + u"/site/index.html"_s).startsWith("LATER "));
    QVERIFY(ended);
    QVERIFY(f.PanelHeight(SidePanel::Directory) <= 500);
    QVERIFY(f.SSCommand2->Visible());
    QCOMPARE(f.Label9->Caption(), u"Off Line"_s);
    QVERIFY(!f.SavingOnExit);
  }

  // Typing goes on while the exit's save waits: a document changed then,
  // also one already answered No, is asked about before the exit goes on.
  void documentChangedDuringTheExitsSave_data() {
    QTest::addColumn<int>("typedInto");
    QTest::newRow("a document not asked about") << 1;
    QTest::newRow("a document answered No") << 0;
  }
  void documentChangedDuringTheExitsSave() {
    QFETCH(int, typedInto);
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    OpenInSite(e, {u"index.html"_s, u"a.html"_s, u"b.html"_s});
    Edit(e, 0, u"ZERO "_s);
    Edit(e, 2, u"TWO "_s);
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    e.dialogs().QueueAnswer(MsgResult::No);   // slot 0
    e.dialogs().QueueAnswer(MsgResult::Yes);  // slot 2
    e.dialogs().QueueAnswer(MsgResult::Cancel);
    QTimer::singleShot(0, &f, [&] { Edit(e, typedInto, u"LATE"_s); });

    QVERIFY(!f.close());

    const QString asked = typedInto == 0 ? u"/site/index.html"_s : u"/site/a.html"_s;
    QCOMPARE(Texts(e), (QStringList{u"Save /site/index.html before exiting?"_s, u"Save /site/b.html before exiting?"_s,
                                    u"Save "_s + asked + u" before exiting?"_s}));
    QVERIFY(ReadWholeFile(s.root() + u"/site/b.html"_s).startsWith("TWO "));
    CheckStillRunning(e, ended);
    QCOMPARE(f.SSTab1->Tab(), typedInto);
    QVERIFY(e.slots().RichTextBox1[typedInto]->Text().contains(u"LATE"_s));
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
  }

  // Off line, Yes and then Cancel at the reconnect question: no exit, and
  // both flags are false again.
  void cancelledReconnectCancelsTheExit() {
    Editor e(u"tester"_s, u"secret"_s);
    Form1& f = e.form1();
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    f.SSTab1->SetTab(0);
    e.slots().Label6[0]->SetCaption(u"/site/index.html"_s);
    e.slots().RichTextBox1[0]->SetText(u"text"_s);
    e.dialogs().QueueAnswer(MsgResult::Yes);
    e.dialogs().QueueAnswer(MsgResult::Cancel);

    QVERIFY(!f.close());

    QCOMPARE(Texts(e), (QStringList{u"Save /site/index.html before exiting?"_s,
                                    u"Tarsel - Scrivane will re-establish the connection Local."_s}));
    CheckStillRunning(e, ended);
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Not Saved"_s);

    // The session cannot wait for questions: it is asked to wait instead.
    e.dialogs().ClearRecord();
    QVERIFY(!f.EndForSession(false));
    QVERIFY(e.dialogs().Messages().isEmpty());
    CheckStillRunning(e, ended);
  }

  // Inside the wait of an upload every way of closing is refused with the
  // beep, and so are closing the document and opening a recent file;
  // afterwards the exit sends "QUIT" and does not wait for it.
  void exitInsideAWaitIsRefused() {
    Server s;
    if (!s.start(ServerKind::Scripted, MakeSite, u"slow-upload-reply"_s)) QFAIL("the test FTP server did not start");
    auto editor = std::make_unique<Editor>(s.server->User(), s.server->Password());
    Editor& e = *editor;
    Form1& f = e.form1();
    e.press(u"Open"_s);
    e.enterPath(u"index.html"_s);
    Edit(e, 0, u"A"_s);
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    bool tried = false;
    QTimer::singleShot(300, &f, [&] {
      QVERIFY(e.ftp().IsWaiting());
      QVERIFY(!f.close());
      f.mnuFileExit->Trigger();
      QVERIFY(!f.EndForSession(true));
      e.slots().Command5[0]->SetValue(true);
      f.mnuPopupCloseall->Trigger();
      f.mnuFileArray[0]->Trigger();
      tried = true;
    });
    e.press(u"Save"_s);
    QVERIFY(tried);
    QCOMPARE(e.dialogs().Beeps(), 6);
    QVERIFY(!f.SSTab1->TabVisible(1));
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Saved"_s);
    CheckStillRunning(e, ended);

    QVERIFY(f.close());
    QVERIFY(ended);
    QVERIFY(!e.ftp().dsSocket1.IsConnected());
    // The program ends without running its event loop again.
    editor.reset();
    QTRY_VERIFY(s.server->ReceivedCommands().contains(u"QUIT"_s));
  }

  // A settings store that cannot be written: told once, and the program ends.
  void settingsStoreFailureIsReportedOnce() {
    Editor e(u"tester"_s, u"secret"_s);
    Form1& f = e.form1();
    const QString path = e.program().Sys().Settings().FilePath();
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));  // a folder where the file was
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };
    QVERIFY(f.close());
    QVERIFY(ended);
    QCOMPARE(e.dialogs().Messages().size(), 1);
    QVERIFY(
        e.dialogs().Messages().first().text.startsWith(u"Tarsel - Scrivane could not store its settings in "_s + path));
  }
};

QTEST_MAIN(TestShutdown)
#include "tst_shutdown.moc"
