#include "textsearch.h"

#include "platform/cp932.h"

#include <algorithm>

// Folding text as the search options ask and finding the matches in the document's lines.

namespace TextSearch {

namespace {

constexpr char32_t CombiningVoiced = 0x3099;      // what ﾞ stands for
constexpr char32_t CombiningSemiVoiced = 0x309A;  // what ﾟ stands for
constexpr char32_t SpacingVoiced = 0x309B;        // ゛, the full-width mark on its own
constexpr char32_t SpacingSemiVoiced = 0x309C;    // ゜

// A kana and the voicing mark after it as one character (カ and ﾞ as ガ),
// where Unicode has that character.
std::optional<QChar> composeVoiced(QChar base, char32_t mark)
{
    const QString pair = QString(base) + QChar(char16_t(mark));
    const QString composed = pair.normalized(QString::NormalizationForm_C);
    if (composed.size() == 1)
        return composed.front();
    return std::nullopt;
}

// Whether the text is compared as it stands, or case-folded by Qt's own
// search, or folded by fold().
enum class Mode { Exact, CaseInsensitive, Folded };

Mode modeOf(const Options &o)
{
    if (o.foldWidth)
        return Mode::Folded;
    return o.matchCase ? Mode::Exact : Mode::CaseInsensitive;
}

}  // namespace

namespace {

// fold() into a buffer the caller keeps, for many lines. Gives whether a
// voicing mark was joined to its kana: only then do folded units and the
// text's units not correspond one to one.
bool foldInto(QStringView text, const Options &options, QString &out, QList<qsizetype> *origins)
{
    out.resize(0);
    out.reserve(text.size());
    if (origins) {
        origins->resize(0);
        origins->reserve(text.size() + 1);
    }
    bool joined = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (c < 0x80) {
            // Most of a shortcut file: nothing to look up.
            if (!options.matchCase && c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
            out.append(QChar(char16_t(c)));
            if (origins)
                origins->append(i);
            ++i;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (options.foldWidth) {
            const QChar::Decomposition tag = QChar::decompositionTag(c);
            if (tag == QChar::Wide || tag == QChar::Narrow) {
                const QString plain = QChar::decomposition(c);
                if (plain.size() == 1)
                    c = plain.front().unicode();
            }
            if (c == CombiningVoiced || c == CombiningSemiVoiced) {
                // The half-width mark joins the kana before it, as the
                // full-width text writes the two as one character; alone it
                // is the full-width mark.
                const auto composed = out.isEmpty() ? std::nullopt : composeVoiced(out.back(), c);
                if (composed) {
                    out.back() = *composed;
                    joined = true;
                    i += units;
                    continue;
                }
                c = c == CombiningVoiced ? SpacingVoiced : SpacingSemiVoiced;
            }
        }
        if (!options.matchCase)
            c = QChar::toCaseFolded(c);
        const QChar pair[2] = {QChar::requiresSurrogates(c) ? QChar::highSurrogate(c) : QChar(char16_t(c)),
                               QChar::lowSurrogate(c)};
        const qsizetype added = QChar::requiresSurrogates(c) ? 2 : 1;
        out.append(pair, added);
        if (origins)
            for (qsizetype k = 0; k < added; ++k)
                origins->append(i);
        joined = joined || added != units;
        i += units;
    }
    if (origins)
        origins->append(size);
    return joined;
}

}  // namespace

QString fold(QStringView text, const Options &options, QList<qsizetype> *origins)
{
    QString out;
    foldInto(text, options, out, origins);
    return out;
}

Pattern::Pattern(QStringView needle, const Options &options) : m_options(options)
{
    m_needle = modeOf(options) == Mode::Folded ? fold(needle, options) : needle.toString();
}

void Pattern::scan(QStringView line, qsizetype from, const std::function<bool(Match)> &found) const
{
    if (m_needle.isEmpty())
        return;
    const qsizetype length = m_needle.size();
    const Mode mode = modeOf(m_options);
    if (mode != Mode::Folded) {
        const Qt::CaseSensitivity cs = mode == Mode::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (qsizetype pos = line.indexOf(m_needle, from, cs); pos >= 0;
             pos = line.indexOf(m_needle, pos + length, cs))
            if (!found({pos, length}))
                return;
        return;
    }
    // Most lines fold unit for unit; the places of the others are mapped
    // back through their origins.
    QString &folded = m_folded;
    const bool joined = foldInto(line, m_options, folded, nullptr);
    if (joined)
        foldInto(line, m_options, folded, &m_origins);
    auto origin = [&](qsizetype unit) { return joined ? m_origins[unit] : unit; };
    // The first folded unit that comes from the line at or after from.
    qsizetype pos = joined ? std::lower_bound(m_origins.cbegin(), m_origins.cend(), from) - m_origins.cbegin()
                           : from;
    for (pos = folded.indexOf(m_needle, pos); pos >= 0; pos = folded.indexOf(m_needle, pos + length)) {
        const qsizetype start = origin(pos);
        if (!found({start, origin(pos + length) - start}))
            return;
    }
}

QList<Match> Pattern::matchesIn(QStringView line, qsizetype from) const
{
    QList<Match> all;
    scan(line, from, [&](Match m) {
        all.append(m);
        return true;
    });
    return all;
}

qsizetype Pattern::countIn(QStringView line) const
{
    qsizetype count = 0;
    scan(line, 0, [&](Match) {
        ++count;
        return true;
    });
    return count;
}

std::optional<Match> Pattern::firstIn(QStringView line, qsizetype from) const
{
    std::optional<Match> first;
    scan(line, from, [&](Match m) {
        first = m;
        return false;
    });
    return first;
}

std::optional<Match> Pattern::lastIn(QStringView line, qsizetype before) const
{
    std::optional<Match> last;
    scan(line, 0, [&](Match m) {
        if (m.end() > before)
            return false;
        last = m;
        return true;
    });
    return last;
}

bool Pattern::matchesWhole(QStringView text) const
{
    const auto m = firstIn(text);
    return m && m->start == 0 && m->length == text.size();
}

std::optional<Found> findNext(const Pattern &pattern, const Lines &lines, Position from)
{
    if (pattern.isEmpty() || lines.count == 0)
        return std::nullopt;
    from.line = std::clamp<qsizetype>(from.line, 0, lines.count - 1);
    for (qsizetype l = from.line; l < lines.count; ++l)
        if (const auto m = pattern.firstIn(lines.at(l), l == from.line ? from.column : 0))
            return Found{{l, *m}, false};
    for (qsizetype l = 0; l <= from.line; ++l)
        if (const auto m = pattern.firstIn(lines.at(l)))
            return Found{{l, *m}, true};
    return std::nullopt;
}

std::optional<Found> findPrevious(const Pattern &pattern, const Lines &lines, Position before)
{
    if (pattern.isEmpty() || lines.count == 0)
        return std::nullopt;
    before.line = std::clamp<qsizetype>(before.line, 0, lines.count - 1);
    for (qsizetype l = before.line; l >= 0; --l) {
        const QString line = lines.at(l);
        if (const auto m = pattern.lastIn(line, l == before.line ? before.column : line.size()))
            return Found{{l, *m}, false};
    }
    for (qsizetype l = lines.count - 1; l >= before.line; --l) {
        const QString line = lines.at(l);
        if (const auto m = pattern.lastIn(line, line.size()))
            return Found{{l, *m}, true};
    }
    return std::nullopt;
}

QList<LineMatch> matchesBetween(const Pattern &pattern, const Lines &lines, Position from, Position to)
{
    QList<LineMatch> all;
    const qsizetype last = std::min(to.line, lines.count - 1);
    for (qsizetype l = std::max<qsizetype>(from.line, 0); l <= last; ++l) {
        const QString line = lines.at(l);
        for (const Match &m : pattern.matchesIn(line, l == from.line ? from.column : 0)) {
            if (l == to.line && m.end() > to.column)
                break;
            all.append({l, m});
        }
    }
    return all;
}

}  // namespace TextSearch

namespace TextSearch {

std::optional<LineFile::LongLine> lineTooLongAfterReplacing(const QList<LineMatch> &matches, const Lines &lines,
                                                            QStringView replacement)
{
    for (qsizetype i = 0; i < matches.size();) {
        const qsizetype line = matches[i].line;
        qsizetype end = i;
        qsizetype grown = 0;
        for (; end < matches.size() && matches[end].line == line; ++end)
            grown += replacement.size() - matches[end].match.length;
        const QString text = lines.at(line);
        // A character takes at most two bytes: most lines are decided here.
        if (2 * (text.size() + grown) > LineFile::LongestLineBytes) {
            QString made;
            qsizetype from = 0;
            for (qsizetype m = i; m < end; ++m) {
                made += QStringView(text).sliced(from, matches[m].match.start - from);
                made += replacement;
                from = matches[m].match.end();
            }
            made += QStringView(text).sliced(from);
            const qsizetype bytes = Cp932::byteCount(made);
            if (bytes > LineFile::LongestLineBytes)
                return LineFile::LongLine{line + 1, bytes};
        }
        i = end;
    }
    return std::nullopt;
}

}  // namespace TextSearch
