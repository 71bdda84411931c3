#include "textinchecks.h"

#include "documents/vocabulary.h"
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
};

// The control words the builders write and the preview shows.
const QStringList &builderControlWords()
{
    static const QStringList words = {
        QStringLiteral("b"),     QStringLiteral("i"),      QStringLiteral("ul"),     QStringLiteral("uldb"),
        QStringLiteral("uld"),   QStringLiteral("ulnone"), QStringLiteral("v"),      QStringLiteral("fs"),
        QStringLiteral("cf"),    QStringLiteral("f"),      QStringLiteral("plain"),  QStringLiteral("ql"),
        QStringLiteral("qr"),    QStringLiteral("qc"),     QStringLiteral("qj"),     QStringLiteral("li"),
        QStringLiteral("ri"),    QStringLiteral("fi"),     QStringLiteral("sl"),     QStringLiteral("pard"),
        QStringLiteral("par"),   QStringLiteral("line"),   QStringLiteral("tab"),    QStringLiteral("brdrt"),
        QStringLiteral("brdrb"), QStringLiteral("brdrl"),  QStringLiteral("brdrr"),  QStringLiteral("box"),
        QStringLiteral("brdrs"), QStringLiteral("brdrth"), QStringLiteral("brdrdb"), QStringLiteral("brdrsh"),
        QStringLiteral("u"),
    };
    return words;
}

// Other words of the markup's language that an author may write by hand:
// never taken for a misspelling of a builder's word.
bool isOtherControlWord(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("strike"),   QStringLiteral("scaps"),    QStringLiteral("caps"),    QStringLiteral("shad"),
        QStringLiteral("outl"),     QStringLiteral("sub"),      QStringLiteral("super"),   QStringLiteral("nosupersub"),
        QStringLiteral("up"),       QStringLiteral("dn"),       QStringLiteral("sb"),      QStringLiteral("sa"),
        QStringLiteral("keep"),     QStringLiteral("keepn"),    QStringLiteral("tx"),      QStringLiteral("tqr"),
        QStringLiteral("tqc"),      QStringLiteral("tqdec"),    QStringLiteral("page"),    QStringLiteral("lquote"),
        QStringLiteral("rquote"),   QStringLiteral("ldblquote"), QStringLiteral("rdblquote"), QStringLiteral("bullet"),
        QStringLiteral("emdash"),   QStringLiteral("endash"),   QStringLiteral("emspace"), QStringLiteral("enspace"),
        QStringLiteral("cb"),       QStringLiteral("highlight"), QStringLiteral("lang"),   QStringLiteral("expnd"),
        QStringLiteral("ulw"),      QStringLiteral("uldash"),   QStringLiteral("ulth"),    QStringLiteral("ulwave"),
        QStringLiteral("brdrdot"),  QStringLiteral("brdrdash"), QStringLiteral("brdrw"),   QStringLiteral("brsp"),
        QStringLiteral("uc"),       QStringLiteral("slmult"),   QStringLiteral("s"),       QStringLiteral("cs"),
        QStringLiteral("field"),    QStringLiteral("fldinst"),  QStringLiteral("fldrslt"), QStringLiteral("pict"),
        QStringLiteral("sect"),     QStringLiteral("sectd"),    QStringLiteral("row"),     QStringLiteral("cell"),
        QStringLiteral("intbl"),    QStringLiteral("trowd"),    QStringLiteral("cellx"),   QStringLiteral("ltrpar"),
        QStringLiteral("rtlpar"),   QStringLiteral("ltrch"),    QStringLiteral("rtlch"),   QStringLiteral("wbitmap"),
    };
    return words.contains(word);
}

// The builder's words a control word that is none of them is a misspelling
// of: one edit away for a short word, two for a longer one.
QStringList misspeltControlWord(QStringView word)
{
    if (builderControlWords().contains(word) || isOtherControlWord(word))
        return {};
    return NearestWords::nearestOf(word, builderControlWords(), word.size() <= 3 ? 1 : NearestWords::MaxEdits);
}

Braces scanBraces(QStringView markup, int carried)
{
    using StatementReading::Piece;
    Braces b;
    const bool startsWithGroup = markup.startsWith(QLatin1Char('{'));
    bool firstGroupClosed = false;
    StatementReading::readMarkup(markup, [&](const StatementReading::MarkupPiece &p) {
        if (firstGroupClosed && b.open.isEmpty() && p.kind == Piece::Text)
            b.textAfterGroup = p.start;
        if (p.kind == Piece::ControlWord) {
            const QStringView word = p.word(markup);
            const QStringView number = p.number(markup);
            if (!misspeltControlWord(word).isEmpty())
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
        } else if (p.kind == Piece::CloseBrace) {
            if (!b.open.isEmpty()) {
                b.open.removeLast();
                firstGroupClosed = firstGroupClosed || (startsWithGroup && b.open.isEmpty());
            }
            else if (b.closedCarried < carried)
                ++b.closedCarried;
            else
                b.stray.add(p.start);
        }
    });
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

    if (markup.isEmpty()) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("textin=の後ろに何も書かれていません。挿入する文字列や書式を書いて下さい。"));
        return;
    }
    const bool loneClosing = s.text == FormatClosing && !closesGroup;
    if (loneClosing)
        report.add(Severity::Error, base, 1,
                   QStringLiteral("書式設定の組の始めの行がありません。2行上に「textin={」で始まる行、"
                                  "1行上にseltextが必要です。"));

    if (braces.trailingBackslash >= 0 && !markup.startsWith(Textin::ButtonOpening))
        report.add(Severity::Error, base + braces.trailingBackslash, 1,
                   QStringLiteral("行が「\\」で終わっています。制御語を最後まで書くか、"
                                  "文字の「\\」なら「\\\\」と書いて下さい。"));
    if (!loneClosing)
        braces.stray.report(report, Severity::Error, base, [](const Span &run) -> QString {
        const int count = run.count;
        return (count == 1 ? QStringLiteral("この「}」に対応する「{」がありません。")
                           : QStringLiteral("この範囲に、対応する「{」がない「}」が%1個あります。").arg(count))
               + QStringLiteral("文字の「}」なら「\\}」と書いて下さい。");
    });

    braces.unknownWords.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、このエディタのダイアログボックスが書かない制御語が%1個あります。").arg(run.count);
        QStringView word = markup.mid(run.start + 1, run.length - 1);
        while (!word.isEmpty() && !StatementReading::isAsciiLetter(word.back()))
            word.chop(1);
        QStringList nearest = misspeltControlWord(word);
        for (QString &w : nearest)
            w.prepend(QLatin1Char('\\'));
        return QStringLiteral("「\\%1」はこのエディタのダイアログボックスが書く制御語ではありません。").arg(word)
               + NearestWords::suggestion(nearest);
    });
    braces.colours.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、色の番号が1から%1でない「\\cf」が%2個あります。")
                .arg(Textin::PaletteSize).arg(run.count);
        return QStringLiteral("色の番号%1はこのエディタの色の表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 3, run.length - 3).toString()).arg(Textin::PaletteSize);
    });
    braces.fonts.report(report, Severity::Warning, base, [&](const Span &run) -> QString {
        if (run.count > 1)
            return QStringLiteral("この範囲に、フォントの番号が1から%1でない「\\f」が%2個あります。")
                .arg(Textin::fontNames().size()).arg(run.count);
        return QStringLiteral("フォントの番号%1はこのエディタのフォントの表にありません。1から%2までの番号を書いて下さい。")
            .arg(markup.mid(run.start + 2, run.length - 2).toString()).arg(Textin::fontNames().size());
    });
    if (braces.textAfterGroup >= 0) {
        // A statement word behind the statement's group: a line break is missing.
        const QStringView after = markup.mid(braces.textAfterGroup);
        const QStringView form = StatementReading::formOf(after);
        if (StatementReading::isKnownForm(form) || form.startsWith(Vocabulary::CommentPrefix))
            report.add(Severity::Warning, base + braces.textAfterGroup, int(after.size()),
                       QStringLiteral("閉じる「}」の後ろに関数「%1」が続いています。別の行に書いて下さい。")
                           .arg(form.left(20).toString()));
    }

    const ParagraphGroup paragraph = paragraphGroupOf(markup);
    if (paragraph != ParagraphGroup::None && !(n.is(1, Vocabulary::Seltext) && n.is(2, ParagraphEnd))) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("%1の組が完結していません。次の行にseltext、その次の行に%2が必要です。")
                       .arg(paragraph == ParagraphGroup::Indent ? QStringLiteral("インデント") : QStringLiteral("行間設定"),
                            ParagraphEnd));
    }

    QList<int> unclosed = braces.open;
    if (opensGroup) {
        const int closedBelow = scanBraces(n[2].markup(), int(braces.open.size())).closedCarried;
        unclosed = braces.open.mid(0, braces.open.size() - closedBelow);
    } else if (!braces.open.isEmpty() && isFormatOpening(markup)) {
        report.add(Severity::Warning, s.offset, int(s.text.size()),
                   QStringLiteral("書式設定の組が完結していません。次の行にseltext、その次の行に%1が必要です。")
                       .arg(FormatClosing));
        unclosed.clear();
    }
    // One mark from the outermost brace left open to the end of the line,
    // where its "}" is missing.
    if (!unclosed.isEmpty())
        report.add(Severity::Error, base + unclosed.first(), int(markup.size()) - unclosed.first(),
                   (unclosed.size() == 1 ? QStringLiteral("この「{」が閉じられていません。")
                                         : QStringLiteral("この行の「{」が%1個閉じられていません。").arg(unclosed.size()))
                       + QStringLiteral("対応する「}」を書くか、文字の「{」なら「\\{」と書いて下さい。"));

    for (const QString &placeholder : {Textin::ContextIdPlaceholder, Textin::HelpContextIdPlaceholder}) {
        Runs found;
        for (qsizetype at = markup.indexOf(placeholder); at >= 0; at = markup.indexOf(placeholder, at + placeholder.size()))
            found.add(base + int(at), int(placeholder.size()));
        found.report(report, Severity::Warning, 0, [](const Span &run) -> QString {
            const int count = run.count;
            return count == 1 ? QStringLiteral("リンク先のコンテキストＩＤがまだ入力されていません。"
                                               "この文字列をコンテキストＩＤに置き換えて下さい。")
                              : QStringLiteral("この範囲に、コンテキストＩＤに置き換えていない文字列が%1個あります。").arg(count);
        });
    }
}

}  // namespace StatementChecks
