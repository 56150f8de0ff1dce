#include "platform/list_entries.h"

#include <algorithm>
#include <iterator>

namespace scrivane {

void ListEntries::SetImageList(std::vector<QIcon> images) {
  images_ = std::move(images);
  if (!entries_.empty()) Q_EMIT dataChanged(index(0), index(Count() - 1), {Qt::DecorationRole});
}

const ListEntry* ListEntries::At(int row) const {
  if (row < 0 || row >= Count()) return nullptr;
  return &entries_[static_cast<size_t>(row)];
}

void ListEntries::Insert(int row, QList<ListEntry> entries) {
  if (entries.isEmpty()) return;
  const int first = std::clamp(row, 0, Count());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
  entries_.insert(entries_.begin() + first, std::make_move_iterator(entries.begin()),
                  std::make_move_iterator(entries.end()));
  endInsertRows();
}

void ListEntries::Clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

int ListEntries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant ListEntries::data(const QModelIndex& index, int role) const {
  const ListEntry* entry = At(index.row());
  if (!entry || index.column() != 0) return {};
  switch (role) {
    case Qt::DisplayRole: return entry->text;
    case Qt::DecorationRole:
      if (entry->picture < 1 || entry->picture > static_cast<int>(images_.size())) return {};
      return images_[static_cast<size_t>(entry->picture - 1)];
    default: return {};
  }
}

}  // namespace scrivane
