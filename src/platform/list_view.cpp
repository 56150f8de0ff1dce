/*
 * Fills a QListWidget with entries whose picture number is kept beside the text. Callers count
 * positions from 1 and the widget counts rows from 0, so each method converts at its edge. Icons
 * are looked up in the image list when an entry is made, so the list has to be set before entries
 * are added.
 */
#include "platform/list_view.h"

#include <QMouseEvent>
#include <QSignalBlocker>

namespace scrivane {
namespace {
constexpr int kPictureRole = Qt::UserRole + 1;
}

ListView::ListView(QWidget* parent) : Twips(parent) {
  setViewMode(QListView::ListMode);
  setIconSize(QSize(16, 16));
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Lets the view measure one item and use that size for the rest.
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Q_EMIT ItemClick(row(item) + 1); });
}

void ListView::SetImageList(std::vector<QIcon> images) { images_ = std::move(images); }

QListWidgetItem* ListView::makeItem(const QString& text, int picture) const {
  auto* item = new QListWidgetItem(text);
  item->setData(kPictureRole, picture);
  if (const QIcon* icon = this->picture(picture)) item->setIcon(*icon);
  return item;
}

// Number 1 is images_[0]; 0, negative numbers and those past the end give null, and the entry then
// has no icon.
const QIcon* ListView::picture(int number) const {
  if (number < 1 || number > static_cast<int>(images_.size())) return nullptr;
  return &images_[static_cast<size_t>(number - 1)];
}

void ListView::Add(const QString& text, int picture) { addItem(makeItem(text, picture)); }

void ListView::Insert(int position, const QString& text, int picture) {
  // With 3 entries, position 9 is clamped to 4 and becomes row 3, which appends; position 0
  // becomes row 0.
  insertItem(std::clamp(position, 1, count() + 1) - 1, makeItem(text, picture));
}

void ListView::InsertEntries(int position, const QList<Entry>& entries) {
  if (entries.isEmpty()) return;
  const int first = std::clamp(position, 1, count() + 1) - 1;
  QStringList texts;
  texts.reserve(entries.size());
  for (const Entry& entry : entries) texts.append(entry.text);
  insertItems(first, texts);  // one insertion for the whole batch
  {
    // Each item's picture would otherwise tell the view of a change of its own.
    const QSignalBlocker quiet(model());
    for (qsizetype i = 0; i < entries.size(); ++i) {
      QListWidgetItem* it = item(first + static_cast<int>(i));
      it->setData(kPictureRole, entries[i].picture);
      if (const QIcon* icon = picture(entries[i].picture)) it->setIcon(*icon);
    }
  }
  const int last = first + static_cast<int>(entries.size()) - 1;
  // The one notice for the whole batch. It has to come after the blocker's scope has ended, or it
  // would be silenced too. Three entries from row 2 report rows 2 to 4.
  Q_EMIT model()->dataChanged(model()->index(first, 0), model()->index(last, 0));
}

QString ListView::Text(int position) const {
  // Null for a position outside the list, which reads as an empty text.
  const QListWidgetItem* it = item(position - 1);
  return it ? it->text() : QString();
}

int ListView::Picture(int position) const {
  const QListWidgetItem* it = item(position - 1);
  return it ? it->data(kPictureRole).toInt() : 0;
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The double click acts on what the last click chose, also on empty space.
  QListWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) Q_EMIT DblClick();
}

}  // namespace scrivane
