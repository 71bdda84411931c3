// UserName.ini's quoted line written and read, and why a typed name cannot
// be kept as it is.
#include "username.h"

#include "platform/cp932.h"

namespace UserName {

std::optional<QString> parse(const QByteArray &bytes)
{
    const qsizetype open = bytes.indexOf('"');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = bytes.indexOf('"', open + 1);
    if (close < 0)
        return std::nullopt;
    const QString text = Cp932::decode(QByteArrayView(bytes).sliced(open + 1, close - open - 1));
    // The field is the strip's text whatever it holds; the prefix alone is
    // what the strip reads while no name is registered.
    if (text == StripPrefix)
        return std::nullopt;
    return text;
}

QByteArray serialize(const QString &stripText)
{
    QByteArray out("\"");
    Cp932::encodeAppend(stripText, out);
    out.append("\"\r\n");
    return out;
}

QString refusal(const QString &name)
{
    if (name.contains(QLatin1Char('"')))
        return QStringLiteral("名前に「\"」は使えません。");
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return QStringLiteral("名前に改行や制御文字は使えません。");
    QByteArray bytes;
    if (!Cp932::encodeAppend(name, bytes) || Cp932::decode(bytes) != name)
        return QStringLiteral("名前にシフトJISで保存できない文字が含まれています。");
    return QString();
}

}  // namespace UserName
