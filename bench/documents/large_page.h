#pragma once

#include <QByteArray>

namespace scrivane {

// An HTML page of about `size` bytes as pages are written: table rows of
// some 90 characters with a paragraph now and then, UTF-8, CR LF or LF.
inline QByteArray LargePage(qsizetype size, const QByteArray& lineEnd = "\r\n") {
  QByteArray html = "<!DOCTYPE html>" + lineEnd + "<html>" + lineEnd + "<head><title>Large page</title></head>" +
                    lineEnd + "<body>" + lineEnd;
  for (int n = 0; html.size() < size; ++n) {
    html += "  <tr><td class=\"cell\">" + QByteArray::number(n) + "</td><td><a href=\"/docs/page" +
            QByteArray::number(n % 97) + ".html\">Entry number " + QByteArray::number(n) +
            "</a> caf\xC3\xA9</td></tr>" + lineEnd;
    if (n % 40 == 39) html += lineEnd + "  <p>A paragraph of running text that goes on for a while.</p>" + lineEnd;
  }
  return html + "</body>" + lineEnd + "</html>" + lineEnd;
}

}  // namespace scrivane
