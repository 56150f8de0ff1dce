/*
 * Moves the connection names between the combo box and their file, one quoted record for each
 * entry; a missing file is told apart from one that fails to read, and saving writes a temporary
 * file that replaces the old one at commit.
 */
#include "sites/connection_list_file.h"

#include "common/owner_only_file.h"
#include "common/quoted_list_file.h"
#include "platform/combo_box.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace scrivane {

ListFileRead LoadConnectionList(ComboBox& Combo1, const QString& ConnectionListPath, QString& error) {
  QFile file(ConnectionListPath);
  if (!QFileInfo::exists(ConnectionListPath)) return ListFileRead::Missing;
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return ListFileRead::Failed;
  }
  const QByteArray bytes = file.readAll();
  // Taken before close(), which can reset the file's error state.
  const bool failed = file.error() != QFileDevice::NoError;
  if (failed) error = file.errorString();
  file.close();
  for (const QString& name : ReadQuotedFields(bytes)) Combo1.AddItem(name);
  return failed ? ListFileRead::Failed : ListFileRead::Read;
}

bool SaveConnectionList(const ComboBox& Combo1, const QString& ConnectionListPath, QString& error) {
  QSaveFile file(ConnectionListPath);
  // The new file takes the permissions of the one it replaces.
  if (!MakeOwnerOnly(ConnectionListPath, error)) return false;
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  // A failed write needs no check here: QSaveFile remembers it, and commit() then returns false.
  for (int i = 0; i < Combo1.ListCount(); ++i) file.write(QuotedRecord({Combo1.List(i)}));
  if (!file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace scrivane
