#pragma once

#include <QFile>

namespace scrivane {

// The files the program writes that hold a user's text or exchange are
// readable and writable by the user only.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens the file, creating it for the user only; a file that is already
// there is made private first, so that nothing is written while others
// could read it.
bool OpenOwnerOnly(QFile& file, QIODevice::OpenMode mode);

// Makes the file at `path` private, creating it empty when it is missing
// (for writers such as QSaveFile, which keep the permissions they find).
// False, with the reason in `error`, when it cannot.
bool MakeOwnerOnly(const QString& path, QString& error);

}  // namespace scrivane
