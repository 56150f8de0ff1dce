/*
 * Exercises the Connections panel through real clicks and key presses, then compares what the
 * widgets show, the bytes of the list file, the stored settings and the recorded messages. Every
 * test starts with a new temporary folder, and a `Program` built on that folder plays one run of
 * the application, so building a second one on the same folder checks what persists. Clicking Add
 * or Edit opens a modal `frmAdd`, and the handler set through `inDialog` runs while it is open, so
 * it must be set before the click. Answers to yes/no questions must likewise be queued beforehand.
 */
#include "common/crlf.h"
#include "platform/combo_box.h"
#include "platform/panel_3d.h"
#include "platform/platform.h"
#include "sites/connection.h"
#include "sites/connections_panel.h"
#include "sites/frm_add.h"
#include "sites/password_protection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// One run of the program on a folder: its platform, the main window with its
// Connections panel, and the panel's handlers.
struct Program {
  // The keys live under the same folder as the list and the settings, so a later `Program` on that
  // folder can read passwords this one protected. The window geometry is fixed because
  // `dialogPlacementAndFrame` computes the dialog's position from it.
  explicit Program(const QString& folder)
      : platform(Platform::ForTests(folder)),
        passwords(PasswordProtection::WithKeyFile(QDir(folder).filePath(u"keys"_s))) {
    form1.setGeometry(40, 30, 800, 600);
    SSPanel1.Move(-15, 2400, 1935, 3800);
    panel = std::make_unique<ConnectionsPanel>(
        *platform, *passwords, form1, SSPanel1, [this] { ++ssCommand1Presses; }, [] {});
  }

  Dialogs& dialogs() { return platform->Dialog(); }
  SettingsStore& settings() { return platform->Settings(); }
  // Reads the names from the combo box itself, so it shows the order on screen and not the order
  // in the file.
  QStringList entries() const {
    QStringList names;
    for (int i = 0; i < panel->Combo1.ListCount(); ++i) names << panel->Combo1.List(i);
    return names;
  }
  // Texts in the order they were raised. Yes/no questions are recorded here too, so tests that
  // count messages must include them.
  QStringList messages() const {
    QStringList texts;
    for (const Dialogs::Message& m : platform->Dialog().Messages()) texts << m.text;
    return texts;
  }
  // Runs `act` inside the next frmAdd the panel shows.
  void inDialog(std::function<void(frmAdd&)> act) {
    // The cast is unchecked, so this handler may only meet a `frmAdd`. Tests pass lambdas that
    // capture locals by reference, so the click that opens the dialog must happen in the same
    // scope. A failed QVERIFY or QCOMPARE inside `act` returns from the lambda only, and the test
    // function goes on after the click.
    dialogs().SetModalHandler([act = std::move(act)](QDialog& dialog) { act(static_cast<frmAdd&>(dialog)); });
  }

  // Declaration order matters, because destruction runs in reverse. `panel` goes first, while the
  // platform, passwords and widgets it was built from still exist. `SSPanel1` goes before its
  // parent `form1` and so leaves the parent's child list; the other way round, `form1` would try
  // to delete a member object.
  std::unique_ptr<Platform> platform;
  std::unique_ptr<PasswordProtection> passwords;
  QWidget form1;
  Panel3D SSPanel1{u"Connections"_s, &form1};
  int ssCommand1Presses = 0;
  std::unique_ptr<ConnectionsPanel> panel;
};

// Sets all four fields directly, replacing what was there. In an edit the name box is disabled for
// typing, so callers pass the connection's existing name again.
void Fill(frmAdd& dialog, const QString& name, const QString& host, const QString& user, const QString& password) {
  dialog.Text1.SetText(name);
  dialog.Text2.SetText(host);
  dialog.Text3.SetText(user);
  dialog.Text4.SetText(password);
}

// Sends a mouse event instead of calling the handler, so a disabled button does not react. When
// the click opens a dialog, it returns only after the dialog is done, which is why results can be
// checked on the next line.
void Press(CommandButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

// Second part of the refusal text; the typed name and a CrLf come before it. It is compared
// exactly, including the two spaces between the sentences.
const QString kInUse = u"This connection name is already in use.  Please specify another."_s;

}  // namespace

class TestConnectionsPanel : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test calls this before each test function and again before each data row, so rows do not
  // see each other's files. A slot named with `_data` supplies the rows for the slot of the same
  // name without it.
  void init();
  void controlsAtTheirPlaces();
  void listInFileOrderAndClickShowsDetails();
  void emptyList_data();
  void emptyList();
  void addStoresEverywhereAndReadsBack_data();
  void addStoresEverywhereAndReadsBack();
  void takenNameRefused_data();
  void takenNameRefused();
  void nameWithDoubleQuoteRefused();
  void loginWithControlCharacterRefused_data();
  void loginWithControlCharacterRefused();
  void addButtonEnabling_data();
  void addButtonEnabling();
  void cancelStoresNothing();
  void dialogPlacementAndFrame();
  void editSavesDetailsAndLeavesListFile();
  void editOfConnectionWithoutPassword();
  void editWithoutSelectionBeeps();
  void removeDeletesSectionAndRewritesList();
  void removeAnsweredNoChangesNothing();
  void removeOnlyConnectionLeavesEmptyFile();
  void okPressesTheToggle();
  void unreadablePasswordReportedOnce();
  void unreadableListReportedOnceAndKept();
  void unwritableListReportedOnce();
  void unwritableSettingsReported();

 private:
  QString listPath() const { return dir_->filePath(u"connection.tsd"_s); }
  // Gives an empty array for a missing file as well as for an empty one. Tests that need to tell
  // these apart also check `QFile::exists`.
  QByteArray listBytes() const {
    QFile file(listPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A failed QVERIFY here leaves only this helper; the calling test is marked failed but
  // continues.
  void writeList(const QByteArray& bytes) {
    QFile file(listPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A program whose list and settings hold these connections (plain
  // passwords, as placed by hand).
  std::unique_ptr<Program> programWith(const QList<Connection>& connections) {
    // Each name becomes one quoted line ended by CR LF, so `Zeta` is stored as "Zeta" plus two
    // bytes. Nothing is escaped, so names given here must not contain a double quote.
    QByteArray bytes;
    for (const Connection& c : connections) bytes += '"' + c.Name.toUtf8() + "\"\r\n";
    writeList(bytes);
    auto program = std::make_unique<Program>(dir_->path());
    for (const Connection& c : connections) {
      program->settings().SaveConnectionSetting(c.Name, u"Host"_s, c.Host);
      program->settings().SaveConnectionSetting(c.Name, u"User"_s, c.User);
      program->settings().SaveConnectionSetting(c.Name, u"Pcode"_s, c.Password);
    }
    // Loaded last, once both the list file and the settings are in place. Loading selects nothing,
    // so a test that needs details on show must call `SetListIndex` itself.
    program->panel->LoadConnectionList();
    return program;
  }

  std::unique_ptr<QTemporaryDir> dir_;
};

void TestConnectionsPanel::init() {
  // Replacing the pointer deletes the previous test's folder with its contents.
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestConnectionsPanel::controlsAtTheirPlaces() {
  Program program(dir_->path());
  ConnectionsPanel& p = *program.panel;
  // Positions are in twips, 15 to a pixel. All the expected values are multiples of 15, so they
  // survive conversion to whole pixels: 120 is 8 pixels and 1695 is 113. Neighbouring buttons
  // share a one-pixel edge, as `Command1` ends at 120 + 855 = 975 and `Command2` starts at 960.
  auto rect = [](auto& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); };
  const QList<std::pair<QRect, QRect>> places = {
      {rect(p.Label1), {120, 480, 1095, 255}},   {rect(p.Combo1), {120, 720, 1695, 315}},
      {rect(p.Label2), {120, 1320, 1095, 255}},  {rect(p.Label20), {120, 1560, 1695, 255}},
      {rect(p.Label3), {120, 1920, 1095, 255}},  {rect(p.Label21), {120, 2160, 1695, 255}},
      {rect(p.Label4), {120, 2520, 1095, 255}},  {rect(p.Text1), {120, 2760, 1695, 285}},
      {rect(p.Command1), {120, 3240, 855, 255}}, {rect(p.Command2), {960, 3240, 855, 255}},
      {rect(p.Command9), {120, 3480, 855, 255}}, {rect(p.Command3), {960, 3480, 855, 255}},
  };
  for (const auto& [actual, expected] : places) QCOMPARE(actual, expected);
  QCOMPARE((QStringList{p.Label1.Caption(), p.Label2.Caption(), p.Label3.Caption(), p.Label4.Caption(),
                        p.Command1.Caption(), p.Command2.Caption(), p.Command9.Caption(), p.Command3.Caption()}),
           (QStringList{u"Connection"_s, u"Host Name"_s, u"User Name"_s, u"Password"_s, u"Add"_s, u"Remove"_s,
                        u"Edit"_s, u"OK"_s}));
  QCOMPARE(p.Combo1.parentWidget(), &program.SSPanel1);
  QVERIFY(!p.Combo1.isEditable());
  QVERIFY(!p.Text1.Enabled());
  QCOMPARE(p.Text1.echoMode(), QLineEdit::Password);
  QCOMPARE(p.Label20.BackColor(), QColor(Qt::white));
  QCOMPARE(p.Label21.frameShape(), QFrame::Box);
  // The path is already known before `LoadConnectionList` has been called.
  QCOMPARE(p.ConnectionListPath, listPath());
}

void TestConnectionsPanel::listInFileOrderAndClickShowsDetails() {
  // The names are deliberately out of order: sorting would put `alpha` first with or without
  // regard to case, or `Mid` ahead of `Zeta`, and either would fail the comparison below.
  auto program = programWith({{u"Zeta"_s, u"z.example"_s, u"zed"_s, u"zpw"_s},
                              {u"alpha"_s, u"a.example"_s, u"al"_s, u"apw"_s},
                              {u"Mid"_s, u""_s, u""_s, u""_s}});
  ConnectionsPanel& p = *program->panel;
  QCOMPARE(program->entries(), (QStringList{u"Zeta"_s, u"alpha"_s, u"Mid"_s}));
  QCOMPARE(p.Combo1.ListIndex(), -1);
  QVERIFY(p.Combo1.SetListIndex(1));
  QCOMPARE(p.Label20.Caption(), u"a.example"_s);
  QCOMPARE(p.Label21.Caption(), u"al"_s);
  QCOMPARE(p.Text1.Text(), u"apw"_s);  // a plain value placed by hand
  // A connection whose section holds nothing shows three empty fields.
  program->settings().DeleteConnectionSection(u"Mid"_s);
  QVERIFY(p.Combo1.SetListIndex(2));
  QCOMPARE((QStringList{p.Label20.Caption(), p.Label21.Caption(), p.Text1.Text()}), (QStringList{u""_s, u""_s, u""_s}));
  QVERIFY(program->messages().isEmpty());
}

void TestConnectionsPanel::emptyList_data() {
  QTest::addColumn<bool>("fileExists");
  QTest::newRow("no list file") << false;
  QTest::newRow("empty list file") << true;
}

void TestConnectionsPanel::emptyList() {
  QFETCH(bool, fileExists);
  if (fileExists) writeList({});
  Program program(dir_->path());
  program.panel->LoadConnectionList();
  QCOMPARE(program.panel->Combo1.ListCount(), 0);
  // With nothing selected, Edit only beeps and Remove asks no question; neither opens a dialog.
  Press(program.panel->Command9);
  QCOMPARE(program.dialogs().Beeps(), 1);
  Press(program.panel->Command2);
  QCOMPARE(program.dialogs().Messages().size(), 0);
  QCOMPARE(program.dialogs().ModalsShown(), 0);
  // Loading must not create the list file, so its presence is the same as before the run.
  QCOMPARE(QFile::exists(listPath()), fileExists);
}

void TestConnectionsPanel::addStoresEverywhereAndReadsBack_data() {
  // The names carry characters with a meaning in the files they pass through: commas in the quoted
  // list, slashes and brackets in settings sections. `Startup` equals the name of a section the
  // program uses itself.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("password");
  QTest::newRow("comma in the name") << u"Site, Inc."_s << u"pw"_s;
  QTest::newRow("blanks kept") << u"  spaced  "_s << u" pass word "_s;
  QTest::newRow("non-ASCII") << u"Bücher Straße 日本"_s << u"pässwört"_s;
  QTest::newRow("slashes and brackets") << u"a/b\\c [Startup]"_s << u"x"_s;
  QTest::newRow("the program's own section") << u"Startup"_s << u"y"_s;
  QTest::newRow("very long") << QString(3000, u'n') << QString(500, u'p');
}

void TestConnectionsPanel::addStoresEverywhereAndReadsBack() {
  QFETCH(QString, name);
  QFETCH(QString, password);
  auto program = programWith({{u"first"_s, u"f.example"_s, u"f"_s, u"fpw"_s}});
  // Written under the same section and key names that the `Startup` row uses for its connection.
  // It must still read back unchanged afterwards, which proves connection sections are kept apart
  // from the program's own.
  program->settings().SaveSetting(u"Startup"_s, u"Host"_s, u"program value"_s);
  const QByteArray before = listBytes();
  program->inDialog([&](frmAdd& d) {
    QCOMPARE(d.Caption(), u"Add New Connection"_s);
    Fill(d, name, u"ftp.example.org"_s, u"user name"_s, password);
    Press(d.Command1);
    QVERIFY(!d.isVisible());
  });
  Press(program->panel->Command1);

  ConnectionsPanel& p = *program->panel;
  QCOMPARE(program->entries(), (QStringList{u"first"_s, name}));
  QCOMPARE(p.Combo1.ListIndex(), 1);
  QCOMPARE(p.Label20.Caption(), u"ftp.example.org"_s);
  QCOMPARE(p.Label21.Caption(), u"user name"_s);
  QCOMPARE(p.Text1.Text(), password);
  // Adding appends one line and leaves the earlier bytes as they were.
  QCOMPARE(listBytes(), before + '"' + name.toUtf8() + "\"\r\n");
  const QString stored = program->settings().GetConnectionSetting(name, u"Pcode"_s);
  // The panel shows the password in clear form, but the settings hold it protected.
  QVERIFY(PasswordProtection::IsProtected(stored));
  QCOMPARE(program->settings().GetSetting(u"Startup"_s, u"Host"_s), u"program value"_s);
  QVERIFY(program->messages().isEmpty());

  // The next run of the program shows the same.
  program.reset();
  // The first run has been destroyed, so everything shown now comes from the folder: the name from
  // the list file, host and user from the settings, and the password through the keys kept there.
  Program next(dir_->path());
  next.panel->LoadConnectionList();
  QCOMPARE(next.entries(), (QStringList{u"first"_s, name}));
  QVERIFY(next.panel->Combo1.SetListIndex(1));
  QCOMPARE(next.panel->Label20.Caption(), u"ftp.example.org"_s);
  QCOMPARE(next.panel->Label21.Caption(), u"user name"_s);
  QCOMPARE(next.panel->Text1.Text(), password);
}

void TestConnectionsPanel::takenNameRefused_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("same name") << u"Home"_s;
  QTest::newRow("differs only in case") << u"hOME"_s;
}

void TestConnectionsPanel::takenNameRefused() {
  QFETCH(QString, typed);
  // The taken name is the second entry, so a check against the first entry alone would not find
  // it.
  auto program = programWith({{u"Work"_s, u"w"_s, u"w"_s, u"w"_s}, {u"Home"_s, u"h"_s, u"h"_s, u"h"_s}});
  const QByteArray before = listBytes();
  program->inDialog([&](frmAdd& d) {
    Fill(d, typed, u"new.example"_s, u"new"_s, u"newpw"_s);
    Press(d.Command1);
    QVERIFY(d.isVisible());
    // The message repeats the name as typed, so the second row reports `hOME` and not the stored
    // `Home`. The dialog stays open with its other fields intact, so only the name has to be
    // changed.
    QCOMPARE(program->messages(), QStringList{typed + CrLf + kInUse});
    QCOMPARE(program->dialogs().Messages().first().icon, MsgIcon::None);
    QCOMPARE(program->entries(), (QStringList{u"Work"_s, u"Home"_s}));
    QCOMPARE(d.Text2.Text(), u"new.example"_s);
    // Another name, and the connection is stored once.
    d.Text1.SetText(u"Cottage"_s);
    Press(d.Command1);
    QVERIFY(!d.isVisible());
  });
  Press(program->panel->Command1);
  QCOMPARE(program->entries(), (QStringList{u"Work"_s, u"Home"_s, u"Cottage"_s}));
  QCOMPARE(listBytes(), before + "\"Cottage\"\r\n");
  // The refused attempt carried `new.example` as its host; the existing connection must keep `h`.
  QCOMPARE(program->settings().GetConnectionSetting(u"Home"_s, u"Host"_s), u"h"_s);
  QCOMPARE(program->messages().size(), 1);
}

void TestConnectionsPanel::nameWithDoubleQuoteRefused() {
  Program program(dir_->path());
  const QString name = u"the \"best\" site"_s;
  // List entries are wrapped in double quotes, so a name containing one is refused before anything
  // is written: no list entry, no list file and no setting.
  program.inDialog([&](frmAdd& d) {
    Fill(d, name, u"h"_s, u"u"_s, u"p"_s);
    Press(d.Command1);
    QVERIFY(d.isVisible());
  });
  Press(program.panel->Command1);
  QCOMPARE(program.messages().size(), 1);
  QVERIFY(program.messages().first().startsWith(name + CrLf));
  QVERIFY(program.messages().first().contains(u"double quote"_s));
  QCOMPARE(program.panel->Combo1.ListCount(), 0);
  QVERIFY(!QFile::exists(listPath()));
  QCOMPARE(program.settings().GetConnectionSetting(name, u"Host"_s), QString());
}

void TestConnectionsPanel::loginWithControlCharacterRefused_data() {
  // `field` is the expected start of the message and tells which value was refused. The rows cover
  // control characters below the space (CR LF, tab, escape) and also delete, U+007F, which lies
  // above the printable ASCII range.
  QTest::addColumn<bool>("editing");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("field");
  QTest::newRow("add: line break in the password")
      << false << u"u"_s << u"secret\r\nDELE victim.html"_s << u"The password cannot"_s;
  QTest::newRow("add: tab in the user name") << false << u"u\tv"_s << u"q"_s << u"The user name cannot"_s;
  QTest::newRow("edit: escape in the password") << true << u"u"_s << u"p\u001b"_s << u"The password cannot"_s;
  QTest::newRow("edit: delete in the user name") << true << u"u\u007f"_s << u"q"_s << u"The user name cannot"_s;
}

// Refused with a message, and the dialog stays open with nothing stored.
void TestConnectionsPanel::loginWithControlCharacterRefused() {
  QFETCH(bool, editing);
  QFETCH(QString, user);
  QFETCH(QString, password);
  QFETCH(QString, field);
  auto program =
      programWith(editing ? QList<Connection>{{u"One"_s, u"h"_s, u"old user"_s, u"old"_s}} : QList<Connection>{});
  if (editing) QVERIFY(program->panel->Combo1.SetListIndex(0));
  program->inDialog([&](frmAdd& d) {
    Fill(d, editing ? u"One"_s : u"New"_s, u"h"_s, user, password);
    Press(d.Command1);
    QVERIFY(d.isVisible());
    // After the refusal the dialog is still open, so it is closed with Cancel. This also shows
    // that cancelling after a refused attempt stores nothing.
    Press(d.Command2);
  });
  Press(editing ? program->panel->Command9 : program->panel->Command1);
  QCOMPARE(program->messages().size(), 1);
  QVERIFY2(program->messages().first().startsWith(field), qPrintable(program->messages().first()));
  // The message names the field but must not reveal the password itself.
  QVERIFY(!program->messages().first().contains(password));
  QCOMPARE(program->entries(), editing ? QStringList{u"One"_s} : QStringList{});
  // A refused edit keeps the old user name; a refused add leaves no value, so the lookup gives an
  // empty string.
  QCOMPARE(program->settings().GetConnectionSetting(editing ? u"One"_s : u"New"_s, u"User"_s),
           editing ? u"old user"_s : QString());
}

void TestConnectionsPanel::addButtonEnabling_data() {
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("all empty") << QStringList{u""_s, u""_s, u""_s, u""_s} << false;
  QTest::newRow("no name") << QStringList{u""_s, u"h"_s, u"u"_s, u"p"_s} << false;
  QTest::newRow("no host") << QStringList{u"n"_s, u""_s, u"u"_s, u"p"_s} << false;
  QTest::newRow("no user") << QStringList{u"n"_s, u"h"_s, u""_s, u"p"_s} << false;
  QTest::newRow("no password") << QStringList{u"n"_s, u"h"_s, u"u"_s, u""_s} << false;
  QTest::newRow("all given") << QStringList{u"n"_s, u"h"_s, u"u"_s, u"p"_s} << true;
  // Fields are tested for being empty, not for being blank, so one space in each is enough.
  QTest::newRow("blanks count as given") << QStringList{u" "_s, u" "_s, u" "_s, u" "_s} << true;
}

void TestConnectionsPanel::addButtonEnabling() {
  QFETCH(QStringList, fields);
  QFETCH(bool, enabled);
  Program program(dir_->path());
  program.inDialog([&](frmAdd& d) {
    QVERIFY(!d.Command1.Enabled());
    TextBox* boxes[] = {&d.Text1, &d.Text2, &d.Text3, &d.Text4};
    // Typed key by key, so the button's state follows the same change events as a user's input. An
    // empty string sends no keys.
    for (int i = 0; i < 4; ++i) QTest::keyClicks(boxes[i], fields[i]);
    QCOMPARE(d.Command1.Enabled(), enabled);
    if (!enabled) return;
    // Clearing any one field disables the button again.
    for (TextBox* box : boxes) {
      // The text is kept and typed back, so each field is tested as the only empty one while the
      // other three are filled.
      const QString text = box->Text();
      box->clear();
      QVERIFY(!d.Command1.Enabled());
      QTest::keyClicks(box, text);
      QVERIFY(d.Command1.Enabled());
    }
  });
  Press(program.panel->Command1);
  QCOMPARE(program.panel->Combo1.ListCount(), 0);
}

void TestConnectionsPanel::cancelStoresNothing() {
  Program program(dir_->path());
  program.inDialog([&](frmAdd& d) {
    Fill(d, u"n"_s, u"h"_s, u"u"_s, u"p"_s);
    Press(d.Command2);
    QVERIFY(!d.isVisible());
  });
  Press(program.panel->Command1);
  QCOMPARE(program.panel->Combo1.ListCount(), 0);
  QVERIFY(!QFile::exists(listPath()));
  QCOMPARE(program.settings().GetConnectionSetting(u"n"_s, u"Host"_s), QString());
}

void TestConnectionsPanel::dialogPlacementAndFrame() {
  Program program(dir_->path());
  // Shows that the handler ran to its end. Without it, a dialog that never opened would skip all
  // the checks and the test would still pass.
  bool checked = false;
  program.inDialog([&](frmAdd& d) {
    // Main window at 40 px (600 twips) left, 600 px (9000 twips) high; the panel 1935 wide.
    QCOMPARE(d.Left(), 600 + 1935 + 75);
    // The sum is 6455, which is no multiple of 15, so `Top` must return the twips that were set
    // and not a value worked back from whole pixels.
    QCOMPARE(d.Top(), 9000 - (1995 + 550));
    QCOMPARE(d.Width(), 4680);
    QCOMPARE(d.Height(), 1995);
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(d.isModal());
    QCOMPARE(d.Text4.echoMode(), QLineEdit::Password);
    QCOMPARE(d.Label1.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(QRect(d.Command1.Left(), d.Command1.Top(), d.Command1.Width(), d.Command1.Height()),
             QRect(3480, 1560, 975, 375));
    checked = true;
  });
  Press(program.panel->Command1);
  QVERIFY(checked);
}

void TestConnectionsPanel::editSavesDetailsAndLeavesListFile() {
  auto program =
      programWith({{u"One"_s, u"one.example"_s, u"u1"_s, u"p1"_s}, {u"Two"_s, u"two.example"_s, u"u2"_s, u"p2"_s}});
  const QByteArray before = listBytes();
  ConnectionsPanel& p = *program->panel;
  // The second entry is edited, so saving to the first by mistake would show up.
  QVERIFY(p.Combo1.SetListIndex(1));
  program->inDialog([&](frmAdd& d) {
    QCOMPARE(d.Caption(), u"Edit Connection Two"_s);
    QCOMPARE(d.Command1.Caption(), u"Save"_s);
    QCOMPARE(d.Text1.Text(), u"Two"_s);
    // The name cannot be changed in an edit. That is why the list file, which holds only names,
    // stays byte for byte the same.
    QVERIFY(!d.Text1.Enabled());
    QCOMPARE((QStringList{d.Text2.Text(), d.Text3.Text(), d.Text4.Text()}),
             (QStringList{u"two.example"_s, u"u2"_s, u"p2"_s}));
    QVERIFY(d.Command1.Enabled());
    d.Text2.SetText(u"2.example"_s);
    d.Text4.SetText(u"new secret"_s);
    Press(d.Command1);
    QVERIFY(!d.isVisible());
  });
  Press(p.Command9);
  QCOMPARE(listBytes(), before);
  QCOMPARE(program->entries(), (QStringList{u"One"_s, u"Two"_s}));
  QCOMPARE(p.Combo1.ListIndex(), 1);
  // The panel shows the saved values at once, without the entry being selected again.
  QCOMPARE((QStringList{p.Label20.Caption(), p.Label21.Caption(), p.Text1.Text()}),
           (QStringList{u"2.example"_s, u"u2"_s, u"new secret"_s}));
  // Asked for in lower case on purpose: section and key names are matched without regard to case.
  QCOMPARE(program->settings().GetConnectionSetting(u"two"_s, u"host"_s), u"2.example"_s);
  // The password was placed by hand as plain text; saving the edit replaces it with a protected
  // one.
  QVERIFY(PasswordProtection::IsProtected(program->settings().GetConnectionSetting(u"Two"_s, u"Pcode"_s)));
  QVERIFY(p.Combo1.SetListIndex(1));  // read back from the store
  QCOMPARE(p.Text1.Text(), u"new secret"_s);
  QVERIFY(program->messages().isEmpty());
}

void TestConnectionsPanel::editOfConnectionWithoutPassword() {
  auto program = programWith({{u"One"_s, u"h"_s, u"u"_s, u""_s}});
  QVERIFY(program->panel->Combo1.SetListIndex(0));
  program->inDialog([&](frmAdd& d) {
    // The empty password keeps Save disabled from the moment the dialog opens, so such a
    // connection can only be saved once a password is typed.
    QVERIFY(!d.Command1.Enabled());
    QTest::keyClicks(&d.Text4, u"typed"_s);
    QVERIFY(d.Command1.Enabled());
    Press(d.Command1);
  });
  Press(program->panel->Command9);
  QVERIFY(program->panel->Combo1.SetListIndex(0));
  QCOMPARE(program->panel->Text1.Text(), u"typed"_s);
}

void TestConnectionsPanel::editWithoutSelectionBeeps() {
  auto program = programWith({{u"One"_s, u"h"_s, u"u"_s, u"p"_s}});
  Press(program->panel->Command9);
  QCOMPARE(program->dialogs().Beeps(), 1);
  QCOMPARE(program->dialogs().ModalsShown(), 0);
}

void TestConnectionsPanel::removeDeletesSectionAndRewritesList() {
  auto program = programWith({{u"A"_s, u"a"_s, u"a"_s, u"a"_s},
                              {u"B, the second"_s, u"b"_s, u"b"_s, u"b"_s},
                              {u"C"_s, u"c"_s, u"c"_s, u"c"_s}});
  // A key that the panel does not show. It must vanish too, which proves the whole section is
  // deleted and not just the three known keys.
  program->settings().SaveConnectionSetting(u"B, the second"_s, u"Other"_s, u"x"_s);
  ConnectionsPanel& p = *program->panel;
  QVERIFY(p.Combo1.SetListIndex(1));
  program->dialogs().QueueAnswer(MsgResult::Yes);
  Press(p.Command2);
  // `value(0)` gives a default message when the list is empty, so a missing question fails the
  // comparisons instead of reading out of range.
  const Dialogs::Message question = program->dialogs().Messages().value(0);
  QCOMPARE(question.text, u"Remove connection B, the second?"_s);
  QCOMPARE(question.buttons, MsgButtons::YesNo);
  QCOMPARE(question.icon, MsgIcon::Question);
  QCOMPARE(program->entries(), (QStringList{u"A"_s, u"C"_s}));
  QCOMPARE(p.Combo1.ListIndex(), -1);
  QCOMPARE((QStringList{p.Label20.Caption(), p.Label21.Caption(), p.Text1.Text()}), (QStringList{u""_s, u""_s, u""_s}));
  QCOMPARE(listBytes(), "\"A\"\r\n\"C\"\r\n"_ba);
  // The default `gone` separates a deleted key from one that is still there with an empty value.
  for (const QString& key : {u"Host"_s, u"User"_s, u"Pcode"_s, u"Other"_s})
    QCOMPARE(program->settings().GetConnectionSetting(u"B, the second"_s, key, u"gone"_s), u"gone"_s);
  QCOMPARE(program->settings().GetConnectionSetting(u"C"_s, u"Host"_s), u"c"_s);
}

void TestConnectionsPanel::removeAnsweredNoChangesNothing() {
  auto program = programWith({{u"A"_s, u"a"_s, u"a"_s, u"a"_s}});
  const QByteArray before = listBytes();
  QVERIFY(program->panel->Combo1.SetListIndex(0));
  program->dialogs().QueueAnswer(MsgResult::No);
  Press(program->panel->Command2);
  QCOMPARE(program->entries(), QStringList{u"A"_s});
  QCOMPARE(program->panel->Label20.Caption(), u"a"_s);
  QCOMPARE(listBytes(), before);
  QCOMPARE(program->settings().GetConnectionSetting(u"A"_s, u"Host"_s), u"a"_s);
}

void TestConnectionsPanel::removeOnlyConnectionLeavesEmptyFile() {
  auto program = programWith({{u"Only"_s, u"o"_s, u"o"_s, u"o"_s}});
  QVERIFY(program->panel->Combo1.SetListIndex(0));
  program->dialogs().QueueAnswer(MsgResult::Yes);
  Press(program->panel->Command2);
  QCOMPARE(program->panel->Combo1.ListCount(), 0);
  QVERIFY(QFile::exists(listPath()));
  QCOMPARE(listBytes(), QByteArray());
  // The mask picks out the read and write bits for group and others, and all must be off;
  // owner-only permissions such as 0600 pass.
  QCOMPARE(QFile::permissions(listPath()) &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
           QFile::Permissions());
}

void TestConnectionsPanel::okPressesTheToggle() {
  Program program(dir_->path());
  Press(program.panel->Command3);
  // OK does its work through the callback given to the panel's constructor, which here only
  // counts.
  QCOMPARE(program.ssCommand1Presses, 1);
}

void TestConnectionsPanel::unreadablePasswordReportedOnce() {
  // Values protected under another user's key, and one changed afterwards.
  QTemporaryDir otherUser;
  auto theirs = PasswordProtection::WithKeyFile(otherUser.path());
  auto program = programWith({{u"A"_s, u"a"_s, u"a"_s, *theirs->Protect(u"their secret"_s)},
                              {u"B"_s, u"b"_s, u"b"_s, *theirs->Protect(u"other secret"_s)},
                              {u"C"_s, u"c"_s, u"c"_s, u"plain"_s}});
  ConnectionsPanel& p = *program->panel;
  // Two different unreadable entries and then the first again. All three selections together raise
  // one message, so it is given once per run and not once per connection or per click.
  for (int i : {0, 1, 0}) {
    QVERIFY(p.Combo1.SetListIndex(i));
    QCOMPARE(p.Text1.Text(), QString());
  }
  QCOMPARE(program->messages().size(), 1);
  QVERIFY(!program->messages().first().contains(u"secret"_s));
  QVERIFY(p.Combo1.SetListIndex(2));
  QCOMPARE(p.Text1.Text(), u"plain"_s);
  QCOMPARE(p.Label20.Caption(), u"c"_s);
}

void TestConnectionsPanel::unreadableListReportedOnceAndKept() {
  // A list file that exists but cannot be read (a folder where the file should be).
  QVERIFY(QDir(dir_->path()).mkdir(u"connection.tsd"_s));
  QFile inside(QDir(listPath()).filePath(u"kept"_s));
  QVERIFY(inside.open(QIODevice::WriteOnly));
  inside.close();
  Program program(dir_->path());
  program.panel->LoadConnectionList();
  QCOMPARE(program.panel->Combo1.ListCount(), 0);
  QCOMPARE(program.messages().size(), 1);
  QVERIFY(program.messages().first().contains(listPath()));
  QCOMPARE(program.dialogs().Messages().first().icon, MsgIcon::Exclamation);

  // Adding and removing go on in the list; the file is left alone.
  program.inDialog([&](frmAdd& d) {
    Fill(d, u"New"_s, u"h"_s, u"u"_s, u"p"_s);
    Press(d.Command1);
  });
  // Since the list could not be read, adding changes only the combo box and the settings. No save
  // error follows, as the message count below shows.
  Press(program.panel->Command1);
  QCOMPARE(program.entries(), QStringList{u"New"_s});
  QCOMPARE(program.settings().GetConnectionSetting(u"New"_s, u"Host"_s), u"h"_s);
  program.dialogs().QueueAnswer(MsgResult::Yes);
  // No selection is made first, because the newly added connection is already the selected one.
  Press(program.panel->Command2);
  QCOMPARE(program.messages().size(), 2);  // the question only
  QVERIFY(inside.exists());
}

void TestConnectionsPanel::unwritableListReportedOnce() {
  auto program = programWith({{u"A"_s, u"a"_s, u"a"_s, u"a"_s}});
  // The file cannot be replaced any more.
  QVERIFY(QFile::remove(listPath()));
  QVERIFY(QDir(dir_->path()).mkdir(u"connection.tsd"_s));
  program->inDialog([&](frmAdd& d) {
    Fill(d, u"B"_s, u"h"_s, u"u"_s, u"p"_s);
    Press(d.Command1);
    QVERIFY(!d.isVisible());
  });
  Press(program->panel->Command1);
  QCOMPARE(program->messages().size(), 1);
  QVERIFY(program->messages().first().startsWith(u"The connection list could not be saved:"_s));
  // A failed save of the list does not undo the add: the entry stays in the combo box and its
  // details stay in the settings.
  QCOMPARE(program->entries(), (QStringList{u"A"_s, u"B"_s}));
  QCOMPARE(program->settings().GetConnectionSetting(u"B"_s, u"Host"_s), u"h"_s);
  QVERIFY(QFileInfo(listPath()).isDir());
  // `QDir::Files` leaves out folders such as the one at the list's path, and `QDir::Hidden` brings
  // in any temporary file with a leading dot.
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
           (QStringList{u"settings.ini"_s}));  // no half-written file left behind
}

void TestConnectionsPanel::unwritableSettingsReported() {
  Program program(dir_->path());
  const QString settingsFile = program.settings().FilePath();
  // Removing must succeed, so the settings file has to exist as soon as the program is built. A
  // folder then takes its path and makes writing fail.
  QVERIFY(QFile::remove(settingsFile));
  QVERIFY(QDir().mkdir(settingsFile));
  program.inDialog([&](frmAdd& d) {
    Fill(d, u"N"_s, u"h"_s, u"u"_s, u"p"_s);
    Press(d.Command1);
  });
  Press(program.panel->Command1);
  QCOMPARE(program.messages(),
           QStringList{u"The connection could not be saved in the settings file:"_s + CrLf + settingsFile});
  // The settings failure is reported once, yet the name still reaches both the combo box and the
  // list file.
  QCOMPARE(program.entries(), QStringList{u"N"_s});
  QCOMPARE(listBytes(), "\"N\"\r\n"_ba);
}

// Supplies `main` with the application object the widgets need. As the test class is declared in a
// .cpp, the moc output has to be included after it.
QTEST_MAIN(TestConnectionsPanel)
#include "tst_connections_panel.moc"
