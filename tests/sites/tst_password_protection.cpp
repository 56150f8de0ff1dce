/*
 * Checks how passwords are turned into a stored form and back under a 32-byte key, and which key
 * store supplies that key. The tests on real files build the protection over a temporary folder
 * that is made anew before each test and data row, so no key carries over between them. The tests
 * on store order use stores in memory that count their calls and can run code in the middle of a
 * save. The session bus address points at a path that does not exist, and the fallback test relies
 * on this to find the Secret Service unreachable.
 */
#include "sites/key_file_store.h"
#include "sites/password_protection.h"
#include "sites/secret_service_key_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// A key store in memory, to show which store the key is taken from and kept in.
class MemoryKeyStore : public KeyStore {
 public:
  // The state given here is what Load answers until a Save is accepted; from then on it is Found.
  explicit MemoryKeyStore(Lookup state) : state_(state) {}
  Lookup Load(QByteArray& key) override {
    ++loads;
    if (state_ == Lookup::Found) key = key_;
    return state_;
  }
  bool Save(const QByteArray& key) override {
    // Counted before the hook and the refusal, so this tells how often the store was asked, not
    // how often it kept a key.
    ++saves;
    // Runs before the key and the state change, so calls made from the hook meet a store that does
    // not have its key yet.
    if (duringSave) duringSave();
    if (!takesKeys) return false;
    key_ = key;
    state_ = Lookup::Found;
    return true;
  }
  // When false, Save refuses while Load goes on answering as before: a store that can be read but
  // not written.
  bool takesKeys = true;
  // Runs inside Save, as events do while a real store waits for its answer.
  std::function<void()> duringSave;
  int loads = 0;
  int saves = 0;

 private:
  Lookup state_;
  QByteArray key_;
};

// Key stores in memory, in order, and the protection over them.
struct MemoryStores {
  explicit MemoryStores(std::initializer_list<KeyStore::Lookup> lookups) {
    std::vector<std::unique_ptr<KeyStore>> owned;
    for (KeyStore::Lookup lookup : lookups) {
      auto store = std::make_unique<MemoryKeyStore>(lookup);
      // Taken before the move below gives the store away, so that a test can still reach it by its
      // position.
      stores.push_back(store.get());
      owned.push_back(std::move(store));
    }
    protection = std::make_unique<PasswordProtection>(std::move(owned));
  }
  // Not owning: the stores were handed to the protection, so these pointers are good only while it
  // lives.
  std::vector<MemoryKeyStore*> stores;
  std::unique_ptr<PasswordProtection> protection;
};

// Gives the permission bits without the file type. A failed stat gives 0, which matches neither
// 0600 nor 0700, so a missing file fails the comparison.
unsigned ModeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

}  // namespace

// Qt Test runs the slots in the order declared here, with init before each test and each data row.
// A slot ending in _data fills the table for the slot named before that ending.
class TestPasswordProtection : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void init();
  void roundTrip_data();
  void roundTrip();
  void protectedFormHidesThePassword();
  void plainValueReadsAsThePassword_data();
  void plainValueReadsAsThePassword();
  void valueThatCannotBeOpenedReadsAsNothing_data();
  void valueThatCannotBeOpenedReadsAsNothing();
  void anotherUsersValueCannotBeOpened();
  void keyFileIsPrivateAndLasts();
  void readingCreatesNoKey();
  void damagedKeyFileIsNeverReplaced();
  void keyStoresInOrder();
  void unreachableSecretServiceFallsBackToKeyFile();
  void noSecondCallInsideAStoresWait();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestPasswordProtection::initTestCase() {
  // No test here may reach the keyring of the user running it.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/scrivane-test-bus");
}

void TestPasswordProtection::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void TestPasswordProtection::roundTrip_data() {
  QTest::addColumn<QString>("password");
  QTest::newRow("simple") << u"secret"_s;
  // Must come back as an empty string, which is not the same as nullopt, the answer for a value
  // that cannot be opened.
  QTest::newRow("empty") << u""_s;
  QTest::newRow("blanks and punctuation") << u"  p@ss, \"word\" "_s;
  QTest::newRow("non-ASCII") << u"pässwörd€日本"_s;
  // A password that itself begins with the prefix is protected like the others, not passed through
  // as already done.
  QTest::newRow("looks protected") << u"{scrivane-secretbox-1}abc"_s;
  QTest::newRow("long") << QString(4096, u'z');
}

void TestPasswordProtection::roundTrip() {
  QFETCH(QString, password);
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  const std::optional<QString> stored = protection->Protect(password);
  QVERIFY(stored);
  QVERIFY(PasswordProtection::IsProtected(*stored));
  // Compared as optionals, so a value that fails to open shows up as a mismatch and an empty
  // optional is not dereferenced.
  QCOMPARE(protection->Reveal(*stored), std::optional<QString>(password));
}

void TestPasswordProtection::protectedFormHidesThePassword() {
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  const QString first = *protection->Protect(u"hunter2hunter2"_s);
  // Same object and so the same key as above: the two forms can differ only through something new
  // in each call.
  const QString second = *protection->Protect(u"hunter2hunter2"_s);
  QVERIFY(!first.contains(u"hunter2"_s));
  QVERIFY(!QByteArray::fromBase64(first.toLatin1()).contains("hunter2"));
  QVERIFY2(first != second, "each value has a nonce of its own");
}

void TestPasswordProtection::plainValueReadsAsThePassword_data() {
  QTest::addColumn<QString>("stored");
  QTest::newRow("typed by hand") << u"letmein"_s;
  QTest::newRow("missing value") << u""_s;
  QTest::newRow("prefix not at the start") << u"x{scrivane-secretbox-1}"_s;
}

void TestPasswordProtection::plainValueReadsAsThePassword() {
  QFETCH(QString, stored);
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  // Text without the prefix at its start comes back unchanged, though the fresh folder holds no
  // key.
  QCOMPARE(protection->Reveal(stored), std::optional<QString>(stored));
}

void TestPasswordProtection::valueThatCannotBeOpenedReadsAsNothing_data() {
  QTest::addColumn<int>("change");  // 0 flip a letter, 1 cut short, 2 not base64, 3 prefix only
  QTest::newRow("a letter changed") << 0;
  QTest::newRow("cut short") << 1;
  QTest::newRow("not base64") << 2;
  QTest::newRow("prefix only") << 3;
}

void TestPasswordProtection::valueThatCannotBeOpenedReadsAsNothing() {
  QFETCH(int, change);
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  QString stored = *protection->Protect(u"secret password"_s);
  // One past the closing brace. For the prefix {scrivane-secretbox-1} the brace is at 21, so the
  // length is 22.
  const qsizetype prefixLength = stored.indexOf(u'}') + 1;
  switch (change) {
    case 0: {
      // With a prefix of 22 this is position 52, inside the encoded part. Choosing B where an A
      // already stands makes sure the text really changes, and it remains valid base64, so the
      // refusal must come from the contents.
      const qsizetype at = prefixLength + 30;
      stored[at] = stored[at] == u'A' ? u'B' : u'A';
      break;
    }
    // Eight characters are two base64 groups of four, so the rest can still decode and has to be
    // refused for what it holds.
    case 1: stored.chop(8); break;
    // QByteArray::fromBase64 skips such characters by default, so this row passes only if the
    // decoding is strict.
    case 2: stored += u"!!"_s; break;
    case 3: stored.truncate(prefixLength); break;
  }
  QCOMPARE(protection->Reveal(stored), std::nullopt);
}

void TestPasswordProtection::anotherUsersValueCannotBeOpened() {
  QTemporaryDir otherUser;
  const QString stored = *PasswordProtection::WithKeyFile(otherUser.path())->Protect(u"theirs"_s);
  auto mine = PasswordProtection::WithKeyFile(dir_->path());
  // Gives this folder a key of its own, so the refusal below comes from the wrong key and not from
  // a missing one.
  QVERIFY(mine->Protect(u"mine"_s));
  QCOMPARE(mine->Reveal(stored), std::nullopt);
}

void TestPasswordProtection::keyFileIsPrivateAndLasts() {
  // Neither level exists yet, so saving the key has to create both.
  const QString folder = dir_->filePath(u"data/Scrivane"_s);
  const QString stored = *PasswordProtection::WithKeyFile(folder)->Protect(u"kept"_s);
  KeyFileStore store(folder);
  QCOMPARE(ModeOf(store.FilePath()), 0600u);
  QCOMPARE(QFileInfo(store.FilePath()).size(), 32);
  QCOMPARE(ModeOf(folder), 0700u);
  // QDir::Files leaves hidden files out: no other visible file lies beside the key.
  QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"password.key"_s});
  // A later run, a fresh object: the same key.
  QCOMPARE(PasswordProtection::WithKeyFile(folder)->Reveal(stored), std::optional<QString>(u"kept"_s));
}

void TestPasswordProtection::readingCreatesNoKey() {
  QTemporaryDir otherUser;
  // A well-formed value under another folder's key, so Reveal has to look for a key here and finds
  // none. Making one is left to Protect.
  const QString stored = *PasswordProtection::WithKeyFile(otherUser.path())->Protect(u"x"_s);
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  QCOMPARE(protection->Reveal(stored), std::nullopt);
  QVERIFY(!QFile::exists(KeyFileStore(dir_->path()).FilePath()));
}

void TestPasswordProtection::damagedKeyFileIsNeverReplaced() {
  KeyFileStore store(dir_->path());
  QFile file(store.FilePath());
  QVERIFY(file.open(QIODevice::WriteOnly));
  // Five bytes instead of 32. Protect has to give up here, since a new key written over the file
  // would end any chance of repairing the old one.
  file.write("short");
  file.close();
  auto protection = PasswordProtection::WithKeyFile(dir_->path());
  QCOMPARE(protection->Protect(u"x"_s), std::nullopt);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), "short"_ba);
}

void TestPasswordProtection::keyStoresInOrder() {
  using Lookup = KeyStore::Lookup;
  const QByteArray key(32, 'k');
  QString stored;
  {  // a key found in a later store is used, and no store is written
    MemoryStores run({Lookup::Missing, Lookup::Missing});
    // Seeds the store directly, which counts as one save; the count of 1 below therefore means
    // that the protection added none.
    run.stores[1]->Save(key);
    stored = *run.protection->Protect(u"p"_s);
    QCOMPARE(run.stores[0]->saves, 0);
    QCOMPARE(run.stores[1]->saves, 1);
  }
  {
    // An unavailable first store does not end the search. The value from the block above opens
    // because the second store holds the same key.
    MemoryStores run({Lookup::Unavailable, Lookup::Missing});
    run.stores[1]->Save(key);
    QCOMPARE(run.protection->Reveal(stored), std::optional<QString>(u"p"_s));
  }
  {  // a new key goes to the first store that answered and takes it
    // Store 0 is not asked to save because it was unavailable, store 1 is asked and refuses, and
    // store 2 keeps the key.
    MemoryStores run({Lookup::Unavailable, Lookup::Missing, Lookup::Missing});
    run.stores[1]->takesKeys = false;
    QVERIFY(run.protection->Protect(u"p"_s));
    // Uses the key already held, so the counts below stay as the first call left them.
    QVERIFY(run.protection->Protect(u"q"_s));
    QCOMPARE(run.stores[0]->saves, 0);
    QCOMPARE(run.stores[1]->saves, 1);
    QCOMPARE(run.stores[2]->saves, 1);
    for (MemoryKeyStore* store : run.stores) QCOMPARE(store->loads, 1);  // looked up once a run
  }
  {  // no store takes it: nothing to protect with
    MemoryStores run({Lookup::Unavailable, Lookup::Missing});
    // With the key kept nowhere, a value protected under it could not be opened in a later run, so
    // Protect gives nothing.
    run.stores[1]->takesKeys = false;
    QCOMPARE(run.protection->Protect(u"p"_s), std::nullopt);
  }
}

void TestPasswordProtection::unreachableSecretServiceFallsBackToKeyFile() {
  QByteArray key;
  // The difference matters: a store that answers Missing may be offered a new key, one that is
  // Unavailable is passed over.
  QCOMPARE(SecretServiceKeyStore().Load(key), KeyStore::Lookup::Unavailable);
  std::vector<std::unique_ptr<KeyStore>> stores;
  stores.push_back(std::make_unique<SecretServiceKeyStore>());
  stores.push_back(std::make_unique<KeyFileStore>(dir_->path()));
  PasswordProtection protection(std::move(stores));
  const QString stored = *protection.Protect(u"fallback"_s);
  QVERIFY(QFile::exists(KeyFileStore(dir_->path()).FilePath()));
  // Opening the value with the key file alone shows that the file holds the very key it was
  // protected with.
  QCOMPARE(PasswordProtection::WithKeyFile(dir_->path())->Reveal(stored), std::optional<QString>(u"fallback"_s));
}

// A save or read that starts while a store is being asked gets nothing and
// asks no store: it could otherwise make a second key.
void TestPasswordProtection::noSecondCallInsideAStoresWait() {
  MemoryStores memory{KeyStore::Lookup::Missing, KeyStore::Lookup::Missing};
  PasswordProtection& protection = *memory.protection;
  const QString plainStored = u"plain"_s;
  // The first two start with text and the last one empty, so each check below fails if the hook
  // did not run.
  std::optional<QString> inner = u"not run"_s, innerRead = u"not run"_s, innerPlain;
  memory.stores[0]->duringSave = [&] {
    inner = protection.Protect(u"second"_s);
    // Eighty letters decode to 60 bytes, so this has the form of a protected value and Reveal
    // would need the key for it.
    innerRead = protection.Reveal(u"{scrivane-secretbox-1}"_s + QString(80, u'A'));
    innerPlain = protection.Reveal(plainStored);
  };
  const std::optional<QString> outer = protection.Protect(u"first"_s);
  QVERIFY(outer.has_value());
  QCOMPARE(inner, std::nullopt);
  QCOMPARE(innerRead, std::nullopt);
  // A plain value needs no key, so it is answered even in the middle of a save.
  QCOMPARE(innerPlain, std::optional<QString>(plainStored));
  QCOMPARE(memory.stores[0]->saves, 1);
  QCOMPARE(memory.stores[1]->saves, 0);
  // The outer call looked in both stores before saving; the nested calls added no lookup.
  QCOMPARE(memory.stores[0]->loads + memory.stores[1]->loads, 2);
  // Once the key is in, both work again.
  QCOMPARE(protection.Reveal(*outer), std::optional<QString>(u"first"_s));
  // The hook is still set, but the key is held by now, so no save sets it off again.
  QVERIFY(protection.Protect(u"second"_s).has_value());
}

QTEST_GUILESS_MAIN(TestPasswordProtection)
#include "tst_password_protection.moc"
