#pragma once

#include <QString>

#include <optional>

namespace scrivane {

// The directory that a 257 reply names: the text after its first double
// quote up to the first one that is not doubled and ends a word, a doubled
// quote standing for one. The words after the path may hold quotes of
// their own; a lone quote inside a word belongs to the path, as servers
// that do not double quotes (pure-ftpd) send it. Nothing when the reply
// holds no quoted text.
std::optional<QString> QuotedPath(const QString& replyText);

}  // namespace scrivane
