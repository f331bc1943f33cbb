#pragma once

#include <QString>

// Files and folders. Paths use "/"; a folder text may or may not end in one.

bool FileExists(const QString& path);
// The folder text ending in "/"; the empty text stays empty, so that a missing folder never becomes the root.
QString withSlash(const QString& folder);
// False for the empty text.
bool FolderExists(const QString& path);
// Deletes the folder's own files and then the folder; a folder that still holds sub-folders stays, emptied of
// its files. Never for a path of 3 characters or fewer. Failures are passed over.
void KillFolder(const QString& path);
// Deletes the files of the folder that match the pattern ("*.*" is every file), read-only and hidden ones too;
// sub-folders are not entered. Appends "/" to the caller's folder text. Nothing for a folder text of 3
// characters or fewer.
void DeleteFiles(const QString& pattern, QString& folder);
// The part after the last "/".
QString GetFileName(const QString& path);
// The part up to and including the last "/"; empty when there is none.
QString GetFilePath(const QString& path);
// The first of "base.1.ext", "base.2.ext" … (split at the path's last ".") that names no file; never the path
// itself. Empty for the empty text.
QString GetUniqueFileName(const QString& path);
// Copies a file so that the target is either the whole copy or as it was: the copy is written beside it and takes
// its place only when complete, so a full disk leaves no part of it behind. The copy is writable by the user.
// False, with the system's reason, when it failed.
bool CopyFileWhole(const QString& source, const QString& target, QString* reason = nullptr);
// A name that stays inside the folder it is put in: no "/" or NUL in it, and not "." or "..".
bool IsPlainFileName(const QString& fileName);
// Copies the source to a new file named fileName in the folder (which ends in "/"), as a user's typed name asks:
// a name that would lead out of the folder ("/" in it, "." or "..") fails as a path that is not found does, VB's
// error 76; a failed copy is error 75 with the system's reason. 0 when the copy is in place; otherwise the error
// number, with its description.
long CopyIntoFolder(const QString& source, const QString& folder, const QString& fileName, QString& description);
// Copies the source folder's files that match the pattern into the target folder; without overwrite a file the
// target already has stays as it is. Failures are passed over.
void CopyFiles(const QString& pattern, QString sourceFolder, QString targetFolder, bool overwrite);
