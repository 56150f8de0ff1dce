// The preview driving real programs on a private X server: a stand-in
// browser of our own records its arguments and the keys that reach it.

#include "platform/x11_desktop.h"
#include "preview_test_helpers.h"
#include "program_fixture.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kSlow = 30000;  // a loaded machine may take this long to start a program

const QString kStandIn = QStringLiteral(SCRIVANE_STAND_IN_BROWSER);

// Gone, or ended and not yet reaped.
bool ProcessGone(qint64 pid) {
  QFile stat(u"/proc/%1/stat"_s.arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

class BrowserPreviewX11Test : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void startedThenTypedIntoThenStartedAnew();
  void eachBrowserHasItsOwnTask();
  void aBrowserStillStartingIsNotStartedTwice();
  void aWaitForAStartingBrowserEnds_data();
  void aWaitForAStartingBrowserEnds();
  void withoutX11TheBrowserIsStartedAnew();
  void aMissingPathIsAskedFor();
  void aBrowserThatCannotStartIsReported();

 private:
  // The log's lines of one stand-in, without its process id.
  QStringList events(qint64 pid) const;
  QStringList arguments(qint64 pid) const;
  QString typed(qint64 pid) const;
  QList<qint64> standIns() const;
  void end(qint64 pid);

  Form1& form() { return f_->form1(); }
  BrowserPreview& preview() { return *form().Previews; }
  QString copyPath() const { return f_->folder() + u"/preview.html"_s; }

  QProcess xvfb_;
  QProcess windowManager_;
  QByteArray display_;
  QTemporaryDir logDir_;
  std::unique_ptr<ProgramFixture> f_;
};

void BrowserPreviewX11Test::initTestCase() {
  // Xvfb picks a free display itself and writes its number to our pipe; it
  // must not reset (and refuse connections meanwhile) whenever its last
  // client leaves.
  xvfb_.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s, u"-nolisten"_s, u"tcp"_s,
                          u"-noreset"_s});
  if (!xvfb_.waitForStarted(kSlow)) QFAIL("cannot start Xvfb (Debian package xvfb)");
  while (!xvfb_.canReadLine())
    if (!xvfb_.waitForReadyRead(kSlow)) QFAIL(qPrintable(u"Xvfb gave no display: "_s + xvfb_.readAllStandardError()));
  display_ = ':' + xvfb_.readLine().trimmed();
  qputenv("DISPLAY", display_);
  QVERIFY(logDir_.isValid());
  qputenv("STAND_IN_LOG", logDir_.filePath(u"stand-in.log"_s).toLocal8Bit());
  QVERIFY(X11Desktop().Available());

  // The desktop as users have it, with a window manager, when one is named.
  const QString windowManager = qEnvironmentVariable("SCRIVANE_TEST_WINDOW_MANAGER");
  if (windowManager.isEmpty()) return;
  windowManager_.start(windowManager, {});
  if (!windowManager_.waitForStarted(kSlow)) QFAIL(qPrintable(u"cannot start "_s + windowManager));
  QTRY_VERIFY_WITH_TIMEOUT(X11Desktop().WindowManagerSupports("_NET_ACTIVE_WINDOW"), kSlow);
}

void BrowserPreviewX11Test::cleanupTestCase() {
  windowManager_.terminate();
  if (!windowManager_.waitForFinished(kSlow)) windowManager_.kill();
  xvfb_.terminate();
  if (!xvfb_.waitForFinished(kSlow)) xvfb_.kill();
}

void BrowserPreviewX11Test::init() {
  QFile::remove(logDir_.filePath(u"stand-in.log"_s));
  f_ = std::make_unique<ProgramFixture>();
  f_->program().LoadForm1();
  form().Text2->SetText(kStandIn);
  form().Text3->SetText(kStandIn);
}

void BrowserPreviewX11Test::cleanup() {
  qputenv("DISPLAY", display_);
  qunsetenv("STAND_IN_WINDOW_DELAY_MS");
  f_.reset();
  for (qint64 pid : standIns()) end(pid);
}

QStringList BrowserPreviewX11Test::events(qint64 pid) const {
  QFile file(logDir_.filePath(u"stand-in.log"_s));
  QStringList found;
  if (!file.open(QIODevice::ReadOnly)) return found;
  const QString prefix = QString::number(pid) + u' ';
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
    if (line.startsWith(prefix)) found << line.mid(prefix.size());
  return found;
}

QStringList BrowserPreviewX11Test::arguments(qint64 pid) const {
  QStringList found;
  for (const QString& event : events(pid))
    if (event.startsWith(u"arg "_s)) found << event.mid(4);
  return found;
}

QString BrowserPreviewX11Test::typed(qint64 pid) const {
  QString keys;
  for (const QString& event : events(pid))
    if (event.startsWith(u"key "_s)) keys += event.mid(4);
  return keys;
}

QList<qint64> BrowserPreviewX11Test::standIns() const {
  QFile file(logDir_.filePath(u"stand-in.log"_s));
  QList<qint64> pids;
  if (!file.open(QIODevice::ReadOnly)) return pids;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qint64 pid = line.left(line.indexOf(' ')).toLongLong();
    if (pid > 0 && !pids.contains(pid)) pids << pid;
  }
  return pids;
}

// As the user closing it.
void BrowserPreviewX11Test::end(qint64 pid) {
  if (ProcessGone(pid)) return;
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), kSlow);
}

void BrowserPreviewX11Test::startedThenTypedIntoThenStartedAnew() {
  // Blanks and shell characters: the address is the one argument, as it is.
  const QString first = u"http://example.com/a b/?q=\"x y\";$(touch pwned)&r=1|2>out 'z'"_s;
  // Characters of the keystroke notation are typed as themselves.
  const QString second = u"http://example.com/^{a}+%~[b](c) d"_s;

  // A browser the user started is not the preview's: it is left alone.
  qint64 users = 0;
  QVERIFY(QProcess::startDetached(kStandIn, {u"user's"_s}, QString(), &users));
  QTRY_VERIFY2_WITH_TIMEOUT(events(users).contains(u"window"_s), qPrintable(events(users).join(u" | "_s)), kSlow);

  form().Slots->Text5[0]->SetText(first);
  ClickToolbar(form(), u"NetPrev"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 browser = preview().NetscapeTaskId;
  QVERIFY(browser > 0 && browser != users);
  QTRY_COMPARE_WITH_TIMEOUT(arguments(browser), QStringList{first}, kSlow);
  // Started maximised and in front: as wide as the screen, and as high less
  // a window manager's title bar.
  QTRY_VERIFY2_WITH_TIMEOUT(!events(browser).filter(QRegularExpression(u"^size 1024x7[0-9][0-9]$"_s)).isEmpty(),
                            qPrintable(events(browser).join(u" | "_s)), kSlow);
  QTRY_VERIFY_WITH_TIMEOUT(X11Desktop().IsMaximised(X11Desktop().WindowOf(browser)), kSlow);
  QTRY_VERIFY2_WITH_TIMEOUT(events(browser).contains(u"focus"_s), qPrintable(events(browser).join(u" | "_s)), kSlow);
  QVERIFY(!QFile::exists(u"pwned"_s));

  // The user works in another window meanwhile.
  X11Desktop desktop;
  QVERIFY(desktop.Activate(desktop.WindowOf(users), 5s));

  form().Slots->Text5[0]->SetText(second);
  ClickToolbar(form(), u"NetscapePrev"_s);
  QCOMPARE(preview().NetscapeTaskId, browser);
  QTRY_COMPARE_WITH_TIMEOUT(typed(browser), u"^l"_s + second + u"{ENTER}"_s, kSlow);

  ClickToolbar(form(), u"LocalPrev"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  QTRY_COMPARE_WITH_TIMEOUT(typed(browser), u"^l"_s + second + u"{ENTER}^o"_s + copyPath() + u"{ENTER}"_s, kSlow);
  QCOMPARE(typed(users), QString());
  QCOMPARE(standIns().size(), 2);

  // Closed by the user: the next preview starts it anew.
  end(browser);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 again = preview().NetscapeTaskId;
  QVERIFY(again != browser && again != users);
  QTRY_COMPARE_WITH_TIMEOUT(arguments(again), QStringList{copyPath()}, kSlow);
  QCOMPARE(typed(users), QString());
  QCOMPARE(f_->sys().Dialog().Messages().size(), 0);
}

void BrowserPreviewX11Test::eachBrowserHasItsOwnTask() {
  form().Slots->Text5[0]->SetText(u"http://example.com/"_s);
  ClickToolbar(form(), u"NetPrev"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 netscape = preview().NetscapeTaskId;
  QTRY_VERIFY2_WITH_TIMEOUT(events(netscape).contains(u"focus"_s), qPrintable(events(netscape).join(u" | "_s)), kSlow);
  ClickToolbar(form(), u"IEPrev"_s);
  const qint64 explorer = preview().ExplorerTaskId;
  QVERIFY(explorer > 0 && explorer != netscape);
  QTRY_COMPARE_WITH_TIMEOUT(arguments(explorer), QStringList{u"http://example.com/"_s}, kSlow);
  QTRY_VERIFY2_WITH_TIMEOUT(events(explorer).contains(u"focus"_s), qPrintable(events(explorer).join(u" | "_s)), kSlow);

  ClickToolbar(form(), u"LocalPrev"_s);
  ClickToolbar(form(), u"IEPrev"_s);
  QCOMPARE(preview().ExplorerTaskId, explorer);
  QTRY_COMPARE_WITH_TIMEOUT(typed(explorer), u"^o"_s + copyPath() + u"{ENTER}"_s, kSlow);
  QCOMPARE(typed(netscape), QString());
}

// A second preview while the first one's browser has not shown its window
// yet: that browser is waited for and typed into, no other one is started,
// and the window goes on meanwhile.
void BrowserPreviewX11Test::aBrowserStillStartingIsNotStartedTwice() {
  qputenv("STAND_IN_WINDOW_DELAY_MS", "3000");
  ClickToolbar(form(), u"NetPrev"_s);
  form().Slots->Text5[0]->SetText(u"http://example.com/one"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 browser = preview().NetscapeTaskId;
  QVERIFY(browser > 0);
  int ticksBeforeItsWindow = 0;
  QTimer ticking;
  connect(&ticking, &QTimer::timeout, this, [&] { ticksBeforeItsWindow += !events(browser).contains(u"window"_s); });
  ticking.start(20);
  form().Slots->Text5[0]->SetText(u"http://example.com/two"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  QCOMPARE(preview().NetscapeTaskId, browser);
  QTRY_COMPARE_WITH_TIMEOUT(typed(browser), u"^lhttp://example.com/two{ENTER}"_s, kSlow);
  QCOMPARE(arguments(browser), QStringList{u"http://example.com/one"_s});
  QCOMPARE(standIns(), QList<qint64>{browser});
  QVERIFY(ticksBeforeItsWindow > 0);
}

namespace {

enum class Meanwhile { PressAgain, EndTheBrowser, Nothing, CloseTheDocument, CloseTheProgram };

}  // namespace

// Whatever comes while a second preview waits for the browser's window, the
// wait ends and no two browsers of the preview come up at once.
void BrowserPreviewX11Test::aWaitForAStartingBrowserEnds_data() {
  QTest::addColumn<QByteArray>("windowDelay");  // milliseconds
  QTest::addColumn<Meanwhile>("meanwhile");
  QTest::addColumn<QString>("typedIntoIt");
  QTest::addColumn<QString>("startedAnewWith");  // the new browser's argument; empty for none

  const QString two = u"http://example.com/two"_s;
  // The copy's path is the fixture's, known only in the test function.
  QTest::newRow("a third press: the last address is typed")
      << "3000"_ba << Meanwhile::PressAgain << u"copy"_s << QString();
  QTest::newRow("the browser ends first") << "3000"_ba << Meanwhile::EndTheBrowser << QString() << two;
  QTest::newRow("no window within the limit") << "13000"_ba << Meanwhile::Nothing << QString() << two;
  QTest::newRow("the document closes") << "3000"_ba << Meanwhile::CloseTheDocument << u"^l"_s + two + u"{ENTER}"_s
                                       << QString();
  QTest::newRow("the program closes") << "3000"_ba << Meanwhile::CloseTheProgram << QString() << QString();
}

void BrowserPreviewX11Test::aWaitForAStartingBrowserEnds() {
  QFETCH(QByteArray, windowDelay);
  QFETCH(Meanwhile, meanwhile);
  QFETCH(QString, typedIntoIt);
  QFETCH(QString, startedAnewWith);
  if (typedIntoIt == u"copy"_s) typedIntoIt = u"^o"_s + copyPath() + u"{ENTER}"_s;

  qputenv("STAND_IN_WINDOW_DELAY_MS", windowDelay);
  ClickToolbar(form(), u"NetPrev"_s);
  form().Slots->Text5[0]->SetText(u"http://example.com/one"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 browser = preview().NetscapeTaskId;
  QVERIFY(browser > 0);
  // Running, so ending it is the user's closing it.
  QTRY_COMPARE_WITH_TIMEOUT(arguments(browser), QStringList{u"http://example.com/one"_s}, kSlow);
  form().Slots->Text5[0]->SetText(u"http://example.com/two"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  QVERIFY(!events(browser).contains(u"window"_s));

  switch (meanwhile) {
    case Meanwhile::PressAgain:
      ClickToolbar(form(), u"LocalPrev"_s);
      ClickToolbar(form(), u"NetscapePrev"_s);
      break;
    case Meanwhile::EndTheBrowser: end(browser); break;
    case Meanwhile::Nothing: break;
    case Meanwhile::CloseTheDocument:
      form().Slots->Label5[0]->SetCaption(DocumentSlots::Saved);
      QVERIFY(form().Closing->Command5_Click(0));
      QCOMPARE(form().Slots->Text5[0]->Text(), u"http://"_s);
      break;
    case Meanwhile::CloseTheProgram: f_.reset(); break;
  }

  if (startedAnewWith.isEmpty()) {
    QTRY_VERIFY2_WITH_TIMEOUT(events(browser).contains(u"window"_s), qPrintable(events(browser).join(u" | "_s)), kSlow);
    QTRY_COMPARE_WITH_TIMEOUT(typed(browser), typedIntoIt, kSlow);
    QTest::qWait(500);  // nothing more comes
    QCOMPARE(typed(browser), typedIntoIt);
    QCOMPARE(standIns(), QList<qint64>{browser});
  } else {
    QTRY_VERIFY_WITH_TIMEOUT(preview().NetscapeTaskId != browser, kSlow);
    const qint64 again = preview().NetscapeTaskId;
    QTRY_COMPARE_WITH_TIMEOUT(arguments(again), QStringList{startedAnewWith}, kSlow);
    QCOMPARE(typed(browser), typedIntoIt);
    QCOMPARE(standIns(), (QList<qint64>{browser, again}));
  }
  QCOMPARE(arguments(browser), QStringList{u"http://example.com/one"_s});
  if (f_) QCOMPARE(f_->sys().Dialog().Messages().size(), 0);
}

void BrowserPreviewX11Test::withoutX11TheBrowserIsStartedAnew() {
  form().Slots->Text5[0]->SetText(u"http://example.com/"_s);
  ClickToolbar(form(), u"NetPrev"_s);
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 browser = preview().NetscapeTaskId;
  QTRY_VERIFY2_WITH_TIMEOUT(events(browser).contains(u"focus"_s), qPrintable(events(browser).join(u" | "_s)), kSlow);

  // A Wayland session without XWayland: nothing may be typed into whatever
  // has the focus, so the browser is started with the address.
  qunsetenv("DISPLAY");
  ClickToolbar(form(), u"NetscapePrev"_s);
  const qint64 again = preview().NetscapeTaskId;
  QVERIFY(again != browser);
  QTRY_COMPARE_WITH_TIMEOUT(arguments(again), QStringList{u"http://example.com/"_s}, kSlow);
  QCOMPARE(typed(browser), QString());
}

void BrowserPreviewX11Test::aMissingPathIsAskedFor() {
  Dialogs& dialogs = f_->sys().Dialog();
  form().Text2->SetText(QString());
  ClickToolbar(form(), u"NetscapePrev"_s);  // the file dialog is cancelled
  QCOMPARE(dialogs.Messages().size(), 1);
  QCOMPARE(dialogs.Messages()[0].text, u"Please provide the path to Netscape Navigator"_s);
  QCOMPARE(preview().NetscapeTaskId, 0);
  QVERIFY(!QFile::exists(copyPath()));

  // A program chosen in the dialog: the preview goes on at once.
  dialogs.QueueFileName(kStandIn);
  ClickToolbar(form(), u"NetscapePrev"_s);
  QCOMPARE(form().Text2->Text(), kStandIn);
  QVERIFY(preview().NetscapeTaskId > 0);
  QTRY_COMPARE_WITH_TIMEOUT(arguments(preview().NetscapeTaskId), QStringList{copyPath()}, kSlow);
  QCOMPARE(dialogs.Messages().size(), 2);
}

void BrowserPreviewX11Test::aBrowserThatCannotStartIsReported() {
  form().Text3->SetText(f_->folder() + u"/no such browser"_s);
  ClickToolbar(form(), u"IEPrev"_s);
  QCOMPARE(preview().ExplorerTaskId, 0);
  const auto& messages = f_->sys().Dialog().Messages();
  QCOMPARE(messages.size(), 1);
  QCOMPARE(messages[0].text, u"Tarsel - Scrivane cannot start "_s + f_->folder() + u"/no such browser."_s);
  QCOMPARE(messages[0].icon, MsgIcon::Exclamation);
}

QTEST_MAIN(BrowserPreviewX11Test)
#include "tst_browser_preview_x11.moc"
