#pragma once

#include <QByteArray>
#include <QString>

// The program's choices beyond what BRVN.ini holds (that file keeps its
// seventeen lines). Kept beside it in a file of their own, one "name=value"
// line each, the values in BRVN.ini's notation. A new choice is a member
// here and a row in the table of extrasettings.cpp; ExtraSettingsStore
// (extrasettingsstore.h) keeps it.
struct ExtraSettings {
    bool lineNumbers = false;  // the line-number margin at the editor's left
    bool problemMarks = true;  // the wavy marks under the statements' problems
    bool colours = true;       // the statements in colour
    bool completion = true;    // the list of what may be written, as the author types

    bool operator==(const ExtraSettings &) const = default;
};

namespace ExtraSettingsFile {

inline const QString FileName = QStringLiteral("BRVNExtra.ini");

// The file's new bytes: the earlier ones with these choices put in, each
// in its line's place; lines of names it does not know stay as they are, so
// that a later version's choices survive this one.
QByteArray serialize(const ExtraSettings &settings, const QByteArray &earlier = {});

// Reads what it can: a choice that is missing or not in its notation keeps
// its default, and names it does not know are passed over, so a file written
// by a later version still reads.
ExtraSettings parse(const QByteArray &bytes);

}  // namespace ExtraSettingsFile
