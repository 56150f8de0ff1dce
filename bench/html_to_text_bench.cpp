// Times HTMLToText on pages of 1, 5 and 20 MB (linear time: the time per MB
// stays flat), beside Qt's own HTML-to-text (QTextDocumentFragment) on the
// 5 MB page. Run by hand: build/bench/html_to_text_bench

#include "documents/measures.h"
#include "ftp/spare/text_utilities.h"

#include <QGuiApplication>
#include <QTextDocumentFragment>

#include <cstdio>

using namespace scrivane;
using namespace Qt::Literals::StringLiterals;

namespace {

// A page of about `megabytes` MB: paragraphs, breaks, headings, rules,
// inline tags, references and indented lines.
QString Page(int megabytes, bool dense = false) {
  const QString block = dense
                            ? u"<b>x</b><br>   \n  <i>y</i>\r\n<p>"_s
                            : u"<h2 class=\"title\">Section heading</h2>\r\n"
                              u"<p class=\"body\">  Some text with &amp; references, <b>bold</b> and <a "
                              u"href=\"x.html\">a link</a>.<br>\r\n"
                              u"     an indented second line   <br>\r\n"
                              u"\tand a third, after a tab</p>\r\n<hr>\r\n<dl><dt>term</dt><dd>meaning</dd></dl>\r\n"_s;
  QString page;
  const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
  page.reserve(size + block.size());
  while (page.size() < size) page += block;
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  constexpr int kRuns = 7;
  std::printf("HTMLToText, median of %d runs\n", kRuns);
  for (const int mb : {1, 5, 20}) {
    const QString page = Page(mb);
    qsizetype length = 0;
    const double ms = MedianMs(kRuns, [&] { length = HTMLToText(page).size(); });
    std::printf("  %2d MB page: %8.1f ms  (%.1f ms per MB, %lld characters out)\n", mb, ms, ms / mb,
                static_cast<long long>(length));
  }
  {
    const QString dense = Page(5, true);
    const double ms = MedianMs(kRuns, [&] { HTMLToText(dense); });
    std::printf("   5 MB of short tags and blank-led lines: %8.1f ms\n", ms);
  }
  const QString page = Page(5);
  const double qt = MedianMs(kRuns, [&] { QTextDocumentFragment::fromHtml(page).toPlainText(); });
  std::printf("  Qt's QTextDocumentFragment::fromHtml().toPlainText(), 5 MB: %8.1f ms\n", qt);
  return 0;
}
