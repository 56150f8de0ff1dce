/*
 * Runs the Secret Service key store against a real keyring daemon on a session bus started for
 * this test, and skips the tests if that cannot be had. The bus starts first, then the daemon, and
 * this process is pointed at the bus only once the service's name has an owner there. Both tests
 * share the one daemon and depend on their order: the time limit test needs a keyring without a
 * key and leaves it so, and the other then puts a key in.
 */
#include "sites/key_file_store.h"
#include "sites/password_protection.h"
#include "sites/secret_service_key_store.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>

#include <memory>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// Does nothing for an empty pointer or an ended process, so it can be called again. A process
// halted by SIGSTOP does not act on terminate, but kill still ends it.
void Stop(std::unique_ptr<QProcess>& process) {
  if (!process || process->state() == QProcess::NotRunning) return;
  process->terminate();
  if (!process->waitForFinished(3000)) {
    process->kill();
    process->waitForFinished(3000);
  }
}

}  // namespace

// The Secret Service of a private session: a D-Bus session bus and a keyring
// daemon of their own, in a temporary home, unlocked with a test password.
// Nothing here reaches the keyring of the user running the test.
class TestSecretServiceKeyStore : public QObject {
  Q_OBJECT

 public:
  // Covers a run that ends without cleanupTestCase. The body runs before the members are
  // destroyed, so the processes are stopped before their temporary home is removed.
  ~TestSecretServiceKeyStore() override { cleanupTestCase(); }

 private Q_SLOTS:
  void initTestCase();
  void cleanupTestCase();
  // Has to stay ahead of the next slot: Qt Test runs them in this order, and the next one leaves a
  // key in the keyring.
  void unansweredCallEndsAtItsTimeLimit();
  void keyKeptInTheSecretService();

 private:
  bool startPrivateSecretService(QString& why);
  bool secretServiceOnBus();

  QTemporaryDir home_;
  QProcessEnvironment environment_;
  QString busAddress_;
  std::unique_ptr<QProcess> bus_;
  std::unique_ptr<QProcess> keyring_;
};

void TestSecretServiceKeyStore::initTestCase() {
  // Until the private bus runs, no call may find the user's own.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/scrivane-test-bus");
  QString why;
  // A skip in initTestCase skips the tests as well, so a machine without the tools reports no
  // failure.
  if (!startPrivateSecretService(why)) QSKIP(qPrintable(u"no private Secret Service could be started: "_s + why));
  // The daemons got the address through environment_; this sets it for the test process itself.
  qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.toUtf8());
}

void TestSecretServiceKeyStore::cleanupTestCase() {
  // The keyring goes first, as it is a client of the bus.
  Stop(keyring_);
  Stop(bus_);
}

// On failure, why holds the cause, and a process already started is left for cleanupTestCase to
// stop.
bool TestSecretServiceKeyStore::startPrivateSecretService(QString& why) {
  const QString dbusDaemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
  const QString keyringDaemon = QStandardPaths::findExecutable(u"gnome-keyring-daemon"_s);
  if (dbusDaemon.isEmpty() || keyringDaemon.isEmpty() || QStandardPaths::findExecutable(u"dbus-send"_s).isEmpty()) {
    why = u"dbus-daemon, dbus-send or gnome-keyring-daemon is not installed"_s;
    return false;
  }
  if (!home_.isValid()) {
    why = u"no temporary folder"_s;
    return false;
  }
  // This folder also serves as XDG_RUNTIME_DIR, which must be open to its owner alone.
  QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  environment_ = QProcessEnvironment::systemEnvironment();
  environment_.insert(u"HOME"_s, home_.path());
  environment_.insert(u"XDG_DATA_HOME"_s, home_.filePath(u"data"_s));
  environment_.insert(u"XDG_CONFIG_HOME"_s, home_.filePath(u"config"_s));
  environment_.insert(u"XDG_CACHE_HOME"_s, home_.filePath(u"cache"_s));
  environment_.insert(u"XDG_RUNTIME_DIR"_s, home_.path());
  // Without a display no child can open a window on the user's desktop.
  environment_.remove(u"DISPLAY"_s);
  environment_.remove(u"WAYLAND_DISPLAY"_s);

  bus_ = std::make_unique<QProcess>();
  bus_->setProcessEnvironment(environment_);
  // With --nofork the daemon stays the process started here, so Stop can end it. The address goes
  // to standard output, where its arrival also shows that the bus is up.
  bus_->start(dbusDaemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s,
                           u"--address=unix:path="_s + home_.filePath(u"bus"_s)});
  if (!bus_->waitForStarted(5000) || !bus_->waitForReadyRead(5000)) {
    why = u"dbus-daemon did not start: "_s + QString::fromLocal8Bit(bus_->readAllStandardError());
    return false;
  }
  // Read back and not built from the path, since the daemon may add to the address, such as a
  // guid.
  busAddress_ = QString::fromUtf8(bus_->readLine()).trimmed();
  environment_.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress_);

  keyring_ = std::make_unique<QProcess>();
  keyring_->setProcessEnvironment(environment_);
  keyring_->start(keyringDaemon, {u"--unlock"_s, u"--components=secrets"_s, u"--foreground"_s});
  if (!keyring_->waitForStarted(5000)) {
    why = u"gnome-keyring-daemon did not start"_s;
    return false;
  }
  keyring_->write("test keyring password");
  // The daemon reads the password up to the end of its input, so the channel has to be closed.
  keyring_->closeWriteChannel();

  const QDeadlineTimer deadline(10000);
  while (!secretServiceOnBus()) {
    // A daemon that has ended cannot come onto the bus any more, so the wait stops early.
    if (deadline.hasExpired() || keyring_->state() == QProcess::NotRunning) {
      why = u"the keyring daemon did not come onto the bus: "_s +
            QString::fromLocal8Bit(keyring_->readAllStandardError());
      return false;
    }
    QTest::qWait(100);
  }
  return true;
}

// Asks the bus, not the service, so the question cannot itself start a service. It runs in a
// process of its own because this one still has the unusable address.
bool TestSecretServiceKeyStore::secretServiceOnBus() {
  QProcess ask;
  ask.setProcessEnvironment(environment_);
  ask.start(u"dbus-send"_s,
            {u"--session"_s, u"--print-reply"_s, u"--dest=org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s,
             u"org.freedesktop.DBus.NameHasOwner"_s, u"string:org.freedesktop.secrets"_s});
  if (!ask.waitForFinished(5000)) {
    ask.kill();
    ask.waitForFinished(1000);
    return false;
  }
  // If dbus-send could not connect, the output lacks this text and the answer is false.
  return ask.readAllStandardOutput().contains("boolean true");
}

void TestSecretServiceKeyStore::keyKeptInTheSecretService() {
  QByteArray key;
  QCOMPARE(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Missing);

  QTemporaryDir keyFolder;
  // Each call builds fresh stores and a fresh protection, as a new run would; only the keyring and
  // the folder carry over.
  auto protection = [&keyFolder] {
    std::vector<std::unique_ptr<KeyStore>> stores;
    stores.push_back(std::make_unique<SecretServiceKeyStore>());
    stores.push_back(std::make_unique<KeyFileStore>(keyFolder.path()));
    return std::make_unique<PasswordProtection>(std::move(stores));
  };
  const QString stored = *protection()->Protect(u"kept in the keyring"_s);
  QVERIFY2(!QFile::exists(KeyFileStore(keyFolder.path()).FilePath()),
           "the key went to the Secret Service, not to a file");
  QCOMPARE(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Found);
  QCOMPARE(key.size(), 32);

  // A later run finds the same key there.
  QCOMPARE(protection()->Reveal(stored), std::optional<QString>(u"kept in the keyring"_s));
  // Without the keyring's key the value cannot be opened.
  QCOMPARE(PasswordProtection::WithKeyFile(keyFolder.path())->Reveal(stored), std::nullopt);
}

// A keyring that never answers (the daemon stopped, as while its prompt
// waits for the user): events run during the wait, which ends at its time
// limit, and the key goes to the key file.
void TestSecretServiceKeyStore::unansweredCallEndsAtItsTimeLimit() {
  QByteArray key;
  QCOMPARE(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Missing);
  const qint64 daemon = keyring_->processId();
  QVERIFY(::kill(static_cast<pid_t>(daemon), SIGSTOP) == 0);
  // A failed check returns from the test early, and this still wakes the daemon. On the normal
  // path it signals a second time, which does nothing to a running process.
  struct Resume {
    qint64 pid;
    ~Resume() { ::kill(static_cast<pid_t>(pid), SIGCONT); }
  } resume{daemon};

  int ticks = 0;
  // Fires as soon as events are processed. Nothing but the Load below does that before the check,
  // so one tick shows that its wait ran them.
  QTimer::singleShot(0, this, [&ticks] { ++ticks; });
  const std::chrono::milliseconds limit(400);
  QCOMPARE(SecretServiceKeyStore(limit).Load(key), KeyStore::Lookup::Unavailable);
  QVERIFY2(ticks == 1, "events ran while the call waited");
  QVERIFY(!SecretServiceKeyStore(limit).Save(QByteArray(32, 'k')));

  QTemporaryDir keyFolder;
  std::vector<std::unique_ptr<KeyStore>> stores;
  stores.push_back(std::make_unique<SecretServiceKeyStore>(limit));
  stores.push_back(std::make_unique<KeyFileStore>(keyFolder.path()));
  PasswordProtection protection(std::move(stores));
  // The halted keyring cannot answer within the limit, so the protection moves on to the key file.
  const std::optional<QString> stored = protection.Protect(u"kept in the file"_s);
  QVERIFY(stored.has_value());
  QCOMPARE(PasswordProtection::WithKeyFile(keyFolder.path())->Reveal(*stored),
           std::optional<QString>(u"kept in the file"_s));

  // Once it runs again, the keyring answers as before, and the saves it
  // carries out late are taken back: the file's key stays the only one.
  ::kill(static_cast<pid_t>(daemon), SIGCONT);
  // Asked repeatedly, as the daemon first has to work through the calls that piled up while it was
  // halted.
  QTRY_COMPARE_WITH_TIMEOUT(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Missing, 10000);
  // The first Missing may come before a late save is carried out, so the question is put again
  // after a pause.
  QTest::qWait(500);
  QCOMPARE(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Missing);
}

QTEST_GUILESS_MAIN(TestSecretServiceKeyStore)
#include "tst_secret_service_key_store.moc"
