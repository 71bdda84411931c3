/*
 * Turns textin markup into a Rendering of paragraphs made of formatted runs. A Reader is fed one
 * or more pieces of markup and then finished. Character formatting lives in m_char and is saved
 * and restored by a stack at each brace. Paragraph formatting lives in m_format and is copied into
 * each paragraph at "\par". "\'hh" bytes are buffered and decoded as one code page 932 string, so
 * a double-byte character split over two escapes still decodes. finish then splits button text out
 * of the runs and afterwards marks hotspots, in that order.
 */
#include "textinmarkupreader.h"

#include "platform/cp932.h"
#include "statements/textintables.h"

#include <QStack>
#include <cstdlib>
#include <optional>
#include <utility>

// The reader of textin markup: groups carry character formatting,
// paragraph formatting lasts until "\pard", "\'hh" bytes are decoded as
// code page 932 together, and buttons and hotspots are found in the runs
// once the markup is read.
namespace TextinRender {

namespace {

// ASCII only, so any other letter ends a control word's name.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Accepts either case, so 'B' and 'b' both give 11; -1 marks a character that is not hex.
int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - '0';
    const QChar lower = c.toLower();
    if (lower >= QLatin1Char('a') && lower <= QLatin1Char('f'))
        return lower.unicode() - 'a' + 10;
    return -1;
}

// Paragraph formatting lasts until "\pard", across groups: the builders
// write it inside the braces of the text it aligns.
struct ParagraphFormat
{
    Alignment alignment = Alignment::Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    // Zero until a "\sl" is read. The reader stores the absolute value.
    int lineSpacing = 0;
    Borders borders;
};

// Call feed one or more times and then finish once. standIn may be called between feeds.
class Reader
{
public:
    void feed(QStringView markup);
    void standIn();
    Rendering finish();

private:
    void controlWord(const QString &word, std::optional<int> parameter);
    void text(const QString &text);
    void endParagraph();
    void skipGroup(QStringView markup, qsizetype &i);

    Rendering m_result;
    Paragraph m_paragraph;
    ParagraphFormat m_format;
    CharFormat m_char;
    // Holds only the character format at each open brace; paragraph format is not restored at "}".
    QStack<CharFormat> m_groups;
    QByteArray m_bytes;  // "\'hh" bytes waiting to be decoded together
    void flushBytes();
};

// The buffer is emptied before decoding, so the following text() call starts with an empty buffer.
void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, {});
    text(Cp932::decode(bytes));
}

void Reader::text(const QString &t)
{
    if (t.isEmpty())
        return;
    QList<Run> &runs = m_paragraph.runs;
    if (!runs.isEmpty() && !runs.last().standIn && runs.last().format == m_char)
        runs.last().text += t;
    else
        runs.append({t, m_char});
}

void Reader::standIn()
{
    flushBytes();
    Run run{StandInText, m_char};
    run.standIn = true;
    m_paragraph.runs.append(run);
}

// The format is copied, not reset. It carries on into the next paragraph until a "\pard".
void Reader::endParagraph()
{
    flushBytes();
    m_paragraph.alignment = m_format.alignment;
    m_paragraph.leftIndent = m_format.leftIndent;
    m_paragraph.rightIndent = m_format.rightIndent;
    m_paragraph.firstIndent = m_format.firstIndent;
    m_paragraph.lineSpacing = m_format.lineSpacing;
    m_paragraph.borders = m_format.borders;
    m_result.paragraphs.append(std::exchange(m_paragraph, {}));
}

// A backslash skips the next character, so escaped braces do not change the depth. An unclosed
// group consumes the rest of the markup.
void Reader::skipGroup(QStringView markup, qsizetype &i)
{
    // i stands behind the group's "{"; leave it behind the matching "}".
    int depth = 1;
    while (i < markup.size() && depth > 0) {
        const QChar c = markup[i++];
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
    }
}

void Reader::controlWord(const QString &word, std::optional<int> parameter)
{
    // A missing parameter counts as 1, so "\b" turns bold on and "\b0" turns it off.
    const int value = parameter.value_or(1);
    const bool on = value != 0;
    // "\par" is left out here because endParagraph flushes for itself.
    if (word != QLatin1String("par"))
        flushBytes();
    Borders &borders = m_format.borders;

    // "\fs" with no parameter or a non-positive one gives 0. Colour or font numbers outside the
    // palette or font table give 0. "\plain" resets only character format, and "\pard" resets
    // paragraph format including borders. "\box" sets all four sides, while the kind words set
    // only the kind.
    if (word == QLatin1String("b"))
        m_char.bold = on;
    else if (word == QLatin1String("i"))
        m_char.italic = on;
    else if (word == QLatin1String("ul"))
        m_char.underline = on ? Underline::Single : Underline::None;
    else if (word == QLatin1String("uldb"))
        m_char.underline = on ? Underline::Double : Underline::None;
    else if (word == QLatin1String("uld"))
        m_char.underline = on ? Underline::Dotted : Underline::None;
    else if (word == QLatin1String("ulnone"))
        m_char.underline = Underline::None;
    else if (word == QLatin1String("v"))
        m_char.hidden = on;
    else if (word == QLatin1String("fs"))
        m_char.halfPoints = parameter.value_or(0) > 0 ? *parameter : 0;
    else if (word == QLatin1String("cf"))
        m_char.colour = value >= 1 && value <= Textin::PaletteSize ? value : 0;
    else if (word == QLatin1String("f"))
        m_char.font = value >= 1 && value <= Textin::fontNames().size() ? value : 0;
    else if (word == QLatin1String("plain"))
        m_char = {};
    else if (word == QLatin1String("ql"))
        m_format.alignment = Alignment::Left;
    else if (word == QLatin1String("qr"))
        m_format.alignment = Alignment::Right;
    else if (word == QLatin1String("qc"))
        m_format.alignment = Alignment::Centre;
    else if (word == QLatin1String("qj"))
        m_format.alignment = Alignment::Justified;
    else if (word == QLatin1String("li"))
        m_format.leftIndent = parameter.value_or(0);
    else if (word == QLatin1String("ri"))
        m_format.rightIndent = parameter.value_or(0);
    else if (word == QLatin1String("fi"))
        m_format.firstIndent = parameter.value_or(0);
    else if (word == QLatin1String("sl"))
        m_format.lineSpacing = std::abs(parameter.value_or(0));
    else if (word == QLatin1String("pard"))
        m_format = {};
    else if (word == QLatin1String("par"))
        endParagraph();
    else if (word == QLatin1String("line"))
        text(QString(QChar::LineSeparator));
    else if (word == QLatin1String("tab"))
        text(QStringLiteral("\t"));
    else if (word == QLatin1String("brdrt"))
        borders.top = true;
    else if (word == QLatin1String("brdrb"))
        borders.bottom = true;
    else if (word == QLatin1String("brdrl"))
        borders.left = true;
    else if (word == QLatin1String("brdrr"))
        borders.right = true;
    else if (word == QLatin1String("box"))
        borders.top = borders.bottom = borders.left = borders.right = true;
    else if (word == QLatin1String("brdrs"))
        borders.kind = BorderKind::Single;
    else if (word == QLatin1String("brdrth"))
        borders.kind = BorderKind::Thick;
    else if (word == QLatin1String("brdrdb"))
        borders.kind = BorderKind::Double;
    else if (word == QLatin1String("brdrsh"))
        borders.kind = BorderKind::Shadowed;
    // Any other word changes nothing that can be shown.
}

void Reader::feed(QStringView markup)
{
    const qsizetype n = markup.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = markup[i];
        if (c == QLatin1Char('{')) {
            flushBytes();
            ++i;
            // An ignorable destination "{\*...}" holds nothing to show.
            if (markup.mid(i).startsWith(QLatin1String("\\*"))) {
                skipGroup(markup, i);
                continue;
            }
            m_groups.push(m_char);
            continue;
        }
        if (c == QLatin1Char('}')) {
            flushBytes();
            // A "}" with no open group is dropped and leaves the format unchanged.
            if (!m_groups.isEmpty())
                m_char = m_groups.pop();
            ++i;
            continue;
        }
        // Line ends in the markup are not text.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            flushBytes();
            qsizetype end = i;
            // A plain run ends at any character that has a meaning of its own.
            while (end < n && markup[end] != QLatin1Char('\\') && markup[end] != QLatin1Char('{')
                   && markup[end] != QLatin1Char('}') && markup[end] != QLatin1Char('\r')
                   && markup[end] != QLatin1Char('\n') && markup[end] != QChar::LineSeparator)
                ++end;
            text(markup.mid(i, end - i).toString());
            i = end;
            continue;
        }
        // A backslash: a control word, a control symbol, or one at the end.
        if (i + 1 >= n) {
            // A backslash at the very end is dropped.
            ++i;
            continue;
        }
        const QChar d = markup[i + 1];
        if (!isAsciiLetter(d)) {
            // Control symbols not handled below, such as "\-", are consumed and show nothing.
            i += 2;
            if (d == QLatin1Char('\\') || d == QLatin1Char('{') || d == QLatin1Char('}')) {
                flushBytes();
                text(QString(d));
            } else if (d == QLatin1Char('~')) {
                flushBytes();
                text(QString(QChar::Nbsp));
            } else if (d == QLatin1Char('_')) {
                flushBytes();
                text(QStringLiteral("-"));
            } else if (d == QLatin1Char('\'')) {
                int byte = 0;
                int digits = 0;
                // i already stands behind the quote. With fewer than two hex digits, the digits
                // read are consumed and no byte is added.
                while (digits < 2 && i < n && hexValue(markup[i]) >= 0) {
                    byte = byte * 16 + hexValue(markup[i++]);
                    ++digits;
                }
                if (digits == 2)
                    m_bytes.append(char(byte));
            }
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isAsciiLetter(markup[end]))
            ++end;
        const QString word = markup.mid(i + 1, end - i - 1).toString();
        std::optional<int> parameter;
        qsizetype numberStart = end;
        if (end < n && markup[end] == QLatin1Char('-'))
            ++end;
        qsizetype digitsEnd = end;
        // At most nine digits are read, so toInt cannot overflow int. Further digits are read
        // again as text.
        while (digitsEnd < n && isAsciiDigit(markup[digitsEnd]) && digitsEnd - end < 9)
            ++digitsEnd;
        if (digitsEnd > end) {
            parameter = markup.mid(numberStart, digitsEnd - numberStart).toInt();
            end = digitsEnd;
        } else {
            // A "-" with no digits behind it is not part of the word, so it is read again as text.
            end = numberStart;
        }
        // One space ends a control word and belongs to it.
        if (end < n && markup[end] == QLatin1Char(' '))
            ++end;
        i = end;
        if (word == QLatin1String("u") && parameter) {
            flushBytes();
            const int code = *parameter < 0 ? *parameter + 65536 : *parameter;
            text(QString(QChar(char16_t(code))));
            // The character that stands in for it where Unicode is not read.
            if (i + 3 < n && markup[i] == QLatin1Char('\\') && markup[i + 1] == QLatin1Char('\''))
                i += 4;
            else if (i < n && markup[i] != QLatin1Char('\\') && markup[i] != QLatin1Char('{')
                     && markup[i] != QLatin1Char('}'))
                ++i;
            continue;
        }
        controlWord(word, parameter);
    }
    // Bytes never carry over from one feed to the next, so an escape pair cannot join across the
    // opening and closing of readGroup.
    flushBytes();
}

// A hotspot is the underlined text directly before a hidden group; the
// hidden text, the target, begins with the mark that says how it is shown.
void findHotspots(Paragraph &paragraph)
{
    QList<Run> &runs = paragraph.runs;
    for (qsizetype h = 0; h < runs.size(); ++h) {
        // A hotspot target starts at a hidden run whose previous run is visible. A hidden run at
        // the start of the paragraph has nothing before it.
        if (!runs[h].format.hidden || h == 0 || runs[h - 1].format.hidden)
            continue;
        const QChar first = runs[h].text.isEmpty() ? QChar() : runs[h].text.front();
        // Any first character other than '*' or '%' leaves the mark null.
        const QChar mark = first == QLatin1Char('*') || first == QLatin1Char('%') ? first : QChar();
        // The walk goes back over the adjacent underlined, visible runs not yet claimed. Double
        // underline means a jump, and single or dotted underline means a pop-up.
        for (qsizetype r = h - 1; r >= 0; --r) {
            Run &run = runs[r];
            if (run.format.hidden || run.format.underline == Underline::None || run.hotspot != Hotspot::None)
                break;
            run.hotspot = run.format.underline == Underline::Double ? Hotspot::Jump : Hotspot::Popup;
            run.hotspotMark = mark;
        }
    }
}

// The button form writes an escaped brace, so its "{Button label,macro" is
// text: the label is shown as a button, the macro not at all.
void findButtons(Paragraph &paragraph)
{
    static const QString opening = QStringLiteral("{Button ");
    // The runs are copied into a new list as they are split, so that a line
    // of many buttons costs its length, not its length times its buttons.
    QList<Run> runs;
    runs.reserve(paragraph.runs.size());
    for (Run &run : paragraph.runs) {
        // Only the first "{Button " in a run is split, matched in any case. The hidden macro keeps
        // any later opening.
        const qsizetype at = run.format.hidden || run.standIn || run.button
                                 ? -1
                                 : run.text.indexOf(opening, 0, Qt::CaseInsensitive);
        if (at < 0) {
            runs.append(std::move(run));
            continue;
        }
        const QString text = run.text;
        // For "{Button OK,JumpID(x)" the empty part before is dropped, the label is "OK", and
        // ",JumpID(x)" becomes hidden. Without a comma the label runs to the end of the run.
        const qsizetype labelStart = at + opening.size();
        const qsizetype comma = text.indexOf(QLatin1Char(','), labelStart);
        const qsizetype labelEnd = comma < 0 ? text.size() : comma;
        Run before = run, label = run, macro = run;
        before.text = text.left(at);
        label.text = text.mid(labelStart, labelEnd - labelStart);
        label.button = true;
        macro.text = text.mid(labelEnd);
        macro.format.hidden = true;
        for (Run *piece : {&before, &label, &macro})
            if (!piece->text.isEmpty() || piece->button)
                runs.append(std::move(*piece));
    }
    paragraph.runs = std::move(runs);
}

Rendering Reader::finish()
{
    // A paragraph that has only borders and no closing "\par" is kept as well.
    flushBytes();
    // What follows the last "\par" is a paragraph of its own when it holds
    // anything to show.
    if (!m_paragraph.runs.isEmpty() || m_format.borders.any())
        endParagraph();
    for (Paragraph &p : m_result.paragraphs) {
        // Buttons are split first, so a macro they hide is among the hidden runs that findHotspots
        // then examines.
        findButtons(p);
        findHotspots(p);
    }
    return std::move(m_result);
}

}  // namespace

Rendering read(QStringView markup)
{
    Reader reader;
    reader.feed(markup);
    return reader.finish();
}

Rendering readGroup(QStringView opening, QStringView closing)
{
    Reader reader;
    reader.feed(opening);
    reader.standIn();
    reader.feed(closing);
    return reader.finish();
}

}  // namespace TextinRender
