#pragma once

#include <QString>

namespace scrivane {

class ComboBox;

// Where the connection of that name (letter case aside) stands in the
// connection list now; -1 when it is no longer there.
int ConnectionPosition(const ComboBox& Combo1, const QString& name);

// What the user is told when a document's or recent file's connection has
// been removed; `refusal` says what is therefore not done ("Tarsel -
// Scrivane cannot save it.").
QString ConnectionGoneText(const QString& what, const QString& name, const QString& refusal);

}  // namespace scrivane
