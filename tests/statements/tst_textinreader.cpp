// The textin renderer against an independent reader of the same markup:
// statements composed by the builders' own functions over their option
// tables, each wrapped in a small RTF document with the builders' font and
// colour tables, read by `unrtf --html` (Debian package unrtf) and rendered
// by the program, then compared character by character: bold, italic,
// underline, size in points, colour, font family, alignment and hidden text.
//
// Where the two differ the difference must have a known reason, either a
// fault of the reader or a place where the program shows what the help
// shows rather than what the markup says; the figures are printed.
#include "statements/textincompose.h"
#include "statements/textinformat.h"
#include "statements/textinrender.h"
#include "statements/textintables.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Textin;

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// What one character looks like.
struct Look
{
    // ch is what lines the two sides' texts up before any attribute is compared.
    QChar ch;
    bool bold = false;
    bool italic = false;
    QString underline{};  // "", "single", "double", "dotted"
    double points = 0;    // 0: not set
    QString colour{};     // "#rrggbb", empty: not set
    QString family{};     // empty: not set
    QString alignment{};  // "left", "right", "center", "justify"
};

// ---- the RTF document and the reader -----------------------------------------------

QString rtfText(const QString &text)
{
    // Anything beyond ASCII as \uN? so that the reader needs no code page.
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

QString rtfDocument(const QStringList &statements)
{
    // \f0 is taken, so the font table numbers fontNames() from \f1 up and a statement's \fN names
    // fontNames()[N-1]. The empty first colour entry likewise makes \cfN name Palette[N-1].
    QString fonts = QStringLiteral("{\\f0 Default;}");
    for (int i = 0; i < fontNames().size(); ++i)
        fonts += QStringLiteral("{\\f%1\\fcharset128 %2;}").arg(i + 1).arg(rtfText(fontNames()[i]));
    QString colours = QStringLiteral(";");
    // Rgb packs red in bits 16-23, green in 8-15 and blue in 0-7. For example, 0x336699 gives
    // \red51\green102\blue153.
    for (Rgb rgb : Palette)
        colours += QStringLiteral("\\red%1\\green%2\\blue%3;").arg((rgb >> 16) & 0xFF).arg((rgb >> 8) & 0xFF).arg(rgb & 0xFF);
    QString body;
    // A three-line group is joined into one body: the opening markup, then
    // TextinRender::StandInText where the seltext line stands, then the closing markup. mid(7)
    // drops the leading "textin=".
    if (statements.size() == 3)
        body = statements[0].mid(7) + rtfText(TextinRender::StandInText) + statements[2].mid(7);
    else
        body = statements[0].mid(7);
    // rtfText runs over the whole body again, which leaves the already encoded StandInText
    // unchanged because it is ASCII by then.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl%1}{\\colortbl%2}\n\\pard\\plain %3\\par}\n")
        .arg(fonts, colours, rtfText(body));
}

// The reader's own HTML notation, with every size written in points (its
// stock notation writes some sizes as HTML's seven font sizes).
QString readerConfiguration(const QString &folder)
{
    // Without this file the function returns empty, and the test fails on its check.
    QFile stock(QStringLiteral("/usr/share/unrtf/html.conf"));
    if (!stock.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(stock.readAll()).split(QLatin1Char('\n'));
    // The value for a key is taken from the line after it, and i + 1 < size keeps that line in
    // range. For example, fontsize24_begin gets \t<span style="font-size:24pt">.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        static const QRegularExpression sized(QStringLiteral("^fontsize(\\d+)_(begin|end)$"));
        const auto m = sized.match(lines[i]);
        if (m.hasMatch())
            lines[i + 1] = m.captured(2) == u8("begin") ? QStringLiteral("\t<span style=\"font-size:%1pt\">").arg(m.captured(1))
                                                        : QStringLiteral("\t</span>");
        // The class on <u> lets readerLooks tell a double underline from a single one.
        if (lines[i] == u8("dbl_underline_begin"))
            lines[i + 1] = QStringLiteral("\t<u class=\"double\">");
    }
    QFile own(folder + QStringLiteral("/html.conf"));
    if (!own.open(QIODevice::WriteOnly))
        return {};
    own.write(lines.join(QLatin1Char('\n')).toUtf8());
    // The folder is returned with a trailing slash for the reader's -P option.
    return folder + QLatin1Char('/');
}

QString decodeEntities(QString text)
{
    static const QRegularExpression numeric(QStringLiteral("&#(\\d+);"));
    QString out;
    qsizetype last = 0;
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // For example, &#26085; becomes the single code unit 26085.
        out += text.mid(last, m.capturedStart() - last) + QChar(char16_t(m.captured(1).toUInt()));
        last = m.capturedEnd();
    }
    out += text.mid(last);
    out.replace(u8("&nbsp;"), QString(QChar::Nbsp));
    // &amp; is replaced last, so "&amp;lt;" ends as the text "&lt;" and not as "<".
    out.replace(u8("&lt;"), u8("<")).replace(u8("&gt;"), u8(">")).replace(u8("&quot;"), u8("\"")).replace(u8("&amp;"), u8("&"));
    // Newlines are dropped, so only characters the reader writes as text are compared.
    out.remove(QLatin1Char('\n'));
    return out;
}

// The characters of the reader's HTML with what its open tags say of them.
// Its tags do not always close in order, so a closing tag ends the latest
// open tag of its name.
QList<Look> readerLooks(const QString &html)
{
    // Each open tag keeps its name and a function that sets what it gives a character.
    struct Open
    {
        QString name;
        std::function<void(Look &)> apply;
    };
    QList<Open> open;
    QList<Look> looks;
    // Parsing starts just past <body>, which is 6 characters long, or at 0 when there is none.
    const qsizetype body = html.indexOf(u8("<body>"));
    static const QRegularExpression token(QStringLiteral("<[^>]*>|[^<]+"));
    static const QRegularExpression attribute(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    for (auto it = token.globalMatch(html, body < 0 ? 0 : body + 6); it.hasNext();) {
        const QString t = it.next().captured();
        if (!t.startsWith(QLatin1Char('<'))) {
            // Each character starts left-aligned and takes every open tag's look in opening order,
            // so an inner tag overrides an outer one of the same kind.
            for (const QChar c : decodeEntities(t)) {
                Look look{c};
                look.alignment = u8("left");
                for (const Open &o : std::as_const(open))
                    o.apply(look);
                looks << look;
            }
            continue;
        }
        if (t.startsWith(u8("</"))) {
            // For example, "</font>" gives "font", and only the latest open font is closed,
            // whichever attribute it set.
            const QString name = t.mid(2).chopped(1).trimmed().toLower();
            for (qsizetype i = open.size() - 1; i >= 0; --i)
                if (open[i].name == name) {
                    open.remove(i);
                    break;
                }
            continue;
        }
        // The name runs up to the first space, so "<font color=\"#FF0000\">" gives "font". Colours
        // are lowercased to match QColor::name on our side.
        const QString name = t.mid(1).section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('>')).toLower();
        QMap<QString, QString> attributes;
        for (auto a = attribute.globalMatch(t); a.hasNext();) {
            const auto m = a.next();
            attributes.insert(m.captured(1), m.captured(2));
        }
        std::function<void(Look &)> apply;
        // Sizes come from the rewritten configuration: "font-size:24pt" loses its 10-character
        // prefix and the trailing "pt", leaving 24.
        if (name == u8("b"))
            apply = [](Look &l) { l.bold = true; };
        else if (name == u8("i"))
            apply = [](Look &l) { l.italic = true; };
        else if (name == u8("u"))
            apply = [kind = attributes.value(u8("class")) == u8("double") ? u8("double") : u8("single")](Look &l) {
                l.underline = kind;
            };
        else if (name == u8("center"))
            apply = [](Look &l) { l.alignment = u8("center"); };
        else if (name == u8("div") && attributes.contains(u8("align")))
            apply = [a = attributes.value(u8("align"))](Look &l) { l.alignment = a; };
        else if (name == u8("span") && attributes.value(u8("style")).startsWith(u8("font-size:")))
            apply = [p = attributes.value(u8("style")).mid(10).chopped(2).toDouble()](Look &l) { l.points = p; };
        else if (name == u8("font") && attributes.contains(u8("color")))
            apply = [c = attributes.value(u8("color")).toLower()](Look &l) { l.colour = c; };
        else if (name == u8("font") && attributes.contains(u8("face")))
            apply = [f = attributes.value(u8("face"))](Look &l) { l.family = f; };
        // A tag with no rule is never pushed, so its closing tag finds nothing to remove.
        if (apply)
            open << Open{name, apply};
    }
    return looks;
}

// ---- the program's side ------------------------------------------------------------------

struct Shown
{
    QList<Look> looks;        // the visible characters as rendered
    QList<TextinRender::Run> runs;  // the run each visible character belongs to
    QString hidden;           // the hidden text, in order
};

QString alignmentName(Qt::Alignment a)
{
    // Centre is tested first, then right and justify. Any other value, including no flag, reads as
    // left.
    if (a & Qt::AlignHCenter)
        return u8("center");
    if (a & Qt::AlignRight)
        return u8("right");
    if (a & Qt::AlignJustify)
        return u8("justify");
    return u8("left");
}

Shown programLooks(const QStringList &statements)
{
    Shown shown;
    // The statement is rendered twice. The HTML goes into a QTextDocument for the looks, and the
    // runs say which run each character came from. Both must list the same visible characters.
    const QString html = TextinRender::htmlOfStatement(statements);
    const TextinRender::Rendering rendering =
        statements.size() == 3 ? TextinRender::readGroup(QStringView(statements[0]).mid(7), QStringView(statements[2]).mid(7))
                               : TextinRender::read(QStringView(statements[0]).mid(7));
    for (const auto &p : rendering.paragraphs)
        for (const auto &run : p.runs) {
            // Hidden runs go into neither list. Their text is kept to explain what the reader
            // shows besides.
            if (run.format.hidden) {
                shown.hidden += run.text;
                continue;
            }
            // A button's label has a no-break space on each side, so a two-letter label takes four
            // entries, all pointing at the same run.
            const QString text = run.button ? QChar(QChar::Nbsp) + run.text + QChar(QChar::Nbsp) : run.text;
            for (qsizetype i = 0; i < text.size(); ++i)
                shown.runs << run;
        }

    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // An empty paragraph holds a space only to keep its height.
        if (b.text() == QString(QChar::Nbsp))
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            for (const QChar c : it.fragment().text()) {
                Look look{c};
                look.bold = f.fontWeight() >= QFont::Bold;
                look.italic = f.fontItalic();
                if (f.fontUnderline())
                    look.underline = f.underlineStyle() == QTextCharFormat::DotLine ? u8("dotted") : u8("single");
                look.points = f.fontPointSize();
                // Without a foreground brush, the colour stays empty.
                look.colour = f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name();
                look.family = f.fontFamilies().toStringList().value(0);
                look.alignment = alignmentName(b.blockFormat().alignment());
                shown.looks << look;
            }
        }
    }
    return shown;
}

// ---- the statements ----------------------------------------------------------------------

QList<QStringList> composedStatements()
{
    QList<QStringList> statements;
    // add splits each builder's output on CRLF, so a group becomes three lines and the other
    // statements one.
    const auto add = [&](const QString &s) { statements << s.split(u8("\r\n")); };
    const Alignment alignments[] = {Alignment::Left, Alignment::Right, Alignment::Centre};
    // Strides prime to the tables' sizes, so that every entry of each table
    // turns up beside many entries of the others.
    for (int i = 0; i < 200; ++i) {
        // Every 23rd statement uses PlainArrow, and the rest cycle through cells 1 to PaletteSize.
        const int cell = i % 23 == 0 ? PlainArrow : plainCell(1 + (i * 3) % PaletteSize);
        // (i*7)%16 picks FontSizes 0 to 15, and 1+(i*5)%9 gives font numbers 1 to 9. Every tenth
        // text has no ASCII at all, so its first character is beyond ASCII.
        add(TextinState({bool(i & 1), bool(i & 2), bool(i & 4), FontSizes[(i * 7) % 16], 1 + (i * 5) % 9, cell,
                         alignments[i % 3], i % 10 == 0 ? u8("注意の文") : i % 2 ? u8("Sample text") : u8("A 注意の文")}));
    }
    for (int i = 0; i < 80; ++i)
        add(Linkin({i % 2 ? LinkMethod::Popup : LinkMethod::Jump, LinkForm::Normal, bool((i / 4) & 1),
                    bool((i / 8) & 1), bool((i / 2) & 1), FontSizes[(i * 5) % 16], linkCell(1 + (i * 7) % PaletteSize),
                    alignments[i % 3], i % 10 == 0 ? u8("詳細") : u8("Detail 詳細")}));
    for (int i = 0; i < 6; ++i)
        add(Linkin({.method = i % 2 ? LinkMethod::Popup : LinkMethod::Jump, .form = LinkForm::Button, .text = u8("戻る")}));
    for (int i = 0; i < 40; ++i)
        add(formatStatement({bool(i & 1), bool(i & 2), bool(i & 4), FontSizes[(i * 3) % 16], 1 + (i * 4) % 9,
                             i % 17 == 0 ? PlainArrow : plainCell(1 + (i * 5) % PaletteSize), alignments[i % 3]}));
    // Five positions by four kinds make 20 line statements.
    for (LinePosition p : {LinePosition::Top, LinePosition::Bottom, LinePosition::Right, LinePosition::Left, LinePosition::Box})
        for (LineKind k : {LineKind::Single, LineKind::Thick, LineKind::Double, LineKind::Shadowed})
            add(Linein({p, k}));
    // Left indents at 0, 200, 360 and 1000, hanging only at 360.
    for (int v : {0, 200, 360, 1000})
        add(indentStatement({v, IndentSide::Left, v == 360}));
    add(indentStatement({500, IndentSide::Right}));
    for (int v : {200, 300, 1000})
        add(lineSpacingStatement({v}));
    // 200 + 80 + 6 + 40 + 20 + 4 + 1 + 3 gives 354 statements in all.
    return statements;
}

}  // namespace

class tst_textinreader : public QObject
{
    Q_OBJECT
private slots:
    void renderedAsTheReaderReadsIt();
};

void tst_textinreader::renderedAsTheReaderReadsIt()
{
    const QString unrtf = QStandardPaths::findExecutable(u8("unrtf"));
    // A missing reader fails the test instead of skipping it.
    if (unrtf.isEmpty())
        QFAIL("unrtf is not installed (scripts/setup.sh installs it)");
    QTemporaryDir folder;
    const QString configuration = readerConfiguration(folder.path());
    QVERIFY(!configuration.isEmpty());

    // Differences by reason: what the reader does wrong, and where the
    // program shows what the help shows.
    QMap<QString, int> reasons;
    QStringList unexplained;
    int compared = 0, agreeing = 0, statementsWithDifferences = 0;
    const QList<QStringList> statements = composedStatements();
    for (const QStringList &statement : statements) {
        // One file is rewritten for each statement, and Truncate drops any longer tail left by the
        // previous one.
        QFile rtf(folder.filePath(u8("s.rtf")));
        QVERIFY(rtf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // rtfDocument leaves only ASCII, so toLatin1 loses no character.
        rtf.write(rtfDocument(statement).toLatin1());
        rtf.close();
        QProcess reader;
        reader.start(unrtf, {u8("-P"), configuration, u8("--html"), rtf.fileName()});
        QVERIFY(reader.waitForFinished(20000));
        const QList<Look> theirs = readerLooks(QString::fromUtf8(reader.readAllStandardOutput()));
        const Shown ours = programLooks(statement);
        // The underline checks below need the run of each visible character.
        QCOMPARE(ours.runs.size(), ours.looks.size());

        // fontNames()[6] is \f7 in the document, which is fontNumber 7 in the builders.
        static const QString SymbolFont = fontNames()[6];
        static const QString SymbolReason =
            u8("Symbol font: the reader names no font and puts the symbols that font draws in place of the letters");
        // found holds each reason once per statement, so reasons counts statements, not
        // characters.
        QSet<QString> found;
        const auto differ = [&](const QString &reason) { found.insert(reason); };
        // The button form is shown as a button: its brace, word and macro
        // are markup to the help, text to the reader.
        const bool button = statement[0].contains(ButtonOpening);
        if (button)
            differ(u8("button form: shown as a button with its label, the reader shows \"{Button\" and the macro as text"));
        // Our characters in the reader's text, in order; what the reader
        // shows besides must be hidden text.
        qsizetype r = 0;
        QString extra;
        bool symbolText = false;  // text the reader put symbols in place of
        // For each of our characters, the reader's text is scanned forward to the same character,
        // and what is skipped goes into extra. If the reader's text runs out first, the rest of
        // this statement is not compared. Button statements skip this loop altogether.
        for (qsizetype k = 0; !button && k < ours.looks.size(); ++k) {
            const Look &look = ours.looks[k];
            while (r < theirs.size() && theirs[r].ch != look.ch)
                extra += theirs[r++].ch;
            if (r == theirs.size()) {
                // Running out on symbol-font text has a known reason. symbolText also keeps the
                // leftovers from being judged below.
                if (look.family == SymbolFont)
                    differ(SymbolReason), symbolText = true;
                else
                    unexplained << statement.join(u8(" / ")) + u8(": text differs");
                break;
            }
            const Look &t = theirs[r++];
            const TextinRender::Run &run = ours.runs[k];
            ++compared;
            bool same = true;
            // An unequal attribute with an empty reason is recorded as unexplained. With a reason,
            // it only marks that reason as found.
            const auto attribute = [&](const char *name, bool equal, const QString &reason) {
                if (equal)
                    return;
                same = false;
                if (reason.isEmpty())
                    unexplained << QStringLiteral("%1: %2 differs at '%3'").arg(statement.join(u8(" / ")), QString::fromLatin1(name), QString(look.ch));
                else
                    differ(reason);
            };
            attribute("bold", look.bold == t.bold, {});
            attribute("italic", look.italic == t.italic, {});
            attribute("size", look.points == t.points, {});
            attribute("colour", look.colour == t.colour, {});
            // This reason applies only when the reader says left and the statement's first visible
            // character is beyond ASCII, as in the all-Japanese texts.
            attribute("alignment", look.alignment == t.alignment,
                      t.alignment == u8("left") && ours.looks.first().ch.unicode() >= 0x80
                          ? u8("alignment: the reader drops \\qc and \\qr when the text after them begins with a character written as \\uN")
                          : QString());
            const bool japaneseFont = look.family.contains(QRegularExpression(u8("[^\\x00-\\x7f]")));
            attribute("font", look.family == t.family,
                      japaneseFont ? u8("font name: the reader cannot read a font name beyond ASCII (\\uN in the font table)")
                      : look.family == SymbolFont ? SymbolReason
                                                  : QString());
            QString underlineReason;
            // A hotspot marked % is checked first, then a double underline that the reader reports
            // as single.
            if (run.hotspot != TextinRender::Hotspot::None && run.hotspotMark == QLatin1Char('%'))
                underlineReason = u8("hotspot marked %: shown without underline as the help shows it, the reader reports the markup's underline");
            else if (run.format.underline == TextinRender::Underline::Double && t.underline == u8("single"))
                underlineReason = u8("double underline: the reader reads \\uldb as a single underline");
            attribute("underline", look.underline == t.underline, underlineReason);
            // agreeing counts characters on which every attribute matched.
            agreeing += same;
        }
        while (r < theirs.size())
            extra += theirs[r++].ch;
        // No-break spaces in the leftovers are dropped before they are judged.
        extra.remove(QChar::Nbsp);
        if (!button && !symbolText && !extra.trimmed().isEmpty()) {
            // The leftovers are explained if the hidden text holds them, either trimmed or with
            // all spaces removed from both. For example, hidden "a b c" explains a leftover "abc".
            if (ours.hidden.contains(extra.trimmed()) || QString(ours.hidden).remove(QLatin1Char(' ')).contains(QString(extra).remove(QLatin1Char(' '))))
                differ(u8("hidden text: the reader shows the text of \\v (all of it, or what follows a mark it takes for part of the control word)"));
            else
                unexplained << statement.join(u8(" / ")) + u8(": the reader shows more: ") + extra;
        }
        if (!found.isEmpty())
            ++statementsWithDifferences;
        for (const QString &reason : std::as_const(found))
            reasons[reason] += 1;
    }

    // The figures are printed before the final checks, so they appear even when the test fails.
    qInfo("statements compared: %lld; characters compared: %d, all attributes equal: %d; "
          "statements with a difference: %d",
          qlonglong(statements.size()), compared, agreeing, statementsWithDifferences);
    for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
        qInfo("  %3d statements: %s", it.value(), qPrintable(it.key()));
    // At most the first 20 unexplained differences are printed.
    for (const QString &u : std::as_const(unexplained).mid(0, 20))
        qWarning("unexplained: %s", qPrintable(u));
    QVERIFY2(unexplained.isEmpty(), qPrintable(QString::number(unexplained.size()) + u8(" unexplained differences")));
    // These counts keep the test from passing with few statements or with most comparisons cut
    // short.
    QVERIFY(statements.size() >= 300);
    QVERIFY(compared > 1500);
}

QTEST_MAIN(tst_textinreader)
#include "tst_textinreader.moc"
