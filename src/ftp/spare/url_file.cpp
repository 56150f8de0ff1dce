#include "ftp/spare/url_file.h"

#include "ftp/ftp_client.h"
#include "platform/settings_store.h"

#include <QFile>

#include <optional>
#include <utility>

namespace scrivane {

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Scheme { None, File, Web };

// Finds the scheme marker and leaves in URL only what follows it. Searched
// in URL itself: an upper-cased copy can be longer ("ß" gives "SS"), and its
// positions would not be URL's.
Scheme TakeScheme(QString& URL) {
  for (const auto& [marker, scheme] : {std::pair{u"FILE://"_s, Scheme::File}, std::pair{u"HTTP://"_s, Scheme::Web}}) {
    const qsizetype found = URL.indexOf(marker, 0, Qt::CaseInsensitive);
    if (found < 0) continue;
    URL = URL.mid(found + marker.size());
    return scheme;
  }
  return Scheme::None;
}

struct Address {
  QString host;
  QString directory;  // without its final separator; empty for the root
  QString fileName;
};

// Host, directory and file name of what follows the scheme. Directories end
// at "/", or at "\" once the rest holds no "/".
std::optional<Address> SplitAddress(const QString& afterScheme) {
  const QString text = afterScheme.left(afterScheme.indexOf(u' '));
  const qsizetype slash = text.indexOf(u'/');
  if (slash < 0) return std::nullopt;
  Address address;
  const QString hostPart = text.left(slash);
  // A port is read but never used: the login always goes to port 21.
  address.host = hostPart.left(hostPart.indexOf(u':'));

  qsizetype rest = slash;
  for (;;) {
    qsizetype separator = text.indexOf(u'/', rest);
    if (separator < 0) separator = text.indexOf(u'\\', rest);
    if (separator < 0) break;
    address.directory += QStringView(text).mid(rest, separator + 1 - rest);
    rest = separator + 1;
  }
  if (address.directory.isEmpty()) return std::nullopt;
  address.directory.chop(1);
  address.fileName = text.mid(rest);
  return address;
}

// A name that stays inside the local folder.
bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(u'\\');
}

bool Fetch(FtpClient& ftp, const Address& address, const QString& localPath) {
  ftp.SendFTPCommand(u"CWD "_s + address.directory);
  if (ftp.WaitForReply() != 250) return false;
  // A download writes from the start of its file without shortening it.
  // Removed whether or not it seems to exist: a link to nowhere would
  // otherwise be written through.
  QFile::remove(localPath);
  ftp.SendFTPCommand(u"RETR "_s + address.fileName, true, localPath);
  if (ftp.WaitForReply() == 226 && QFile::exists(localPath)) return true;
  // A failed fetch leaves no empty or partial file behind.
  ftp.CloseDataConnection();
  QFile::remove(localPath);
  return false;
}

}  // namespace

bool GetURLFile(FtpClient& ftp, const SettingsStore& settings, QString& URL, QString& LocalFolder, QString& Password,
                int Seconds) {
  const Scheme scheme = TakeScheme(URL);
  if (scheme == Scheme::None) return false;
  const std::optional<Address> address = SplitAddress(URL);
  if (!address) return false;
  if (!LocalFolder.endsWith(u'/')) LocalFolder += u'/';
  if (Password.isEmpty())
    Password =
        settings.GetSetting(QString::fromUtf16(AnonymousPasswordSection), QString::fromUtf16(AnonymousPasswordKey),
                            QString::fromUtf16(DefaultAnonymousPassword));
  if (scheme == Scheme::Web || !IsPlainFileName(address->fileName)) return false;
  // The one reply code cannot serve two waiters, and the login would close
  // the connection that the waiting operation uses.
  if (ftp.IsWaiting()) return false;

  if (!ftp.Login(address->host, u"anonymous"_s, Password, Seconds)) return false;
  const bool fetched = Fetch(ftp, *address, LocalFolder + address->fileName);
  ftp.SendFTPCommand(u"QUIT"_s, true);
  return fetched;
}

}  // namespace scrivane
