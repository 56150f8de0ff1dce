#include "sites/frm_bookmark.h"

#include "common/shell_actions.h"
#include "common/time_stamp.h"
#include "platform/combo_box.h"
#include "platform/dialogs.h"
#include "platform/help_key.h"
#include "platform/platform.h"
#include "sites/bookmark_layout.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

using Style = ToolbarButton::Style;

constexpr Toolbar::ButtonRow kButtons[] = {
    {u"Label", Style::Placeholder, 0, u""},
    {u"Add", Style::Default, 1, u"Add Current Directory"},
    {u"Remove", Style::Default, 6, u"Remove Entry"},
    {u"", Style::Separator, 0, u""},
    {u"LgIcon", Style::ButtonGroup, 3, u"Large Icons"},
    {u"SmIcon", Style::ButtonGroup, 2, u"Small Icons"},
    {u"List", Style::ButtonGroup, 4, u"List"},
    {u"Details", Style::ButtonGroup, 5, u"Details"},
};

// The view buttons by the list's view number.
constexpr const char16_t* kViewKeys[] = {u"LgIcon", u"SmIcon", u"List", u"Details"};

constexpr int kToolbarHeight = 420;
// An item's pictures: the large one of ImageList2, the small one of ImageList1.
constexpr int kLargePicture = 1;
constexpr int kSmallPicture = 8;

// ImageList1: the toolbar's pictures and the items' small picture.
std::vector<QPixmap> ImageList1() {
  std::vector<QPixmap> images;
  for (int n = 1; n <= 8; ++n) images.emplace_back(u":/images/bookmarks-%1.png"_s.arg(n));
  return images;
}

std::vector<QIcon> Icons(const std::vector<QPixmap>& pixmaps) { return {pixmaps.begin(), pixmaps.end()}; }

QString BookmarkFilePath(Platform& platform) { return platform.Folder().File(u"Bookmarks.tsd"_s); }

// The primary screen goes first because OntoScreen falls back to the first one. The available
// geometry leaves out areas such as a taskbar. Without screens the list is empty, and OntoScreen
// then returns the window unchanged.
QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens.append(primary->availableGeometry());
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) screens.append(screen->availableGeometry());
  return screens;
}

const QString kQuoteRefused =
    u"A bookmark cannot hold a double quote (\").  Tarsel - Scrivane cannot bookmark this directory:  "_s;

}  // namespace

frmBookMark::frmBookMark(BookmarkWindowControls form1, FtpClient& ftp, ShellActions& shell, Platform& platform)
    : Twips(&form1.Form1, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Toolbar1(this),
      Label1(QString(), &Toolbar1),
      ListView1(this),
      Label2(QColor(0x80, 0x80, 0x80), this),
      Label3(Qt::white, this),
      form1_(form1),
      ftp_(ftp),
      shell_(shell),
      platform_(platform),
      path_(BookmarkFilePath(platform)) {
  setWindowTitle(u"Bookmarks"_s);
  InstallHelpKey(*this, [this] { shell_.OpenHelpPage(); });
  buildToolbar();
  setWindowIcon(QIcon(QPixmap(u":/images/bookmarks-7.png"_s)));

  Label1.Move(0, 60, 3045, 255);
  Label1.SetBackColor(Qt::white);
  Label1.SetBorder(true);

  ListView1.SetIcons({QIcon(QPixmap(u":/images/bookmark-large.png"_s))});
  ListView1.SetSmallIcons(Icons(ImageList1()));
  ListView1.AddColumn(u"Name"_s, u"Name"_s);
  ListView1.AddColumn(u"Connection"_s, u"Connection"_s);
  ListView1.AddColumn(u"Created"_s, u"Created"_s);
  ListView1.AddColumn(u"LastVisited"_s, u"Last Visited"_s);
  connect(&ListView1, &ColumnListView::ColumnClick, this, &frmBookMark::ListView1_ColumnClick);
  connect(&ListView1, &ColumnListView::ItemClick, this, &frmBookMark::ListView1_ItemClick);
  connect(&ListView1, &ColumnListView::DblClick, this, &frmBookMark::ListView1_DblClick);

  Label3.Move(0, 0, 255, 255);
  Label2.Move(0, 0, 255, 255);
  Label2.setAutoFillBackground(true);
  // Label3 lies over Label2, which Form_Resize sets 15 twips further right and down, so a gray
  // edge shows beside the white.
  Label3.raise();

  // Comes last, because it sets toolbar buttons and the widths of the four columns, which must
  // exist by then.
  Form_Load();
}

frmBookMark::~frmBookMark() = default;

void frmBookMark::buildToolbar() {
  Toolbar1.Move(0, 0, 7000, kToolbarHeight);
  Toolbar1.SetImageList(ImageList1());
  Toolbar1.AddButtons(kButtons);
  // As designed, the list opens in details.
  Toolbar1.Buttons(u"Details"_s).SetValue(true);
  connect(&Toolbar1, &Toolbar::ButtonClick, this, &frmBookMark::Toolbar1_ButtonClick);
}

void frmBookMark::Form_Load() {
  QList<Bookmark> bookmarks;
  QString error;
  // A missing file gives an empty list without a message. After a failed read, the records that
  // did come through are still listed below.
  if (ReadBookmarkFile(path_, bookmarks, error) == ListFileRead::Failed) {
    fileUnreadable_ = true;
    report(u"Tarsel - Scrivane cannot read the bookmark file "_s + path_ + u" ("_s + error +
           u").  It is left as it is: changes made in this window will not be saved."_s);
  }
  for (const Bookmark& bookmark : bookmarks) addItem(bookmark);

  // This caption is the directory that "Add" will bookmark, so without one the button is disabled.
  Label1.SetCaption(form1_.Label7.Caption());
  if (Label1.Caption().isEmpty()) Toolbar1.Buttons(u"Add"_s).SetEnabled(false);
  if (fileUnreadable_) {
    Toolbar1.Buttons(u"Add"_s).SetEnabled(false);
    Toolbar1.Buttons(u"Remove"_s).SetEnabled(false);
  }

  Toolbar1.Buttons(u"Label"_s).SetWidth(3200);
  Label1.SetLeft(120);

  const BookmarkLayout layout = ReadBookmarkLayout(platform_.Settings());
  // The stored place may belong to a screen that is gone, so it is fitted to the present ones
  // before the window moves there.
  const QRect place = OntoScreen(QRect(layout.Left, layout.Top, layout.Width, layout.Height), AvailableScreens());
  Move(place.left(), place.top(), place.width(), place.height());
  for (int column = 1; column <= 4; ++column) ListView1.SetColumnWidth(column, layout.Col[column - 1]);

  ListView1.SetView(layout.View);
  ListView1.SetSortKey(layout.SKey);
  ListView1.SetSortOrder(layout.SOrder);
  // Sorting is switched on last, when the key and the order are both in place.
  ListView1.SetSorted(true);
}

void frmBookMark::Form_Activate() {
  const int view = ListView1.View();
  // Presses the button of the view in use, which may differ from the "Details" that buildToolbar
  // pressed. The range check guards the index into the four keys: view 0 gives "LgIcon", view 3
  // "Details".
  if (view >= 0 && view < 4) Toolbar1.Buttons(QString::fromUtf16(kViewKeys[view])).SetValue(true);
}

// Each step on its own: a size the list cannot take leaves it as it was.
void frmBookMark::Form_Resize() {
  ListView1.SetWidth(Width() - 300);
  ListView1.SetHeight(Height() - Toolbar1.Height() - 500);
  ListView1.SetLeft(100);
  ListView1.SetTop(Toolbar1.Height());
  // In a window 7000 by 3000 twips, a Label3 of 255 by 255 goes to 7000 - 300 = 6700 and 3000 -
  // 570 = 2430. Label2 is placed from it, at 6715 and 2445, so it has to come after.
  Label3.SetLeft(Width() - (Label3.Width() + 45));
  Label3.SetTop(Height() - (Label3.Height() + 315));
  Label2.SetTop(Label3.Top() + 15);
  Label2.SetLeft(Label3.Left() + 15);
}

void frmBookMark::Form_Unload() {
  if (!fileUnreadable_) {
    QList<Bookmark> bookmarks;
    // Positions in the list start at 1. The file takes the order the list has now, not the order
    // in which it was read.
    for (int position = 1; position <= ListView1.Count(); ++position) bookmarks.append(bookmarkAt(position));
    QString error;
    if (!WriteBookmarkFile(path_, bookmarks, error))
      report(u"Tarsel - Scrivane cannot write the bookmark file "_s + path_ + u" ("_s + error +
             u").  The file is left as it was."_s);
  }
  // Stored even when the bookmarks could not be written or were never readable.
  BookmarkLayout layout;
  layout.Top = Top();
  layout.Left = Left();
  layout.Height = Height();
  layout.Width = Width();
  layout.View = ListView1.View();
  layout.SKey = ListView1.SortKey();
  layout.SOrder = ListView1.SortOrder();
  for (int column = 1; column <= 4; ++column) layout.Col[column - 1] = ListView1.ColumnWidth(column);
  StoreBookmarkLayout(platform_.Settings(), layout);
}

void frmBookMark::CloseBookmarkWindow() { done(QDialog::Rejected); }

// QDialog brings its close button and Escape here too, through reject(), so saving at this point
// covers these ways out as well as CloseBookmarkWindow.
void frmBookMark::done(int result) {
  if (going_) return;
  if (!unloaded_) {
    // Set before Form_Unload, which may open a message box; a second call during it would
    // otherwise write everything again.
    unloaded_ = true;
    Form_Unload();
  }
  QDialog::done(result);
}

void frmBookMark::Toolbar1_ButtonClick(ToolbarButton& button) {
  const QString& key = button.Key();
  if (key == u"Add") {
    const Bookmark bookmark{Label1.Caption(), form1_.Combo1.Text(), TimeStampNow(), QString()};
    if (!FitsBookmarkFile(bookmark)) {
      report(kQuoteRefused + bookmark.Name);
      return;
    }
    addItem(bookmark);
    CloseBookmarkWindow();
  } else if (key == u"Remove") {
    const int selected = ListView1.SelectedItem();
    if (selected == 0) return;
    if (platform_.Dialog().MsgBox(this, u"Remove bookmark "_s + ListView1.Text(selected) + u"?"_s, MsgButtons::YesNo,
                                  MsgIcon::Question) == MsgResult::Yes)
      ListView1.Remove(selected);
  } else if (key == u"SmIcon") {
    ListView1.SetView(ColumnListView::lvwSmallIcon);
  } else if (key == u"LgIcon") {
    ListView1.SetView(ColumnListView::lvwIcon);
  } else if (key == u"List") {
    ListView1.SetView(ColumnListView::lvwList);
  } else if (key == u"Details") {
    ListView1.SetView(ColumnListView::lvwReport);
  }
}

// Every header click flips the order, whichever column it sorts.
void frmBookMark::ListView1_ColumnClick(int column) {
  // Sorting is off while the key and the order change, so that both take effect together. Columns
  // count from 1 and sort keys from 0: a click on the third header, "Created", gives key 2.
  ListView1.SetSorted(false);
  ListView1.SetSortKey(column - 1);
  ListView1.SetSortOrder(ListView1.SortOrder() == 0 ? 1 : 0);
  ListView1.SetSorted(true);
}

void frmBookMark::ListView1_ItemClick(int) { EntryClicked = true; }

// The name is the item's text and the other fields are its subitems 1 to 3. bookmarkAt reads them
// back by these numbers, so the two must change together.
void frmBookMark::addItem(const Bookmark& b) {
  ListView1.Add(b.Name, kLargePicture, kSmallPicture, {b.Connection, b.Created, b.LastVisited});
}

Bookmark frmBookMark::bookmarkAt(int position) const {
  return {ListView1.Text(position), ListView1.SubItem(position, 1), ListView1.SubItem(position, 2),
          ListView1.SubItem(position, 3)};
}

void frmBookMark::report(const QString& text) {
  // During Form_Load the window is not yet visible, so the main window owns the message then.
  platform_.Dialog().MsgBox(isVisible() ? static_cast<QWidget*>(this) : &form1_.Form1, text, MsgButtons::OK,
                            MsgIcon::Exclamation);
}

void frmBookMark::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Must come first: the toolbar and Form_Resize use Width() and Height(), which hold the old size
  // until this call has taken over the new one.
  followGeometry();
  Toolbar1.SetWidth(Width());
  Form_Resize();
}

void frmBookMark::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  followGeometry();
}

// Takes the place and size the window has now, all four at once: setting
// one alone would put the window back to the others' old values. Twips
// stay as set while the pixels agree, so the stored layout does not drift.
void frmBookMark::followGeometry() {
  const QRect at = geometry();
  const auto follow = [](int twips, int pixels) {
    // At 15 twips a pixel, 7000 twips fall between 466 and 467 pixels, which would come back as
    // 6990 or 7005. While the pixels agree, 7000 is kept.
    return TwipsToPixels(twips) == pixels ? twips : PixelsToTwips(pixels);
  };
  const int left = follow(Left(), at.x()), top = follow(Top(), at.y());
  const int width = follow(Width(), at.width()), height = follow(Height(), at.height());
  // Move can itself cause a move or resize event that leads back here; the comparison ends that
  // round once nothing differs.
  if (left != Left() || top != Top() || width != Width() || height != Height()) Move(left, top, width, height);
}

void frmBookMark::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void frmBookMark::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // This event also comes when the window loses activation, which is left aside.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// The window lives for one modal run, so each opening reads the file and the layout afresh.
void ShowBookmarkWindow(BookmarkWindowControls form1, FtpClient& ftp, ShellActions& shell, Platform& platform) {
  frmBookMark window(form1, ftp, shell, platform);
  platform.Dialog().RunModal(window);
}

// Not for use while a frmBookMark is open: that window writes its own list over the file when it
// closes, and the bookmark appended here would be lost. A name or connection with a double quote
// is refused before the file is touched.
void AddBookmarkToFile(Platform& platform, QWidget* owner, const QString& Name, const QString& Connection) {
  const Bookmark bookmark{Name, Connection, TimeStampNow(), QString()};
  if (!FitsBookmarkFile(bookmark)) {
    platform.Dialog().MsgBox(owner, kQuoteRefused + Name, MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  const QString path = BookmarkFilePath(platform);
  QString error;
  if (!AppendBookmark(path, bookmark, error))
    platform.Dialog().MsgBox(owner,
                             u"Tarsel - Scrivane cannot add the bookmark to the bookmark file "_s + path + u" ("_s +
                                 error + u").  The file is left as it was."_s,
                             MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace scrivane
