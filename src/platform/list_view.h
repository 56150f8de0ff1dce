#pragma once

#include "platform/list_entries.h"
#include "platform/twips.h"

#include <QIcon>
#include <QListView>

#include <utility>
#include <vector>

namespace scrivane {

// A list view of entries with a text and a picture number (from its image
// list, counted from 1), shown in their order. Positions count from 1.
class ListView : public Twips<QListView> {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  void SetImageList(std::vector<QIcon> images) { entries_->SetImageList(std::move(images)); }

  using Entry = ListEntry;

  int Count() const { return entries_->Count(); }
  void Add(const QString& text, int picture) { Insert(Count() + 1, text, picture); }
  // Inserts so that the new entry stands at `position` (1 to Count() + 1).
  void Insert(int position, const QString& text, int picture) { InsertEntries(position, {{text, picture}}); }
  // Inserts the entries together, in their order, the first at `position`:
  // the view lays itself out and tells assistive tools once, not per entry.
  void InsertEntries(int position, QList<Entry> entries) { entries_->Insert(position - 1, std::move(entries)); }
  void Clear() { entries_->Clear(); }
  QString Text(int position) const;
  int Picture(int position) const;

 Q_SIGNALS:
  // The clicked entry's position.
  void ItemClick(int position);
  void DblClick();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  ListEntries* entries_;
};

}  // namespace scrivane
