#include "extrasettings.h"

#include "documents/settingsfile.h"
#include "platform/cp932.h"

#include <QStringList>

namespace ExtraSettingsFile {

namespace {

// Each on/off choice by its name in the file.
struct Switch {
    QLatin1StringView name;
    bool ExtraSettings::*member;
};

const Switch Switches[] = {
    {QLatin1StringView("LineNumbers"), &ExtraSettings::lineNumbers},
};

}  // namespace

QByteArray serialize(const ExtraSettings &settings)
{
    QString text;
    for (const Switch &s : Switches)
        text += s.name + QLatin1Char('=')
                + (settings.*s.member ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"))
                + QStringLiteral("\r\n");
    return Cp932::encode(text).bytes;
}

ExtraSettings parse(const QByteArray &bytes)
{
    ExtraSettings settings;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = Cp932::decode(raw);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QStringView name = QStringView(line).first(equals).trimmed();
        const QStringView value = QStringView(line).sliced(equals + 1);
        for (const Switch &s : Switches)
            if (name == s.name)
                if (const auto on = SettingsFile::parseBoolean(value))
                    settings.*s.member = *on;
    }
    return settings;
}

}  // namespace ExtraSettingsFile
