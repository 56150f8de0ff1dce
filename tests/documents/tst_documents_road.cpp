// The documents' main road on the real main window, offscreen, against real
// FTP servers on 127.0.0.1:21: connect, walk, open, type, save, disconnect;
// and the ways it fails.

#include "documents/toolbar_dispatcher.h"
#include "ftp/ftp_client.h"
#include "shell/form1.h"
#include "shell/program.h"
#include "sites/remote_browser.h"
#include "test_ftp_server.h"

#include <QDir>
#include <QFile>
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

// The program with a stored connection "Local" to the test server, its main
// window loaded and shown, and the FTP client with the documents' commands.
class Editor {
 public:
  Editor(const QString& user, const QString& password)
      : program_(std::make_unique<Program>(Platform::ForTests(folder_.path()))) {
    WriteWholeFile(folder_.filePath(u"connection.tsd"_s), "\"Local\"\r\n");
    SettingsStore& settings = program_->Sys().Settings();
    settings.SaveConnectionSetting(u"Local"_s, u"Host"_s, u"127.0.0.1"_s);
    settings.SaveConnectionSetting(u"Local"_s, u"User"_s, user);
    settings.SaveConnectionSetting(u"Local"_s, u"Pcode"_s, password);
    program_->LoadForm1();
    Form1& f = form1();
    ftp_ = std::make_unique<FtpClient>(f, program_->Sys().Folder(), QStringList());
    ftp_->ResetRemoteList();
    toolbar_ = std::make_unique<ToolbarDispatcher>(
        ToolbarControls{*f.Toolbar1, *f.Label9, *f.Label7, *f.Text6, *f.Check3, f.Connections->Combo1,
                        f.Connections->Label20, f.Connections->Label21, f.Connections->Text1, savingOnExit_},
        *f.Slots, *ftp_, f, program_->Sys());
    browser_ = std::make_unique<RemoteBrowser>(*f.ListView1, *f.Text4, *f.Label7, *f.Text6, *f.Slots, *ftp_,
                                               f, program_->Sys());
    f.show();
  }

  Program& program() { return *program_; }
  Form1& form1() { return program_->MainWindow(); }
  DocumentSlots& slots() { return *form1().Slots; }
  FtpClient& ftp() { return *ftp_; }
  Dialogs& dialogs() { return program_->Sys().Dialog(); }
  RemoteBrowser& browser() { return *browser_; }
  QString folder() const { return folder_.path(); }

  void press(const QString& key) { toolbar_->Toolbar1_ButtonClick(form1().Toolbar1->Buttons(key)); }
  bool busy() { return form1().Timer2.Enabled(); }

  // The remote list as "name:kind" in its order.
  QStringList entries() {
    QStringList list;
    ListView& view = *form1().ListView1;
    for (int i = 1; i <= view.Count(); ++i) list << view.Text(i) + u':' + QString::number(view.Picture(i));
    return list;
  }
  int position(const QString& name) {
    ListView& view = *form1().ListView1;
    for (int i = 1; i <= view.Count(); ++i)
      if (view.Text(i) == name && (!name.isEmpty() || view.Picture(i) == 1)) return i;
    return 0;
  }
  // A click and then a double click on the entry, with the mouse.
  void doubleClick(const QString& name) {
    ListView& view = *form1().ListView1;
    const int at = position(name);
    QVERIFY2(at > 0, qPrintable(u"no entry "_s + name));
    const QPoint centre = view.visualItemRect(view.item(at - 1)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
  }
  void enterPath(const QString& text) {
    form1().Text4->SetText(text);
    QTest::keyClick(form1().Text4, Qt::Key_Return);
  }

 private:
  QTemporaryDir folder_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<FtpClient> ftp_;
  bool savingOnExit_ = false;
  std::unique_ptr<ToolbarDispatcher> toolbar_;
  std::unique_ptr<RemoteBrowser> browser_;
};

struct Server {
  QTemporaryDir dir;
  QString root() const { return dir.filePath(u"root"_s); }
  std::unique_ptr<TestFtpServer> server;
  bool start(ServerKind kind, const QString& scenario = QString()) {
    QDir(dir.path()).mkpath(u"root"_s);
    MakeSite(root());
    QString why;
    server = TestFtpServer::Start(kind, root(), why, scenario);
    if (!server) qWarning("%s", qPrintable(why));
    return server != nullptr;
  }
};

}  // namespace

class TestDocumentsRoad : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mainRoad_data() {
    QTest::addColumn<ServerKind>("kind");
    QTest::newRow("pyftpdlib") << ServerKind::Pyftpdlib;
    QTest::newRow("vsftpd") << ServerKind::Vsftpd;
    QTest::newRow("pure-ftpd") << ServerKind::PureFtpd;
  }
  void mainRoad() {
    QFETCH(ServerKind, kind);
    Server s;
    if (!s.start(kind)) QSKIP("server not available");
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
    QCOMPARE(e.program().Sys().Sound().Requests().last().path,
             QDir(e.folder()).filePath(u"savedone.wav"_s));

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

  void wrongPasswordLeavesTheStateAsItWas() {
    Server s;
    if (!s.start(ServerKind::Pyftpdlib)) QSKIP("server not available");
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
    if (!s.start(ServerKind::Pyftpdlib)) QSKIP("server not available");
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
    if (!s.start(ServerKind::Pyftpdlib)) QSKIP("server not available");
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
    if (!s.start(ServerKind::Pyftpdlib)) QSKIP("server not available");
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
    if (!s.start(ServerKind::Scripted, scenario)) QSKIP("server not available");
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

  // While the upload waits: what is typed keeps the slot "Not Saved", and a
  // second FTP operation is refused with a beep.
  void duringAnUploadsWait() {
    Server s;
    if (!s.start(ServerKind::Scripted, u"slow-upload-reply"_s)) QSKIP("server not available");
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
    // This server keeps what an ASCII upload sends: CR LF line ends.
    QCOMPARE(ReadWholeFile(s.root() + u"/pub/index.html"_s), QByteArray("A" + kIndex).replace("\n", "\r\n"));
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
