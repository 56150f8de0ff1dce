#include "platform/list_view.h"

#include <QMouseEvent>

namespace scrivane {

ListView::ListView(QWidget* parent) : Twips(parent), entries_(new ListEntries(this)) {
  setModel(entries_);
  setViewMode(QListView::ListMode);
  setIconSize(QSize(16, 16));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every entry is one line of the same height: the view lays out a long
  // list without measuring each entry.
  setUniformItemSizes(true);
  connect(this, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { Q_EMIT ItemClick(index.row() + 1); });
}

QString ListView::Text(int position) const {
  const ListEntry* entry = entries_->At(position - 1);
  return entry ? entry->text : QString();
}

int ListView::Picture(int position) const {
  const ListEntry* entry = entries_->At(position - 1);
  return entry ? entry->picture : 0;
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The double click acts on what the last click chose, also on empty space.
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) Q_EMIT DblClick();
}

}  // namespace scrivane
