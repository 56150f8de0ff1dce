// Draws the program's pictures and synthesises its sounds.
//   make_assets <images folder> <sounds folder>
// Each file is written whole or not at all.

#include "bookmark_images.h"
#include "list_images.h"
#include "logo_images.h"
#include "sounds.h"
#include "splash_images.h"
#include "toolbar_images.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace scrivane::assets;

namespace {

using Files = std::vector<std::pair<QString, QByteArray>>;

// Encodes a picture in memory through a buffer that writes straight into the array. If nothing is
// encoded the array stays empty, which WriteAll treats as a failure.
QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

Files Images() {
  Files files;
  for (int n = 1; n <= 16; ++n) {
    // Pads the number to two digits, from toolbar-01.png to toolbar-16.png; the other numbered
    // names are not padded.
    files.emplace_back(u"toolbar-%1.png"_s.arg(n, 2, 10, QChar(u'0')), Png(ToolbarImage(n)));
  }
  // The bound must match the kinds RemoteImage knows. A number beyond them would still give a
  // valid but blank PNG, which WriteAll accepts.
  for (int kind = 1; kind <= 6; ++kind) {
    files.emplace_back(u"remote-%1.png"_s.arg(kind), Png(RemoteImage(kind)));
  }
  for (int n = 1; n <= 8; ++n) files.emplace_back(u"bookmarks-%1.png"_s.arg(n), Png(BookmarkSmallImage(n)));
  files.emplace_back(u"bookmark-large.png"_s, Png(BookmarkLargeImage()));
  files.emplace_back(u"icon.png"_s, Png(ProgramIcon(32)));
  files.emplace_back(u"icon-48.png"_s, Png(ProgramIcon(48)));
  files.emplace_back(u"icon-256.png"_s, Png(ProgramIcon(256)));
  files.emplace_back(u"logo-button.png"_s, Png(LogoButton()));
  files.emplace_back(u"gradient.png"_s, Png(Gradient()));
  files.emplace_back(u"credits.png"_s, Png(Credits()));
  files.emplace_back(u"arrow-collapsed.png"_s, Png(ToggleArrow(false)));
  files.emplace_back(u"arrow-expanded.png"_s, Png(ToggleArrow(true)));
  files.emplace_back(u"splash-background.png"_s, Png(SplashBackground()));
  files.emplace_back(u"splash-art.png"_s, Png(SplashArt()));
  files.emplace_back(u"splash-side.png"_s, Png(SplashSide()));
  return files;
}

// Synthesises the sounds and pairs them with their file names. Capitals count, as in "Error.wav",
// wherever file names are case-sensitive.
Files Sounds() {
  return {
      {u"splash1.wav"_s, SplashChime()}, {u"buzz.wav"_s, Buzz()},         {u"slam.wav"_s, Slam()},
      {u"Error.wav"_s, ErrorAlert()},    {u"savedone.wav"_s, SaveDone()},
  };
}

bool WriteAll(const QString& folder, const Files& files) {
  // mkpath creates missing parent folders too, and succeeds if the folder already exists.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "make_assets: cannot create %s\n", qPrintable(folder));
    return false;
  }
  for (const auto& [name, bytes] : files) {
    // QSaveFile collects the data in a temporary file and puts it under the final name only on
    // commit. If an earlier step in the chain below fails, commit is not reached and any file
    // already there stays as it was.
    QSaveFile file(QDir(folder).filePath(name));
    const bool written =
        !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
      std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(file.fileName()));
      // Stops at the first failure; files committed before it remain in the folder.
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Drawing needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The platform plugin is chosen in this constructor, so the variable has to be set before it.
  // The application object must exist before text is drawn, since fonts depend on it.
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  // The program's own name counts as the first argument, hence three.
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: make_assets <images folder> <sounds folder>\n");
    return 2;
  }
  // The pictures are all built before their folder is touched. If writing them fails, the sounds
  // are neither synthesised nor written.
  const bool ok = WriteAll(args.at(1), Images()) && WriteAll(args.at(2), Sounds());
  return ok ? 0 : 1;
}
