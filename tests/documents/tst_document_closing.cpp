// Closing documents, ReconnectAndSave and the recent files on the real main
// window, offscreen, against real FTP servers: "Alpha" on 127.0.0.1 and,
// where a second one is needed, "Beta" on 127.0.0.2, each a pyftpdlib of its
// own folder.

#include "documents_editor.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

const QByteArray kPageA = "<p>from Alpha</p>\n";
const QByteArray kPageB = "<p>from Beta</p>\n";

void Fill(const QString& root, const QByteArray& page) {
  QDir(root).mkpath(u"site"_s);
  for (const char* name : {"index.html", "a.html", "b.html", "c.html", "notes.txt"})
    WriteWholeFile(root + u"/site/"_s + QLatin1StringView(name), page);
}
void FillA(const QString& root) { Fill(root, kPageA); }
void FillB(const QString& root) { Fill(root, kPageB); }

// A pyftpdlib server of its own folder on 127.0.0.2:21, beside the one the
// fixtures start on 127.0.0.1.
class SecondServer {
 public:
  ~SecondServer() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(2000);
  }
  QString root() const { return dir_.filePath(u"root"_s); }
  bool start(const std::function<void(const QString&)>& fill) {
    QDir(dir_.path()).mkpath(u"root"_s);
    fill(root());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(u"/usr/bin/python3"_s, {QStringLiteral(SCRIVANE_FIXTURES_DIR) + u"/pyftpdlib-server.py"_s,
                                           u"--root"_s, root(), u"--address"_s, u"127.0.0.2"_s});
    QString why;
    if (AwaitListening(process_, u"127.0.0.2"_s, why)) return true;
    qWarning("%s", qPrintable(why));
    return false;
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

// Alpha's server on 127.0.0.1 and Beta's on 127.0.0.2.
struct TwoServers {
  Server a;
  SecondServer b;
  bool start() { return a.start(ServerKind::Pyftpdlib, FillA) && b.start(FillB); }
};

Site Alpha(const QString& password = u"secret"_s) { return {u"Alpha"_s, u"127.0.0.1"_s, u"tester"_s, password}; }
Site Beta() { return {u"Beta"_s, u"127.0.0.2"_s, u"tester"_s, u"secret"_s}; }

// Connects with the connection at `position` and goes into "site".
void ConnectInSite(Editor& e, int position) {
  e.form1().Connections->Combo1.SetListIndex(position);
  e.press(u"Open"_s);
  QCOMPARE(e.form1().Label9->Caption(), u"Connected"_s);
  QTRY_COMPARE(e.form1().Label7->Caption(), u"/"_s);
  e.doubleClick(u"site"_s);
  QTRY_COMPARE(e.form1().Label7->Caption(), u"/site"_s);
}

// Opens the file of the current directory and marks it edited.
int OpenEdited(Editor& e, const QString& name, const QString& mark) {
  e.enterPath(name);
  const int slot = e.form1().SSTab1->Tab();
  RichTextBox& box = *e.slots().RichTextBox1[slot];
  box.SetSelStart(0);
  QTest::keyClicks(&box, mark);
  return slot;
}

// Opens index.html from the connection at `position` into slot 0, marks it
// edited and disconnects.
void EditedIndexOffLine(Editor& e, int position) {
  ConnectInSite(e, position);
  QCOMPARE(OpenEdited(e, u"index.html"_s, u"EDIT"_s), 0);
  e.press(u"Disconnect"_s);
}

QStringList Texts(Editor& e) {
  QStringList texts;
  for (const Dialogs::Message& m : e.dialogs().Messages()) texts << m.text;
  return texts;
}

bool Sent(Editor& e) { return QFile::exists(QDir(e.folder()).filePath(u"current.tmp"_s)); }

}  // namespace

class TestDocumentClosing : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The close button of an edited document, with each answer.
  void closeWithEachAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("uploads");
    QTest::newRow("nothing to ask") << u"saved"_s << true << false;
    QTest::newRow("No") << u"No"_s << true << false;
    QTest::newRow("Yes") << u"Yes"_s << true << true;
    QTest::newRow("Cancel") << u"Cancel"_s << false << false;
    QTest::newRow("Yes, upload refused") << u"refused"_s << false << false;
  }
  void closeWithEachAnswer() {
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, uploads);
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, FillA)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    ConnectInSite(e, 0);
    e.enterPath(u"index.html"_s);
    const int slot = answer == u"saved"_s ? (e.enterPath(u"notes.txt"_s), 1) : OpenEdited(e, u"notes.txt"_s, u"EDIT"_s);
    QCOMPARE(slot, 1);
    const QString text = slots.RichTextBox1[1]->Text();
    if (answer == u"refused"_s) {
      QVERIFY(QFile::remove(s.root() + u"/site/notes.txt"_s));
      QVERIFY(QDir(s.root()).mkpath(u"site/notes.txt"_s));
    }
    if (answer == u"No"_s) e.dialogs().QueueAnswer(MsgResult::No);
    if (answer == u"Cancel"_s) e.dialogs().QueueAnswer(MsgResult::Cancel);
    if (answer == u"Yes"_s || answer == u"refused"_s) e.dialogs().QueueAnswer(MsgResult::Yes);

    QTest::mouseClick(slots.Command5[1], Qt::LeftButton);

    if (answer != u"saved"_s)
      QCOMPARE(e.dialogs().Messages().first().text, u"Save changes to/site/notes.txt before closing?"_s);
    else QVERIFY(e.dialogs().Messages().isEmpty());
    QCOMPARE(e.dialogs().ModalsShown(), answer == u"refused"_s ? 1 : 0);  // the error dialog
    // Saved through its own connection, which is connected: nothing more asked.
    if (answer == u"Yes"_s) QCOMPARE(e.dialogs().Messages().size(), 1);
    if (closes) {
      QVERIFY(!f.SSTab1->TabVisible(1));
      QVERIFY(slots.RichTextBox1[1]->IsEmpty());
      QCOMPARE(slots.Label5[1]->Caption(), u"Saved"_s);
      QCOMPARE(slots.Text5[1]->Text(), u"http://"_s);
      QVERIFY(f.SSTab1->TabVisible(0));
    } else {
      QVERIFY(f.SSTab1->TabVisible(1));
      QCOMPARE(f.SSTab1->Tab(), 1);
      QCOMPARE(slots.Label5[1]->Caption(), u"Not Saved"_s);
      QCOMPARE(slots.RichTextBox1[1]->Text(), text);
    }
    if (answer != u"refused"_s) {
      const QByteArray stored = ReadWholeFile(s.root() + u"/site/notes.txt"_s);
      QCOMPARE(stored.startsWith("EDIT"), uploads);
    }
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());

    // A closed document is not asked about at exit.
    if (closes) {
      const qsizetype asked = e.dialogs().Messages().size();
      bool ended = false;
      f.EndProgram = [&ended] { ended = true; };
      QVERIFY(f.close());
      QVERIFY(ended);
      QCOMPARE(e.dialogs().Messages().size(), asked);
    }
  }

  void closingTheLastTab_data() {
    QTest::addColumn<int>("last");
    QTest::newRow("tab 0") << 0;
    QTest::newRow("tab 3") << 3;
  }
  void closingTheLastTab() {
    QFETCH(int, last);
    Editor e(u"tester"_s, u"secret"_s);
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    for (int i : {0, 3}) {
      f.SSTab1->SetTab(i);
      slots.RichTextBox1[i]->SetText(u"text"_s);
      slots.Label6[i]->SetCaption(u"/site/page.html"_s);
      slots.Text5[i]->SetText(u"http://example.org/page.html"_s);
      slots.Label5[i]->SetCaption(u"Saved"_s);
      f.SSTab1->SetTabCaption(i, u"page.html"_s);
    }
    slots.Command5[3 - last]->SetValue(true);
    QVERIFY(!f.SSTab1->TabVisible(3 - last));
    QCOMPARE(f.SSTab1->TabCaption(3 - last), u"page.html"_s);  // kept until the slot is used again

    slots.Command5[last]->SetValue(true);
    QVERIFY(f.SSTab1->TabVisible(0));
    QVERIFY(!f.SSTab1->TabVisible(3));
    QCOMPARE(f.SSTab1->Tab(), 0);
    QCOMPARE(f.SSTab1->TabCaption(0), u"Default"_s);
    QCOMPARE(slots.Label6[0]->Caption(), u"Doc 1"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    QVERIFY(slots.RichTextBox1[0]->IsEmpty());
    QCOMPARE(slots.Text5[0]->Text(), u"http://"_s);
    QVERIFY(e.dialogs().Messages().isEmpty());
  }

  // Close All with edited documents in tabs 2 and 5 and tab 7 current: the
  // questions in slot order, each with its tab current; Cancel keeps one
  // and the next is still asked; Yes saves exactly the one asked about.
  void closeAllAsksInSlotOrder() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, FillA)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    ConnectInSite(e, 0);
    const QStringList names{u"index.html"_s, u"a.html"_s,    u"b.html"_s, u"c.html"_s,
                            u"index.html"_s, u"notes.txt"_s, u"a.html"_s, u"b.html"_s};
    for (const QString& name : names) e.enterPath(name);
    QVERIFY(f.SSTab1->TabVisible(7));
    for (int i : {2, 5, 6}) {
      f.SSTab1->SetTab(i);
      slots.RichTextBox1[i]->SetSelStart(0);
      QTest::keyClicks(slots.RichTextBox1[i], u"EDIT%1 "_s.arg(i));
    }
    f.SSTab1->SetTab(7);
    QList<int> current;
    connect(f.SSTab1, &QTabWidget::currentChanged, this, [&] { current << f.SSTab1->Tab(); });
    e.dialogs().QueueAnswer(MsgResult::Cancel);  // tab 2
    e.dialogs().QueueAnswer(MsgResult::No);      // tab 5
    e.dialogs().QueueAnswer(MsgResult::Yes);     // tab 6

    f.mnuPopupCloseall->Trigger();

    QCOMPARE(Texts(e), (QStringList{u"Save changes to/site/b.html before closing?"_s,
                                    u"Save changes to/site/notes.txt before closing?"_s,
                                    u"Save changes to/site/a.html before closing?"_s}));
    QCOMPARE(current.mid(0, 2), (QList<int>{2, 5}));
    QVERIFY(current.indexOf(6) > 1);
    for (int i = 0; i < 10; ++i) QCOMPARE(f.SSTab1->TabVisible(i), i == 2);
    QCOMPARE(slots.Label5[2]->Caption(), u"Not Saved"_s);
    QVERIFY(slots.RichTextBox1[2]->Text().startsWith(u"EDIT2 "_s));
    QVERIFY(ReadWholeFile(s.root() + u"/site/a.html"_s).startsWith("EDIT6 "));
    QCOMPARE(ReadWholeFile(s.root() + u"/site/b.html"_s), kPageA);
    QCOMPARE(ReadWholeFile(s.root() + u"/site/notes.txt"_s), kPageA);

    // "Close Document" closes the current one, tab 2, with No.
    e.dialogs().QueueAnswer(MsgResult::No);
    f.mnuPopupClose->Trigger();
    QCOMPARE(f.SSTab1->TabCaption(0), u"Default"_s);
    QVERIFY(!f.SSTab1->TabVisible(2));
  }

  // A document from Alpha saved while connected to Beta goes to Alpha's
  // server, after the question; Cancel sends nothing.
  void saveThroughTheDocumentsOwnConnection_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }
  void saveThroughTheDocumentsOwnConnection() {
    QFETCH(bool, confirmed);
    TwoServers servers;
    if (!servers.start()) QFAIL("the test FTP servers did not start");
    const Server& a = servers.a;
    const SecondServer& b = servers.b;
    Editor e({Alpha(), Beta()});
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    EditedIndexOffLine(e, 0);
    ConnectInSite(e, 1);
    QCOMPARE(f.SSTab1->Tab(), 0);
    if (!confirmed) e.dialogs().QueueAnswer(MsgResult::Cancel);

    e.press(u"Save"_s);

    QCOMPARE(Texts(e), QStringList{u"This document was retrieved from a connection other than the one you are "
                                   u"currently using.  To save this document, Tarsel - Scrivane will break the "
                                   u"current connection and re-establish the connection that was used to "
                                   u"retrieve this document."_s});
    QCOMPARE(e.dialogs().Messages().first().buttons, MsgButtons::OKCancel);
    QCOMPARE(e.dialogs().Messages().first().icon, MsgIcon::Exclamation);
    QCOMPARE(ReadWholeFile(b.root() + u"/site/index.html"_s), kPageB);
    QCOMPARE(ReadWholeFile(a.root() + u"/site/index.html"_s).startsWith("EDIT"), confirmed);
    QCOMPARE(f.Connections->Combo1.ListIndex(), confirmed ? 0 : 1);
    QCOMPARE(slots.Label5[0]->Caption(), confirmed ? u"Saved"_s : u"Not Saved"_s);
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QVERIFY(!f.ExitCancelled);
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());

    // Off line, the close's Yes reconnects to the document's connection,
    // naming it also when it is the one selected.
    if (!confirmed) return;
    QTest::keyClicks(slots.RichTextBox1[0], u"AGAIN"_s);
    e.press(u"Disconnect"_s);
    e.dialogs().ClearRecord();
    e.dialogs().QueueAnswer(MsgResult::Yes);
    slots.Command5[0]->SetValue(true);
    QCOMPARE(Texts(e), (QStringList{u"Save changes to/site/index.html before closing?"_s,
                                    u"Tarsel - Scrivane will re-establish the connection Alpha."_s}));
    QVERIFY(ReadWholeFile(a.root() + u"/site/index.html"_s).contains("AGAIN"));
    QVERIFY(slots.RichTextBox1[0]->IsEmpty());
    // Connected by the save, with the Directory panel opened as a connect does.
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
  }

  // Another tab chosen while the close's reconnect waits: the document
  // asked about is the one saved and closed.
  void tabChangedDuringTheReconnect() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, FillA)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    ConnectInSite(e, 0);
    QCOMPARE(OpenEdited(e, u"index.html"_s, u"EDIT"_s), 0);
    QCOMPARE(OpenEdited(e, u"a.html"_s, u"OTHER"_s), 1);
    e.press(u"Disconnect"_s);
    e.dialogs().QueueAnswer(MsgResult::Yes);
    e.dialogs().QueueAnswer(MsgResult::OK);
    QTimer::singleShot(0, &f, [&] { f.SSTab1->SetTab(1); });

    slots.Command5[0]->SetValue(true);

    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QVERIFY(ReadWholeFile(s.root() + u"/site/index.html"_s).startsWith("EDIT"));
    QCOMPARE(ReadWholeFile(s.root() + u"/site/a.html"_s), kPageA);
    QVERIFY(!f.SSTab1->TabVisible(0));
    QCOMPARE(slots.Label5[1]->Caption(), u"Not Saved"_s);
  }

  // The list shows the document's connection while another one is
  // connected: the save reconnects rather than writing to the wrong server.
  void saveWhileTheListShowsAnotherConnection() {
    TwoServers servers;
    if (!servers.start()) QFAIL("the test FTP servers did not start");
    const Server& a = servers.a;
    const SecondServer& b = servers.b;
    Editor e({Alpha(), Beta()});
    Form1& f = e.form1();
    EditedIndexOffLine(e, 1);
    ConnectInSite(e, 0);
    f.Connections->Combo1.SetListIndex(1);  // Beta shown, Alpha connected
    e.press(u"Save"_s);
    QCOMPARE(e.dialogs().Messages().size(), 1);
    QVERIFY(e.dialogs().Messages().first().text.startsWith(u"This document was retrieved from a connection"_s));
    QCOMPARE(ReadWholeFile(a.root() + u"/site/index.html"_s), kPageA);
    QVERIFY(ReadWholeFile(b.root() + u"/site/index.html"_s).startsWith("EDIT"));
    QCOMPARE(f.Connection->ConnectedName, u"Beta"_s);
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Saved"_s);
  }

  // The document's connection was removed, and its position now names
  // another: nothing is sent anywhere, and the document stays.
  void removedConnectionOfADocument() {
    TwoServers servers;
    if (!servers.start()) QFAIL("the test FTP servers did not start");
    const Server& a = servers.a;
    const SecondServer& b = servers.b;
    Editor e({Alpha(), Beta()});
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    EditedIndexOffLine(e, 0);
    f.Connections->Combo1.RemoveItem(0);  // "Beta" is at position 0 now
    ConnectInSite(e, 0);
    QVERIFY(QFile::remove(QDir(e.folder()).filePath(u"current.tmp"_s)));
    e.dialogs().ClearRecord();
    e.dialogs().QueueAnswer(MsgResult::Yes);
    slots.Command5[0]->SetValue(true);
    QCOMPARE(Texts(e).last(),
             u"The connection this document was retrieved with (\"Alpha\") no longer exists.  "
             u"Tarsel - Scrivane cannot save it."_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    QVERIFY(slots.RichTextBox1[0]->Text().startsWith(u"EDIT"_s));
    QCOMPARE(ReadWholeFile(a.root() + u"/site/index.html"_s), kPageA);
    QCOMPARE(ReadWholeFile(b.root() + u"/site/index.html"_s), kPageB);
    QVERIFY(!Sent(e));
  }

  // An edited "Doc 1" while the connection list is empty: Yes to saving it,
  // at its close or at the exit, says why it cannot be saved, and the close
  // or the exit stops with the text kept.
  void documentThatNeverCameFromAServer_data() {
    QTest::addColumn<bool>("exiting");
    QTest::newRow("close") << false;
    QTest::newRow("exit") << true;
  }
  void documentThatNeverCameFromAServer() {
    QFETCH(bool, exiting);
    Editor e(QList<Site>{});
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    QCOMPARE(f.Connections->Combo1.ListCount(), 0);
    QTest::keyClicks(slots.RichTextBox1[0], u"draft"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    e.dialogs().QueueAnswer(MsgResult::Yes);
    bool ended = false;
    f.EndProgram = [&ended] { ended = true; };

    if (exiting) QVERIFY(!f.close());
    else slots.Command5[0]->SetValue(true);

    QCOMPARE(Texts(e),
             (QStringList{exiting ? u"Save Doc 1 before exiting?"_s : u"Save changes toDoc 1 before closing?"_s,
                          u"Tarsel - Scrivane cannot save a file that did not originate on the server."_s}));
    QCOMPARE(e.dialogs().Messages().last().buttons, MsgButtons::OK);
    QCOMPARE(e.dialogs().Messages().last().icon, MsgIcon::None);
    QVERIFY(!ended);
    QVERIFY(f.isVisible());
    QCOMPARE(slots.RichTextBox1[0]->Text(), u"draft"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    QVERIFY(f.SSTab1->TabVisible(0));
    QVERIFY(!Sent(e));
  }

  // AddMenuFile: the top, the shift, the tenth dropping out, the captions.
  void recentFilesList() {
    Editor e(u"tester"_s, u"secret"_s);
    SettingsStore& store = e.program().Sys().Settings();
    for (int i = 0; i < 10; ++i) {
      store.SaveSetting(u"Startup"_s, u"FilePos%1Name"_s.arg(i), u"p%1.html"_s.arg(i));
      store.SaveSetting(u"Startup"_s, u"FilePos%1Abs"_s.arg(i), u"/d"_s);
    }
    e.restart();
    Form1& f = e.form1();
    RecentFilesMenu& recent = *f.Recent;
    auto& files = e.program().Values().RecentFiles;
    QCOMPARE(f.mnuFileArray[9]->Caption(), u"&10- /d/p9.html"_s);

    recent.AddMenuFile(u"p4.html"_s, u"/d"_s);  // entry 4 to the top
    QStringList captions;
    for (MenuItem* item : f.mnuFileArray) captions << item->Caption();
    QCOMPARE(captions,
             (QStringList{u"&1-  /d/p4.html"_s, u"&2-  /d/p0.html"_s, u"&3-  /d/p1.html"_s, u"&4-  /d/p2.html"_s,
                          u"&5-  /d/p3.html"_s, u"&6- /d/p5.html"_s, u"&7- /d/p6.html"_s, u"&8- /d/p7.html"_s,
                          u"&9- /d/p8.html"_s, u"&10- /d/p9.html"_s}));

    // The top one again: nothing changes, not even its connection.
    f.Connections->Combo1.setCurrentIndex(-1);
    recent.AddMenuFile(u"p4.html"_s, u"/d"_s);
    QCOMPARE(files[0].Conn, 0);
    QCOMPARE(f.mnuFileArray[1]->Caption(), u"&2-  /d/p0.html"_s);

    // A new file drops the tenth; the same name elsewhere is another file.
    f.Connections->Combo1.SetListIndex(0);
    recent.AddMenuFile(u"p4.html"_s, u"/other"_s);
    QCOMPARE(files[0].Name, u"p4.html"_s);
    QCOMPARE(files[0].AbsPath, u"/other"_s);
    QCOMPARE(files[0].ConnName, u"Local"_s);
    QCOMPARE(files[9].Name, u"p8.html"_s);
    QCOMPARE(f.mnuFileArray[9]->Caption(), u"&10-  /d/p8.html"_s);
    for (const RecentFile& file : files) QVERIFY(file.Name != u"p9.html"_s);

    // A fresh list fills from the top and shows only the used items.
    Editor fresh(u"tester"_s, u"secret"_s);
    fresh.form1().Recent->AddMenuFile(u"a.html"_s, u"/x"_s);
    fresh.form1().Recent->AddMenuFile(u"b.html"_s, u"/x"_s);
    for (int i = 0; i < 10; ++i) QCOMPARE(fresh.form1().mnuFileArray[i]->Visible(), i < 2);
    QCOMPARE(fresh.form1().mnuFileArray[1]->Caption(), u"&2-  /x/a.html"_s);

    // Not connected: the message, nothing else.
    fresh.form1().mnuFileArray[0]->Trigger();
    QCOMPARE(Texts(fresh), QStringList{u"You are not currently connected to a valid server."_s});
    QVERIFY(!fresh.form1().SSTab1->TabVisible(1));
  }

  // A recent file of Alpha opened while connected to Beta, with each answer
  // to the question; and after Yes, a reconnect that fails.
  void reopenThroughAnotherConnection_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("Yes") << u"Yes"_s;
    QTest::newRow("No") << u"No"_s;
    QTest::newRow("Cancel") << u"Cancel"_s;
    QTest::newRow("Yes, reconnect fails") << u"fails"_s;
  }
  void reopenThroughAnotherConnection() {
    QFETCH(QString, answer);
    TwoServers servers;
    if (!servers.start()) QFAIL("the test FTP servers did not start");
    Editor e({Alpha(answer == u"fails"_s ? u"wrong"_s : u"secret"_s), Beta()});
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    // Alpha's file was opened in an earlier run, before the list changed:
    // Alpha moved from position 0 to 1.
    f.Connections->Combo1.RemoveItem(0);
    f.Connections->Combo1.AddItem(u"Alpha"_s);
    e.program().Values().RecentFiles[0] = RecentFile{u"index.html"_s, u"/site"_s, 0, u"Alpha"_s};
    f.Recent->AddMenuFile(u"c.html"_s, u"/site"_s);  // entry 0 moves to 1
    ConnectInSite(e, 0);                             // Beta
    slots.RichTextBox1[0]->SetText(u"busy"_s);
    e.dialogs().ClearRecord();
    const MsgResult reply = answer == u"No"_s       ? MsgResult::No
                            : answer == u"Cancel"_s ? MsgResult::Cancel
                                                    : MsgResult::Yes;
    e.dialogs().QueueAnswer(reply);

    f.mnuFileArray[1]->Trigger();

    const Dialogs::Message& question = e.dialogs().Messages().first();
    QCOMPARE(question.text,
             u"  /site/index.html was retrieved from a different connection than the one you are currently using.  "
             u"Choose \"Yes\" to terminate the current connection and reconnect to Alpha.  Choose \"No\" to "
             u"ignore this message and continue, or \"Cancel\" to halt the operation."_s);
    QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(question.defaultButton, 3);
    const bool opened = answer == u"Yes"_s || answer == u"No"_s;
    QCOMPARE(f.SSTab1->TabVisible(1), opened);
    auto& files = e.program().Values().RecentFiles;
    if (opened) {
      QCOMPARE(f.SSTab1->Tab(), 1);
      QCOMPARE(f.SSTab1->TabCaption(1), u"index.html"_s);
      QCOMPARE(slots.Label6[1]->Caption(), u"/site/index.html"_s);
      QCOMPARE(slots.Label5[1]->Caption(), u"Saved"_s);
      // Yes fetches it from Alpha's server; No from the server still connected.
      const QByteArray expected = answer == u"Yes"_s ? kPageA : kPageB;
      QCOMPARE(slots.RichTextBox1[1]->Text().replace(u"\r\n"_s, u"\n"_s).toUtf8(), expected);
      QCOMPARE(f.Connections->Combo1.Text(), u"Alpha"_s);
      QCOMPARE(files[0].Name, u"index.html"_s);
      // The document and the entry belong to the connection it came through.
      const QString through = answer == u"Yes"_s ? u"Alpha"_s : u"Beta"_s;
      QCOMPARE(slots.TabConnectionName[1], through);
      QCOMPARE(files[0].ConnName, through);
      QCOMPARE(files[0].Conn, answer == u"Yes"_s ? 1 : 0);
      QCOMPARE(f.mnuFileArray[0]->Caption(), u"&1-  /site/index.html"_s);
      QCOMPARE(f.mnuFileArray[1]->Caption(), u"&2-  /site/c.html"_s);
    } else {
      QCOMPARE(f.Connections->Combo1.Text(), u"Beta"_s);
      QCOMPARE(files[0].Name, u"c.html"_s);
      QVERIFY(!Sent(e));
    }
    QCOMPARE(e.dialogs().ModalsShown(), answer == u"fails"_s ? 1 : 0);
    QCOMPARE(f.Label9->Caption(), answer == u"fails"_s ? u"Off Line"_s : u"Connected"_s);
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
  }

  // A recent entry whose connection is gone sends nothing; a missing file
  // fails with the error dialog and puts the selection back.
  void recentFileFailures() {
    Server a;
    if (!a.start(ServerKind::Pyftpdlib, FillA)) QFAIL("the test FTP server did not start");
    Editor e({Alpha(), Beta()});
    Form1& f = e.form1();
    auto& files = e.program().Values().RecentFiles;
    f.Recent->AddMenuFile(u"missing.html"_s, u"/site"_s);
    files[0].Conn = 1;
    files[0].ConnName = u"Beta"_s;
    f.Recent->AddMenuFile(u"index.html"_s, u"/site"_s);
    files[0].ConnName = u"Gone"_s;
    ConnectInSite(e, 0);
    e.dialogs().ClearRecord();

    f.mnuFileArray[0]->Trigger();
    QCOMPARE(Texts(e), QStringList{u"The connection this file was retrieved with (\"Gone\") no longer exists.  "
                                   u"Tarsel - Scrivane cannot open it."_s});
    QVERIFY(!f.SSTab1->TabVisible(1));
    QVERIFY(!Sent(e));

    // Beta's entry, answered No: the download is refused by the server.
    e.dialogs().ClearRecord();
    e.dialogs().QueueAnswer(MsgResult::No);
    f.mnuFileArray[1]->Trigger();
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    QCOMPARE(f.Connections->Combo1.Text(), u"Alpha"_s);
    QCOMPARE(files[0].ConnName, u"Gone"_s);  // the list is unchanged
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());

    // An entry of older settings has its position only: one past the list
    // is refused the same way.
    QVERIFY(QFile::remove(QDir(e.folder()).filePath(u"current.tmp"_s)));
    files[2] = RecentFile{u"index.html"_s, u"/site"_s, 7, QString()};
    e.dialogs().ClearRecord();
    f.mnuFileArray[2]->Trigger();
    QCOMPARE(Texts(e), QStringList{u"The connection this file was retrieved with no longer exists.  "
                                   u"Tarsel - Scrivane cannot open it."_s});
    QCOMPARE(f.Connections->Combo1.Text(), u"Alpha"_s);
    QVERIFY(!Sent(e));
  }
};

QTEST_MAIN(TestDocumentClosing)
#include "tst_document_closing.moc"
