#pragma once

#include <QString>

namespace scrivane {

class DocumentSlots;
class FtpClient;
class Label;
class ListView;
class MultiLineTextBox;
class Platform;
class RecentFilesMenu;
class ShellActions;
class TextBox;

// The Directory panel's remote list and path box: a click chooses an
// entry, a double click goes to the parent directory, into a directory, or
// downloads a document into a free document slot; Enter in the path box
// goes to the typed directory or opens the typed document.
//
// The main window passes its remote list, path box, current-directory
// label and status transcript; the browser connects itself to their
// events. Every completed download goes to the top of the recent files.
class RemoteBrowser {
 public:
  enum EntryKind { None = 0, Parent = 1, Directory = 2, Document = 3, Unrecognized = 4 };

  RemoteBrowser(ListView& ListView1, TextBox& Text4, Label& Label7, MultiLineTextBox& Text6, DocumentSlots& slots,
                RecentFilesMenu& recent, FtpClient& ftp, ShellActions& shell, Platform& platform);

  // The kind of the entry clicked last; a double click acts on it once.
  int SelectedEntryKind = None;

  void ListView1_ItemClick(int position);
  void ListView1_DblClick();
  void Text4_KeyPress(int& keyAscii);

 private:
  void goToParent();
  void goIntoDirectory();
  bool changeDirectory(const QString& target);
  void openDocument();
  void failureSteps();
  void report(const QString& text);

  ListView& ListView1;
  TextBox& Text4;
  Label& Label7;
  MultiLineTextBox& Text6;
  DocumentSlots& slots_;
  RecentFilesMenu& recent_;
  FtpClient& ftp_;
  ShellActions& shell_;
  Platform& platform_;
};

}  // namespace scrivane
