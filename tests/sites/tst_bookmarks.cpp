// Bookmarks on the real main window and bookmarks window, offscreen, against
// a real FTP server on 127.0.0.1:21: made from the main toolbar and from the
// window, sorted, removed, followed on this connection and another, and the
// ways the bookmark file and the stored layout can fail.

#include "common/byte_keeping_utf8.h"
#include "ftp/ftp_client.h"
#include "platform/combo_box.h"
#include "shell/form1_parts.h"
#include "shell/program.h"
#include "sites/frm_bookmark.h"
#include "test_ftp_server.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

Q_DECLARE_METATYPE(scrivane::MsgResult)

namespace {

const QString kNotConnected = u"You are not currently connected to a valid server"_s;
// A stamp as the program writes it, with this machine's separators.
const QRegularExpression kStamp(uR"(^\d\d\W\d\d\W\d\d  \d\d\W\d\d [AP]M$)"_s);

void MakeSite(const QString& root) {
  QDir(root).mkpath(u"site/docs"_s);
  WriteWholeFile(root + u"/site/index.html"_s, "<p>index</p>\n");
  WriteWholeFile(root + u"/site/docs/page.htm"_s, "<p>page</p>\n");
  WriteWholeFile(root + u"/top.txt"_s, "top\n");
}

QByteArray Record(const QString& name, const QString& connection, const QString& created, const QString& visited) {
  return (u"\""_s + name + u"\",\""_s + connection + u"\",\""_s + created + u"\",\""_s + visited + u"\"\r\n"_s)
      .toUtf8();
}

// One run of the program over a program folder that outlives it; the
// debug log is on, so that the commands sent can be read back.
class Run {
 public:
  explicit Run(const QString& folder)
      : folder_(folder), program_(std::make_unique<Program>(Platform::ForTests(folder, {u"/D"_s}))) {
    program_->LoadForm1();
    form1().show();
  }
  Form1& form1() { return program_->MainWindow(); }
  FtpClient& ftp() { return program_->Ftp(); }
  Dialogs& dialogs() { return program_->Sys().Dialog(); }
  SettingsStore& settings() { return program_->Sys().Settings(); }
  void press(const QString& key) { form1().Commands->Toolbar1_ButtonClick(form1().Toolbar1->Buttons(key)); }
  bool busy() { return form1().Timer2.Enabled(); }

  // Opens the bookmarks window and runs `act` in it; false when it did not open.
  bool inWindow(const std::function<void(frmBookMark&)>& act) {
    bool opened = false;
    dialogs().SetModalHandler([&](QDialog& dialog) {
      auto* window = qobject_cast<frmBookMark*>(&dialog);
      if (!window) {  // the error dialog: closed at once
        if (onOtherDialog) onOtherDialog(dialog);
        return;
      }
      opened = true;
      act(*window);
    });
    press(u"Bookmarks"_s);
    dialogs().SetModalHandler({});
    return opened;
  }

  // Runs in each other modal window shown inside the bookmarks window's.
  std::function<void(QDialog&)> onOtherDialog;

  QStringList messages() const {
    QStringList texts;
    for (const Dialogs::Message& m : program_->Sys().Dialog().Messages()) texts << m.text;
    return texts;
  }
  // The commands sent so far, from the debug log.
  QStringList sent() const {
    QStringList commands;
    const QString marker = u"SendFTPCommand: "_s;
    for (const QString& line :
         QString::fromUtf8(ReadWholeFile(QDir(folder_).filePath(u"ERRORLOG.TXT"_s))).split(u'\n')) {
      const qsizetype at = line.indexOf(marker);
      if (at >= 0) commands << line.mid(at + marker.size()).section(u", "_s, 0, 0);
    }
    return commands;
  }
  QStringList remoteList() {
    QStringList list;
    ListView& view = *form1().ListView1;
    for (int i = 1; i <= view.Count(); ++i) list << view.Text(i) + u':' + QString::number(view.Picture(i));
    return list;
  }
  void doubleClickRemote(const QString& name) {
    ListView& view = *form1().ListView1;
    for (int i = 1; i <= view.Count(); ++i) {
      if (view.Text(i) != name) continue;
      const QPoint centre = view.visualRect(view.model()->index(i - 1, 0)).center();
      QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
      QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
      return;
    }
    QFAIL(qPrintable(u"no remote entry "_s + name));
  }

 private:
  QString folder_;
  std::unique_ptr<Program> program_;
};

// The window's items as their names, in displayed order.
QStringList Names(const frmBookMark& w) {
  QStringList names;
  for (int i = 1; i <= w.ListView1.Count(); ++i) names << w.ListView1.Text(i);
  return names;
}

int PositionOf(const frmBookMark& w, const QString& name) {
  for (int i = 1; i <= w.ListView1.Count(); ++i)
    if (w.ListView1.Text(i) == name) return i;
  return 0;
}

QPoint ItemCentre(const frmBookMark& w, int position) {
  QAbstractItemView& view = w.ListView1.CurrentView();
  const QModelIndex index = view.model()->index(position - 1, 0);
  view.scrollTo(index);
  return view.visualRect(index).center();
}

void ClickItem(frmBookMark& w, const QString& name) {
  const int at = PositionOf(w, name);
  QVERIFY2(at > 0, qPrintable(u"no bookmark "_s + name));
  QTest::mouseClick(w.ListView1.CurrentView().viewport(), Qt::LeftButton, {}, ItemCentre(w, at));
}

void DoubleClickItem(frmBookMark& w, const QString& name) {
  ClickItem(w, name);
  QTest::mouseDClick(w.ListView1.CurrentView().viewport(), Qt::LeftButton, {}, ItemCentre(w, PositionOf(w, name)));
}

void ClickHeader(frmBookMark& w, int column) {
  QHeaderView& header = w.ListView1.Header();
  const int x = header.sectionViewportPosition(column - 1) + header.sectionSize(column - 1) / 2;
  QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
}

// A click on the window's toolbar button of `key`, as the user makes it.
void ClickButton(frmBookMark& w, const QString& key) {
  for (QToolButton* button : w.Toolbar1.findChildren<QToolButton*>()) {
    if (button->accessibleName() != key) continue;
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  QFAIL(qPrintable(u"no toolbar button "_s + key));
}

// File writes beyond `bytes` fail while it lives (for root too).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

}  // namespace

class TestBookmarks : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  QString file() const { return folder_.filePath(u"Bookmarks.tsd"_s); }
  QTemporaryDir serverDir_;
  std::unique_ptr<TestFtpServer> server_;

  // Two connections to the same server: "Local" and "Other".
  void storeConnections(Run& run) {
    for (const QString& name : {u"Local"_s, u"Other"_s}) {
      run.settings().SaveConnectionSetting(name, u"Host"_s, u"127.0.0.1"_s);
      run.settings().SaveConnectionSetting(name, u"User"_s, server_->User());
      run.settings().SaveConnectionSetting(name, u"Pcode"_s, server_->Password());
    }
  }
  void connectTo(Run& run, const QString& directory = u"/"_s) {
    run.press(u"Open"_s);
    QCOMPARE(run.form1().Label9->Caption(), u"Connected"_s);
    QTRY_COMPARE(run.form1().Label7->Caption(), directory);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    WriteWholeFile(folder_.filePath(u"connection.tsd"_s), "\"Local\"\r\n\"Other\"\r\n");
    const QString root = serverDir_.filePath(u"root"_s);
    QDir().mkpath(root);
    MakeSite(root);
    QString why;
    server_ = TestFtpServer::Start(ServerKind::Pyftpdlib, root, why);
    QVERIFY2(server_, qPrintable(why));
    Run run(folder_.path());
    storeConnections(run);
  }
  void init() {
    QDir(file()).removeRecursively();
    QFile::remove(file());
    QFile::remove(folder_.filePath(u"ERRORLOG.TXT"_s));
    Run run(folder_.path());
    run.settings().DeleteSetting(u"bkmrk"_s);
  }

  // "Add" of the main toolbar appends; "Add" of the window adds and closes
  // it; every close writes the file in displayed order.
  void addFromTheToolbarAndTheWindow() {
    Run run(folder_.path());
    Form1& f = run.form1();
    QVERIFY(!f.Toolbar1->Buttons(u"Add"_s).Enabled());
    connectTo(run);
    run.doubleClickRemote(u"site"_s);
    QTRY_COMPARE(f.Label7->Caption(), u"/site"_s);
    QVERIFY(f.Toolbar1->Buttons(u"Add"_s).Enabled());

    run.press(u"Add"_s);
    QList<QByteArray> lines = ReadWholeFile(file()).split('\n');
    QCOMPARE(lines.size(), 2);
    const QStringList fields = QString::fromUtf8(lines[0]).split(u","_s);
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields[0], u"\"/site\""_s);
    QCOMPARE(fields[1], u"\"Local\""_s);
    QVERIFY2(kStamp.match(fields[2].mid(1).chopped(1)).hasMatch(), qPrintable(fields[2]));
    QCOMPARE(fields[3], u"\"\"\r"_s);  // never visited: an empty quoted field

    run.doubleClickRemote(u"docs"_s);
    QTRY_COMPARE(f.Label7->Caption(), u"/site/docs"_s);
    // The selection may change after connecting: "Add" records the one of the moment.
    f.Connections->Combo1.SetListIndex(1);
    const bool opened = run.inWindow([&](frmBookMark& w) {
      QCOMPARE(w.windowTitle(), u"Bookmarks"_s);
      QCOMPARE(w.Label1.Caption(), u"/site/docs"_s);
      QVERIFY(w.Toolbar1.Buttons(u"Details"_s).Value());
      QCOMPARE(w.ListView1.View(), 3);
      QCOMPARE(Names(w), QStringList{u"/site"_s});
      QCOMPARE(w.ListView1.Icon(1), 1);
      QCOMPARE(w.ListView1.SmallIcon(1), 8);
      QCOMPARE(w.ListView1.SubItem(1, 1), u"Local"_s);
      ClickButton(w, u"Add"_s);
      QVERIFY(!w.isVisible());
    });
    QVERIFY(opened);
    lines = ReadWholeFile(file()).split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith("\"/site\",\"Local\","));
    QVERIFY(lines[1].startsWith("\"/site/docs\",\"Other\","));

    // The same directory again: kept twice, at the end of the file until
    // the window's next close sorts it into place.
    run.doubleClickRemote(QString());
    QTRY_COMPARE(f.Label7->Caption(), u"/site"_s);
    run.press(u"Add"_s);
    lines = ReadWholeFile(file()).split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[2].startsWith("\"/site\",\"Other\","));
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      QCOMPARE(Names(w), (QStringList{u"/site"_s, u"/site"_s, u"/site/docs"_s}));
    }));
    lines = ReadWholeFile(file()).split('\n');
    QVERIFY(lines[1].startsWith("\"/site\",\"Other\","));
    QVERIFY(lines[2].startsWith("\"/site/docs\","));
    QVERIFY(run.messages().isEmpty());
  }

  // Every header click flips the order, whichever column it sorts; the
  // last sort, the view, the widths, the place and the bookmarks survive a
  // restart.
  void sortAndLayoutSurviveARestart() {
    WriteWholeFile(file(), Record(u"/b"_s, u"Zed"_s, u"01/02/26  10:00 AM"_s, u"03/01/26  09:00 AM"_s) +
                               Record(u"/a"_s, u"alpha"_s, u"12/01/25  08:00 AM"_s, QString()) +
                               Record(u"/C"_s, u"Beta"_s, u"06/15/26  11:00 PM"_s, u"01/01/26  01:00 AM"_s));
    const QStringList nameUp{u"/a"_s, u"/b"_s, u"/C"_s};
    // Header clicks and the order each leaves (letter case aside; time
    // stamps sort as texts, month first).
    const QList<std::pair<int, QStringList>> clicks{
        {1, {u"/C"_s, u"/b"_s, u"/a"_s}},  // name, descending
        {2, {u"/a"_s, u"/C"_s, u"/b"_s}},  // connection, ascending
        {2, {u"/b"_s, u"/C"_s, u"/a"_s}},  // connection, descending
        {3, {u"/b"_s, u"/C"_s, u"/a"_s}},  // created, ascending
        {3, {u"/a"_s, u"/C"_s, u"/b"_s}},  // created, descending
        {4, {u"/a"_s, u"/C"_s, u"/b"_s}},  // last visited, ascending
        {4, {u"/b"_s, u"/C"_s, u"/a"_s}},  // last visited, descending
    };
    QRect place;
    {
      Run run(folder_.path());
      QVERIFY(run.inWindow([&](frmBookMark& w) {
        QCOMPARE(w.Label1.Caption(), QString());
        QVERIFY(!w.Toolbar1.Buttons(u"Add"_s).Enabled());  // not connected
        QCOMPARE(Names(w), nameUp);
        QCOMPARE(w.Top(), 1050);
        QCOMPARE(w.Left(), 1800);
        QCOMPARE(w.Height(), 3000);
        QCOMPARE(w.Width(), 7000);
        QCOMPARE(w.ListView1.ColumnWidth(1), 3100);
        QCOMPARE(w.ListView1.ColumnWidth(4), 800);
        for (const auto& [column, order] : clicks) {
          ClickHeader(w, column);
          QCOMPARE(Names(w), order);
        }
        // The list and the grip follow the window's size.
        w.resize(520, 260);
        QCOMPARE(w.Width(), 520 * 15);
        QCOMPARE(w.Height(), 260 * 15);
        QCOMPARE(w.ListView1.Width(), w.Width() - 300);
        QCOMPARE(w.ListView1.Top(), w.Toolbar1.Height());
        QCOMPARE(w.ListView1.Height(), w.Height() - w.Toolbar1.Height() - 500);
        QCOMPARE(w.Label3.Left(), w.Width() - 300);
        QCOMPARE(w.Label3.Top(), w.Height() - 570);
        QCOMPARE(w.Label2.Left(), w.Label3.Left() + 15);
        QCOMPARE(w.Label2.Top(), w.Label3.Top() + 15);
        w.move(w.x() + 30, w.y() + 20);
        // A drag of the upper left corner: the window system moves and
        // resizes the window at once, and it stays where it was put.
        const QRect dragged(w.x() - 10, w.y() - 6, w.width() + 10, w.height() + 6);
        w.windowHandle()->setGeometry(dragged);
        QTRY_COMPARE(w.geometry(), dragged);
        QTest::qWait(50);  // nothing puts it back
        QCOMPARE(w.geometry(), dragged);
        QCOMPARE(QRect(w.Left(), w.Top(), w.Width(), w.Height()),
                 QRect(dragged.x() * 15, dragged.y() * 15, dragged.width() * 15, dragged.height() * 15));
        place = QRect(w.Left(), w.Top(), w.Width(), w.Height());
        w.ListView1.SetColumnWidth(2, 1515);
        const QStringList viewKeys{u"LgIcon"_s, u"SmIcon"_s, u"List"_s, u"Details"_s};
        for (int view : {0, 1, 3, 2}) {
          ClickButton(w, viewKeys[view]);
          QCOMPARE(w.ListView1.View(), view);
          for (int other = 0; other < 4; ++other) QCOMPARE(w.Toolbar1.Buttons(viewKeys[other]).Value(), other == view);
          QCOMPARE(Names(w), clicks.last().second);  // the same order in every view
        }
        QCOMPARE(w.ListView1.View(), 2);
        QVERIFY(w.Toolbar1.Buttons(u"List"_s).Value());
        QVERIFY(!w.Toolbar1.Buttons(u"Details"_s).Value());
      }));
      QCOMPARE(run.settings().GetSetting(u"bkmrk"_s, u"SKey"_s), u"3"_s);
      QCOMPARE(run.settings().GetSetting(u"bkmrk"_s, u"SOrder"_s), u"1"_s);
    }
    // The file holds the displayed order.
    QCOMPARE(ReadWholeFile(file()).split('\n').first().left(5), QByteArray("\"/b\","));

    Run again(folder_.path());
    QVERIFY(again.inWindow([&](frmBookMark& w) {
      QCOMPARE(QRect(w.Left(), w.Top(), w.Width(), w.Height()), place);
      QCOMPARE(w.ListView1.View(), 2);
      QVERIFY(w.Toolbar1.Buttons(u"List"_s).Value());
      QCOMPARE(w.ListView1.SortKey(), 3);
      QCOMPARE(w.ListView1.SortOrder(), 1);
      QCOMPARE(w.ListView1.ColumnWidth(1), 3100);
      QCOMPARE(w.ListView1.ColumnWidth(2), 1515);
      QCOMPARE(Names(w), clicks.last().second);
      QCOMPARE(w.ListView1.SubItem(PositionOf(w, u"/b"_s), 3), u"03/01/26  09:00 AM"_s);
    }));
  }

  void remove() {
    WriteWholeFile(file(),
                   Record(u"/a"_s, u"Local"_s, u"x"_s, QString()) + Record(u"/b"_s, u"Local"_s, u"y"_s, QString()));
    Run run(folder_.path());
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      ClickButton(w, u"Remove"_s);  // nothing selected: no question
      QVERIFY(run.dialogs().Messages().isEmpty());
      ClickItem(w, u"/b"_s);
      run.dialogs().QueueAnswer(MsgResult::No);
      ClickButton(w, u"Remove"_s);
      QCOMPARE(run.dialogs().Messages().size(), 1);
      const Dialogs::Message& question = run.dialogs().Messages()[0];
      QCOMPARE(question.text, u"Remove bookmark /b?"_s);
      QCOMPARE(question.buttons, MsgButtons::YesNo);
      QCOMPARE(question.icon, MsgIcon::Question);
      QCOMPARE(Names(w), (QStringList{u"/a"_s, u"/b"_s}));
      run.dialogs().QueueAnswer(MsgResult::Yes);
      ClickButton(w, u"Remove"_s);
      QCOMPARE(Names(w), QStringList{u"/a"_s});
      QVERIFY(w.isVisible());
    }));
    QCOMPARE(ReadWholeFile(file()), Record(u"/a"_s, u"Local"_s, u"x"_s, QString()));
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      ClickItem(w, u"/a"_s);
      run.dialogs().QueueAnswer(MsgResult::Yes);
      ClickButton(w, u"Remove"_s);
    }));
    QVERIFY(QFile::exists(file()));
    QCOMPARE(ReadWholeFile(file()), QByteArray());
  }

  // A double click that must not go: before any click, and off line.
  void doubleClickRefusals() {
    WriteWholeFile(file(), Record(u"/site"_s, u"Local"_s, u"x"_s, QString()));
    Run run(folder_.path());
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      // Selected, but never clicked: a double click on empty space.
      w.ListView1.SetSelectedItem(1);
      QWidget* list = w.ListView1.CurrentView().viewport();
      QTest::mouseDClick(list, Qt::LeftButton, {}, QPoint(5, list->height() - 5));
      QVERIFY(w.isVisible());
      QVERIFY(run.messages().isEmpty());
      DoubleClickItem(w, u"/site"_s);
      QCOMPARE(run.messages(), QStringList{kNotConnected});
      QCOMPARE(run.dialogs().Messages()[0].icon, MsgIcon::None);
      QVERIFY(w.isVisible());
    }));
    QVERIFY(run.sent().isEmpty());
  }

  void goToABookmark_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("cwd");        // empty: nothing may be sent
    QTest::addColumn<QString>("directory");  // where the server is afterwards
    QTest::addColumn<QString>("entry");      // in the remote list afterwards
    QTest::newRow("this connection") << u"/site/docs"_s << u"Local"_s << MsgResult::OK << u"CWD //site/docs"_s
                                     << u"/site/docs"_s << u"page.htm:3"_s;
    QTest::newRow("the root") << u"/"_s << u"Local"_s << MsgResult::OK << u"CWD //"_s << u"/"_s << u"site:2"_s;
    QTest::newRow("another connection, OK")
        << u"/site"_s << u"Other"_s << MsgResult::OK << u"CWD //site"_s << u"/site"_s << u"index.html:5"_s;
    QTest::newRow("another connection, Cancel")
        << u"/site"_s << u"Other"_s << MsgResult::Cancel << QString() << u"/"_s << u"site:2"_s;
    QTest::newRow("letter case counts") << u"/site"_s << u"local"_s << MsgResult::Cancel << QString() << u"/"_s
                                        << u"site:2"_s;
  }
  void goToABookmark() {
    QFETCH(QString, name);
    QFETCH(QString, connection);
    QFETCH(MsgResult, answer);
    QFETCH(QString, cwd);
    QFETCH(QString, directory);
    QFETCH(QString, entry);
    const QByteArray other = Record(u"/zz"_s, u"Local"_s, u"made"_s, u"seen"_s);
    WriteWholeFile(file(), Record(name, connection, u"made"_s, QString()) + other);
    Run run(folder_.path());
    connectTo(run);
    const qsizetype before = run.sent().size();
    bool stayedOpen = false;
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      run.dialogs().QueueAnswer(answer);
      DoubleClickItem(w, name);
      stayedOpen = w.isVisible();
    }));
    const bool warned = connection != u"Local"_s;
    QCOMPARE(run.dialogs().Messages().size(), warned ? 1 : 0);
    if (warned) {
      const Dialogs::Message& m = run.dialogs().Messages()[0];
      QCOMPARE(m.text, u"This directory belongs to the connection "_s + connection +
                           u".  You are currently connected to Local.  If these connections are to different "
                           u"servers, you should cancel this operation and reconnect to the appropriate "
                           u"connection before continuing.  Click OK To ignore this message and continue."_s);
      QCOMPARE(m.buttons, MsgButtons::OKCancel);
      QCOMPARE(m.icon, MsgIcon::Question);
      QCOMPARE(m.defaultButton, 2);
    }
    const QStringList sent = run.sent().mid(before);
    if (cwd.isEmpty()) {
      // The stop leaves the window open; the scripted modal then closes it.
      QVERIFY(stayedOpen);
      QVERIFY(sent.isEmpty());
      QCOMPARE(run.ftp().DirectoryCount(), 0);  // set ahead of the warning
      QCOMPARE(ReadWholeFile(file()), Record(name, connection, u"made"_s, QString()) + other);
    } else {
      QVERIFY(!stayedOpen);
      QCOMPARE(sent, (QStringList{cwd, u"LIST"_s, u"PWD"_s}));
      // The stamp is in the file as soon as the window has closed.
      const QStringList lines = QString::fromUtf8(ReadWholeFile(file())).split(u"\r\n"_s);
      const qsizetype at = lines[0].startsWith(u"\"/zz\""_s) ? 1 : 0;
      QVERIFY(lines[at].startsWith(u"\""_s + name + u"\",\""_s + connection + u"\",\"made\",\""_s));
      QVERIFY2(kStamp.match(lines[at].section(u"\",\""_s, 3).chopped(1)).hasMatch(), qPrintable(lines[at]));
      QCOMPARE(lines[1 - at].toUtf8() + "\r\n", other);
    }
    QTRY_COMPARE(run.form1().Label7->Caption(), directory);
    QTRY_VERIFY(run.remoteList().contains(entry));
    QCOMPARE(run.dialogs().ModalsShown(), 1);
    QVERIFY(!run.busy());
    QVERIFY(!run.ftp().ErrorFlag());
  }

  void failingCwdSendsNothingMore() {
    WriteWholeFile(file(), Record(u"/missing"_s, u"Local"_s, u"made"_s, QString()));
    QThread::msleep(20);  // the rewrite gets a later time than the file's making
    const QDateTime opened = QDateTime::currentDateTime();
    Run run(folder_.path());
    connectTo(run);
    const qsizetype before = run.sent().size();
    bool closedFirst = false;
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      // The window has closed and written its file before the error shows.
      run.onOtherDialog = [&](QDialog&) { closedFirst = !w.isVisible() && QFileInfo(file()).lastModified() >= opened; };
      DoubleClickItem(w, u"/missing"_s);
      QVERIFY(!w.isVisible());
    }));
    QVERIFY(closedFirst);
    QCOMPARE(run.sent().mid(before), QStringList{u"CWD //missing"_s});
    QCOMPARE(run.dialogs().ModalsShown(), 2);  // the window, then the error dialog
    QCOMPARE(run.remoteList(), QStringList{u":1"_s});
    QCOMPARE(run.ftp().DirectoryCount(), 0);
    QCOMPARE(ReadWholeFile(file()), Record(u"/missing"_s, u"Local"_s, u"made"_s, QString()));
    QCOMPARE(run.form1().Label7->Caption(), u"/"_s);
    QVERIFY(!run.busy());
    QVERIFY(!run.ftp().ErrorFlag());
  }

  // A directory name holding a double quote cannot be written into the
  // file: it is refused, and the file stays as it was.
  void doubleQuoteIsRefused() {
    const QByteArray kept = Record(u"/a"_s, u"Local"_s, u"x"_s, QString());
    WriteWholeFile(file(), kept);
    Run run(folder_.path());
    run.form1().Label7->SetCaption(u"/say \"hi\""_s);
    run.press(u"Add"_s);
    QCOMPARE(run.dialogs().Messages().size(), 1);
    QVERIFY(run.messages()[0].contains(u"/say \"hi\""_s));
    QCOMPARE(ReadWholeFile(file()), kept);
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      ClickButton(w, u"Add"_s);
      QCOMPARE(run.dialogs().Messages().size(), 2);
      QVERIFY(w.isVisible());
      QCOMPARE(Names(w), QStringList{u"/a"_s});
    }));
    QCOMPARE(ReadWholeFile(file()), kept);
  }

  // "Add" onto an older file whose names are not UTF-8 (Latin-1): the old
  // name keeps its bytes, the new one beyond ASCII reads back as it was.
  void addOntoALatin1File() {
    const QByteArray old = "\"/caf\xe9\",\"Local\",\"x\",\"\"\r\n";
    WriteWholeFile(file(), old);
    Run run(folder_.path());
    run.form1().Label7->SetCaption(u"/na\u00efve"_s);
    run.press(u"Add"_s);
    QVERIFY(run.messages().isEmpty());
    QVERIFY(ReadWholeFile(file()).startsWith(old));
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      QCOMPARE(Names(w), (QStringList{DecodeKeepingBytes("/caf\xe9"), u"/na\u00efve"_s}));
    }));
  }

  // A file that cannot be read is reported and not overwritten; one that
  // cannot be written is reported and stays whole.
  void fileThatCannotBeReadOrWritten() {
    {
      QVERIFY(QDir(folder_.path()).mkpath(u"Bookmarks.tsd/in-the-way"_s));
      Run run(folder_.path());
      QVERIFY(run.inWindow([&](frmBookMark& w) {
        QCOMPARE(run.dialogs().Messages().size(), 1);
        QVERIFY(run.messages()[0].contains(u"cannot read the bookmark file"_s));
        QVERIFY(!w.Toolbar1.Buttons(u"Add"_s).Enabled());
        QVERIFY(!w.Toolbar1.Buttons(u"Remove"_s).Enabled());
      }));
      QCOMPARE(run.dialogs().Messages().size(), 1);  // no attempt to write it
      QVERIFY(!run.settings().GetSetting(u"bkmrk"_s, u"Width"_s).isEmpty());
      run.form1().Label7->SetCaption(u"/site"_s);
      run.press(u"Add"_s);
      QCOMPARE(run.dialogs().Messages().size(), 2);
      QVERIFY(run.messages()[1].contains(u"cannot add the bookmark"_s));
      QVERIFY(QFileInfo::exists(file() + u"/in-the-way"_s));
      QVERIFY(QDir(file()).removeRecursively());
    }
    QByteArray old;
    for (int i = 0; i < 20; ++i) old += Record(u"/directory/number/%1"_s.arg(i), u"Local"_s, u"made"_s, QString());
    WriteWholeFile(file(), old);
    Run run(folder_.path());
    run.form1().Label7->SetCaption(u"/site"_s);
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      ClickItem(w, u"/directory/number/7"_s);
      run.dialogs().QueueAnswer(MsgResult::Yes);
      ClickButton(w, u"Remove"_s);
      const FileSizeLimit limit(static_cast<rlim_t>(old.size() / 2));
      w.reject();
    }));
    QCOMPARE(run.dialogs().Messages().size(), 2);
    QVERIFY(run.messages()[1].contains(u"cannot write the bookmark file"_s));
    QCOMPARE(ReadWholeFile(file()), old);
    {
      const FileSizeLimit limit(static_cast<rlim_t>(old.size() / 2));
      run.press(u"Add"_s);
    }
    QCOMPARE(run.dialogs().Messages().size(), 3);
    QVERIFY(run.messages()[2].contains(u"cannot add the bookmark"_s));
    QCOMPARE(ReadWholeFile(file()), old);
    QCOMPARE(QDir(folder_.path()).entryList({u"Bookmarks.tsd*"_s}, QDir::Files | QDir::Hidden),
             QStringList{u"Bookmarks.tsd"_s});
  }

  // A stored value that is no number takes its default; a place off every
  // screen comes back onto the screen.
  void storedLayoutThatCannotBeUsed() {
    {
      Run run(folder_.path());
      SettingsStore& s = run.settings();
      s.SaveSetting(u"bkmrk"_s, u"Left"_s, u"300000"_s);
      s.SaveSetting(u"bkmrk"_s, u"Top"_s, u"-90000"_s);
      s.SaveSetting(u"bkmrk"_s, u"Width"_s, u"wide"_s);
      s.SaveSetting(u"bkmrk"_s, u"Height"_s, u"4500"_s);
      s.SaveSetting(u"bkmrk"_s, u"View"_s, u"seven"_s);
      s.SaveSetting(u"bkmrk"_s, u"SKey"_s, u"9"_s);
      s.SaveSetting(u"bkmrk"_s, u"SOrder"_s, u""_s);
      s.SaveSetting(u"bkmrk"_s, u"Col1"_s, u"1e999"_s);
      s.SaveSetting(u"bkmrk"_s, u"Col2"_s, u" 1200 "_s);
    }
    Run run(folder_.path());
    QVERIFY(run.inWindow([&](frmBookMark& w) {
      QCOMPARE(w.Width(), 7000);
      QCOMPARE(w.Height(), 4500);
      QCOMPARE(w.ListView1.View(), 3);
      QVERIFY(w.Toolbar1.Buttons(u"Details"_s).Value());
      QCOMPARE(w.ListView1.SortKey(), 0);
      QCOMPARE(w.ListView1.SortOrder(), 0);
      QCOMPARE(w.ListView1.ColumnWidth(1), 3100);
      QCOMPARE(w.ListView1.ColumnWidth(2), 1200);
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      QVERIFY2(screen.contains(w.geometry()), qPrintable(u"%1,%2"_s.arg(w.x()).arg(w.y())));
    }));
    QVERIFY(run.messages().isEmpty());
  }

  // While another operation waits for the server, a double click on a
  // bookmark is refused like the other commands.
  void doubleClickDuringAnotherWait() {
    server_.reset();
    Server scripted;
    QVERIFY(scripted.start(u"slow-upload-reply"_s));
    WriteWholeFile(file(), Record(u"/site"_s, u"Local"_s, u"made"_s, QString()));
    {
      Run run(folder_.path());
      connectTo(run, u"/pub"_s);
      run.form1().Text4->SetText(u"index.html"_s);
      QTest::keyClick(run.form1().Text4, Qt::Key_Return);
      QCOMPARE(run.form1().Slots->Label5[0]->Caption(), u"Saved"_s);
      bool tried = false;
      QTimer::singleShot(300, run.form1().Toolbar1, [&] {
        QVERIFY(run.ftp().IsWaiting());
        QVERIFY(run.inWindow([&](frmBookMark& w) {
          DoubleClickItem(w, u"/site"_s);
          QVERIFY(w.isVisible());
        }));
        tried = true;
      });
      run.press(u"Save"_s);
      QVERIFY(tried);
      QCOMPARE(run.dialogs().Beeps(), 1);
      QVERIFY(!scripted.server->ReceivedCommands().contains(u"CWD //site"_s));
      QCOMPARE(run.form1().Label7->Caption(), u"/pub"_s);
    }
    scripted.server.reset();
    QString why;
    server_ = TestFtpServer::Start(ServerKind::Pyftpdlib, serverDir_.filePath(u"root"_s), why);
    QVERIFY2(server_, qPrintable(why));
  }

 private:
  struct Server {
    QTemporaryDir dir;
    std::unique_ptr<TestFtpServer> server;
    bool start(const QString& scenario) {
      QDir(dir.path()).mkpath(u"root/pub"_s);
      WriteWholeFile(dir.filePath(u"root/index.html"_s), "<p>x</p>\n");
      QString why;
      server = TestFtpServer::Start(ServerKind::Scripted, dir.filePath(u"root"_s), why, scenario);
      if (!server) qWarning("%s", qPrintable(why));
      return server != nullptr;
    }
  };
};

QTEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
