// The messages built around a path, a line or a figure, and paths shortened
// to fit a message box.
#include "messages.h"

#include "documents/commandline.h"
#include "documents/linefile.h"

#include <QLocale>

namespace Messages {

namespace {

// Columns a character takes: ASCII and the half-width kana one, the rest two.
int columns(char32_t ch)
{
    return ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2;
}

}  // namespace

// Widths are summed per code point, with the ellipsis taking two columns. When the path is too
// wide, the room left is split so the tail gets two thirds. For example, with maxColumns 80 the
// room is 78: the tail gets 52 columns and the head 26.
QString shortPath(const QString &path, int maxColumns)
{
    // Working in UCS-4 lets a surrogate pair count as one character, so neither piece ever ends
    // halfway through one.
    const QList<uint> chars = path.toUcs4();
    int total = 0;
    for (const uint ch : chars)
        total += columns(ch);
    if (total <= maxColumns)
        return path;
    const QString ellipsis = QStringLiteral("…");
    const int room = maxColumns - columns(ellipsis.front().unicode());
    int tailRoom = room * 2 / 3;
    int headRoom = room - tailRoom;
    qsizetype head = 0;
    // The head stops at the first character that does not fit, even if narrower ones follow, so it
    // stays one unbroken prefix.
    while (head < chars.size() && columns(chars[head]) <= headRoom)
        headRoom -= columns(chars[head++]);
    qsizetype tail = chars.size();
    // Keeping tail above head means the two pieces never overlap, even when the head has used up
    // most of the path.
    while (tail > head && columns(chars[tail - 1]) <= tailRoom)
        tailRoom -= columns(chars[--tail]);
    // The cast only reinterprets the list's uint code points as char32_t, which has the same size,
    // so QString can read them directly.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), head) + ellipsis
           + QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()) + tail,
                               chars.size() - tail);
}

// With 12 entries and most = 10, this gives ten "・" lines followed by 「ほか2件」. The lines are joined
// by CR LF with no break after the last. An empty list gives an empty string.
QString listed(const QStringList &entries, int most)
{
    QStringList lines;
    for (const QString &entry : entries.mid(0, most))
        lines << QStringLiteral("・") + entry;
    if (entries.size() > most)
        lines << QStringLiteral("ほか%1件").arg(entries.size() - most);
    return lines.join(QStringLiteral("\r\n"));
}

QString extensionWarning(const QString &path)
{
    return QLatin1Char('"') + CommandLine::testedExtension(path) + QLatin1Char('"')
           + QStringLiteral(" この拡張子は登録できません。");
}

QString unsavableCharacter(char32_t ch, qsizetype line)
{
    const QString shown = QString::fromUcs4(&ch, 1);
    // The code point is padded to at least four hex digits and uppercased, so a kana shows as
    // U+3042 rather than u+3042.
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1行目の文字「%2」（%3）はシフトJISで保存できないため、保存を中止しました。\r\n"
                          "この文字を別の文字に置き換えてから保存して下さい。")
        .arg(QString::number(line), shown, code);
}

QString readsBackDifferently(qsizetype line, qsizetype column)
{
    return QStringLiteral("%1行目の%2文字目からの内容は、シフトJISで保存すると別の文字として"
                          "読み込まれるため、保存を中止しました。\r\n"
                          "この行にある読み込めなかったバイトや私用領域の文字を削除するか、"
                          "行を元に戻してから保存して下さい。")
        .arg(QString::number(line), QString::number(column));
}

QString lineTooLong(qsizetype line, qsizetype bytes)
{
    // The Japanese locale groups digits in threes with commas, so the limit shows as 1,048,576.
    const QLocale figures(QLocale::Japanese, QLocale::Japan);
    return QStringLiteral("%1行目が長すぎます（%2バイト）。1行が%3バイトを超えるファイルは開けません。")
        .arg(QString::number(line), figures.toString(qint64(bytes)),
             figures.toString(qint64(LineFile::LongestLineBytes)));
}

QString unopenableNote(qint64 bytes, bool lineTooLong)
{
    const QLocale figures(QLocale::Japanese, QLocale::Japan);
    return (lineTooLong ? QStringLiteral("（%1バイト、長すぎる行があるため開けません）")
                        : QStringLiteral("（%1バイト、大きすぎるため開けません）"))
        .arg(figures.toString(bytes));
}

QString fileTooLarge(qint64 bytes)
{
    const QLocale figures(QLocale::Japanese, QLocale::Japan);
    return QStringLiteral("ファイルが大きすぎます（%1バイト）。%2バイトを超えるファイルは開けません。")
        .arg(figures.toString(bytes), figures.toString(LineFile::LargestFileBytes));
}

// The details of the line are added after the fixed question, separated by a blank line.
QString utf8Question(qsizetype line, const QString &asUtf8, const QString &asCodePage)
{
    return Utf8Question
           + QStringLiteral("\r\n\r\n%1行目の読み方：\r\n・UTF-8として：%2\r\n・シフトJISとして：%3\r\n\r\n"
                            "（「いいえ」を選ぶと、シフトJISとして読み込みます。）")
                 .arg(QString::number(line), asUtf8, asCodePage);
}

QString recoveryQuestion(const QStringList &entries)
{
    return QStringLiteral("前回、保存されずに終了した編集内容があります。復元しますか？\r\n\r\n")
           + listed(entries);
}

}  // namespace Messages
