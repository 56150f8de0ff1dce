/*
 * Finds a connection by scanning the list from the top, so among names differing only in letter
 * case the first one wins, and words the message for a failed search.
 */
#include "documents/connection_lookup.h"

#include "platform/combo_box.h"

using namespace Qt::Literals::StringLiterals;

namespace scrivane {

int ConnectionPosition(const ComboBox& Combo1, const QString& name) {
  for (int i = 0; i < Combo1.ListCount(); ++i)
    if (Combo1.List(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString ConnectionGoneText(const QString& what, const QString& name, const QString& refusal) {
  // Without a name the brackets go too.
  const QString named = name.isEmpty() ? QString() : u" (\""_s + name + u"\")"_s;
  return u"The connection this "_s + what + u" was retrieved with"_s + named + u" no longer exists.  "_s + refusal;
}

}  // namespace scrivane
