/*
 * Computes what completion may offer at a caret column from the text before it. `at` finds where
 * the statement starts and then tries, in order: a statement word while only letters have been
 * typed, then the target or kind after the edit or dialog form, and inside textin markup a context
 * ID in a link's hidden group or a control word after an unescaped backslash. The tables are built
 * once on first use in function-local statics and filtered by prefix through `starting`.
 * `contextIdsOf` reads the IDs that links name, and `wantsContextIds` lets a caller gather IDs
 * only where they would be offered.
 */
#include "completion.h"

#include "documents/insertiontargets.h"
#include "documents/vocabulary.h"
#include "statements/controlwords.h"
#include "statements/statementreading.h"

#include <QRegularExpression>

// Completion's offers, read from the text before the caret.
namespace Completion {

namespace {

using StatementReading::isAsciiDigit;
using StatementReading::isAsciiLetter;

// Items made here carry no swatch; only the colour entries in controlWords set one.
Item item(const QString &text, const QString &detail = {})
{
    return {text, detail, std::nullopt};
}

// The statement words as the builders write them.
const QList<Item> &statementWords()
{
    // Built once on the first call and reused for every later offer.
    static const QList<Item> words = [] {
        const auto named = [](const QString &word) { return item(word, word + QStringLiteral("関数")); };
        return QList<Item>{
            item(Vocabulary::TextinPrefix, QStringLiteral("書式付きの文字列を挿入する")),
            item(StatementReading::formOf(Vocabulary::EditTitle).toString(), QStringLiteral("挿入先")),
            named(Vocabulary::Enter.toLower()),
            named(Vocabulary::Nowpc), named(Vocabulary::Nowpt), named(Vocabulary::Nowpk),
            named(Vocabulary::Nowpa), named(Vocabulary::Nowpb),
            named(Vocabulary::Seltext), named(Vocabulary::Seltextline),
            item(Vocabulary::Menubmp + QLatin1Char('='), QStringLiteral("1から9の数字")),
            item(Vocabulary::Word + QLatin1Char('='), QStringLiteral("0から9の数字")),
            item(Vocabulary::AddPrefix, QStringLiteral("コンボボックスの選択肢")),
            item(StatementReading::formOf(Vocabulary::DialogCombo).toString(), QStringLiteral("ダイアログ")),
            item(Vocabulary::Data, QStringLiteral("ダイアログの終わり")),
            item(Vocabulary::ShellLine, QStringLiteral("起動するアプリケーション（edit=commandの次の行）")),
        };
    }();
    return words;
}

const QList<Item> &editTargets()
{
    static const QList<Item> targets = [] {
        // The edit form's length is cut from each target statement, so the item writes only what
        // follows the form; for example, a 5-character form leaves the last 7 characters of a
        // 12-character statement.
        const int word = int(StatementReading::formOf(Vocabulary::EditTitle).size());
        QList<Item> list;
        for (const InsertionTargets::Target &t : InsertionTargets::table())
            list << item(t.statement.mid(word), t.caption);
        // The command target follows the table's targets.
        list << item(Vocabulary::EditCommand.mid(word), QStringLiteral("アプリケーション起動用"));
        return list;
    }();
    return targets;
}

const QList<Item> &dialogKinds()
{
    static const QList<Item> kinds = [] {
        // The same cut is made for the dialog kinds, so each item writes only what follows the
        // dialog form.
        const int word = int(StatementReading::formOf(Vocabulary::DialogCombo).size());
        return QList<Item>{item(Vocabulary::DialogCombo.mid(word), QStringLiteral("コンボボックス")),
                           item(Vocabulary::DialogTextBox.mid(word), QStringLiteral("テキストボックス"))};
    }();
    return kinds;
}

// The builders' control words; those with a number once for each number
// they take, so that "\\c" offers the sixteen colours by their names.
const QList<Item> &controlWords()
{
    static const QList<Item> words = [] {
        QList<Item> list;
        for (const ControlWords::Word &w : ControlWords::builderWords()) {
            // "cf" gives one item per palette place from 1 to PaletteSize, each with its colour as
            // swatch. "f" gives one item per font row, numbered by fontNumberOfRow. "fs" gives one
            // item per size, written as twice the points, so 12 points gives "fs24". Every other
            // word is listed as it is.
            if (w.word == QLatin1String("cf"))
                for (int place = 1; place <= Textin::PaletteSize; ++place)
                    list << Item{w.word + QString::number(place), Textin::colourName(place), Textin::Palette[place - 1]};
            else if (w.word == QLatin1String("f"))
                for (int row = 0; row < Textin::fontNames().size(); ++row)
                    list << item(w.word + QString::number(Textin::fontNumberOfRow(row)), Textin::fontNames()[row]);
            else if (w.word == QLatin1String("fs"))
                for (int points : Textin::FontSizes)
                    list << item(w.word + QString::number(points * 2), QStringLiteral("%1ポイント").arg(points));
            else
                list << item(w.word, w.meaning);
        }
        return list;
    }();
    return words;
}

// The items that start as typed does, and not only the word as typed.
QList<Item> starting(const QList<Item> &items, QStringView typed, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    QList<Item> out;
    for (const Item &i : items)
        if (i.text.startsWith(typed, cs))
            out << i;
    // A lone match equal to what was typed is dropped, because nothing is left to complete. Typing
    // "cf1" still keeps "cf1" together with "cf10" to "cf16".
    if (out.size() == 1 && out.first().text.compare(typed, cs) == 0)
        out.clear();
    return out;
}

// These are the same characters as the ID class in contextIdsOf's pattern.
bool isIdCharacter(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == QLatin1Char('_') || c == QLatin1Char('.');
}

// Where the context ID being typed starts, when the caret stands where a
// link's hidden group names its target: "{\v ", "{\v* !JumpID(",
// "{\v%!PopupID(". -1 elsewhere.
int contextIdStart(QStringView before)
{
    // Walks back from the caret over ID characters. When there are none, start is the caret
    // itself, so an empty ID still counts.
    int start = int(before.size());
    while (start > 0 && isIdCharacter(before[start - 1]))
        --start;
    static const QRegularExpression opening(
        QStringLiteral(R"(\{\\v(?: |[*%] ?|[*%]? ?!(?:JumpID|PopupID)\()$)"));
    const QStringView head = before.left(start);
    // The opening must end right where the ID starts.
    const qsizetype at = head.lastIndexOf(QStringLiteral("{\\v"));
    if (at < 0)
        return -1;
    const auto match = opening.match(head.mid(at), 0, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
    return match.hasMatch() && at + match.capturedLength() == head.size() ? start : -1;
}

}  // namespace

// Applies the same test as at: a textin statement, a caret past its prefix, and an opening found
// by contextIdStart. A caller can therefore skip gathering IDs everywhere else.
bool wantsContextIds(QStringView line, int column)
{
    const int offset = StatementReading::statementStart(line);
    const QStringView statement = line.mid(offset);
    return statement.startsWith(Vocabulary::TextinPrefix) && column > offset + Vocabulary::TextinPrefix.size()
           && contextIdStart(line.left(column)) >= 0;
}

Offer at(QStringView line, int column, const QStringList &contextIds)
{
    // A caret outside the line is clamped, so it reads the whole line or nothing.
    column = std::clamp(column, 0, int(line.size()));
    const QStringView before = line.left(column);
    const int offset = StatementReading::statementStart(line);
    // A caret at or before the statement start, such as one in leading blanks, gets no offer.
    if (column <= offset)
        return {};
    const QStringView statement = before.mid(offset);

    // The word at the line's start, as far as it is typed.
    if (std::all_of(statement.begin(), statement.end(), isAsciiLetter))
        return {offset, starting(statementWords(), statement, Qt::CaseInsensitive)};
    const QString edit = StatementReading::formOf(Vocabulary::EditTitle).toString();
    const QString dialog = StatementReading::formOf(Vocabulary::DialogCombo).toString();
    // The edit form is tried first, then the dialog form. Once a form matches, letters after it
    // offer that form's items and anything else offers nothing, without falling through to textin.
    for (const auto &[form, items] : {std::pair{edit, &editTargets()}, std::pair{dialog, &dialogKinds()}}) {
        if (!statement.startsWith(form))
            continue;
        const QStringView typed = statement.mid(form.size());
        if (std::all_of(typed.begin(), typed.end(), isAsciiLetter))
            return {offset + int(form.size()), starting(*items, typed, Qt::CaseInsensitive)};
        return {};
    }
    if (!statement.startsWith(Vocabulary::TextinPrefix))
        return {};

    // In textin markup: a context ID, a control word or its number.
    if (const int id = contextIdStart(before); id >= 0) {
        QStringList sorted = contextIds;
        sorted.sort();
        QList<Item> ids;
        for (const QString &i : sorted)
            ids << item(i);
        Offer offer{id, starting(ids, before.mid(id))};
        offer.wantsContextIds = true;
        return offer;
    }
    // Scans back over the digits just before the caret, then over the letters before those; for a
    // line ending in backslash "cf1", digits stops at the 1 and letters at the c.
    int digits = column;
    while (digits > 0 && isAsciiDigit(before[digits - 1]))
        --digits;
    int letters = digits;
    while (letters > 0 && isAsciiLetter(before[letters - 1]))
        --letters;
    // The backslash must start a control word, not end an escaped one ("\\\\").
    int slashes = 0;
    // Counts the backslashes just before the word. An odd count means the last one opens a control
    // word; an even count means they are escaped pairs.
    while (letters - slashes > 0 && before[letters - slashes - 1] == QLatin1Char('\\'))
        ++slashes;
    // Also gives nothing when the word would start inside the textin prefix, or when digits follow
    // the backslash with no letters between them.
    if (slashes % 2 == 0 || letters <= offset + Vocabulary::TextinPrefix.size() || (digits < column && digits == letters))
        return {};
    // Starts at the first letter, so accepting replaces both the word and any number typed after
    // it.
    return {letters, starting(controlWords(), before.mid(letters))};
}

// The substring test skips the regular expression on lines with no link opening. Each match's
// first group is the ID, and the set merges duplicates.
void contextIdsOf(QStringView line, QSet<QString> &ids)
{
    static const QRegularExpression link(
        QStringLiteral(R"(\{\\v(?: |[*%] ?|[*%]? ?!(?:JumpID|PopupID)\()([A-Za-z0-9_.]+))"));
    if (!line.contains(QStringLiteral("{\\v")))
        return;
    for (auto it = link.globalMatch(line); it.hasNext();)
        ids.insert(it.next().captured(1));
}

}  // namespace Completion
