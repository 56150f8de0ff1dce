#include "sites/connection_list_file.h"

#include "common/quoted_list_file.h"
#include "platform/combo_box.h"

namespace scrivane {

ListFileRead LoadConnectionList(ComboBox& Combo1, const QString& ConnectionListPath, QString& error) {
  QByteArray bytes;
  const ListFileRead read = ReadListFile(ConnectionListPath, bytes, error);
  for (const QString& name : ReadQuotedFields(bytes)) Combo1.AddItem(name);
  return read;
}

bool SaveConnectionList(const ComboBox& Combo1, const QString& ConnectionListPath, QString& error) {
  QByteArray bytes;
  for (int i = 0; i < Combo1.ListCount(); ++i) bytes += QuotedRecord({Combo1.List(i)});
  return WriteListFile(ConnectionListPath, bytes, error);
}

}  // namespace scrivane
