#include "fullwidthslips.h"

#include "documents/vocabulary.h"
#include "statements/controlwords.h"
#include "statements/statementreading.h"

// Reading a line's statement syntax as the help tool would want it: the word
// first, then its argument or markup by the word's rules.
namespace FullWidthSlips {

namespace {

bool isFullWidthAscii(QChar c)
{
    return c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E;
}

// A character as the syntax reads it: its half-width form, or itself.
QChar half(QChar c)
{
    const QChar h = halfWidthOf(c);
    return h.isNull() ? c : h;
}

bool isLetterish(QChar c)
{
    return StatementReading::isAsciiLetter(half(c));
}

bool isDigitish(QChar c)
{
    return StatementReading::isAsciiDigit(half(c));
}

class Reader
{
public:
    explicit Reader(QStringView line) : m_line(line) { m_out.text = line.toString(); }

    Reading take() { return std::move(m_out); }

    // Writes the character at i half-width, when it is full-width.
    void convert(int i)
    {
        const QChar h = halfWidthOf(m_line[i]);
        if (h.isNull())
            return;
        m_out.text[i] = h;
        if (!m_out.runs.isEmpty() && m_out.runs.last().end() == i)
            ++m_out.runs.last().length;
        else
            m_out.runs.append({i, 1});
    }
    void convert(int from, int to)
    {
        for (int i = from; i < to; ++i)
            convert(i);
    }
    QString halved(int from, int to) const
    {
        QString s;
        for (int i = from; i < to; ++i)
            s += half(m_line[i]);
        return s;
    }
    bool anyFullWidth(int from, int to) const
    {
        for (int i = from; i < to; ++i)
            if (!halfWidthOf(m_line[i]).isNull())
                return true;
        return false;
    }

    void statement();
    // Whether the hidden group's text from `from` holds only ASCII and its
    // full-width forms: a context ID or a macro, not the words the link
    // builder leaves for one ("ここにコンテキストＩＤを…").
    bool isContextId(int from) const
    {
        for (int i = from; i < m_line.size(); ++i) {
            const QChar h = half(m_line[i]);
            if (h == QLatin1Char('}'))
                return true;
            if (h.unicode() > 0x7F)
                return false;
        }
        return true;
    }

private:
    void argument(const QString &form, int from, int to);
    void shellArguments(int from, int to);
    void markup(int from);
    // A control word at i (its backslash): where it ends.
    int controlWord(int i, bool afterOpenBrace, int depth, int &hiddenDepth);

    QStringView m_line;
    Reading m_out;
};

void Reader::statement()
{
    const int n = int(m_line.size());
    const int offset = StatementReading::statementStart(m_line);
    if (offset == n)
        return;
    const QChar first = m_line[offset];
    if (first == Vocabulary::CommentPrefix[0])
        return;
    if (half(first) == Vocabulary::CommentPrefix[0]) {
        convert(offset);
        return;
    }
    // The word: letters, ended by "=" or "(" when it takes an argument.
    int end = offset;
    while (end < n && isLetterish(m_line[end]))
        ++end;
    if (end < n && (half(m_line[end]) == QLatin1Char('=') || half(m_line[end]) == QLatin1Char('(')))
        ++end;
    const QString form = halved(offset, end);
    if (!StatementReading::isKnownForm(form))
        return;
    convert(offset, end);
    int last = n;
    while (last > end && StatementReading::isBlank(m_line[last - 1]))
        --last;
    if (form == Vocabulary::TextinPrefix)
        markup(end);
    else
        argument(form, end, last);
}

void Reader::argument(const QString &form, int from, int to)
{
    const QString argument = halved(from, to);
    const auto all = [&](bool (*is)(QChar)) {
        for (QChar c : argument)
            if (!is(c))
                return false;
        return !argument.isEmpty();
    };
    const auto letter = [](QChar c) { return StatementReading::isAsciiLetter(c); };
    const auto digit = [](QChar c) { return StatementReading::isAsciiDigit(c); };
    // Words and numbers are never text; what add= offers is.
    if (form == StatementReading::formOf(Vocabulary::EditTitle) || form == StatementReading::formOf(Vocabulary::DialogCombo)) {
        if (all(letter))
            convert(from, to);
    } else if (form == Vocabulary::Menubmp + QLatin1Char('=') || form == Vocabulary::Word + QLatin1Char('=')) {
        if (all(digit))
            convert(from, to);
    } else if (form == StatementReading::formOf(Vocabulary::ShellLine)) {
        shellArguments(from, to);
    }
}

void Reader::shellArguments(int from, int to)
{
    // The program and its arguments inside the quotes are text.
    bool quoted = false;
    for (int i = from; i < to; ++i) {
        const QChar h = half(m_line[i]);
        if (h == QLatin1Char('"')) {
            convert(i);
            quoted = !quoted;
        } else if (!quoted && (h == QLatin1Char(',') || h == QLatin1Char(')'))) {
            convert(i);
        }
    }
}

int Reader::controlWord(int i, bool afterOpenBrace, int depth, int &hiddenDepth)
{
    const int n = int(m_line.size());
    int letters = 0;
    while (i + 1 + letters < n && isLetterish(m_line[i + 1 + letters]))
        ++letters;
    // The longest known word: "\bＡＢ" is \b before the text ＡＢ, "＼ｆｓ" is \fs.
    for (int k = letters; k > 0; --k) {
        const QString word = halved(i + 1, i + 1 + k);
        if (!ControlWords::isKnown(word))
            continue;
        int end = i + 1 + k;
        if (ControlWords::takesNumber(word)) {
            int digits = end;
            if (digits < n && half(m_line[digits]) == QLatin1Char('-'))
                ++digits;
            const int signEnd = digits;
            while (digits < n && isDigitish(m_line[digits]))
                ++digits;
            if (digits > signEnd)
                end = digits;
        }
        if (anyFullWidth(i, end))
            convert(i, end);
        if (word == QLatin1String("v") && afterOpenBrace && isContextId(end))
            hiddenDepth = depth;
        return end;
    }
    return i + 1;
}

void Reader::markup(int from)
{
    const int n = int(m_line.size());
    QList<bool> open;  // the open braces, innermost last: true for a full-width one
    int hiddenDepth = 0;  // the depth of a link's hidden group, 0 outside one
    bool afterOpenBrace = false;
    for (int i = from; i < n;) {
        const QChar c = m_line[i];
        const QChar h = half(c);
        const bool opened = afterOpenBrace;
        afterOpenBrace = false;
        if (c == QLatin1Char('\\') && i + 1 < n && !isLetterish(m_line[i + 1])) {
            i += m_line[i + 1] == QLatin1Char('\'') ? 4 : 2;  // "\{", "\\", "\'hh"
            continue;
        }
        if (h == QLatin1Char('\\') && i + 1 < n) {
            i = controlWord(i, opened, int(open.size()), hiddenDepth);
            continue;
        }
        if (h == QLatin1Char('{')) {
            // A full-width brace is the markup's when a control word follows it.
            const bool slip = c != h;
            if (slip && !(i + 1 < n && half(m_line[i + 1]) == QLatin1Char('\\'))) {
                ++i;
                continue;
            }
            if (slip)
                convert(i);
            open.append(slip);
            afterOpenBrace = true;
            ++i;
            continue;
        }
        if (h == QLatin1Char('}')) {
            const bool slip = c != h;
            // A full-width one closes a full-width opening, or a brace that no
            // half-width one further on closes.
            if (slip) {
                const bool closes = !open.isEmpty() && (open.last() || !m_line.mid(i + 1).contains(QLatin1Char('}')));
                if (!closes) {
                    ++i;
                    continue;
                }
                convert(i);
            }
            if (!open.isEmpty())
                open.removeLast();
            if (int(open.size()) < hiddenDepth)
                hiddenDepth = 0;
            ++i;
            continue;
        }
        // A context ID and the macro around it are ASCII.
        if (hiddenDepth > 0 && isFullWidthAscii(c))
            convert(i);
        ++i;
    }
}

}  // namespace

QChar halfWidthOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
        return QChar(char16_t(u - 0xFF01 + 0x21));
    switch (u) {
    case 0xFFE5: return QLatin1Char('\\');  // ￥
    case 0x2018:
    case 0x2019: return QLatin1Char('\'');
    case 0x201C:
    case 0x201D: return QLatin1Char('"');
    default: return {};
    }
}

Reading read(QStringView line)
{
    Reader reader(line);
    reader.statement();
    return reader.take();
}

}  // namespace FullWidthSlips
