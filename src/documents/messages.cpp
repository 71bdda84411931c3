#include "messages.h"

#include "documents/commandline.h"
#include "documents/linefile.h"

#include <QLocale>

namespace Messages {

QString extensionWarning(const QString &path)
{
    return QLatin1Char('"') + CommandLine::testedExtension(path) + QLatin1Char('"')
           + QStringLiteral(" この拡張子は登録できません。");
}

QString unsavableCharacter(char32_t ch, qsizetype line)
{
    const QString shown = QString::fromUcs4(&ch, 1);
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 行目の文字「%2」(%3) はこのファイルの文字コード (Shift_JIS) で"
                          "保存できないため、保存を中止しました。\r\n"
                          "この文字を別の文字に置き換えてから保存してください。")
        .arg(QString::number(line), shown, code);
}

QString readsBackDifferently(qsizetype line, qsizetype column)
{
    return QStringLiteral("%1 行目の %2 文字目からの内容は、このファイルの文字コード (Shift_JIS) で"
                          "保存すると別の文字として読み込まれるため、保存を中止しました。\r\n"
                          "この行にある読み込めなかったバイトや私用領域の文字を削除するか、"
                          "行を元に戻してから保存してください。")
        .arg(QString::number(line), QString::number(column));
}

QString lineTooLong(qsizetype line, qsizetype bytes)
{
    const QLocale figures(QLocale::Japanese, QLocale::Japan);
    return QStringLiteral("%1 行目が長すぎます（%2 バイト）。1 行が %3 バイトを超えるファイルは開けません。")
        .arg(QString::number(line), figures.toString(qint64(bytes)),
             figures.toString(qint64(LineFile::LongestLineBytes)));
}

QString recoveryQuestion(const QStringList &entries)
{
    QString text = QStringLiteral("前回、保存されずに終了した編集内容があります。復元しますか？\r\n");
    for (const QString &entry : entries)
        text += QStringLiteral("\r\n・") + entry;
    return text;
}

}  // namespace Messages
