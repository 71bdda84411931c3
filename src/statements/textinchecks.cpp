#include "textinchecks.h"

#include "documents/vocabulary.h"
#include "statements/controlwords.h"
#include "statements/nearestwords.h"
#include "statements/statementreading.h"
#include "statements/textincompose.h"
#include "statements/textintables.h"

#include <QRegularExpression>

// The markup checks of textin statements: one pass over the markup finds
// its braces and control words, and the group around the line says which
// braces another line closes.
namespace StatementChecks {

namespace {

const QString TextinForm = Vocabulary::TextinPrefix;

// The braces of one textin line. Braces left open by the opening line of a
// three-line group are carried into its closing line.
struct Braces
{
    QList<int> open;       // this line's "{" that nothing closes, outermost first
    Runs stray;            // "}" that close nothing
    int closedCarried = 0;  // carried braces that this line closed
    int trailingBackslash = -1;
    int textAfterGroup = -1;  // text behind the "}" that closes a statement's first group
    Runs unknownWords;        // control words no builder writes, near one that it does
    Runs colours;             // "\cf" with a number outside the palette
    Runs fonts;               // "\f" with a number outside the font list
    Runs noNumber;            // "\fs", "\cf" or "\f" without its number
    // Links whose hidden group with the target is missing: where the link's
    // group starts and where its "}" ends.
    QList<std::pair<int, int>> linksWithoutTarget;
};

// The words whose number is the point of writing them.
bool needsNumber(QStringView word)
{
    return word == QLatin1String("fs") || word == QLatin1String("cf") || word == QLatin1String("f");
}

// The control words the builders write, as candidates of a misspelling.
const QStringList &builderControlWords()
{
    static const QStringList words = [] {
        QStringList list;
        for (const ControlWords::Word &w : ControlWords::builderWords())
            list << w.word;
        return list;
    }();
    return words;
}

// The builder's words a control word that is none of them is a misspelling
// of: one edit away for a short word, two for a longer one.
QStringList misspeltControlWord(QStringView word)
{
    if (ControlWords::isKnown(word))
        return {};
    return NearestWords::nearestOf(word, builderControlWords(), word.size() <= 3 ? 1 : NearestWords::MaxEdits);
}

Braces scanBraces(QStringView markup, int carried)
{
    using StatementReading::Piece;
    Braces b;
    const bool startsWithGroup = markup.startsWith(QLatin1Char('{'));
    bool firstGroupClosed = false;
    QList<bool> links;  // per open brace: whether its group is a link's text
    // A link's group just closed: the next pieces must open its hidden group.
    enum class Target { None, Due, Opened } target = Target::None;
    std::pair<int, int> link;
    StatementReading::readMarkup(markup, [&](const StatementReading::MarkupPiece &p) {
        if (firstGroupClosed && b.open.isEmpty() && p.kind == Piece::Text)
            b.textAfterGroup = p.start;
        if (target == Target::Due && p.kind == Piece::OpenBrace) {
            target = Target::Opened;
        } else if (target != Target::None) {
            if (!(target == Target::Opened && p.kind == Piece::ControlWord && p.word(markup) == QLatin1String("v")))
                b.linksWithoutTarget.append(link);
            target = Target::None;
        }
        if (p.kind == Piece::ControlWord) {
            const QStringView word = p.word(markup);
            const QStringView number = p.number(markup);
            if (word == QLatin1String("uldb") && !links.isEmpty())
                links.last() = true;
            if (needsNumber(word) && number.isEmpty())
                b.noNumber.add(p.start, 1 + p.letters);
            else if (!misspeltControlWord(word).isEmpty())
                b.unknownWords.add(p.start, 1 + p.letters + p.numberLength);
            else if (word == QLatin1String("cf") && !number.isEmpty()
                     && (number.toInt() < 1 || number.toInt() > Textin::PaletteSize || number.size() > 2))
                b.colours.add(p.start, 1 + p.letters + p.numberLength);
            else if (word == QLatin1String("f") && !number.isEmpty()
                     && (number.toInt() < 1 || number.toInt() > Textin::fontNames().size() || number.size() > 2))
                b.fonts.add(p.start, 1 + p.letters + p.numberLength);
        } else if (p.kind == Piece::TrailingBackslash) {
            b.trailingBackslash = p.start;
        } else if (p.kind == Piece::OpenBrace) {
            b.open.append(p.start);
            links.append(false);
        } else if (p.kind == Piece::CloseBrace) {
            if (!b.open.isEmpty()) {
                if (links.last()) {
                    target = Target::Due;
                    link = {b.open.last(), p.start + 1};
                }
                b.open.removeLast();
                links.removeLast();
                firstGroupClosed = firstGroupClosed || (startsWithGroup && b.open.isEmpty());
            }
            else if (b.closedCarried < carried)
                ++b.closedCarried;
            else
                b.stray.add(p.start);
        }
    });
    if (target != Target::None)
        b.linksWithoutTarget.append(link);
    return b;
}

// The opening lines of the groups of the format, indent and line-spacing
// dialogs: "{" and control words alone, or a paragraph word with a number.
bool isFormatOpening(QStringView markup)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\{(\\[a-z]+-?\d*)* ?$)"));
    return pattern.match(markup).hasMatch();
}

enum class ParagraphGroup { None, Indent, Spacing };

ParagraphGroup paragraphGroupOf(QStringView markup)
{
    static const QRegularExpression indent(QStringLiteral(R"(^\\[lr]i\d)"));
    static const QRegularExpression spacing(QStringLiteral(R"(^\\sl\d)"));
    if (indent.match(markup).hasMatch())
        return ParagraphGroup::Indent;
    if (spacing.match(markup).hasMatch())
        return ParagraphGroup::Spacing;
    return ParagraphGroup::None;
}

const QString ParagraphEnd = Vocabulary::TextinPrefix + QStringLiteral("\\par\\pard");
const QString FormatClosing = Vocabulary::TextinPrefix + QLatin1Char('}');

}  // namespace

void checkTextin(const Neighbourhood &n, Report &report)
{
    const Statement &s = n[0];
    const QStringView markup = s.markup();
    const int base = s.offset + int(TextinForm.size());

    // A group is an opening textin line, "seltext" and a closing textin line.
    const bool closesGroup = n.is(-1, Vocabulary::Seltext) && n.isTextin(-2);
    const bool opensGroup = n.is(1, Vocabulary::Seltext) && n.isTextin(2);
    const int carried = closesGroup ? int(scanBraces(n[-2].markup(), 0).open.size()) : 0;
    const Braces braces = scanBraces(markup, carried);

    if (markup.trimmed().isEmpty()) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("textin=の後ろに何も書かれていません。挿入する文字列や書式を書いて下さい。"),
                   Kinds::TextinEmpty);
        return;
    }
    const bool loneClosing = s.text == FormatClosing && !closesGroup;
    if (loneClosing)
        report.add(Severity::Error, base, 1,
                   QStringLiteral("書式設定の組の始めの行がありません。2行上に「textin={」で始まる行、"
                                  "1行上にseltextが必要です。"),
                   Kinds::GroupOpening);

    if (braces.trailingBackslash >= 0 && !markup.startsWith(Textin::ButtonOpening))
        report.add(Severity::Error, base + braces.trailingBackslash, 1,
                   QStringLiteral("行が「\\」で終わっています。制御語を最後まで書くか、"
                                  "文字の「\\」なら「\\\\」と書いて下さい。"),
                   Kinds::TrailingBackslash,
                   {TextFix{base + braces.trailingBackslash, 1, QStringLiteral("\\\\"), QStringLiteral("\\\\に直す")}});
    if (!loneClosing)
        braces.stray.report(report, Severity::Error, base, Kinds::StrayBrace, [](const Span &run) -> QString {
        const int count = run.count;
        return (count == 1 ? QStringLiteral("この「}」に対応する「{」がありません。")
                           : QStringLiteral("この範囲に、対応する「{」がない「}」が%1個あります。").arg(count))
               + QStringLiteral("文字の「}」なら「\\}」と書いて下さい。");
    }, [&](const Span &run) {
        if (run.count > 1)
            return QList<TextFix>{};
        return QList<TextFix>{{base + run.start, 1, QStringLiteral("\\}"), QStringLiteral("\\}に直す")},
                              {base + run.start, 1, {}, QStringLiteral("}を削除する")}};
    });

    // The letters of the one misspelt word of a run.
    const auto misspelt = [&](const Span &run) {
        QStringView word = markup.mid(run.start + 1, run.length - 1);
        while (!word.isEmpty() && !StatementReading::isAsciiLetter(word.back()))
            word.chop(1);
        return word;
    };
    const auto wordFixes = [&](const Span &run) {
        QList<TextFix> fixes;
        if (run.count > 1)
            return fixes;
        const QStringView word = misspelt(run);
        for (const QString &w : misspeltControlWord(word))
            fixes << TextFix{base + run.start + 1, int(word.size()), w, QStringLiteral("\\%1に直す").arg(w)};
        return fixes;
    };
    braces.unknownWords.report(report, Severity::Warning, base, Kinds::ControlWord, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、このエディタのダイアログボックスが書かない制御語が%1個あります。").arg(run.count);
        const QStringView word = misspelt(run);
        QStringList nearest = misspeltControlWord(word);
        for (QString &w : nearest)
            w.prepend(QLatin1Char('\\'));
        return QStringLiteral("「\\%1」はこのエディタのダイアログボックスが書く制御語ではありません。").arg(word)
               + NearestWords::suggestion(nearest);
    }, wordFixes);
    braces.colours.report(report, Severity::Warning, base, Kinds::ColourNumber, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、色の番号が1から%1でない「\\cf」が%2個あります。")
                .arg(Textin::PaletteSize).arg(run.count);
        return QStringLiteral("色の番号%1はこのエディタの色の表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 3, run.length - 3).toString()).arg(Textin::PaletteSize);
    });
    braces.fonts.report(report, Severity::Warning, base, Kinds::FontNumber, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、フォントの番号が1から%1でない「\\f」が%2個あります。")
                .arg(Textin::fontNames().size()).arg(run.count);
        return QStringLiteral("フォントの番号%1はこのエディタのフォントの表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 2, run.length - 2).toString()).arg(Textin::fontNames().size());
    });
    braces.noNumber.report(report, Severity::Warning, base, Kinds::MissingNumber, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、番号のない「\\fs」「\\cf」「\\f」が%1個あります。").arg(run.count);
        const QStringView word = markup.mid(run.start, run.length);
        const QString what = word == QLatin1String("\\fs")   ? QStringLiteral("文字の大きさ（ポイントの2倍）")
                             : word == QLatin1String("\\cf") ? QStringLiteral("色の番号")
                                                            : QStringLiteral("フォントの番号");
        return QStringLiteral("「%1」の後ろに%2がありません。半角数字で書いて下さい。").arg(word.toString(), what);
    });
    for (const auto &[start, end] : braces.linksWithoutTarget) {
        const QString hidden = QStringLiteral("{\\v ") + Textin::ContextIdPlaceholder + QLatin1Char('}');
        report.add(Severity::Warning, base + start, end - start,
                   QStringLiteral("リンクの後ろに、リンク先のコンテキストＩＤを書いた「{\\v …}」がありません。"),
                   Kinds::LinkTarget, {TextFix{base + end, 0, hidden, QStringLiteral("リンク先の{\\v …}を補う")}});
    }
    if (braces.textAfterGroup >= 0) {
        // A statement word behind the statement's group: a line break is missing.
        const QStringView after = markup.mid(braces.textAfterGroup);
        const QStringView form = StatementReading::formOf(after);
        if (StatementReading::isKnownForm(form) || form.startsWith(Vocabulary::CommentPrefix))
            report.add(Severity::Warning, base + braces.textAfterGroup, int(after.size()),
                       QStringLiteral("閉じる「}」の後ろに関数「%1」が続いています。別の行に書いて下さい。")
                           .arg(form.left(20).toString()),
                       Kinds::StatementAfterGroup,
                       {TextFix{base + braces.textAfterGroup, 0, QStringLiteral("\n"), QStringLiteral("改行を入れる")}});
    }

    const ParagraphGroup paragraph = paragraphGroupOf(markup);
    if (paragraph != ParagraphGroup::None && !(n.is(1, Vocabulary::Seltext) && n.is(2, ParagraphEnd))) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("%1の組が完結していません。次の行にseltext、その次の行に%2が必要です。")
                       .arg(paragraph == ParagraphGroup::Indent ? QStringLiteral("インデント") : QStringLiteral("行間設定"),
                            ParagraphEnd),
                   Kinds::ParagraphGroup);
    }

    QList<int> unclosed = braces.open;
    if (opensGroup) {
        const int closedBelow = scanBraces(n[2].markup(), int(braces.open.size())).closedCarried;
        unclosed = braces.open.mid(0, braces.open.size() - closedBelow);
    } else if (!braces.open.isEmpty() && isFormatOpening(markup)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("書式設定の組が完結していません。次の行にseltext、その次の行に%1が必要です。")
                       .arg(FormatClosing),
                   Kinds::FormatGroup);
        unclosed.clear();
    }
    // One mark from the outermost brace left open to the end of the line,
    // where its "}" is missing.
    if (!unclosed.isEmpty())
        report.add(Severity::Error, base + unclosed.first(), int(markup.size()) - unclosed.first(),
                   (unclosed.size() == 1 ? QStringLiteral("この「{」が閉じられていません。")
                                         : QStringLiteral("この行の「{」が%1個閉じられていません。").arg(unclosed.size()))
                       + QStringLiteral("対応する「}」を書くか、文字の「{」なら「\\{」と書いて下さい。"),
                   Kinds::OpenBrace,
                   {TextFix{base + int(markup.size()), 0, QString(unclosed.size(), QLatin1Char('}')),
                            QStringLiteral("行末に}を補う")}});

    for (const QString &placeholder : {Textin::ContextIdPlaceholder, Textin::HelpContextIdPlaceholder}) {
        Runs found;
        for (qsizetype at = markup.indexOf(placeholder); at >= 0; at = markup.indexOf(placeholder, at + placeholder.size()))
            found.add(base + int(at), int(placeholder.size()));
        found.report(report, Severity::Warning, 0, Kinds::Placeholder, [](const Span &run) -> QString {
            const int count = run.count;
            return count == 1 ? QStringLiteral("リンク先のコンテキストＩＤがまだ入力されていません。"
                                               "この文字列をコンテキストＩＤに置き換えて下さい。")
                              : QStringLiteral("この範囲に、コンテキストＩＤに置き換えていない文字列が%1個あります。").arg(count);
        });
    }
}

}  // namespace StatementChecks
