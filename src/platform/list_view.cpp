#include "platform/list_view.h"

#include <QMouseEvent>

namespace scrivane {
namespace {
constexpr int kPictureRole = Qt::UserRole + 1;
}

ListView::ListView(QWidget* parent) : Twips(parent) {
  setViewMode(QListView::ListMode);
  setIconSize(QSize(16, 16));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Q_EMIT ItemClick(row(item) + 1); });
}

void ListView::SetImageList(std::vector<QIcon> images) { images_ = std::move(images); }

QListWidgetItem* ListView::makeItem(const QString& text, int picture) const {
  auto* item = new QListWidgetItem(text);
  item->setData(kPictureRole, picture);
  if (picture >= 1 && picture <= static_cast<int>(images_.size()))
    item->setIcon(images_[static_cast<size_t>(picture - 1)]);
  return item;
}

void ListView::Add(const QString& text, int picture) { addItem(makeItem(text, picture)); }

void ListView::Insert(int position, const QString& text, int picture) {
  insertItem(std::clamp(position, 1, count() + 1) - 1, makeItem(text, picture));
}

QString ListView::Text(int position) const {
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
