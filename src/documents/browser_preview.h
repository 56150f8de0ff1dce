#pragma once

#include "platform/launcher.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace scrivane {

class CheckBox;
class CommandButton;
class Dialogs;
class DocumentSlots;
class ProgramFolder;
class RichTextBox;
class TextBox;
class Toolbar;

// The main window's controls the preview reads and writes.
struct PreviewControls {
  Toolbar& Toolbar1;         // "LocalPrev" / "NetPrev": the preview mode
  CheckBox& Check1;          // write the base address into the local copy
  TextBox& Text2;            // program path of Netscape Navigator
  CommandButton& Command6;   // its browse button
  TextBox& Text3;            // program path of Internet Explorer
  CommandButton& Command4;   // its browse button
  const QWidget& InnerArea;  // the main window's client area, for the web-mode layout
  // Enables the ten web-address boxes, white, or disables them greyed.
  std::function<void(bool enabled)> SetAddressBoxesEnabled;
};

// The browser preview: the toolbar's five preview keys and the main window's
// Preview operation. The current document is shown from its web address
// (web mode, "NetPrev" pressed) or from a copy of its text written to
// "preview.html" in the program folder (local mode), in Netscape Navigator,
// Internet Explorer or the default browser. A preview never changes the
// document: its text, undo history and save state stay as they were.
class BrowserPreview {
 public:
  BrowserPreview(PreviewControls controls, DocumentSlots& slots, Dialogs& dialogs, const ProgramFolder& folder);

  // The keys' commands, as the toolbar dispatcher runs them.
  void NetscapePrev();
  void IEPrev();
  void DefaultPrev();
  void LocalPrev();
  void NetPrev();

  // Shows URL in Netscape Navigator (Netscape true) or Internet Explorer:
  // the browser this preview started last, when it still runs, is brought to
  // the front and typed the address into; otherwise the browser is started
  // with the address as its argument. FromWeb: URL is a web address, not the
  // path of the local copy. While that browser is still starting, the call
  // returns at once and the latest address waits for its window; when it
  // does not come, the browser is started anew with that address.
  void Preview(bool Netscape, const QString& URL, bool FromWeb);

  // The tasks Preview started last; 0 for none.
  qint64 NetscapeTaskId = 0;
  qint64 ExplorerTaskId = 0;

  static inline const QString PreviewFile = QStringLiteral("preview.html");

  // The base text written in place of the document's "<HEAD>".
  static QString BaseText(const QString& address);
  // The address with "index.html" or "/index.html" appended, unless it ends
  // in ".html" (any letter case).
  static QString CompletedAddress(const QString& address);

 private:
  enum class Browser { Netscape, Explorer, Default };
  // An address to show once the browser's first window is there.
  struct Awaiting {
    QString URL;
    bool FromWeb = false;
  };

  void previewIn(Browser browser);
  bool browserPathGiven(Browser browser);
  bool webMode() const;
  bool writeLocalCopy(int slot, const QString& copy);
  bool writeCopyWithBase(RichTextBox& document, const QString& copy, const QString& address);
  bool removeOldCopy(const QString& copy);
  void open(Browser browser, const QString& target, bool fromWeb);
  void showIn(bool Netscape, const QString& URL, bool FromWeb);
  void browserStarted(qint64 taskId);
  std::optional<Awaiting>& awaitingOf(bool Netscape);
  void reportCopyFailure(const QString& copy);
  QWidget* owner() const;

  PreviewControls c_;
  DocumentSlots& slots_;
  Dialogs& dialogs_;
  const ProgramFolder& folder_;
  std::optional<Awaiting> netscapeAwaiting_;
  std::optional<Awaiting> explorerAwaiting_;
  Launcher launcher_;  // last: gone first, with the signals that reach this object
};

}  // namespace scrivane
