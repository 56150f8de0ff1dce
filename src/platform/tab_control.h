#pragma once

#include "platform/twips.h"

#include <QTabWidget>

#include <vector>

namespace scrivane {

// A tab control with a fixed number of tabs along its bottom edge; tabs can
// be hidden and captioned. Controls on a page are placed in twips relative
// to the page.
class TabControl : public Twips<QTabWidget> {
  Q_OBJECT

 public:
  TabControl(int tabs, const QString& caption, QWidget* parent = nullptr);

  int Tabs() const { return static_cast<int>(pages_.size()); }
  QWidget& Page(int index) { return *pages_.at(static_cast<size_t>(index)); }

  // The current tab; making a tab current shows it first if it is hidden.
  int Tab() const { return currentIndex(); }
  void SetTab(int index);

  bool TabVisible(int index) const { return isTabVisible(index); }
  void SetTabVisible(int index, bool visible);
  QString TabCaption(int index) const { return tabText(index); }
  void SetTabCaption(int index, const QString& caption) { setTabText(index, caption); }

 Q_SIGNALS:
  void Click(int previousTab);
  void GotFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QWidget*> pages_;
  int lastTab_ = 0;
};

}  // namespace scrivane
