/*
 * Holds the editor's table of markup control words in two parts: the builders' words, each with a
 * meaning and a number flag, and plain lists of the other words. Each table is a function-local
 * static, built once on its first call and handed out by reference. The lookups search the
 * builders' words first and the other words after, so a word in both parts would be answered from
 * the builders' row. A word found in neither part is unknown and takes no number.
 */
#include "controlwords.h"

#include <QStringList>

// The control words' table.
namespace ControlWords {

namespace {

// Turns the UTF-16 literals of a table row into QStrings. The number flag defaults to false, so
// only rows that pass true carry digits.
Word w(const char16_t *word, const char16_t *meaning, bool number = false)
{
    return {QString::fromUtf16(word), QString::fromUtf16(meaning), number};
}

// These are words of the language that no builder writes. A word listed here is known to the
// checks but has no meaning to show beside it.
const QStringList &otherWords()
{
    static const QStringList words = {
        QStringLiteral("strike"),   QStringLiteral("scaps"),     QStringLiteral("caps"),      QStringLiteral("shad"),
        QStringLiteral("outl"),     QStringLiteral("sub"),       QStringLiteral("super"),     QStringLiteral("nosupersub"),
        QStringLiteral("up"),       QStringLiteral("dn"),        QStringLiteral("sb"),        QStringLiteral("sa"),
        QStringLiteral("keep"),     QStringLiteral("keepn"),     QStringLiteral("tx"),        QStringLiteral("tqr"),
        QStringLiteral("tqc"),      QStringLiteral("tqdec"),     QStringLiteral("page"),      QStringLiteral("lquote"),
        QStringLiteral("rquote"),   QStringLiteral("ldblquote"), QStringLiteral("rdblquote"), QStringLiteral("bullet"),
        QStringLiteral("emdash"),   QStringLiteral("endash"),    QStringLiteral("emspace"),   QStringLiteral("enspace"),
        QStringLiteral("cb"),       QStringLiteral("highlight"), QStringLiteral("lang"),      QStringLiteral("expnd"),
        QStringLiteral("ulw"),      QStringLiteral("uldash"),    QStringLiteral("ulth"),      QStringLiteral("ulwave"),
        QStringLiteral("brdrdot"),  QStringLiteral("brdrdash"),  QStringLiteral("brdrw"),     QStringLiteral("brsp"),
        QStringLiteral("uc"),       QStringLiteral("slmult"),    QStringLiteral("s"),         QStringLiteral("cs"),
        QStringLiteral("field"),    QStringLiteral("fldinst"),   QStringLiteral("fldrslt"),   QStringLiteral("pict"),
        QStringLiteral("sect"),     QStringLiteral("sectd"),     QStringLiteral("row"),       QStringLiteral("cell"),
        QStringLiteral("intbl"),    QStringLiteral("trowd"),     QStringLiteral("cellx"),     QStringLiteral("ltrpar"),
        QStringLiteral("rtlpar"),   QStringLiteral("ltrch"),     QStringLiteral("rtlch"),     QStringLiteral("wbitmap"),
    };
    return words;
}

// The other words whose digits belong to them.
const QStringList &otherWordsWithNumber()
{
    // Every word here also appears in otherWords(), so only known words can take a number.
    // takesNumber looks here only after the builders' table has missed.
    static const QStringList words = {
        QStringLiteral("up"),   QStringLiteral("dn"),    QStringLiteral("sb"),        QStringLiteral("sa"),
        QStringLiteral("tx"),   QStringLiteral("cb"),    QStringLiteral("highlight"), QStringLiteral("lang"),
        QStringLiteral("expnd"), QStringLiteral("brdrw"), QStringLiteral("brsp"),     QStringLiteral("uc"),
        QStringLiteral("slmult"), QStringLiteral("s"),   QStringLiteral("cs"),        QStringLiteral("cellx"),
    };
    return words;
}

}  // namespace

const QList<Word> &builderWords()
{
    // Completion offers these in this order, so the order matters. Rows passing true are the ones
    // whose trailing digits, as in "\fs24", belong to the word.
    static const QList<Word> words = {
        w(u"b", u"太字"),
        w(u"i", u"斜体"),
        w(u"ul", u"下線（ポップアップのリンク）"),
        w(u"uldb", u"二重下線（ジャンプのリンク）"),
        w(u"uld", u"点線の下線"),
        w(u"ulnone", u"下線なし"),
        w(u"v", u"隠し文字（リンク先）"),
        w(u"fs", u"文字の大きさ（ポイントの2倍）", true),
        w(u"cf", u"文字の色（色の表の番号）", true),
        w(u"f", u"フォント（フォントの表の番号）", true),
        w(u"plain", u"文字の書式を元に戻す"),
        w(u"ql", u"左揃え"),
        w(u"qr", u"右揃え"),
        w(u"qc", u"中央揃え"),
        w(u"qj", u"両端揃え"),
        w(u"li", u"左のインデント（twip）", true),
        w(u"ri", u"右のインデント（twip）", true),
        w(u"fi", u"1行目のインデント（twip）", true),
        w(u"sl", u"行間（twip）", true),
        w(u"pard", u"段落の書式を元に戻す"),
        w(u"par", u"段落の終わり"),
        w(u"line", u"改行"),
        w(u"tab", u"タブ"),
        w(u"brdrt", u"上の罫線"),
        w(u"brdrb", u"下の罫線"),
        w(u"brdrl", u"左の罫線"),
        w(u"brdrr", u"右の罫線"),
        w(u"box", u"囲み罫線"),
        w(u"brdrs", u"罫線：一重線"),
        w(u"brdrth", u"罫線：太線"),
        w(u"brdrdb", u"罫線：二重線"),
        w(u"brdrsh", u"罫線：影付き"),
        w(u"u", u"Unicodeの文字（番号）", true),
    };
    return words;
}

bool isBuilderWord(QStringView word)
{
    // This is a linear scan of the builders' table. The comparison is exact and case-sensitive, so
    // "B" does not match "b".
    for (const Word &b : builderWords())
        if (b.word == word)
            return true;
    return false;
}

bool isOtherWord(QStringView word)
{
    return otherWords().contains(word);
}

bool isKnown(QStringView word)
{
    return isBuilderWord(word) || isOtherWord(word);
}

bool takesNumber(QStringView word)
{
    // For example, "fs" is found among the builders' rows and answers its flag, true, while "b"
    // answers false there. "up" misses the builders' rows and is found in otherWordsWithNumber(),
    // so it answers true. An unknown word such as "xyz" reaches the last list and answers false.
    for (const Word &b : builderWords())
        if (b.word == word)
            return b.takesNumber;
    return otherWordsWithNumber().contains(word);
}

}  // namespace ControlWords
