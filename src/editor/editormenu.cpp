/*
 * Holds the context menu's commands in one static list, built on the first call and returned by
 * reference; each row gives the id, action name, caption and shortcut, and the last two rows are
 * checkable.
 */
#include "editormenu.h"

namespace EditorMenu {

const QList<Entry> &entries()
{
    static const QList<Entry> rows = {
        {Id::Find, QStringLiteral("editorFind"), QStringLiteral("検索(&F)"), QStringLiteral("Ctrl+F")},
        {Id::Replace, QStringLiteral("editorReplace"), QStringLiteral("置換(&E)"), QStringLiteral("Ctrl+R")},
        {Id::GoToLine, QStringLiteral("editorGoToLine"), QStringLiteral("指定行へ移動(&G)"),
         QStringLiteral("Ctrl+G")},
        {Id::LineNumbers, QStringLiteral("editorLineNumbers"), QStringLiteral("行番号を表示(&L)"), QString(), true},
        {Id::Colours, QStringLiteral("editorColours"), QStringLiteral("関数を色分けして表示(&K)"), QString(), true},
    };
    return rows;
}

}  // namespace EditorMenu
