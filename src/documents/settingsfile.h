#pragma once

#include "platform/fontnames.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// BRVN.ini: seventeen values, one per line, in the sequential-text notation
// (integers, numbers with a point, #TRUE#/#FALSE#, texts in double quotes),
// code page 932, each line ended by CR LF.
struct Settings {
    int windowState = 0;  // 0 normal, 1 minimised, 2 maximised
    // Placement in twips; absent when the file gave none or a damaged one.
    std::optional<int> left, top, height, width;
    QString fontName = FontNames::Gothic;
    double fontSize = 11.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool splash = true;
    std::array<QString, 4> recent;  // full menu captions, prefix included
    int recentCount = 0;
    QString initialFolder;

    bool hasPlacement() const { return left && top && height && width; }
    bool operator==(const Settings &) const = default;
};

namespace SettingsFile {

inline const QString FileName = QStringLiteral("BRVN.ini");

// Texts that the file cannot hold as they are fall back: a recent path is
// left out (the list closes up), the font name and the initial folder are
// written as their defaults.
QByteArray serialize(const Settings &s);

// The bytes of a text value when the file holds it exactly: encodable, no
// line break, reading back as the same text.
std::optional<QByteArray> storable(const QString &text);

// Reads what it can: each value that is missing or not in its notation keeps
// its default, so a damaged file never stops the start.
Settings parse(const QByteArray &bytes);

// The splash setting alone (line 11): true when the file lacks it.
bool splashSetting(const QByteArray &bytes);

// The notation of single values, shared by reader and writer.
QString formatNumber(double v);
std::optional<int> parseInteger(QStringView s);
std::optional<double> parseNumber(QStringView s);
std::optional<bool> parseBoolean(QStringView s);
std::optional<QString> parseText(QStringView s);

}  // namespace SettingsFile
