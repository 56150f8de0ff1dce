// The help page, the home page and the support page: their addresses, F1 in
// the windows that answer it, the Help menu and the logo button.

#include "documents/frm_find.h"
#include "documents/frm_hot_keys.h"
#include "program_fixture.h"
#include "shell/form2.h"
#include "shell/frm_error.h"
#include "shell/help_links.h"
#include "sites/frm_add.h"
#include "sites/frm_bookmark.h"

#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane;

namespace {

// Counts the F1 presses a control itself receives.
class KeyCounter : public QObject {
 public:
  // The filter sees events before the control does. Qt drops it when the counter is destroyed, so
  // a counter may be shorter-lived than its control.
  explicit KeyCounter(QWidget& control) { control.installEventFilter(this); }
  int f1 = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The type is tested first because the cast holds for key events only. The shortcut query that
    // Qt sends ahead of a key press has a type of its own and is not counted.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ++f1;
    // False lets the event travel on, so counting does not change what the control does with the
    // key.
    return false;
  }
};

// The platform's list keeps growing until ClearOpened is called, so the tests compare either the
// full list so far, its size or its last entry.
QStringList Opened(Platform& platform) {
  QStringList addresses;
  for (const QUrl& url : platform.WebPages().Opened()) addresses.append(url.toString());
  return addresses;
}

// Gives the control of an active window the focus and presses F1 on it.
void PressF1In(QWidget& control) {
  // The focus takes effect only in an active window, which is why callers wait for activation
  // first.
  control.setFocus();
  QTest::keyClick(&control, Qt::Key_F1);
}

// The address of a page shipped in the folder "help" of the fixture's program folder.
QString Shipped(const ProgramFixture& fixture, const QString& page) {
  return QUrl::fromLocalFile(fixture.folder() + u"/help/"_s + page).toString();
}

}  // namespace

class TestHelpLinks : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void addressesAreSettings();
  void f1InTheMainWindowOpensHelpOnce_data();
  void f1InTheMainWindowOpensHelpOnce();
  void helpMenu();
  void logoButton();
  void f1InTheDialogs();
  void f1InTheFindTagsAndBookmarkWindows();
  void splashAndAboutIgnoreF1();
  void unopenablePageSaysNothing();
};

void TestHelpLinks::addressesAreSettings() {
  ProgramFixture fixture;
  Platform& platform = fixture.sys();
  // Until a site sets its own, each is a page the build puts in the folder
  // "help" beside the program.
  const std::pair<QString, QString> pages[] = {{HelpPageAddress(platform), u"scrivane.html"_s},
                                               {HomePageAddress(platform), u"index.html"_s},
                                               {SupportPageAddress(platform), u"support.html"_s}};
  for (const auto& [address, page] : pages) {
    const QUrl url(address);
    QVERIFY2(url.isLocalFile(), qPrintable(address));
    QCOMPARE(url.toLocalFile(), fixture.folder() + u"/help/"_s + page);
    const QString built = QStringLiteral(SCRIVANE_ASSETS_DIR) + u"/help/"_s + page;
    QVERIFY2(QFileInfo(built).isFile(), qPrintable(built));
  }
  // The address follows the program folder, whatever its name holds.
  QTemporaryDir elsewhere;
  const QString odd = elsewhere.filePath(u"a b#c%d \u00e9?"_s);
  QVERIFY(QDir().mkpath(odd));
  const std::unique_ptr<Platform> moved = Platform::ForTests(odd);
  QCOMPARE(QUrl(HelpPageAddress(*moved)).toLocalFile(), odd + u"/help/scrivane.html"_s);

  // A site points them elsewhere.
  fixture.store(u"HelpPageAddress"_s, u"https://intranet.test/help/scrivane"_s);
  fixture.store(u"homepageaddress"_s, u"https://intranet.test/"_s);
  fixture.store(u"SupportPageAddress"_s, u"https://helpdesk.test/scrivane"_s);
  QCOMPARE(HelpPageAddress(platform), u"https://intranet.test/help/scrivane"_s);
  QCOMPARE(HomePageAddress(platform), u"https://intranet.test/"_s);
  QCOMPARE(SupportPageAddress(platform), u"https://helpdesk.test/scrivane"_s);
  fixture.form1().mnuHelpTech->Trigger();
  QCOMPARE(Opened(fixture.sys()), QStringList{u"https://helpdesk.test/scrivane"_s});
}

// The rows carry names rather than widgets, since the widgets exist only once the test has built
// its fixture.
void TestHelpLinks::f1InTheMainWindowOpensHelpOnce_data() {
  QTest::addColumn<QString>("control");
  QTest::newRow("document") << u"document"_s;
  QTest::newRow("path box") << u"path box"_s;
  QTest::newRow("web address box") << u"web address box"_s;
}

// F1 is also the shortcut of "&Contents": one press still opens the page once,
// and the focused control still gets the key.
void TestHelpLinks::f1InTheMainWindowOpensHelpOnce() {
  QFETCH(QString, control);
  ProgramFixture fixture;
  const QString kHelp = Shipped(fixture, u"scrivane.html"_s);
  Form1& form1 = fixture.form1();
  form1.show();
  form1.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1));
  QWidget* target = control == u"document"_s   ? static_cast<QWidget*>(form1.Slots->RichTextBox1[0])
                    : control == u"path box"_s ? static_cast<QWidget*>(form1.Text4)
                                               : static_cast<QWidget*>(form1.Slots->Text5[0]);
  if (control == u"path box"_s) {
    form1.SSPanel2->SetHeight(4000);
    form1.Text4->setVisible(true);
  }
  KeyCounter counter(*target);
  PressF1In(*target);
  QCOMPARE(Opened(fixture.sys()), QStringList{kHelp});
  QCOMPARE(counter.f1, 1);
  QVERIFY(form1.isVisible());

  PressF1In(*target);
  QCOMPARE(Opened(fixture.sys()).size(), 2);
  // Other keys open nothing; a held F1 does not open page after page.
  QTest::keyClick(target, Qt::Key_F2);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(target, &repeat);
  QCOMPARE(Opened(fixture.sys()).size(), 2);
}

void TestHelpLinks::helpMenu() {
  ProgramFixture fixture;
  const QString kHelp = Shipped(fixture, u"scrivane.html"_s);
  Form1& form1 = fixture.form1();
  QCOMPARE(form1.mnuHelpContents->Shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(!form1.mnuHelpSearch->Visible());
  QVERIFY(!form1.mnuHelpWhatsThis->Visible());
  QVERIFY(!form1.mnuHelpTech->Visible());

  form1.mnuHelpContents->Trigger();
  QCOMPARE(Opened(fixture.sys()), QStringList{kHelp});
  form1.mnuHelpSearch->Trigger();
  form1.mnuHelpWhatsThis->Trigger();
  QCOMPARE(Opened(fixture.sys()).size(), 1);
  form1.mnuHelpTech->Trigger();
  QCOMPARE(Opened(fixture.sys()).last(), Shipped(fixture, u"support.html"_s));
  // The hook the windows of the other libraries use for F1.
  static_cast<ShellActions&>(form1).OpenHelpPage();
  QCOMPARE(Opened(fixture.sys()).last(), kHelp);
}

void TestHelpLinks::logoButton() {
  ProgramFixture fixture;
  Form1& form1 = fixture.form1();
  form1.show();
  PictureBox& logo = *form1.Picture4;
  QCOMPARE(logo.BorderStyle(), PictureBox::Border::None);

  // Any button shows the pressed look while it is down; only a left click opens.
  QTest::mousePress(&logo, Qt::RightButton);
  QCOMPARE(logo.BorderStyle(), PictureBox::Border::Single);
  QTest::mouseRelease(&logo, Qt::RightButton);
  QCOMPARE(logo.BorderStyle(), PictureBox::Border::None);
  QVERIFY(Opened(fixture.sys()).isEmpty());

  QTest::mousePress(&logo, Qt::LeftButton);
  QCOMPARE(logo.BorderStyle(), PictureBox::Border::Single);
  QVERIFY(Opened(fixture.sys()).isEmpty());
  QTest::mouseRelease(&logo, Qt::LeftButton);
  QCOMPARE(logo.BorderStyle(), PictureBox::Border::None);
  QCOMPARE(Opened(fixture.sys()), QStringList{Shipped(fixture, u"index.html"_s)});

  // A double click, as the window system delivers it, is one click.
  fixture.sys().WebPages().ClearOpened();
  const QPointF at(5, 5);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, logo.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&logo, &event);
  }
  QCOMPARE(Opened(fixture.sys()).size(), 1);
  QTest::mouseClick(&logo, Qt::LeftButton);
  QCOMPARE(Opened(fixture.sys()).size(), 2);
}

// The error dialog and the add-connection dialog: F1 opens help, the dialog
// stays open, and the focused control still gets the key.
void TestHelpLinks::f1InTheDialogs() {
  ProgramFixture fixture;
  const QString kHelp = Shipped(fixture, u"scrivane.html"_s);
  Form1& form1 = fixture.form1();
  form1.show();
  bool errorSeen = false, addSeen = false;
  fixture.sys().Dialog().SetModalHandler([&](QDialog& dialog) {
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* field = nullptr;
    if (auto* add = dynamic_cast<frmAdd*>(&dialog)) {
      field = &add->Text2;
      addSeen = true;
    } else if (auto* error = dynamic_cast<frmError*>(&dialog)) {
      field = &error->Command1;
      errorSeen = true;
    }
    QVERIFY(field != nullptr);
    KeyCounter counter(*field);
    PressF1In(*field);
    QCOMPARE(counter.f1, 1);
    QVERIFY(dialog.isVisible());
  });

  form1.ShowErrorDialog();
  QVERIFY(errorSeen);
  QCOMPARE(Opened(fixture.sys()), QStringList{kHelp});
  form1.Connections->Command1_Click();
  QVERIFY(addSeen);
  QCOMPARE(Opened(fixture.sys()), (QStringList{kHelp, kHelp}));
}

// The windows of the documents and sites libraries answer F1 the same way.
void TestHelpLinks::f1InTheFindTagsAndBookmarkWindows() {
  ProgramFixture fixture;
  const QString kHelp = Shipped(fixture, u"scrivane.html"_s);
  Form1& form1 = fixture.form1();
  form1.show();
  bool tagsSeen = false, bookmarksSeen = false;
  fixture.sys().Dialog().SetModalHandler([&](QDialog& dialog) {
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* field = nullptr;
    if (auto* tags = dynamic_cast<frmHotKeys*>(&dialog)) {
      field = &tags->Text(3);
      tagsSeen = true;
    } else if (auto* bookmarks = dynamic_cast<frmBookMark*>(&dialog)) {
      field = &bookmarks->ListView1;
      bookmarksSeen = true;
    }
    QVERIFY(field != nullptr);
    KeyCounter counter(*field);
    PressF1In(*field);
    QCOMPARE(counter.f1, 1);
    QVERIFY(dialog.isVisible());
  });

  form1.Commands->Toolbar1_ButtonClick(form1.Toolbar1->Buttons(u"FKeys"_s));
  QVERIFY(tagsSeen);
  QCOMPARE(Opened(fixture.sys()), QStringList{kHelp});
  form1.Commands->Toolbar1_ButtonClick(form1.Toolbar1->Buttons(u"Bookmarks"_s));
  QVERIFY(bookmarksSeen);
  QCOMPARE(Opened(fixture.sys()), (QStringList{kHelp, kHelp}));

  // The find window is modeless.
  form1.Commands->Toolbar1_ButtonClick(form1.Toolbar1->Buttons(u"Find"_s));
  auto* find = qobject_cast<frmFind*>(form1.frmFind);
  QVERIFY(find != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(find));
  KeyCounter counter(find->Text1);
  PressF1In(find->Text1);
  QCOMPARE(counter.f1, 1);
  QVERIFY(find->isVisible());
  QCOMPARE(Opened(fixture.sys()), (QStringList{kHelp, kHelp, kHelp}));
}

// Also over the main window, whose "&Contents" has the shortcut F1.
void TestHelpLinks::splashAndAboutIgnoreF1() {
  ProgramFixture fixture;
  fixture.program().StartUnderSplash();
  fixture.program().ShowMainWindow();
  bool aboutActive = false;
  fixture.sys().Dialog().SetModalHandler([&](QDialog& dialog) {
    auto& about = dynamic_cast<Form2&>(dialog);
    // Kept in a flag and verified later: a QVERIFY here would return before accept() and leave the
    // about box open.
    aboutActive = QTest::qWaitForWindowActive(&about);
    QTest::keyClick(&about, Qt::Key_F1);
    // The key goes to the window and also to the child that has the focus, if there is one, since
    // either could answer it.
    if (QWidget* focused = about.focusWidget()) QTest::keyClick(focused, Qt::Key_F1);
    about.accept();
  });
  fixture.program().ShowAboutBox();
  QVERIFY(aboutActive);
  QVERIFY(Opened(fixture.sys()).isEmpty());

  // The same class serves as the splash; here it is shown directly, with the main window still
  // open behind it.
  SplashState state;
  Form2 splash(fixture.program().Values(), state);
  splash.show();
  splash.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&splash));
  QTest::keyClick(&splash, Qt::Key_F1);
  QVERIFY(Opened(fixture.sys()).isEmpty());
}

void TestHelpLinks::unopenablePageSaysNothing() {
  // The real opener, on a platform that can open nothing.
  WebPageOpener opener(true);
  opener.Open(QUrl(u"https://www.scrivane.example/help/scrivane"_s));
  // The request is recorded although the page could not be opened.
  QCOMPARE(opener.Opened().size(), 1);
  // This test creates no window itself, so any top-level widget would be a message about the
  // failure. Windows of earlier tests must be gone by now.
  QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(TestHelpLinks)
#include "tst_help_links.moc"
