#include "textinrichtext.h"

#include "documents/vocabulary.h"
#include "statements/textinmarkupreader.h"
#include "statements/textintables.h"
#include "widgets/twips.h"

#include <algorithm>

// Qt rich text of what a textin statement shows: a span per run, a
// paragraph per paragraph, a bordered table cell where the help draws a
// line, and a long look cut to its beginning.
namespace TextinRender {

namespace {

QString colourName(Textin::Rgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// The help shows a hotspot without a mark green and underlined.
const QString HotspotGreen = QStringLiteral("#008000");
const QString StandInBackground = QStringLiteral("#fff2a8");
const QString ButtonFace = QStringLiteral("#d4d0c8");

QString runStyle(const Run &run)
{
    const CharFormat &f = run.format;
    QString style;
    if (f.bold)
        style += QStringLiteral("font-weight:700;");
    if (f.italic)
        style += QStringLiteral("font-style:italic;");
    if (f.halfPoints > 0)
        style += QStringLiteral("font-size:%1pt;").arg(f.halfPoints / 2.0);
    if (f.font > 0)
        style += QStringLiteral("font-family:'%1';").arg(Textin::fontNames().at(f.font - 1));

    QString colour = f.colour > 0 ? colourName(Textin::Palette[f.colour - 1]) : QString();
    Underline underline = f.underline;
    if (run.hotspot != Hotspot::None) {
        if (run.hotspotMark == QLatin1Char('%')) {
            underline = Underline::None;
        } else if (run.hotspotMark == QLatin1Char('*')) {
            underline = Underline::Single;
        } else {
            underline = run.hotspot == Hotspot::Jump ? Underline::Single : Underline::Dotted;
            colour = HotspotGreen;
        }
    }
    if (!colour.isEmpty())
        style += QStringLiteral("color:%1;").arg(colour);
    // Qt's rich text reads one kind of underline only: a double or dotted
    // underline is shown as a single one.
    if (underline != Underline::None)
        style += QStringLiteral("text-decoration:underline;");
    if (run.standIn)
        style += QStringLiteral("background-color:%1;").arg(StandInBackground);
    if (run.button)
        style += QStringLiteral("background-color:%1;").arg(ButtonFace);
    return style;
}

QString escaped(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    out.replace(QChar::Nbsp, QStringLiteral("&nbsp;"));
    return out;
}

QString alignmentName(Alignment a)
{
    switch (a) {
    case Alignment::Left:
        return QStringLiteral("left");
    case Alignment::Right:
        return QStringLiteral("right");
    case Alignment::Centre:
        return QStringLiteral("center");
    case Alignment::Justified:
        return QStringLiteral("justify");
    }
    return {};
}

QString borderStyle(const Borders &b, bool side)
{
    if (!side)
        return QStringLiteral("none");
    switch (b.kind) {
    case BorderKind::Single:
        return QStringLiteral("1px solid #000000");
    case BorderKind::Thick:
        return QStringLiteral("3px solid #000000");
    case BorderKind::Double:
        return QStringLiteral("3px double #000000");
    case BorderKind::Shadowed:
        return QStringLiteral("1px solid #000000");
    }
    return {};
}

QString paragraphHtml(const Paragraph &p)
{
    QString content;
    for (const Run &run : p.runs) {
        if (run.format.hidden)
            continue;
        // A button's label stands between spaces on the button's face.
        const QString text = run.button ? QChar(QChar::Nbsp) + run.text + QChar(QChar::Nbsp) : run.text;
        content += QStringLiteral("<span style=\"%1\">%2</span>").arg(runStyle(run), escaped(text));
    }
    if (content.isEmpty())
        content = QStringLiteral("&nbsp;");

    QString style = QStringLiteral("margin-top:0px;margin-bottom:0px;text-align:%1;").arg(alignmentName(p.alignment));
    if (p.leftIndent)
        style += QStringLiteral("margin-left:%1px;").arg(Twips::toPixels(p.leftIndent));
    if (p.rightIndent)
        style += QStringLiteral("margin-right:%1px;").arg(Twips::toPixels(p.rightIndent));
    if (p.firstIndent)
        style += QStringLiteral("text-indent:%1px;").arg(Twips::toPixels(p.firstIndent));
    if (p.lineSpacing)
        style += QStringLiteral("line-height:%1px;-qt-line-height-type:fixed;").arg(Twips::toPixels(p.lineSpacing));
    const QString paragraph = QStringLiteral("<p style=\"%1\">%2</p>").arg(style, content);
    if (!p.borders.any())
        return paragraph;

    // Rich text draws borders around table cells only: the paragraph goes
    // into a cell with a border on each of its sides; a shadow is the right
    // and bottom sides drawn thicker.
    const Borders &b = p.borders;
    const bool shadow = b.kind == BorderKind::Shadowed;
    QString cell = QStringLiteral("border-top:%1;border-left:%2;").arg(borderStyle(b, b.top), borderStyle(b, b.left));
    cell += QStringLiteral("border-bottom:%1;border-right:%2;")
                .arg(shadow && b.bottom ? QStringLiteral("3px solid #000000") : borderStyle(b, b.bottom),
                     shadow && b.right ? QStringLiteral("3px solid #000000") : borderStyle(b, b.right));
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" style=\"border-collapse:collapse;"
                          "margin-top:2px;margin-bottom:2px;\"><tr><td style=\"%1\">%2</td></tr></table>")
        .arg(cell, paragraph);
}

// The beginning of a long look, up to about ShownCharacters characters (a
// paragraph counting as ParagraphWeight, each change of format as
// RunWeight more), ended by "…": a preview or a tip of tens of thousands of
// characters would take long to lay out and could not be read anyway.
Rendering shownPart(Rendering rendering)
{
    constexpr qsizetype ParagraphWeight = 40;
    constexpr qsizetype RunWeight = 3;
    qsizetype left = ShownCharacters;
    for (qsizetype p = 0; p < rendering.paragraphs.size(); ++p) {
        QList<Run> &runs = rendering.paragraphs[p].runs;
        left -= ParagraphWeight;
        for (qsizetype r = 0; r < runs.size(); ++r) {
            if (runs[r].format.hidden)
                continue;
            // A button's label stands between two spaces.
            const qsizetype frame = (runs[r].button ? 2 : 0) + RunWeight;
            if (runs[r].text.size() + frame < left) {
                left -= runs[r].text.size() + frame;
                continue;
            }
            runs[r].text.truncate(std::max<qsizetype>(left - frame, 0));
            runs.resize(runs[r].text.isEmpty() ? r : r + 1);
            runs.append(Run{});
            runs.back().text = QChar(0x2026);
            rendering.paragraphs.resize(p + 1);
            return rendering;
        }
        if (left <= 0 && p + 1 < rendering.paragraphs.size()) {
            runs.append(Run{});
            runs.back().text = QChar(0x2026);
            rendering.paragraphs.resize(p + 1);
            return rendering;
        }
    }
    return rendering;
}

}  // namespace

QString toHtml(const Rendering &rendering)
{
    QString html;
    for (const Paragraph &p : rendering.paragraphs)
        html += paragraphHtml(p);
    return html;
}

QString htmlOfStatement(const QStringList &lines)
{
    const qsizetype prefix = Vocabulary::TextinPrefix.size();
    if (lines.size() == 3)
        return toHtml(shownPart(readGroup(QStringView(lines[0]).mid(prefix), QStringView(lines[2]).mid(prefix))));
    return toHtml(shownPart(read(QStringView(lines.value(0)).mid(prefix))));
}

}  // namespace TextinRender
