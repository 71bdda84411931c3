#include "statementreading.h"

#include "documents/vocabulary.h"
#include "statements/textincompose.h"

// Reading a line as the checks and the colours both read it: its statement's
// start, its form, and the pieces of textin markup.
namespace StatementReading {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x3000);
}

int statementStart(QStringView line)
{
    int offset = 0;
    while (offset < line.size() && isBlank(line[offset]))
        ++offset;
    return offset;
}

QStringView formOf(QStringView statement)
{
    for (qsizetype i = 0; i < statement.size(); ++i)
        if (statement[i] == QLatin1Char('=') || statement[i] == QLatin1Char('('))
            return statement.left(i + 1);
    return statement;
}

const QStringList &knownForms()
{
    // The word "enter" is typed as "ENTER" and lowered by the editor unless
    // uppercase input is on, so both spellings are the builders'.
    static const QStringList forms = {
        Vocabulary::TextinPrefix,
        formOf(Vocabulary::EditTitle).toString(),
        Vocabulary::Enter.toLower(),
        Vocabulary::Enter,
        Vocabulary::Nowpc,
        Vocabulary::Nowpt,
        Vocabulary::Nowpk,
        Vocabulary::Nowpa,
        Vocabulary::Nowpb,
        Vocabulary::Seltext,
        Vocabulary::Seltextline,
        Vocabulary::Menubmp + QLatin1Char('='),
        Vocabulary::Word + QLatin1Char('='),
        Vocabulary::AddPrefix,
        formOf(Vocabulary::DialogCombo).toString(),
        Vocabulary::Data,
        formOf(Vocabulary::ShellLine).toString(),
    };
    return forms;
}

bool isKnownForm(QStringView form)
{
    for (const QString &known : knownForms())
        if (form == known)
            return true;
    return false;
}

namespace {

void markupSpans(QStringView markup, int base, QList<Span> &out)
{
    // The hidden groups first: the pieces inside are drawn over them.
    QList<Span> pieces;
    QList<int> open;          // the open braces, innermost last
    QList<bool> openHidden;   // whether each is a hidden group
    int hiddenDepth = 0;      // hidden groups open
    int pendingBrace = -1;    // a brace just opened, its first word not seen yet
    readMarkup(markup, [&](const MarkupPiece &p) {
        switch (p.kind) {
        case Piece::Text:
            break;
        case Piece::ControlWord:
            if (pendingBrace >= 0 && p.word(markup) == QLatin1String("v") && p.numberLength == 0) {
                openHidden.last() = true;
                ++hiddenDepth;
            }
            pieces.append({base + p.start, 1 + p.letters, Kind::ControlWord});
            if (p.numberLength > 0)
                pieces.append({base + p.start + 1 + p.letters, p.numberLength, Kind::Number});
            break;
        case Piece::ControlSymbol:
        case Piece::TrailingBackslash:
            pieces.append({base + p.start, p.length, Kind::Escape});
            break;
        case Piece::OpenBrace:
            open.append(p.start);
            openHidden.append(false);
            pieces.append({base + p.start, 1, Kind::Brace});
            break;
        case Piece::CloseBrace:
            if (!open.isEmpty()) {
                if (openHidden.last()) {
                    out.append({base + open.last(), p.start + 1 - open.last(), Kind::Hidden});
                    --hiddenDepth;
                }
                open.removeLast();
                openHidden.removeLast();
            }
            pieces.append({base + p.start, 1, Kind::Brace});
            break;
        }
        pendingBrace = p.kind == Piece::OpenBrace ? p.start : -1;
    });
    // A hidden group the line leaves open runs to its end.
    for (qsizetype i = 0; i < open.size(); ++i)
        if (openHidden[i]) {
            out.append({base + open[i], int(markup.size()) - open[i], Kind::Hidden});
            break;
        }
    out += pieces;
    for (const QString &placeholder : {Textin::ContextIdPlaceholder, Textin::HelpContextIdPlaceholder})
        for (qsizetype at = markup.indexOf(placeholder); at >= 0; at = markup.indexOf(placeholder, at + placeholder.size()))
            out.append({base + int(at), int(placeholder.size()), Kind::Placeholder});
}

}  // namespace

QList<Span> spans(QStringView line)
{
    QList<Span> out;
    const int offset = statementStart(line);
    const QStringView statement = line.mid(offset);
    if (statement.isEmpty())
        return out;
    if (statement.startsWith(Vocabulary::CommentPrefix)) {
        out.append({offset, int(statement.size()), Kind::Comment});
        return out;
    }
    const QStringView form = formOf(statement);
    if (!isKnownForm(form))
        return out;
    out.append({offset, int(form.size()), Kind::Word});
    const int argument = offset + int(form.size());
    if (form == Vocabulary::TextinPrefix)
        markupSpans(line.mid(argument), argument, out);
    else if (argument < line.size())
        out.append({argument, int(line.size()) - argument, Kind::Argument});
    return out;
}

int matchingBrace(QStringView line, int at)
{
    const int offset = statementStart(line);
    if (!line.mid(offset).startsWith(Vocabulary::TextinPrefix))
        return -1;
    const int base = offset + int(Vocabulary::TextinPrefix.size());
    if (at < base || at >= line.size())
        return -1;
    const QStringView markup = line.mid(base);
    QList<int> open;
    int partner = -1;
    bool isBrace = false;
    readMarkup(markup, [&](const MarkupPiece &p) {
        if (partner >= 0)
            return;
        if (p.kind == Piece::OpenBrace) {
            open.append(p.start);
            isBrace = isBrace || base + p.start == at;
        } else if (p.kind == Piece::CloseBrace) {
            const int opened = open.isEmpty() ? -1 : open.takeLast();
            if (base + p.start == at) {
                isBrace = true;
                partner = opened < 0 ? -1 : base + opened;
                if (partner < 0)
                    partner = -2;  // a brace without partner: stop here
            } else if (opened >= 0 && base + opened == at) {
                partner = base + p.start;
            }
        }
    });
    if (!isBrace)
        return -1;
    return partner >= 0 ? partner : -1;
}

namespace {

// A textin line's braces that its own line does not pair: the open ones
// left open, outermost first, and the closing ones that close nothing, in
// their order. Columns in the line; none for a line of no textin statement.
struct Unpaired
{
    QList<int> open;
    QList<int> close;
};

std::optional<Unpaired> unpairedBraces(QStringView line)
{
    const int offset = statementStart(line);
    if (!line.mid(offset).startsWith(Vocabulary::TextinPrefix))
        return std::nullopt;
    const int base = offset + int(Vocabulary::TextinPrefix.size());
    Unpaired u;
    readMarkup(line.mid(base), [&](const MarkupPiece &p) {
        if (p.kind == Piece::OpenBrace)
            u.open.append(base + p.start);
        else if (p.kind == Piece::CloseBrace && !u.open.isEmpty())
            u.open.removeLast();
        else if (p.kind == Piece::CloseBrace)
            u.close.append(base + p.start);
    });
    return u;
}

bool isSeltext(const DocumentLines &lines, qsizetype line)
{
    return line >= 0 && line < lines.count() && lines.text(line) == Vocabulary::Seltext;
}

}  // namespace

std::optional<BracePlace> matchingBrace(const DocumentLines &lines, qsizetype line, int at)
{
    const QString text = lines.text(line);
    if (const int partner = matchingBrace(text, at); partner >= 0)
        return BracePlace{line, partner};
    if (at < 0 || at >= text.size())
        return std::nullopt;
    const auto own = unpairedBraces(text);
    if (!own)
        return std::nullopt;
    // An opening line's brace left open: the closing line two below closes it.
    if (const qsizetype k = own->open.indexOf(at); k >= 0 && isSeltext(lines, line + 1) && line + 2 < lines.count()) {
        const auto closing = unpairedBraces(lines.text(line + 2));
        const qsizetype nth = own->open.size() - 1 - k;  // innermost first
        if (closing && nth < closing->close.size())
            return BracePlace{line + 2, closing->close[nth]};
    }
    // A closing line's brace that closes nothing of its own.
    if (const qsizetype k = own->close.indexOf(at); k >= 0 && isSeltext(lines, line - 1) && line >= 2) {
        const auto opening = unpairedBraces(lines.text(line - 2));
        if (opening && k < opening->open.size())
            return BracePlace{line - 2, opening->open[opening->open.size() - 1 - k]};
    }
    return std::nullopt;
}

}  // namespace StatementReading
