#pragma once

#include <QString>

// The statements the editor writes, exactly as written. Every builder takes
// its words from here.
namespace Vocabulary {

inline const QString EditTitle = QStringLiteral("edit=title");
inline const QString EditTopic = QStringLiteral("edit=topic");
inline const QString EditKeyword = QStringLiteral("edit=keyword");
inline const QString EditAKeyword = QStringLiteral("edit=akeyword");
inline const QString EditBKeyword = QStringLiteral("edit=bkeyword");
inline const QString EditCommand = QStringLiteral("edit=command");
// Written on the line after "edit=command", both arguments empty.
inline const QString ShellLine = QStringLiteral("shell(\"\",\"\")");

// The word "enter" is typed in capitals; the editor's filter lowers it unless
// uppercase input is enabled.
inline const QString Enter = QStringLiteral("ENTER");
inline const QString Nowpc = QStringLiteral("nowpc");
inline const QString Nowpt = QStringLiteral("nowpt");
inline const QString Nowpk = QStringLiteral("nowpk");
inline const QString Nowpa = QStringLiteral("nowpa");
inline const QString Nowpb = QStringLiteral("nowpb");
inline const QString Seltext = QStringLiteral("seltext");
inline const QString Seltextline = QStringLiteral("seltextline");
inline const QString Menubmp = QStringLiteral("menubmp");
inline const QString Word = QStringLiteral("word");

inline const QString CommentPrefix = QStringLiteral("'");
inline const QString TextinPrefix = QStringLiteral("textin=");
inline const QString AddPrefix = QStringLiteral("add=");
inline const QString DialogCombo = QStringLiteral("dialog=combbox");
inline const QString DialogTextBox = QStringLiteral("dialog=TextBox");
inline const QString Data = QStringLiteral("data");

// The editor's text at start-up.
inline const QString StartText = EditTopic + QStringLiteral("\r\n");

}  // namespace Vocabulary
