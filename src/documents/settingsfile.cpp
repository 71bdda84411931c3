// BRVN.ini's seventeen lines written and read, each value in the file's
// notation; a value that does not read keeps its default.
#include "settingsfile.h"

#include "documents/recentfiles.h"
#include "platform/cp932.h"

#include <QList>
#include <cmath>
#include <limits>

namespace SettingsFile {
namespace {

QString boolean(bool b) { return b ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); }

QList<QString> splitLines(const QByteArray &bytes)
{
    QList<QString> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\r', start);
        const qsizetype lf = bytes.indexOf('\n', start);
        if (end < 0 || (lf >= 0 && lf < end))
            end = lf;
        if (end < 0)
            end = bytes.size();
        lines.append(Cp932::decode(QByteArrayView(bytes).sliced(start, end - start)));
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<int> parsePlacement(QStringView s)
{
    const auto v = parseInteger(s);
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return v;
}

}  // namespace

QString formatNumber(double v)
{
    // Single precision is what the file has always held: 11.25, 10.5, 9.
    QString s = QString::number(v, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

std::optional<int> parseInteger(QStringView s)
{
    s = s.trimmed();
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> parseNumber(QStringView s)
{
    s = s.trimmed();
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<bool> parseBoolean(QStringView s)
{
    s = s.trimmed();
    if (s == QLatin1String("#TRUE#"))
        return true;
    if (s == QLatin1String("#FALSE#"))
        return false;
    return std::nullopt;
}

std::optional<QString> parseText(QStringView s)
{
    if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || !s.endsWith(QLatin1Char('"')))
        return std::nullopt;
    return s.sliced(1, s.size() - 2).toString();
}

std::optional<QByteArray> storable(const QString &text)
{
    const Cp932::EncodeResult r = Cp932::encode(text);
    // The notation has no escape for a line break, and a value that reads
    // back as another text (a character the code page lacks, a JIS form, a
    // stray byte joined to its neighbour) would come back changed.
    if (!r.ok() || r.bytes.contains('\r') || r.bytes.contains('\n') || Cp932::decode(r.bytes) != text)
        return std::nullopt;
    return r.bytes;
}

QByteArray serialize(const Settings &s)
{
    // A recent path that the file cannot hold is left out and the list closes
    // up: written as "?" it would be a dead entry at the next start. The
    // entry itself stays in the running program's list.
    const RecentFiles stored = RecentFiles::fromStored(s.recent, s.recentCount)
                                   .keeping([](const QString &path) { return storable(path).has_value(); });
    const Settings defaults;
    auto text = [](const QString &value, const QString &fallback) -> QString {
        return QLatin1Char('"') + (storable(value) ? value : fallback) + QLatin1Char('"');
    };
    const QList<QString> values = {
        QString::number(s.windowState),
        QString::number(s.left.value_or(0)),
        QString::number(s.top.value_or(0)),
        QString::number(s.height.value_or(0)),
        QString::number(s.width.value_or(0)),
        text(s.fontName, defaults.fontName),
        formatNumber(s.fontSize),
        boolean(s.bold),
        boolean(s.italic),
        boolean(s.underline),
        boolean(s.splash),
        // Past the count an entry holds no path, but whatever a damaged file
        // put there is carried; it must still be written exactly.
        text(stored.caption(1), RecentFiles::prefix(1)),
        text(stored.caption(2), RecentFiles::prefix(2)),
        text(stored.caption(3), RecentFiles::prefix(3)),
        text(stored.caption(4), RecentFiles::prefix(4)),
        QString::number(stored.count()),
        text(s.initialFolder, defaults.initialFolder),
    };
    QByteArray out;
    for (const QString &v : values) {
        // Every value is storable by now: numbers, the notation's words, and
        // texts checked above.
        out += Cp932::encode(v).bytes;
        out.append("\r\n");
    }
    return out;
}

Settings parse(const QByteArray &bytes)
{
    Settings s;
    const QList<QString> lines = splitLines(bytes);
    auto line = [&](int n) -> QStringView {
        return n <= lines.size() ? QStringView(lines[n - 1]) : QStringView();
    };
    if (auto v = parseInteger(line(1)); v && *v >= 0 && *v <= 2)
        s.windowState = *v;
    s.left = parsePlacement(line(2));
    s.top = parsePlacement(line(3));
    s.height = parsePlacement(line(4));
    s.width = parsePlacement(line(5));
    if (!s.hasPlacement() || *s.height <= 0 || *s.width <= 0)
        s.left = s.top = s.height = s.width = std::nullopt;
    if (auto v = parseText(line(6)); v && !v->trimmed().isEmpty())
        s.fontName = *v;
    if (auto v = parseNumber(line(7)); v && *v >= 1 && *v <= 2048)
        s.fontSize = *v;
    if (auto v = parseBoolean(line(8)))
        s.bold = *v;
    if (auto v = parseBoolean(line(9)))
        s.italic = *v;
    if (auto v = parseBoolean(line(10)))
        s.underline = *v;
    if (auto v = parseBoolean(line(11)))
        s.splash = *v;
    for (int k = 0; k < 4; ++k)
        if (auto v = parseText(line(12 + k)))
            s.recent[k] = *v;
    if (auto v = parseInteger(line(16)); v && *v >= 0 && *v <= 4)
        s.recentCount = *v;
    if (auto v = parseText(line(17)))
        s.initialFolder = *v;
    return s;
}

bool splashSetting(const QByteArray &bytes)
{
    return parse(bytes).splash;
}

}  // namespace SettingsFile
