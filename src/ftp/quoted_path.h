#pragma once

#include <QString>

#include <optional>

namespace scrivane {

// The directory that a 257 reply names: the text between its first and its
// last double quote, a doubled quote standing for one. Nothing when the
// reply holds no quoted text.
std::optional<QString> QuotedPath(const QString& replyText);

}  // namespace scrivane
