#pragma once

#include "platform/column_list_view.h"
#include "platform/label.h"
#include "platform/size_grip.h"
#include "platform/toolbar.h"
#include "platform/twips.h"
#include "sites/bookmark_file.h"

#include <QDialog>

namespace scrivane {

class ComboBox;
class ConnectionState;
class FtpClient;
class MultiLineTextBox;
class Platform;
class ShellActions;

// What the bookmarks window reads and writes of the main window.
struct BookmarkWindowControls {
  QWidget& Form1;
  Label& Label7;  // current server directory
  const ConnectionState& Connection;
  ComboBox& Combo1;         // the connection list
  MultiLineTextBox& Text6;  // status transcript
};

// The bookmarks window: lists the bookmark file's bookmarks in one of four
// views, sorts them by a column, adds the current directory, removes one,
// and goes to one by double click. Shown modally and thrown away when it
// closes; every close writes the file and stores the layout.
class frmBookMark : public Twips<QDialog> {
  Q_OBJECT

 public:
  frmBookMark(BookmarkWindowControls form1, FtpClient& ftp, ShellActions& shell, Platform& platform);
  ~frmBookMark() override;

  Toolbar Toolbar1;
  Label Label1;  // on the toolbar's "Label" placeholder
  ColumnListView ListView1;
  SizeGrip Label2;  // the grip's grey shadow
  SizeGrip Label3;  // the grip's white strokes

  // An item has been clicked since the window opened.
  bool EntryClicked = false;

  void Toolbar1_ButtonClick(ToolbarButton& button);
  void ListView1_ColumnClick(int column);
  void ListView1_ItemClick(int position);
  // Goes to the selected bookmark's directory (go_to_bookmark.cpp).
  void ListView1_DblClick();

  // Closing runs the unload once, whichever way the window closes.
  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildToolbar();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_Unload();
  void CloseBookmarkWindow();
  void followGeometry();
  void addItem(const Bookmark& bookmark);
  Bookmark bookmarkAt(int position) const;
  void report(const QString& text);
  void goFailed();

  BookmarkWindowControls form1_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Platform& platform_;
  QString path_;
  // The file could not be read: this opening must not overwrite it.
  bool fileUnreadable_ = false;
  bool unloaded_ = false;
  // Set while a go to a bookmark waits for the server. The window stays
  // open until it ends, which closes it, so that the visit's stamp is
  // written.
  bool going_ = false;
};

// The main toolbar's "Bookmarks": a fresh window, shown modally.
void ShowBookmarkWindow(BookmarkWindowControls form1, FtpClient& ftp, ShellActions& shell, Platform& platform);

// The main toolbar's "Add": a bookmark of `Name` and `Connection`, made now,
// put at the end of the bookmark file; a failure is reported to the user.
void AddBookmarkToFile(Platform& platform, QWidget* owner, const QString& Name, const QString& Connection);

}  // namespace scrivane
