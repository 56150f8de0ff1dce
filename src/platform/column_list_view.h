#pragma once

#include "platform/twips.h"

#include <QIcon>
#include <QStackedWidget>
#include <QStringList>

#include <array>
#include <vector>

class QHeaderView;
class QAbstractItemView;
class QListView;
class QStandardItemModel;
class QStyledItemDelegate;
class QTreeView;

namespace scrivane {

// A list view with four views (large icons, small icons, list, details),
// columns with headers and widths, and sorting by the text of a column.
// Each item has a text, a large and a small picture (numbers into the two
// image lists, counted from 1) and one text for each further column.
// Positions count from 1, in displayed order; 0 is no item.
class ColumnListView : public Twips<QStackedWidget> {
  Q_OBJECT

 public:
  enum ViewKind { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
  enum SortOrderKind { lvwAscending = 0, lvwDescending = 1 };

  explicit ColumnListView(QWidget* parent = nullptr);
  ~ColumnListView() override;

  void SetIcons(std::vector<QIcon> large);
  void SetSmallIcons(std::vector<QIcon> small);

  // Columns, counted from 1; the first holds the items' texts.
  void AddColumn(const QString& key, const QString& text);
  int ColumnCount() const;
  QString ColumnKey(int column) const;
  // Widths in twips; a width the user drags is read back in whole pixels.
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);

  int Count() const;
  // Appends an item (in its sorted place while sorting is on); its position.
  int Add(const QString& text, int icon, int smallIcon, const QStringList& subItems = {});
  void Remove(int position);
  QString Text(int position) const;
  // The text of column index + 1; index 0 is the item's text.
  QString SubItem(int position, int index) const;
  void SetSubItem(int position, int index, const QString& text);
  int Icon(int position) const;
  int SmallIcon(int position) const;
  // An item's identity for as long as it lives: positions move when the
  // list is sorted or an item is removed.
  int ItemId(int position) const;
  int PositionOf(int itemId) const;

  int SelectedItem() const;
  void SetSelectedItem(int position);

  int View() const { return view_; }
  void SetView(int view);

  int SortKey() const { return sortKey_; }
  void SetSortKey(int key);
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);
  bool Sorted() const { return sorted_; }
  // Switching sorting on sorts the items at once; while it is on they stay
  // sorted. Texts compare by the locale, without regard to letter case.
  void SetSorted(bool sorted);

  // The view that shows the items now, and the details view's header.
  QAbstractItemView& CurrentView() const;
  QHeaderView& Header() const;

 Q_SIGNALS:
  void ItemClick(int position);
  // A double click anywhere on the list.
  void DblClick();
  void ColumnClick(int column);

 private:
  void sort();

  QStandardItemModel* model_;
  QListView* listView_;
  QTreeView* treeView_;
  QStyledItemDelegate* largeIcons_;
  QStyledItemDelegate* smallIcons_;
  std::vector<QIcon> large_, small_;
  std::vector<int> columnWidths_;
  int view_ = lvwIcon;
  int sortKey_ = 0;
  int sortOrder_ = lvwAscending;
  bool sorted_ = false;
  int nextId_ = 1;
};

}  // namespace scrivane
