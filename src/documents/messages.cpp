#include "messages.h"

namespace Messages {

QString unsavableCharacter(char32_t ch, qsizetype line)
{
    const QString shown = QString::fromUcs4(&ch, 1);
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 行目の文字「%2」(%3) はこのファイルの文字コード (Shift_JIS) で"
                          "保存できないため、保存を中止しました。\r\n"
                          "この文字を別の文字に置き換えてから保存してください。")
        .arg(QString::number(line), shown, code);
}

}  // namespace Messages
