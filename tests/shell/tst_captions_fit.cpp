// Every caption of the main window and of the dialogs shows whole in its
// control at the design size, in the font the window gives it.

#include "documents/frm_find.h"
#include "documents/frm_hot_keys.h"
#include "platform/check_box.h"
#include "program_fixture.h"
#include "shell/form2.h"
#include "shell/frm_error.h"
#include "sites/connections_panel.h"
#include "sites/frm_add.h"
#include "sites/frm_bookmark.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace scrivane {
namespace {

// Where a button's style puts its caption.
QRect CaptionArea(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  if (qobject_cast<const QPushButton*>(&button)) {
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  }
  const QStyle::SubElement contents =
      qobject_cast<const QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
  // Only the left edge of the style's rectangle is kept; the caption may use the full height and
  // run to the right edge. QRect's bottom and right are inclusive, hence the - 1: a height of 17
  // gives bottom 16 and height() 17 again.
  QRect area = button.style()->subElementRect(contents, &option, &button);
  area.setTop(0);
  area.setBottom(button.height() - 1);
  area.setRight(button.width() - 1);
  return area;
}

bool WrapsCaption(const QWidget& widget) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  return label && label->wordWrap();
}

// The pixels of the caption's ink as the box draws it, right of its box.
int CaptionInk(CheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  // right() is the indicator's last column, so the count starts one further: an indicator over
  // columns 0 to 12 gives 13.
  const int left = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).right() + 1;
  const QImage image = box.grab().toImage();
  // The pixel halfway down the right edge stands for the background, so the caption must leave
  // that spot free.
  const QRgb background = image.pixel(image.width() - 1, image.height() / 2);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = left; x < image.width(); ++x) ink += image.pixel(x, y) != background;
  return ink;
}

// A wrapped check box shows its caption whole when it draws all the ink
// that a box of its width with room to spare draws in the same font.
bool WrappedCaptionFits(CheckBox& box) {
  // The same width and font make the text wrap at the same places, while four times the height
  // leaves room for lines the real box would cut off. Only the amounts of ink are compared, so the
  // text may sit at another height in the two boxes.
  CheckBox roomy(box.text());
  roomy.setFont(box.CaptionFont());
  roomy.SetWordWrap(true);
  roomy.resize(box.width(), box.height() * 4);
  return CaptionInk(box) == CaptionInk(roomy);
}

// "name: caption" of each visible control whose caption does not fit.
QStringList CaptionsThatDoNotFit(const QWidget& window) {
  QStringList cut;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Wrapped boxes are settled by their ink and leave the loop here, because the measuring below
    // wraps labels only and would take their caption as a single line.
    if (auto* box = qobject_cast<CheckBox*>(widget); box && box->WordWrap()) {
      if (!WrappedCaptionFits(*box)) cut.append(box->text() + u" (wrapped)"_s);
      continue;
    }
    QString caption;
    QRect area;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      // The text of a rich text label can hold markup, which would be measured as if it were
      // shown, and a label with a pixmap is not judged by its text.
      if (label->textFormat() == Qt::RichText || !label->pixmap().isNull()) continue;
      caption = label->text();
      area = label->contentsRect();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      caption = button->text();
      area = CaptionArea(*button);
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      caption = group->title();
      area = QRect(0, 0, group->width() - 16, group->height());
    }
    // The ampersand that marks a shortcut key takes no room, so "&Save" is measured as "Save".
    caption.remove(u'&');
    if (caption.trimmed().isEmpty() || widget->width() == 0) continue;
    const QFontMetrics metrics = widget->fontMetrics();
    const int flags = WrapsCaption(*widget) ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The height of 100000 lets wrapped text grow downwards freely. A label 100 wide and 13 high
    // whose text wraps to two lines of 13 needs 26 and is reported; a single line that is too long
    // shows up in the width instead.
    const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 100000), flags | Qt::AlignLeft, caption);
    if (needed.width() > area.width() || needed.height() > area.height())
      cut.append(widget->objectName() + u": "_s + caption + u" needs "_s + QString::number(needed.width()) + u'x' +
                 QString::number(needed.height()) + u", has "_s + QString::number(area.width()) + u'x' +
                 QString::number(area.height()));
  }
  return cut;
}

// A failed QVERIFY2 by default returns from this function only, so the test goes on and the
// windows after it are checked as well.
void Expect(const QStringList& cut) { QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s))); }

}  // namespace

class TestCaptionsFit : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The main window is loaded first because the error and add dialogs are built on its controls.
  void mainWindowAndDialogs() {
    ProgramFixture fixture;
    fixture.program().LoadForm1();
    Form1& form = fixture.form1();
    form.show();
    Expect(CaptionsThatDoNotFit(form));

    ProgramValues values;
    SplashState state;
    Form2 splash(values, state);
    Expect(CaptionsThatDoNotFit(splash));

    frmError error(fixture.sys(), *form.Text6, *form.Check3);
    error.Form_Load();
    Expect(CaptionsThatDoNotFit(error));

    frmAdd add(*form.Connections);
    Expect(CaptionsThatDoNotFit(add));

    // The windows the toolbar opens, each as it shows.
    bool tagsSeen = false, bookmarksSeen = false;
    // The handler checks each modal dialog while it is open. The flags keep their value once set,
    // so the second dialog does not undo what the first one proved.
    fixture.sys().Dialog().SetModalHandler([&](QDialog& dialog) {
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      tagsSeen = tagsSeen || dynamic_cast<frmHotKeys*>(&dialog) != nullptr;
      bookmarksSeen = bookmarksSeen || dynamic_cast<frmBookMark*>(&dialog) != nullptr;
      Expect(CaptionsThatDoNotFit(dialog));
    });
    form.Commands->Toolbar1_ButtonClick(form.Toolbar1->Buttons(u"FKeys"_s));
    form.Commands->Toolbar1_ButtonClick(form.Toolbar1->Buttons(u"Bookmarks"_s));
    // Without this, a dialog that never opened would pass, as its captions would never have been
    // measured.
    QVERIFY(tagsSeen && bookmarksSeen);
    form.Commands->Toolbar1_ButtonClick(form.Toolbar1->Buttons(u"Find"_s));
    // The Find window is reached through the form after the click has returned, not through the
    // handler, and the pointer is tested before it is used.
    QVERIFY(form.frmFind != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(form.frmFind));
    Expect(CaptionsThatDoNotFit(*form.frmFind));
  }
};

}  // namespace scrivane

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(scrivane::TestCaptionsFit)
#include "tst_captions_fit.moc"
