#pragma once

#include <QString>

namespace scrivane {

// Text helpers of the FTP client's modules that nothing in the program
// calls yet; each behaves as described when it is called.

// The FieldNumber-th field of Text (numbered from 1) between occurrences of
// Delimiter, compared exactly; the empty text when there are fewer fields.
// A field number of 1 or less gives the text before the first delimiter.
// With a longer delimiter, its characters after the first stay at the start
// of the next field; an empty delimiter gives the empty text.
QString GetField(const QString& Text, const QString& Delimiter, int FieldNumber);

// Makes Text end with CR LF: a lone final LF or CR is completed, any other
// end (the empty text too) gets CR LF appended. Returns the changed text.
QString EnsureCRLF(QString& Text);

// Turns every tab, NUL, CR and LF of Text into a blank, in place, and
// returns that text without the blanks at its start and end (the argument
// keeps them).
QString CleanWhitespace(QString& Text);

// The plain text of an HTML page: tags dropped, "P", "DL" and the closing
// tags of H1 to H5 give an empty line, "BR" a line break, "HR" a line of 50
// hyphens; an unclosed tag drops the rest. Every line break becomes CR LF,
// lines after the first lose their leading blanks and a text with line
// breaks its trailing ones. Character references stay as they are. Runs in
// time linear in the page's length.
QString HTMLToText(const QString& HTML);

}  // namespace scrivane
