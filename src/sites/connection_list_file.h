#pragma once

#include "common/quoted_list_file.h"

#include <QString>

namespace scrivane {

class ComboBox;

// The connection list file: the connection names in list order, one quoted
// name a line.

// Appends the file's names to Combo1; it neither clears the list nor selects
// an entry. On Failed, `error` tells why, and the names read so far are in
// the list.
ListFileRead LoadConnectionList(ComboBox& Combo1, const QString& ConnectionListPath, QString& error);

// Replaces the file with the entries of Combo1, first to last. The new file
// is written whole before it takes the old one's place, so a failure leaves
// the old file as it was; false and `error` then.
bool SaveConnectionList(const ComboBox& Combo1, const QString& ConnectionListPath, QString& error);

}  // namespace scrivane
