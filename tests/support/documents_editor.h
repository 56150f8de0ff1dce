#pragma once

// The program as the documents' tests and benchmarks drive it: a stored
// connection "Local" to 127.0.0.1 (or the connections given) and the main
// window loaded and shown
// offscreen, with the program's own FTP client, toolbar commands and remote
// browser.

#include "shell/form1_parts.h"
#include "shell/program.h"
#include "test_ftp_server.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace scrivane {

// A stored connection.
struct Site {
  QString name;
  QString host;
  QString user;
  QString password;
};

// One run of the program over a fresh program folder.
class Editor {
 public:
  Editor(const QString& user, const QString& password)
      : Editor({Site{QStringLiteral("Local"), QStringLiteral("127.0.0.1"), user, password}}) {}
  // The connections in list order; the first is selected.
  explicit Editor(const QList<Site>& sites) : program_(std::make_unique<Program>(Platform::ForTests(folder_.path()))) {
    QByteArray list;
    SettingsStore& settings = program_->Sys().Settings();
    for (const Site& site : sites) {
      list += '"' + site.name.toUtf8() + "\"\r\n";
      settings.SaveConnectionSetting(site.name, QStringLiteral("Host"), site.host);
      settings.SaveConnectionSetting(site.name, QStringLiteral("User"), site.user);
      settings.SaveConnectionSetting(site.name, QStringLiteral("Pcode"), site.password);
    }
    WriteWholeFile(folder_.filePath(QStringLiteral("connection.tsd")), list);
    program_->LoadForm1();
    form1().show();
  }

  // The next run of the program over the same folder and settings.
  void restart() {
    program_.reset();
    program_ = std::make_unique<Program>(Platform::ForTests(folder_.path()));
    program_->LoadForm1();
    form1().show();
  }

  Program& program() { return *program_; }
  Form1& form1() { return program_->MainWindow(); }
  DocumentSlots& slots() { return *form1().Slots; }
  FtpClient& ftp() { return program_->Ftp(); }
  Dialogs& dialogs() { return program_->Sys().Dialog(); }
  RemoteBrowser& browser() { return *form1().Browser; }
  QString folder() const { return folder_.path(); }

  void press(const QString& key) { form1().Commands->Toolbar1_ButtonClick(form1().Toolbar1->Buttons(key)); }
  bool busy() { return form1().Timer2.Enabled(); }

  // The remote list as "name:kind" in its order.
  QStringList entries() {
    QStringList list;
    ListView& view = *form1().ListView1;
    for (int i = 1; i <= view.Count(); ++i) list << view.Text(i) + QChar(u':') + QString::number(view.Picture(i));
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
    QVERIFY2(at > 0, qPrintable(QStringLiteral("no entry ") + name));
    const QPoint centre = view.visualRect(view.model()->index(at - 1, 0)).center();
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
};

// A test server over a fresh folder "root", filled by `fill`.
struct Server {
  QTemporaryDir dir;
  QString root() const { return dir.filePath(QStringLiteral("root")); }
  std::unique_ptr<TestFtpServer> server;
  bool start(ServerKind kind, const std::function<void(const QString&)>& fill, const QString& scenario = QString()) {
    QDir(dir.path()).mkpath(QStringLiteral("root"));
    fill(root());
    QString why;
    server = TestFtpServer::Start(kind, root(), why, scenario);
    if (!server) qWarning("%s", qPrintable(why));
    return server != nullptr;
  }
};

}  // namespace scrivane
