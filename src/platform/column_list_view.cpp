/*
 * Shows one item model through two views, a list view for the icon and list modes and a tree view
 * for the report, and brings the one that fits the mode to the front. Both share a selection
 * model, so items, order and selection survive a change of view. Callers count items and columns
 * from 1 while the model counts from 0, and the methods convert between them. Sorting moves items
 * to other positions; the id given by Add stays with the item, and PositionOf finds it again.
 */
#include "platform/column_list_view.h"

#include <QCollator>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace scrivane {
namespace {

// The picture numbers, the id and the large picture are stored on the item in the first column;
// the key role is used on the header items.
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kSmallIconRole = Qt::UserRole + 2;
constexpr int kIdRole = Qt::UserRole + 3;
constexpr int kLargeIconRole = Qt::UserRole + 4;
constexpr int kKeyRole = Qt::UserRole + 5;

const QCollator& TextOrder() {
  static const QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

// An item's text in one column; sorting compares these texts.
class TextItem : public QStandardItem {
 public:
  explicit TextItem(const QString& text) : QStandardItem(text) { setEditable(false); }
  // Digits compare as text, so "10" sorts before "9".
  bool operator<(const QStandardItem& other) const override { return TextOrder().compare(text(), other.text()) < 0; }
};

// Pictures are numbered from 1; 0 or a number beyond the list gives an empty icon.
QIcon Picture(const std::vector<QIcon>& images, int number) {
  if (number < 1 || number > static_cast<int>(images.size())) return {};
  return images[static_cast<size_t>(number - 1)];
}

// The icon views: a double click anywhere is the list's double click, and
// large icons show the large picture.
class IconsView : public QListView {
 public:
  explicit IconsView(ColumnListView& owner) : QListView(&owner), owner_(owner) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) Q_EMIT owner_.DblClick();
  }

 private:
  ColumnListView& owner_;
};

// The report's counterpart of IconsView. Handling the event itself also catches double clicks on
// the empty area, for which Qt's doubleClicked signal is not sent.
class DetailsView : public QTreeView {
 public:
  explicit DetailsView(ColumnListView& owner) : QTreeView(&owner), owner_(owner) {}

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) Q_EMIT owner_.DblClick();
  }

 private:
  ColumnListView& owner_;
};

// Names under a large picture wrap at the width of an icon's place (in
// twips, 75 pixels), so that a short name stays on one line.
constexpr int kLargeIconNameWidth = 1125;

// Draws items with the picture from the large-icon role, because the item's ordinary icon is the
// small one.
class LargeIconDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Without a width of its own the name wraps at the picture's width.
    QStyleOptionViewItem named = option;
    named.rect = QRect(0, 0, TwipsToPixels(kLargeIconNameWidth), QWIDGETSIZE_MAX);
    return QStyledItemDelegate::sizeHint(named, index);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The view's picture size, before the small picture's own replaces it.
    const QSize pictureSize = option->decorationSize;
    QStyledItemDelegate::initStyleOption(option, index);
    option->icon = index.data(kLargeIconRole).value<QIcon>();
    option->decorationSize = option->icon.actualSize(pictureSize);
    // The base class set this flag from the small picture. An item may have one picture without
    // the other, so the flag must follow the large one, or the layout would keep room for a
    // missing picture or leave out an existing one.
    if (option->icon.isNull()) option->features &= ~QStyleOptionViewItem::HasDecoration;
    else option->features |= QStyleOptionViewItem::HasDecoration;
  }
};

}  // namespace

ColumnListView::ColumnListView(QWidget* parent)
    : Twips(parent),
      model_(new QStandardItemModel(this)),
      listView_(new IconsView(*this)),
      treeView_(new DetailsView(*this)),
      largeIcons_(new LargeIconDelegate(this)),
      smallIcons_(new QStyledItemDelegate(this)) {
  treeView_->setModel(model_);
  treeView_->setRootIsDecorated(false);
  treeView_->setItemsExpandable(false);
  treeView_->setUniformRowHeights(true);
  treeView_->setAllColumnsShowFocus(true);
  treeView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  treeView_->setSortingEnabled(false);
  // Must follow setSortingEnabled(false), which also makes the header unclickable. A click on the
  // header then sorts nothing by itself and is just reported through ColumnClick.
  treeView_->header()->setSectionsClickable(true);
  treeView_->header()->setStretchLastSection(false);
  listView_->setModel(model_);
  // One selection for both views, so a change of view keeps it.
  QItemSelectionModel* own = listView_->selectionModel();
  // Qt accepts a selection model only if it belongs to the view's own item model, so both setModel
  // calls come first. The replaced selection model is not deleted by Qt, hence the delete that
  // follows.
  listView_->setSelectionModel(treeView_->selectionModel());
  delete own;
  // Set once, these hold in every view mode: Qt's mode changes keep them.
  listView_->setMovement(QListView::Static);
  listView_->setResizeMode(QListView::Adjust);
  listView_->setWrapping(true);
  listView_->setWordWrap(true);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(treeView_)}) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addWidget(view);
    connect(view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT ItemClick(index.row() + 1); });
  }
  connect(treeView_->header(), &QHeaderView::sectionClicked, this,
          [this](int logical) { Q_EMIT ColumnClick(logical + 1); });
  connect(treeView_->header(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    // Kept in twips while the pixels agree, so stored widths do not drift.
    int& width = columnWidths_.at(static_cast<size_t>(logical));
    // At 15 twips to the pixel, a stored 1130 shows as 75 pixels and stays 1130; converting back
    // would make it 1125. Once the user drags the section to another size, the converted width
    // replaces it.
    if (TwipsToPixels(width) != size) width = PixelsToTwips(size);
  });
  SetView(lvwIcon);
}

ColumnListView::~ColumnListView() = default;

// Add copies the pictures into each item, so set both picture lists before adding items; a later
// list does not change the rows already there.
void ColumnListView::SetIcons(std::vector<QIcon> large) { large_ = std::move(large); }
void ColumnListView::SetSmallIcons(std::vector<QIcon> small) { small_ = std::move(small); }

// Rows added earlier have no item in the new column: SubItem gives empty text there and SetSubItem
// does nothing. Add the columns before the items.
void ColumnListView::AddColumn(const QString& key, const QString& text) {
  const int column = model_->columnCount();
  model_->setColumnCount(column + 1);
  auto* header = new QStandardItem(text);
  header->setData(key, kKeyRole);
  model_->setHorizontalHeaderItem(column, header);
  columnWidths_.push_back(PixelsToTwips(treeView_->header()->sectionSize(column)));
}

int ColumnListView::ColumnCount() const { return model_->columnCount(); }

QString ColumnListView::ColumnKey(int column) const {
  const QStandardItem* header = model_->horizontalHeaderItem(column - 1);
  return header ? header->data(kKeyRole).toString() : QString();
}

int ColumnListView::ColumnWidth(int column) const {
  if (column < 1 || column > ColumnCount()) return 0;
  return columnWidths_[static_cast<size_t>(column - 1)];
}

void ColumnListView::SetColumnWidth(int column, int width) {
  if (column < 1 || column > ColumnCount() || width < 0) return;
  // Stored before the section is resized, so that the sectionResized handler finds the pixels in
  // agreement and keeps the exact twips.
  columnWidths_[static_cast<size_t>(column - 1)] = width;
  treeView_->header()->resizeSection(column - 1, TwipsToPixels(width));
}

int ColumnListView::Count() const { return model_->rowCount(); }

// Returns the new item's position, which in a sorted list is where the sort has put it and not
// necessarily the end.
int ColumnListView::Add(const QString& text, int icon, int smallIcon, const QStringList& subItems) {
  auto* first = new TextItem(text);
  first->setData(icon, kIconRole);
  first->setData(smallIcon, kSmallIconRole);
  first->setData(nextId_++, kIdRole);
  first->setData(Picture(large_, icon), kLargeIconRole);
  first->setIcon(Picture(small_, smallIcon));
  QList<QStandardItem*> row{first};
  // Sub-items beyond the last column are ignored and missing ones become empty texts. With no
  // columns yet, the row still gets its first item.
  for (int column = 1; column < std::max(1, ColumnCount()); ++column)
    row.append(new TextItem(subItems.value(column - 1)));
  model_->appendRow(row);
  if (!sorted_) return Count();
  const int id = first->data(kIdRole).toInt();
  sort();
  return PositionOf(id);
}

// The items below move up by one, so positions a caller has kept may no longer fit; ids still do.
void ColumnListView::Remove(int position) {
  if (position >= 1 && position <= Count()) model_->removeRow(position - 1);
}

QString ColumnListView::Text(int position) const { return SubItem(position, 0); }

QString ColumnListView::SubItem(int position, int index) const {
  const QStandardItem* item = model_->item(position - 1, index);
  return item ? item->text() : QString();
}

// Index 0 is the item's own text, 1 and up its sub-items. Changing the text of the sort column
// sorts again at once, so the item may leave its position; a loop over positions that does this
// should hold on to ids instead.
void ColumnListView::SetSubItem(int position, int index, const QString& text) {
  QStandardItem* item = model_->item(position - 1, index);
  if (!item) return;
  item->setText(text);
  if (sorted_ && index == sortKey_) sort();
}

int ColumnListView::Icon(int position) const {
  const QStandardItem* item = model_->item(position - 1, 0);
  return item ? item->data(kIconRole).toInt() : 0;
}

int ColumnListView::SmallIcon(int position) const {
  const QStandardItem* item = model_->item(position - 1, 0);
  return item ? item->data(kSmallIconRole).toInt() : 0;
}

int ColumnListView::ItemId(int position) const {
  const QStandardItem* item = model_->item(position - 1, 0);
  return item ? item->data(kIdRole).toInt() : 0;
}

// Searches row by row and gives 0 for an id that is no longer in the list. Each row has a first
// item, because Add always creates one.
int ColumnListView::PositionOf(int itemId) const {
  for (int row = 0; row < model_->rowCount(); ++row)
    if (model_->item(row, 0)->data(kIdRole).toInt() == itemId) return row + 1;
  return 0;
}

int ColumnListView::SelectedItem() const {
  const QModelIndexList selected = treeView_->selectionModel()->selectedIndexes();
  // A selected row can yield one index per column, all with the same row, so the first is enough.
  return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

void ColumnListView::SetSelectedItem(int position) {
  QItemSelectionModel* selection = treeView_->selectionModel();
  if (position < 1 || position > Count()) {
    selection->clearSelection();
    return;
  }
  // Selects the whole row, as a click in the report does, although the icon views show just the
  // first column.
  selection->setCurrentIndex(model_->index(position - 1, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The three icon and list modes set up the same list view anew each time; the report leaves those
// settings alone. An unknown mode returns before view_ or the visible view changes.
void ColumnListView::SetView(int view) {
  switch (view) {
    case lvwIcon:
      listView_->setViewMode(QListView::IconMode);
      listView_->setIconSize(QSize(32, 32));
      listView_->setItemDelegate(largeIcons_);
      listView_->setFlow(QListView::LeftToRight);
      listView_->setSpacing(4);
      break;
    case lvwSmallIcon:
    case lvwList:
      listView_->setViewMode(QListView::ListMode);
      listView_->setIconSize(QSize(16, 16));
      listView_->setItemDelegate(smallIcons_);
      // The list mode fills each column downwards before starting the next; small icons run across
      // in rows.
      listView_->setFlow(view == lvwList ? QListView::TopToBottom : QListView::LeftToRight);
      listView_->setSpacing(view == lvwList ? 0 : 4);
      break;
    case lvwReport: break;
    default: return;
  }
  view_ = view;
  setCurrentWidget(view == lvwReport ? static_cast<QWidget*>(treeView_) : listView_);
}

// Key 0 sorts by the item's text and key n by sub-item n. The key is remembered while sorting is
// off and takes effect when it is turned on.
void ColumnListView::SetSortKey(int key) {
  if (key < 0 || key >= std::max(1, ColumnCount())) return;
  sortKey_ = key;
  if (sorted_) sort();
}

void ColumnListView::SetSortOrder(int order) {
  if (order != lvwAscending && order != lvwDescending) return;
  sortOrder_ = order;
  if (sorted_) sort();
}

// Turning sorting off leaves the items in the order they have now; the order in which they were
// added is not restored.
void ColumnListView::SetSorted(bool sorted) {
  sorted_ = sorted;
  treeView_->header()->setSortIndicatorShown(sorted);
  if (sorted) sort();
}

void ColumnListView::sort() {
  const Qt::SortOrder order = sortOrder_ == lvwAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
  treeView_->header()->setSortIndicator(sortKey_, order);
  // The model's sort carries its persistent indexes along, so the selection stays with its item
  // and not with its row.
  model_->sort(sortKey_, order);
}

QAbstractItemView& ColumnListView::CurrentView() const {
  if (view_ == lvwReport) return *treeView_;
  return *listView_;
}

QHeaderView& ColumnListView::Header() const { return *treeView_->header(); }

}  // namespace scrivane
