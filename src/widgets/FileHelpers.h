#pragma once
// Finding a file that a model file names by a path that no longer exists,
// and collecting the captured groups of a pattern's matches.

#include <QRegExp>
#include <QString>
#include <QStringList>

#include <string>

// found = the current working directory followed by the path's file name
// (either separator ends a folder); answers whether that file exists.
bool FindInCurrentDirectory(const QString& path, QString& found);

// Leaves an existing path alone (true); otherwise replaces it by the file of
// the same name in the current working directory when there is one (true);
// otherwise leaves it unchanged (false).
bool LocateFile(QString& path);
// The same for a UTF-8 path.
bool LocateFile(std::string& path);

// Appends captured groups 1 to n of every match of the pattern in the text,
// match by match; the whole match is not added. A pattern without groups
// adds nothing; one that matches empty text moves on a character at a time.
void CollectCaptures(const QRegExp& pattern, const QString& text, QStringList& captures);
