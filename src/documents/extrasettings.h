#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The program's choices beyond what BRVN.ini holds (that file keeps its
// seventeen lines). Kept beside it in a file of their own, one "name=value"
// line each, the values in BRVN.ini's notation. A new choice is a member
// here and a row in the table of extrasettings.cpp; ExtraSettingsStore
// keeps it.
struct ExtraSettings {
    bool lineNumbers = false;  // the line-number margin at the editor's left
    bool problemMarks = true;  // the wavy marks under the statements' problems
    bool colours = true;       // the statements in colour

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

// The one keeper of BRVNExtra.ini while the program runs: it reads the file
// once, holds the choices for the main window and the statement aids to
// ask, and is the file's only writer. A change puts the one choice into the
// file as the disk holds it then, so the other choices (another run may
// have changed them meanwhile) and the lines of names this version does not
// know stay as they are.
class ExtraSettingsStore : public QObject
{
    Q_OBJECT
public:
    // folder: where the settings files are kept.
    explicit ExtraSettingsStore(QString folder, QObject *parent = nullptr);

    const ExtraSettings &settings() const { return m_settings; }

    // Sets one choice (a member of ExtraSettings) and keeps it in the file;
    // nothing is written when it holds that value already. A file that
    // cannot be written is warned of on stderr and the choice holds for
    // this run all the same; false then.
    bool set(bool ExtraSettings::*choice, bool on);

signals:
    // A choice has changed; settings() has the new value.
    void changed();

private:
    QString m_folder;
    ExtraSettings m_settings;
};
