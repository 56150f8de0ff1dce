#include "documents/browser_preview.h"

#include "documents/document_slots.h"
#include "documents/tab_area_layout.h"
#include "platform/check_box.h"
#include "platform/command_button.h"
#include "platform/dialogs.h"
#include "platform/keystrokes.h"
#include "platform/program_folder.h"
#include "platform/rich_text_box.h"
#include "platform/text_box.h"
#include "platform/toolbar.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

namespace {

// Shorter addresses are taken for none: the box starts with "http://".
constexpr int kShortestAddress = 9;

const QString kHead = u"<HEAD>"_s;
const QString kBase = u"<BASE HREF="_s;

// The three texts searched for begin and end with characters that are not
// parts of words, so a whole-word find would find just what a plain find
// finds; the plain find also finds "<BASE HREF=http...". Letter case is
// ignored.
int FindTag(RichTextBox& box, const QString& tag) { return box.Find(tag, 0, -1, 0); }

}  // namespace

BrowserPreview::BrowserPreview(PreviewControls controls, DocumentSlots& slots, Dialogs& dialogs,
                               const ProgramFolder& folder)
    : c_(std::move(controls)), slots_(slots), dialogs_(dialogs), folder_(folder) {
  QObject::connect(&launcher_, &Launcher::StartingEnded, &launcher_, [this](qint64 taskId) { browserStarted(taskId); });
}

// The address is escaped for the quoted attribute, which a quote in it
// would end early; the browser reads the address back as it was.
QString BrowserPreview::BaseText(const QString& address) {
  return kHead + u"<BASE HREF=\""_s + address.toHtmlEscaped() + u"\"> "_s;
}

QString BrowserPreview::CompletedAddress(const QString& address) {
  if (address.right(5).compare(u".html", Qt::CaseInsensitive) == 0) return address;
  return address + (address.endsWith(u'/') ? u"index.html"_s : u"/index.html"_s);
}

QWidget* BrowserPreview::owner() const { return c_.Toolbar1.window(); }

bool BrowserPreview::webMode() const { return c_.Toolbar1.Buttons(u"NetPrev"_s).Value(); }

void BrowserPreview::NetscapePrev() { previewIn(Browser::Netscape); }
void BrowserPreview::IEPrev() { previewIn(Browser::Explorer); }
void BrowserPreview::DefaultPrev() { previewIn(Browser::Default); }

void BrowserPreview::LocalPrev() {
  // The base address of a local copy is typed into the same boxes.
  if (c_.Check1.Value() != 1) c_.SetAddressBoxesEnabled(false);
}

void BrowserPreview::NetPrev() {
  c_.SetAddressBoxesEnabled(true);
  LayOutTabArea(slots_, PixelsToTwips(c_.InnerArea.width()), PixelsToTwips(c_.InnerArea.height()), c_.Toolbar1.Height(),
                AddressBoxFrom::EditBox);
}

// Asks for a missing program path with the browse dialog.
bool BrowserPreview::browserPathGiven(Browser browser) {
  const bool netscape = browser == Browser::Netscape;
  TextBox& path = netscape ? c_.Text2 : c_.Text3;
  if (!path.Text().isEmpty()) return true;
  dialogs_.MsgBox(owner(), netscape ? u"Please provide the path to Netscape Navigator"_s
                                    : u"Please provide the path to Microsoft Internet Explorer"_s);
  (netscape ? c_.Command6 : c_.Command4).SetValue(true);
  return !path.Text().isEmpty();
}

void BrowserPreview::previewIn(Browser browser) {
  if (browser != Browser::Default && !browserPathGiven(browser)) return;
  const int i = slots_.CurrentSlot();
  if (webMode()) {
    const QString address = slots_.Text5[i]->Text();
    if (slots_.Label5[i]->Caption() == DocumentSlots::NotSaved) {
      dialogs_.MsgBox(owner(),
                      u"Changes to this document will not be visible on the World Wide Web until it has been saved."_s);
    } else if (address.size() < kShortestAddress) {
      dialogs_.MsgBox(owner(), u"Please provide a valid URL."_s);
      return;
    }
    open(browser, address, true);
    return;
  }
  const QString copy = folder_.File(PreviewFile);
  if (!removeOldCopy(copy) || !writeLocalCopy(i, copy)) {
    reportCopyFailure(copy);
    return;
  }
  open(browser, copy, false);
}

// Whatever stands under the copy's name goes, a link too (not what it
// points to).
bool BrowserPreview::removeOldCopy(const QString& copy) {
  const QFileInfo old(copy);
  if (!old.exists() && !old.isSymLink()) return true;
  return QFile::remove(copy);
}

bool BrowserPreview::writeLocalCopy(int i, const QString& copy) {
  RichTextBox& document = *slots_.RichTextBox1[i];
  if (c_.Check1.Value() != 1) return document.SaveFile(copy);
  // A document that names its own base keeps it; the find leaves it selected.
  if (FindTag(document, kBase) >= 0) return document.SaveFile(copy);
  TextBox& address = *slots_.Text5[i];
  if (address.Text().size() < kShortestAddress) {
    const std::optional<QString> answer = dialogs_.InputBox(
        owner(),
        u"In order for Tarsel - Scrivane to retrieve images from the net during a local preview, you must provide a valid URL."_s,
        u"http://"_s);
    if (!answer || answer->isEmpty()) return document.SaveFile(copy);
    address.SetText(*answer);
  }
  address.SetText(CompletedAddress(address.Text()));
  return writeCopyWithBase(document, copy, address.Text());
}

// The copy is the document's own plain-text save with the base text in place
// of its "<HEAD>", so it has the document's bytes everywhere else. The base
// text goes into a scratch box loaded from that save, never into the
// document: the document's text, save state and undo history stay as they
// were. Without a "<HEAD>" the base text goes first in the copy, where the
// browser still takes it for the head, and the document's selection stays.
bool BrowserPreview::writeCopyWithBase(RichTextBox& document, const QString& copy, const QString& address) {
  const int head = FindTag(document, kHead);
  if (!document.SaveFile(copy)) return false;
  RichTextBox scratch;
  if (!scratch.LoadFile(copy)) {
    QFile::remove(copy);  // a copy without its base would show other images
    return false;
  }
  if (FindTag(scratch, kHead) < 0) scratch.SetSelStart(0);
  scratch.SetSelText(BaseText(address));
  if (!scratch.SaveFile(copy)) return false;
  // Where putting the head back would leave the caret: just after it.
  if (head >= 0) document.SetSelStart(head + static_cast<int>(kHead.size()));
  return true;
}

void BrowserPreview::reportCopyFailure(const QString& copy) {
  dialogs_.MsgBox(owner(),
                  u"Tarsel - Scrivane cannot write the preview file "_s + copy + u".  Nothing was previewed."_s,
                  MsgButtons::OK, MsgIcon::Exclamation);
}

void BrowserPreview::open(Browser browser, const QString& target, bool fromWeb) {
  switch (browser) {
    case Browser::Default:
      launcher_.ShellOpen(fromWeb ? QUrl::fromUserInput(target) : QUrl::fromLocalFile(target));
      return;
    case Browser::Netscape:
    case Browser::Explorer: Preview(browser == Browser::Netscape, target, fromWeb); return;
  }
}

void BrowserPreview::Preview(bool Netscape, const QString& URL, bool FromWeb) {
  std::optional<Awaiting>& awaiting = awaitingOf(Netscape);
  // A later address replaces the one that waits: the browser is to show the
  // last one asked for.
  if (awaiting) {
    *awaiting = Awaiting{URL, FromWeb};
    return;
  }
  showIn(Netscape, URL, FromWeb);
}

void BrowserPreview::showIn(bool Netscape, const QString& URL, bool FromWeb) {
  const TextBox& path = Netscape ? c_.Text2 : c_.Text3;
  qint64& taskId = Netscape ? NetscapeTaskId : ExplorerTaskId;
  if (launcher_.ActivateTask(taskId)) {
    // Each send runs, whatever the one before it did.
    launcher_.SendKeys(FromWeb ? u"^L"_s : u"^o"_s);
    launcher_.SendKeys(LiteralKeys(URL));
    launcher_.SendKeys(u"{ENTER}"_s);
    return;
  }
  // A browser still starting has no window yet, and a second one must not
  // start: the address waits, and the window goes on painting meanwhile.
  if (launcher_.IsStarting(taskId)) {
    awaitingOf(Netscape) = Awaiting{URL, FromWeb};
    return;
  }
  // The address is the program's one argument, passed without a shell.
  const qint64 started = launcher_.StartProgram(path.Text(), URL);
  if (!started) {
    dialogs_.MsgBox(owner(), u"Tarsel - Scrivane cannot start "_s + path.Text() + u"."_s, MsgButtons::OK,
                    MsgIcon::Exclamation);
    return;
  }
  taskId = started;
  launcher_.ActivateTask(taskId);
}

std::optional<BrowserPreview::Awaiting>& BrowserPreview::awaitingOf(bool Netscape) {
  return Netscape ? netscapeAwaiting_ : explorerAwaiting_;
}

// The browser's window is there, or will not come: the waiting address goes
// to the browser now, or to a new one.
void BrowserPreview::browserStarted(qint64 taskId) {
  for (const bool netscape : {true, false}) {
    std::optional<Awaiting>& awaiting = awaitingOf(netscape);
    if (!awaiting || (netscape ? NetscapeTaskId : ExplorerTaskId) != taskId) continue;
    const Awaiting address = *std::exchange(awaiting, std::nullopt);
    showIn(netscape, address.URL, address.FromWeb);
  }
}

}  // namespace scrivane
