/*
 * Joins file names to a folder fixed at construction; the default folder needs a QCoreApplication
 * to exist first.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace scrivane {

ProgramFolder::ProgramFolder() : path_(QCoreApplication::applicationDirPath()) {}

ProgramFolder::ProgramFolder(QString path) : path_(std::move(path)) {}

QString ProgramFolder::File(const QString& name) const { return QDir(path_).filePath(name); }

}  // namespace scrivane
