// BRVNExtra.ini's lines written and read from the table of choices; lines of
// names this version does not know are kept byte for byte.
#include "extrasettings.h"

#include "documents/settingsfile.h"
#include "platform/cp932.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace ExtraSettingsFile {

namespace {

// Each on/off choice by its name in the file.
struct Switch {
    QLatin1StringView name;
    // A pointer to the member lets the one table drive both reading and writing.
    bool ExtraSettings::*member;
};

// Missing choices are appended in this order.
const Switch Switches[] = {
    {QLatin1StringView("LineNumbers"), &ExtraSettings::lineNumbers},
    {QLatin1StringView("ProblemMarks"), &ExtraSettings::problemMarks},
    {QLatin1StringView("Colours"), &ExtraSettings::colours},
    {QLatin1StringView("Completion"), &ExtraSettings::completion},
};

// The name of a "name=value" line, or none.
std::optional<QString> nameOf(const QString &line)
{
    // The first '=' splits the line, so a value may itself hold '='; the name is trimmed, so "
    // Colours =" matches.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return line.first(equals).trimmed();
}

QString lineOf(const Switch &s, const ExtraSettings &settings)
{
    return s.name + QLatin1Char('=') + (settings.*s.member ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
}

}  // namespace

QByteArray serialize(const ExtraSettings &settings, const QByteArray &earlier)
{
    QByteArray out;
    // Names already put; a choice that appears twice in the earlier file keeps only its first
    // line, the later ones being dropped.
    QList<QLatin1StringView> written;
    auto put = [&](const Switch &s) {
        out += Cp932::encode(lineOf(s, settings)).bytes + "\r\n";
        written << s.name;
    };
    // LF and CRLF input both read; blank lines are dropped and every output line ends in CRLF.
    for (QByteArray raw : earlier.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const auto name = nameOf(Cp932::decode(raw));
        const auto own = std::find_if(std::begin(Switches), std::end(Switches),
                                      [&](const Switch &s) { return name && *name == s.name; });
        if (own == std::end(Switches))
            out += raw + "\r\n";  // another version's line, byte for byte
        else if (!written.contains(own->name))
            put(*own);
    }
    for (const Switch &s : Switches)
        if (!written.contains(s.name))
            put(s);
    return out;
}

ExtraSettings parse(const QByteArray &bytes)
{
    ExtraSettings settings;
    // Each matching line overwrites the one before it, so the last readable value of a name wins.
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = Cp932::decode(raw);
        const auto name = nameOf(line);
        if (!name)
            continue;
        const QStringView value = QStringView(line).sliced(line.indexOf(QLatin1Char('=')) + 1);
        for (const Switch &s : Switches)
            if (*name == s.name)
                if (const auto on = SettingsFile::parseBoolean(value))
                    settings.*s.member = *on;
    }
    return settings;
}

}  // namespace ExtraSettingsFile
