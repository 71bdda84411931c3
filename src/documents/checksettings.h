#pragma once

#include <QByteArray>
#include <QString>

// The choices of the statement checks, kept in the second settings file
// beside BRVN.ini, so that BRVN.ini keeps its seventeen lines. The file
// holds one "name=value" line per setting in code page 932; lines of other
// names are kept as they are, so other settings can share the file.
struct CheckSettings
{
    bool marksShown = true;  // the wavy marks under problems

    static inline const QString FileName = QStringLiteral("BRVNExtra.ini");

    // Missing, unreadable or unknown values read as the defaults.
    static CheckSettings parse(const QByteArray &bytes);
    // The file's new bytes: the earlier ones with these values put in.
    QByteArray serialize(const QByteArray &earlier = {}) const;

    // In the program's data folder, where BRVN.ini is kept.
    static CheckSettings read(const QString &folder);
    bool write(const QString &folder) const;
};
