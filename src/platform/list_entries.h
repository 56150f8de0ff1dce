#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>

#include <vector>

namespace scrivane {

// One entry of a list view: its text and its picture number in the image
// list (counted from 1; any other number shows no picture).
struct ListEntry {
  QString text;
  int picture = 0;
};

}  // namespace scrivane

// Batches of entries by the thousand grow without moving each one.
Q_DECLARE_TYPEINFO(scrivane::ListEntry, Q_RELOCATABLE_TYPE);

namespace scrivane {

// The entries of a list view, in their order, as the model its view shows:
// each row hands the view its text and its picture, one icon of the image
// list that every entry with that number shares. Rows count from 0.
class ListEntries : public QAbstractListModel {
 public:
  explicit ListEntries(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void SetImageList(std::vector<QIcon> images);

  int Count() const { return static_cast<int>(entries_.size()); }
  // Null when there is no such row.
  const ListEntry* At(int row) const;
  // The entries together, in their order, the first at `row`: the view
  // hears of one insertion, not of one per entry.
  void Insert(int row, QList<ListEntry> entries);
  void Clear();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<ListEntry> entries_;
  std::vector<QIcon> images_;
};

}  // namespace scrivane
