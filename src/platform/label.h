/*
 * Declares a QLabel with settable colours, border and transparency, and signals for caption
 * changes and clicks.
 */
#pragma once

#include "platform/twips.h"

#include <QLabel>

namespace scrivane {

// A label. Its Change event fires only when the caption really changes.
class Label : public Twips<QLabel> {
  Q_OBJECT

 public:
  explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);

  QColor BackColor() const { return backColor_; }
  void SetBackColor(const QColor& color);
  void SetForeColor(const QColor& color);
  void SetBorder(bool single);
  // Leaves the back colour stored, so SetTransparent(false) shows it again.
  void SetTransparent(bool transparent);

 Q_SIGNALS:
  void Change();
  void Click();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyColors();

  // Both colours stay invalid until set; applyColors then skips their palette entries.
  QColor backColor_;
  QColor foreColor_;
  bool transparent_ = false;
};

}  // namespace scrivane
