// The documents' main road on the real main window, offscreen, against real
// FTP servers on 127.0.0.1:21: connect, walk, open, type, save, disconnect;
// and the ways it fails.

#include "documents_editor.h"
#include "raw_files.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

Q_DECLARE_METATYPE(scrivane::ServerKind)

namespace {

const QByteArray kIndex = "<html>\n<body>\n<p>Welcome</p>\n</body>\n</html>\n";
const QByteArray kNotes = "first line\nsecond line\n";

// The server's folder: the pages lie in "site", which every server lets the
// test's user write to.
void MakeSite(const QString& root) {
  QDir(root).mkpath(u"site/docs"_s);
  WriteWholeFile(root + u"/site/index.html"_s, kIndex);
  WriteWholeFile(root + u"/site/notes.txt"_s, kNotes);
  WriteWholeFile(root + u"/site/picture.gif"_s, "GIF89a");
  WriteWholeFile(root + u"/site/docs/page.htm"_s, "<p>page</p>\n");
  // The scripted server has no folders of its own: it gets a file by its
  // name from the root, and stores it under the "/pub" its PWD reports.
  WriteWholeFile(root + u"/index.html"_s, kIndex);
  QDir(root).mkpath(u"pub"_s);
}

// A text as an ASCII transfer leaves it on a server that stores text files
// with LF line ends.
QByteArray WithLf(QString text) { return text.replace(u"\r\n"_s, u"\n"_s).toUtf8(); }

}  // namespace

class TestDocumentsRoad : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mainRoad_data() {
    QTest::addColumn<ServerKind>("kind");
    QTest::newRow("pyftpdlib") << ServerKind::Pyftpdlib;
    QTest::newRow("vsftpd") << ServerKind::Vsftpd;
    QTest::newRow("pure-ftpd") << ServerKind::PureFtpd;
    QTest::newRow("vsftpd stock") << ServerKind::VsftpdStock;
  }
  void mainRoad() {
    QFETCH(ServerKind, kind);
    Server s;
    if (!s.start(kind, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();

    e.press(u"Open"_s);
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QVERIFY(!f.Toolbar1->Buttons(u"Open"_s).Enabled());
    QVERIFY(f.Toolbar1->Buttons(u"Save"_s).Enabled());
    QVERIFY(f.Toolbar1->Buttons(u"Disconnect"_s).Enabled());
    QVERIFY(!e.busy());
    QVERIFY(!e.ftp().ErrorFlag());
    QTRY_COMPARE(f.Label7->Caption(), u"/"_s);
    QVERIFY(e.entries().contains(u"site:2"_s));

    e.doubleClick(u"site"_s);
    QTRY_COMPARE(f.Label7->Caption(), u"/site"_s);
    // Directories first, then the parent placeholder, then the files.
    QStringList listing = e.entries();
    QCOMPARE(listing.mid(0, 2), (QStringList{u"docs:2"_s, u":1"_s}));
    listing = listing.mid(2);
    listing.sort();
    QCOMPARE(listing, (QStringList{u"index.html:5"_s, u"notes.txt:6"_s, u"picture.gif:4"_s}));
    QVERIFY(f.Text4->Text().isEmpty());

    e.doubleClick(u"docs"_s);
    QTRY_COMPARE(f.Label7->Caption(), u"/site/docs"_s);
    QVERIFY(e.entries().contains(u"page.htm:3"_s));
    e.doubleClick(QString());  // the parent placeholder
    QTRY_COMPARE(f.Label7->Caption(), u"/site"_s);
    QVERIFY(e.entries().contains(u"index.html:5"_s));

    // Open by double click into the empty first slot.
    e.doubleClick(u"index.html"_s);
    QCOMPARE(f.SSTab1->Tab(), 0);
    QCOMPARE(f.SSTab1->TabCaption(0), u"index.html"_s);
    QCOMPARE(slots.Label6[0]->Caption(), u"/site/index.html"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    QCOMPARE(WithLf(slots.RichTextBox1[0]->Text()), kIndex);
    QVERIFY(!e.busy());

    // Type and save: the server's file holds exactly the new text.
    RichTextBox& box = *slots.RichTextBox1[0];
    box.SetFocus();
    box.SetSelStart(0);
    QTest::keyClicks(&box, u"<!-- edited -->"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    f.Check3->SetValue(1);
    e.press(u"Save"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    QVERIFY(!e.busy());
    QVERIFY(!e.ftp().ErrorFlag());
    QCOMPARE(ReadWholeFile(s.root() + u"/site/index.html"_s), "<!-- edited -->\n" + kIndex);
    QCOMPARE(e.program().Sys().Sound().Requests().last().path, QDir(e.folder()).filePath(u"savedone.wav"_s));

    // Open from the path box: the directory part is dropped.
    e.enterPath(u"/elsewhere/notes.txt"_s);
    QCOMPARE(f.SSTab1->Tab(), 1);
    QCOMPARE(f.SSTab1->TabCaption(1), u"notes.txt"_s);
    QCOMPARE(slots.Label6[1]->Caption(), u"/site/notes.txt"_s);
    QCOMPARE(WithLf(slots.RichTextBox1[1]->Text()), kNotes);
    QCOMPARE(f.Text4->Text(), u"/site"_s);

    e.press(u"Disconnect"_s);
    QCOMPARE(f.Label9->Caption(), u"Off Line"_s);
    QCOMPARE(f.Label7->Caption(), QString());
    QCOMPARE(e.entries(), QStringList{u":1"_s});
    QVERIFY(f.Toolbar1->Buttons(u"Open"_s).Enabled());
    QVERIFY(!f.Toolbar1->Buttons(u"Save"_s).Enabled());
    QVERIFY(e.dialogs().Messages().isEmpty());
    QCOMPARE(e.dialogs().ModalsShown(), 0);
  }

  // A page opened, given a line by Enter and saved, on servers that convert
  // line ends in ASCII mode and on one that does not: the server keeps the
  // page's own line ends, and the new line gets the one the page uses most.
  // pure-ftpd sends a CR LF as CR CR LF, which shows as the one line end it
  // is; it keeps no CR of an upload, whatever is sent.
  void lineEndsRoundTrip_data() {
    QTest::addColumn<ServerKind>("kind");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("saved");
    const QList<std::pair<const char*, ServerKind>> servers = {{"pyftpdlib", ServerKind::Pyftpdlib},
                                                               {"vsftpd", ServerKind::Vsftpd},
                                                               {"pure-ftpd", ServerKind::PureFtpd},
                                                               {"vsftpd stock", ServerKind::VsftpdStock}};
    for (const auto& [name, kind] : servers) {
      const bool stock = kind == ServerKind::VsftpdStock;
      QTest::addRow("%s, LF", name) << kind << QByteArray("one\ntwo\n") << QByteArray("one\nnew\ntwo\n");
      QTest::addRow("%s, CR LF", name) << kind << QByteArray("one\r\ntwo\r\n")
                                       << QByteArray(stock ? "one\r\nnew\r\ntwo\r\n" : "one\nnew\ntwo\n");
      QTest::addRow("%s, mixed", name) << kind << QByteArray("one\ntwo\r\nthree\nfour\n")
                                       << QByteArray(stock ? "one\nnew\ntwo\r\nthree\nfour\n"
                                                           : "one\nnew\ntwo\nthree\nfour\n");
    }
  }
  void lineEndsRoundTrip() {
    QFETCH(ServerKind, kind);
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, saved);
    Server s;
    const auto fill = [&](const QString& root) {
      QDir(root).mkpath(u"site"_s);
      WriteWholeFile(root + u"/site/page.html"_s, page);
    };
    if (!s.start(kind, fill)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    e.press(u"Open"_s);
    QTRY_VERIFY(e.entries().contains(u"site:2"_s));  // the listing may end after its 226
    e.doubleClick(u"site"_s);
    QTRY_COMPARE(e.form1().Label7->Caption(), u"/site"_s);
    e.enterPath(u"page.html"_s);
    RichTextBox& box = *e.slots().RichTextBox1[0];
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Saved"_s);
    // One line on screen for each line of the page.
    QCOMPARE(box.GetLineFromChar(box.Find(u"two"_s)), 1);

    box.SetFocus();
    box.SetSelStart(3);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, u"new"_s);
    e.press(u"Save"_s);
    QCOMPARE(e.slots().Label5[0]->Caption(), u"Saved"_s);
    QCOMPARE(ReadWholeFile(s.root() + u"/site/page.html"_s), saved);
    QCOMPARE(e.dialogs().ModalsShown(), 0);
  }

  void wrongPasswordLeavesTheStateAsItWas() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), u"wrong"_s);
    Form1& f = e.form1();
    e.press(u"Open"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 1);  // the error dialog
    QCOMPARE(f.Label9->Caption(), u"Off Line"_s);
    QVERIFY(f.Toolbar1->Buttons(u"Open"_s).Enabled());
    QVERIFY(!f.Toolbar1->Buttons(u"Save"_s).Enabled());
    QVERIFY(!f.SSCommand2->Visible());
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
  }

  void missingFileLeavesTheEmptyTab() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    slots.RichTextBox1[0]->SetText(u"kept"_s);
    e.press(u"Open"_s);
    e.enterPath(u"missing.html"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    QCOMPARE(f.SSTab1->Tab(), 1);
    QVERIFY(f.SSTab1->TabVisible(1));
    QCOMPARE(f.SSTab1->TabCaption(1), QString());
    QVERIFY(slots.RichTextBox1[1]->IsEmpty());
    QVERIFY(!slots.HoldsRemoteFile(1));
    QCOMPARE(slots.RichTextBox1[0]->Text(), u"kept"_s);
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
    QCOMPARE(e.browser().SelectedEntryKind, 0);
  }

  void refusedUploadKeepsTheSlotNotSaved() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    DocumentSlots& slots = e.slots();
    e.press(u"Open"_s);
    e.enterPath(u"index.html"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    QTest::keyClicks(slots.RichTextBox1[0], u"x"_s);
    // The file has become a folder: the server refuses the STOR.
    QVERIFY(QFile::remove(s.root() + u"/index.html"_s));
    QVERIFY(QDir(s.root()).mkdir(u"index.html"_s));
    e.form1().Check3->SetValue(1);
    e.program().Sys().Sound().ClearRequests();
    e.press(u"Save"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    for (const SoundPlayer::Request& sound : e.program().Sys().Sound().Requests())
      QVERIFY(!sound.path.endsWith(u"savedone.wav"_s));
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
  }

  void refusedListingAfterLoginIsReported() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib, MakeSite)) QFAIL("the test FTP server did not start");
    // The user's folder vanishes after the server started: the login goes
    // through, the listing does not.
    QVERIFY(QDir(s.root()).removeRecursively());
    Editor e(s.server->User(), s.server->Password());
    e.press(u"Open"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    QCOMPARE(e.form1().Label9->Caption(), u"Connected"_s);
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
  }

  void serverGoneInTheMiddle_data() {
    QTest::addColumn<QString>("scenario");
    QTest::newRow("connection closed on CWD") << u"close-on-cwd"_s;
    QTest::newRow("421 in answer to LIST") << u"timeout-421"_s;
  }
  void serverGoneInTheMiddle() {
    QFETCH(QString, scenario);
    Server s;
    if (!s.start(ServerKind::Scripted, MakeSite, scenario)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    e.press(u"Open"_s);
    if (scenario == u"timeout-421"_s) {
      // Lost while connecting: not connected, and connecting again is possible.
      QCOMPARE(e.dialogs().ModalsShown(), 1);
      QCOMPARE(f.Label9->Caption(), u"Connection Timed Out"_s);
      QVERIFY(f.Toolbar1->Buttons(u"Open"_s).Enabled());
    } else {
      QCOMPARE(f.Label9->Caption(), u"Connected"_s);
      e.doubleClick(u"site"_s);
      QCOMPARE(e.dialogs().ModalsShown(), 1);
      QCOMPARE(e.browser().SelectedEntryKind, 0);
    }
    QVERIFY(!e.ftp().ErrorFlag());
    QVERIFY(!e.busy());
  }

  // A failure that no operation waited for (QUIT on a connection the server
  // dropped, a PWD refused after the next command went out) is no later
  // operation's: no error dialog for a clean exchange.
  void staleFailuresBlameNoLaterOperation() {
    Server s;
    if (!s.start(ServerKind::Scripted, MakeSite, u"close-on-cwd"_s)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    e.press(u"Open"_s);
    e.doubleClick(u"site"_s);  // the server drops the connection
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    e.press(u"Disconnect"_s);
    QCOMPARE(f.Label9->Caption(), u"Off Line"_s);
    e.press(u"Open"_s);
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 1);
    QVERIFY(!e.ftp().ErrorFlag());
  }
  void latePwdRefusalIsNotTheNextOperations() {
    Server s;
    if (!s.start(ServerKind::Scripted, MakeSite, u"late-pwd-refusal"_s)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    e.press(u"Open"_s);
    QCOMPARE(e.form1().Label9->Caption(), u"Connected"_s);
    e.doubleClick(u"index.html"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 0);
    QCOMPARE(e.form1().SSTab1->TabCaption(0), u"index.html"_s);
    QCOMPARE(WithLf(e.slots().RichTextBox1[0]->Text()), kIndex);
    QVERIFY(!e.ftp().ErrorFlag());
  }

  // While the upload waits: what is typed keeps the slot "Not Saved", and a
  // second FTP operation is refused with a beep.
  void duringAnUploadsWait() {
    Server s;
    if (!s.start(ServerKind::Scripted, MakeSite, u"slow-upload-reply"_s)) QFAIL("the test FTP server did not start");
    Editor e(s.server->User(), s.server->Password());
    DocumentSlots& slots = e.slots();
    e.press(u"Open"_s);
    e.enterPath(u"index.html"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    RichTextBox& box = *slots.RichTextBox1[0];
    box.SetSelStart(0);
    QTest::keyClicks(&box, u"A"_s);

    bool typed = false;
    QTimer::singleShot(300, &box, [&] {
      QVERIFY(e.ftp().IsWaiting());
      QTest::keyClicks(&box, u"B"_s);
      e.doubleClick(u"site"_s);
      e.enterPath(u"other.html"_s);
      typed = true;
    });
    e.press(u"Save"_s);
    QVERIFY(typed);
    QCOMPARE(e.dialogs().Beeps(), 2);
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 0);
    QVERIFY(box.Text().startsWith(u"AB<html>"_s));
    // This server converts no line ends: the page keeps its own.
    QCOMPARE(ReadWholeFile(s.root() + u"/pub/index.html"_s), "A" + kIndex);
    const QStringList sent = s.server->ReceivedCommands();
    QVERIFY(std::none_of(sent.begin(), sent.end(), [](const QString& c) { return c.startsWith(u"CWD"_s); }));
    QVERIFY(!sent.contains(u"RETR other.html"_s));
  }

  void transferFileThatCannotBeReplaced() {
    Editor e(u"tester"_s, u"secret"_s);
    DocumentSlots& slots = e.slots();
    Form1& f = e.form1();
    QVERIFY(QDir(e.folder()).mkpath(u"current.tmp/in-the-way"_s));

    // A download claims no slot.
    e.enterPath(u"index.html"_s);
    QCOMPARE(e.dialogs().Messages().size(), 1);
    QVERIFY(!f.SSTab1->TabVisible(1));
    QVERIFY(!e.busy());

    // A save uploads nothing and the slot stays as it was.
    f.Label9->SetCaption(u"Connected"_s);
    f.Connection->ConnectedName = u"Local"_s;
    QCOMPARE(slots.ClaimFreeSlot(), std::optional<int>(0));
    slots.Label6[0]->SetCaption(u"/site/index.html"_s);
    slots.RichTextBox1[0]->SetText(u"text"_s);
    e.press(u"Save"_s);
    QCOMPARE(e.dialogs().Messages().size(), 2);
    QVERIFY(e.dialogs().Messages()[1].text.contains(u"current.tmp"_s));
    QCOMPARE(slots.Label5[0]->Caption(), u"Not Saved"_s);
    QCOMPARE(e.dialogs().ModalsShown(), 0);
    QVERIFY(!e.busy());
  }

  void saveRefusals() {
    Editor e(u"tester"_s, u"secret"_s);
    DocumentSlots& slots = e.slots();
    Form1& f = e.form1();

    e.press(u"Save"_s);  // not connected
    QCOMPARE(e.dialogs().Beeps(), 1);

    f.Label9->SetCaption(u"Connected"_s);
    f.Connection->ConnectedName = u"Local"_s;
    for (int slot : {0, 3}) {
      f.SSTab1->SetTab(slot);
      e.press(u"Save"_s);
    }
    QCOMPARE(e.dialogs().Messages().size(), 2);
    for (const Dialogs::Message& m : e.dialogs().Messages())
      QCOMPARE(m.text, u"Tarsel - Scrivane cannot save a file that did not originate on the server."_s);

    // The document's connection has been removed from the list.
    f.SSTab1->SetTab(0);
    QCOMPARE(slots.ClaimFreeSlot(), std::optional<int>(0));
    slots.Label6[0]->SetCaption(u"/site/index.html"_s);
    f.Connections->Combo1.RemoveItem(0);
    f.Connections->Combo1.AddItem(u"Other"_s);
    f.Connections->Combo1.SetListIndex(0);
    e.press(u"Save"_s);
    QCOMPARE(e.dialogs().Messages().size(), 3);
    QVERIFY(e.dialogs().Messages()[2].text.contains(u"\"Local\") no longer exists"_s));
    QVERIFY(!QFile::exists(QDir(e.folder()).filePath(u"current.tmp"_s)));  // nothing prepared for upload

    // The document's connection exists, but another one is selected: the
    // reconnect is offered, and its Cancel sends nothing.
    f.Connections->Combo1.AddItem(u"Local"_s);
    f.Connections->Combo1.SetListIndex(0);  // "Other"
    e.dialogs().QueueAnswer(MsgResult::Cancel);
    e.press(u"Save"_s);
    QCOMPARE(e.dialogs().Messages().size(), 4);
    QVERIFY(e.dialogs().Messages()[3].text.startsWith(u"This document was retrieved from a connection other"_s));
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QVERIFY(!QFile::exists(QDir(e.folder()).filePath(u"current.tmp"_s)));
  }

  // A folder and a page whose names are Latin-1 bytes, and a name with a
  // blank: walked into, opened and saved back through the window's own
  // list, path label, remote path label and path box.
  void namesGoBackAsTheirBytes() {
    const auto fill = [](const QString& root) {
      const QByteArray folder = QFile::encodeName(root) + "/r\xe9p";
      PlaceRawFolder(folder);
      PlaceRawFile(folder + "/my caf\xe9.html", "<p>old</p>\n");
      PlaceRawFile(folder + "/caf\xe9.html", "<p>other</p>\n");
    };
    Server s;
    if (!s.start(ServerKind::Vsftpd, fill)) QFAIL("the test FTP server did not start");
    // Qt cannot remove what it cannot name.
    const QByteArray rawFolder = QFile::encodeName(s.root()) + "/r\xe9p";
    const auto removeRaw = qScopeGuard([&] {
      ::unlink((rawFolder + "/my caf\xe9.html").constData());
      ::unlink((rawFolder + "/caf\xe9.html").constData());
      ::rmdir(rawFolder.constData());
    });
    Editor e(s.server->User(), s.server->Password());
    Form1& f = e.form1();
    DocumentSlots& slots = e.slots();
    const QString folder = QString::fromUtf16(u"r\xdce9p");
    const QString page = QString::fromUtf16(u"my caf\xdce9.html");

    e.press(u"Open"_s);
    QCOMPARE(f.Label9->Caption(), u"Connected"_s);
    QTRY_COMPARE(f.Label7->Caption(), u"/"_s);
    e.doubleClick(folder);
    QTRY_COMPARE(f.Label7->Caption(), u"/"_s + folder);
    e.doubleClick(page);
    QVERIFY(!e.ftp().ErrorFlag());
    QCOMPARE(slots.Label6[0]->Caption(), u"/"_s + folder + u"/"_s + page);
    QCOMPARE(WithLf(slots.RichTextBox1[0]->Text()), QByteArray("<p>old</p>\n"));

    slots.RichTextBox1[0]->SetText(u"<p>new</p>"_s);
    e.press(u"Save"_s);
    QCOMPARE(slots.Label5[0]->Caption(), u"Saved"_s);
    QCOMPARE(ReadRawFile(rawFolder + "/my caf\xe9.html"), QByteArray("<p>new</p>"));

    e.enterPath(QString::fromUtf16(u"caf\xdce9.html"));
    QCOMPARE(f.SSTab1->Tab(), 1);
    QCOMPARE(WithLf(slots.RichTextBox1[1]->Text()), QByteArray("<p>other</p>\n"));
    QVERIFY(e.dialogs().Messages().isEmpty());
    QCOMPARE(e.dialogs().ModalsShown(), 0);
  }

  void elevenDocumentsAndOtherKeys() {
    Editor e(u"tester"_s, u"secret"_s);
    DocumentSlots& slots = e.slots();
    Form1& f = e.form1();
    slots.RichTextBox1[0]->SetText(u"x"_s);
    for (int i = 1; i < 10; ++i) f.SSTab1->SetTabVisible(i, true);
    f.SSTab1->SetTab(4);
    e.enterPath(u"eleventh.html"_s);
    QCOMPARE(e.dialogs().Messages().size(), 1);
    QCOMPARE(f.SSTab1->Tab(), 4);
    QVERIFY(!e.busy());
    QCOMPARE(e.browser().SelectedEntryKind, 0);

    // A key none of the commands has does nothing.
    e.press(u"Blank"_s);
    QCOMPARE(e.dialogs().Messages().size(), 1);

    // Connect without a connection: the message, and the panel opens.
    f.Connections->Combo1.RemoveItem(0);
    QVERIFY(f.PanelHeight(SidePanel::Connections) < 1000);
    e.press(u"Open"_s);
    QCOMPARE(e.dialogs().Messages().size(), 2);
    QCOMPARE(e.dialogs().Messages()[1].text, u"You must first specify a connection."_s);
    QCOMPARE(e.dialogs().Messages()[1].icon, MsgIcon::Stop);
    QTRY_VERIFY(f.PanelHeight(SidePanel::Connections) >= 1000);
  }
};

QTEST_MAIN(TestDocumentsRoad)
#include "tst_documents_road.moc"
