#pragma once

#include "platform/twips.h"

#include <QIcon>
#include <QListWidget>

#include <vector>

namespace scrivane {

// A list view of entries with a text and a picture number (from its image
// list, counted from 1), shown in their order. Positions count from 1.
class ListView : public Twips<QListWidget> {
  Q_OBJECT

 public:
  explicit ListView(QWidget* parent = nullptr);

  void SetImageList(std::vector<QIcon> images);

  struct Entry {
    QString text;
    int picture = 0;
  };

  int Count() const { return count(); }
  void Add(const QString& text, int picture);
  // Inserts so that the new entry stands at `position` (1 to Count() + 1).
  void Insert(int position, const QString& text, int picture);
  // Inserts the entries together, in their order, the first at `position`:
  // the view lays itself out and tells assistive tools once, not per entry.
  void InsertEntries(int position, const QList<Entry>& entries);
  void Clear() { clear(); }
  QString Text(int position) const;
  int Picture(int position) const;

 Q_SIGNALS:
  // The clicked entry's position.
  void ItemClick(int position);
  void DblClick();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QListWidgetItem* makeItem(const QString& text, int picture) const;
  const QIcon* picture(int number) const;  // from the image list; null when it has none

  std::vector<QIcon> images_;
};

}  // namespace scrivane
