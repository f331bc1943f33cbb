#pragma once

#include <QString>
#include <QStringList>

// A second account on one computer, as an office has several users of one book. The checkout may lie in a folder
// only its owner may enter (a home folder, `mktemp -d`), so what that account runs is first copied to a folder it
// may reach; a test that cannot give it that says so at once instead of waiting on a program that never started.
namespace OtherAccount {

// The first folder on the way to `path` that another account may not pass through; empty when there is none.
QString closedFolderOnTheWay(const QString& path);

// Copies the folder `from` to `to`, file by file (no links: the copy may be given to the account); false when one
// that is still there could not be copied.
bool copyFolder(const QString& from, const QString& to);

// Gives `folder` and everything under it to the account `id`.
bool giveTo(const QString& folder, uint id);

// `command` run as the account `id`, without the groups of the test.
QStringList runAs(uint id, const QStringList& command);

// The test program itself, ready for the account to run as a child: it and the program folder (which its
// libraries come from) are copied under `folder`, keeping their places beside each other. Empty, with `why`
// set, when the copy cannot be made or reached.
QString copyOfThisTestProgram(const QString& folder, QString* why);

} // namespace OtherAccount
