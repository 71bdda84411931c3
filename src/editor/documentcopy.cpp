#include "documentcopy.h"

#include "platform/cp932.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

// Keeping the copy of the document's lines up to date edit by edit, and encoding it line by line.

namespace {

// Adjacent edited runs this short are joined into one, so that typing on
// one line does not leave a run behind for every key.
constexpr qsizetype JoinedRunLines = 64;

// One line of the base as the walk meets it: the bytes it was read with, or
// its text.
struct BaseLine {
    QByteArrayView raw;
    QStringView text;
    bool isRaw = false;
};

}  // namespace

struct DocumentCopy::Base {
    bool isRaw = false;
    QByteArray bytes;  // a read file
    QString text;      // or a text, lines separated by U+2029
    qsizetype lineCount = 0;

    // Walks the base's lines in order; pieces of the base always stand in
    // the order of its lines, as an edit only ever removes some of them.
    struct Walk {
        const Base &base;
        qsizetype line = 0;
        qsizetype at = 0;  // where that line starts

        BaseLine current() const
        {
            BaseLine l;
            l.isRaw = base.isRaw;
            if (base.isRaw) {
                const char *data = base.bytes.constData();
                const qsizetype size = base.bytes.size();
                const auto *cr = static_cast<const char *>(std::memchr(data + at, '\r', size - at));
                l.raw = QByteArrayView(data + at, (cr ? cr - data : size) - at);
            } else {
                qsizetype end = base.text.indexOf(QChar(QChar::ParagraphSeparator), at);
                if (end < 0)
                    end = base.text.size();
                l.text = QStringView(base.text).sliced(at, end - at);
            }
            return l;
        }
        void next(const BaseLine &l)
        {
            ++line;
            if (base.isRaw) {
                at += l.raw.size() + 1;  // the CR
                if (at < base.bytes.size() && base.bytes[at] == '\n')
                    ++at;
            } else {
                at += l.text.size() + 1;
            }
        }
        void skipTo(qsizetype target)
        {
            while (line < target)
                next(current());
        }
    };
};

DocumentCopy::DocumentCopy()
{
    setText(QString());
}

void DocumentCopy::setBytes(const QByteArray &bytes, qsizetype lineCount)
{
    if (lineCount == 0) {
        setText(QString());
        return;
    }
    auto base = std::make_shared<Base>();
    base->isRaw = true;
    base->bytes = bytes;
    base->lineCount = lineCount;
    m_base = std::move(base);
    m_pieces = {Piece{nullptr, 0, lineCount}};
    m_count = lineCount;
}

void DocumentCopy::setText(const QString &rawText)
{
    auto base = std::make_shared<Base>();
    base->text = rawText;
    base->lineCount = rawText.count(QChar(QChar::ParagraphSeparator)) + 1;
    m_count = base->lineCount;
    m_base = std::move(base);
    m_pieces = {Piece{nullptr, 0, m_count}};
}

void DocumentCopy::replace(qsizetype first, qsizetype removed, QList<Line> lines)
{
    Q_ASSERT(first >= 0 && removed >= 0 && first + removed <= m_count);
    // The pieces wholly before the change, the one the change starts in,
    // and those after it, cut at the change's two ends.
    std::vector<Piece> out;
    out.reserve(m_pieces.size() + 2);
    const qsizetype last = first + removed;  // the first line after the removed ones
    auto added = std::make_shared<QList<Line>>(std::move(lines));
    Piece change{added, 0, added->size()};
    bool placed = false;
    qsizetype start = 0;  // line number of the piece's first line
    for (const Piece &p : m_pieces) {
        const qsizetype end = start + p.size();
        if (end <= first || start >= last) {
            if (start >= last && !placed) {
                out.push_back(change);
                placed = true;
            }
            // A piece of no lines stands where nothing is removed or added.
            if (p.size() > 0)
                out.push_back(p);
        } else {
            if (start < first)
                out.push_back(Piece{p.lines, p.from, p.from + (first - start)});
            if (!placed) {
                out.push_back(change);
                placed = true;
            }
            if (end > last)
                out.push_back(Piece{p.lines, p.from + (last - start), p.to});
        }
        start = end;
    }
    if (!placed)
        out.push_back(change);
    m_count += added->size() - removed;

    // The change's own piece joins short edited neighbours into one run.
    auto at = std::find_if(out.begin(), out.end(), [&](const Piece &p) { return p.lines == added; });
    if (at->size() == 0) {
        out.erase(at);
    } else {
        auto from = at, to = at + 1;
        qsizetype joined = at->size();
        while (from != out.begin() && (from - 1)->lines && joined + (from - 1)->size() <= JoinedRunLines)
            joined += (--from)->size();
        while (to != out.end() && to->lines && joined + to->size() <= JoinedRunLines)
            joined += (to++)->size();
        if (to - from > 1) {
            QList<Line> run;
            run.reserve(joined);
            for (auto p = from; p != to; ++p)
                run.append(p->lines->sliced(p->from, p->size()));
            const qsizetype count = run.size();
            *from = Piece{std::make_shared<QList<Line>>(std::move(run)), 0, count};
            out.erase(from + 1, to);
        }
    }
    m_pieces = std::move(out);
}

template<typename Visit>
bool DocumentCopy::forEachLine(Visit &&visit, qsizetype first, qsizetype count) const
{
    if (count < 0)
        count = m_count - first;
    Base::Walk walk{*m_base};
    qsizetype start = 0;  // line number of the piece's first line
    for (const Piece &p : m_pieces) {
        if (count <= 0)
            break;
        const qsizetype end = start + p.size();
        if (end <= first) {
            start = end;
            continue;
        }
        const qsizetype from = p.from + std::max<qsizetype>(0, first - start);
        const qsizetype to = std::min(p.to, from + count);
        count -= to - from;
        start = end;
        if (p.lines) {
            for (qsizetype i = from; i < to; ++i) {
                const Line &l = p.lines->at(i);
                BaseLine text;
                text.text = l.text;
                if (!visit(text, l.kept.isNull() ? nullptr : &l.kept))
                    return false;
            }
            continue;
        }
        walk.skipTo(from);
        while (walk.line < to) {
            const BaseLine l = walk.current();
            if (!visit(l, nullptr))
                return false;
            walk.next(l);
        }
    }
    return true;
}

bool DocumentCopy::encode(QByteArray &out, LineFile::Problem *problem, std::vector<qint64> *lineBytes) const
{
    if (m_base->isRaw)
        out.reserve(out.size() + m_base->bytes.size() + 2 * m_count);
    if (lineBytes)
        lineBytes->reserve(lineBytes->size() + m_count);
    qsizetype line = 0;
    return forEachLine([&](const BaseLine &l, const QByteArray *kept) {
        ++line;
        const qsizetype before = out.size();
        if (l.isRaw) {
            out.append(l.raw);
        } else if (!LineFile::encodeLine(l.text, kept, out, problem)) {
            if (problem)
                problem->line = line;
            return false;
        }
        out.append("\r\n");
        if (lineBytes)
            lineBytes->push_back(out.size() - before);
        return true;
    });
}

bool DocumentCopy::encodeLines(qsizetype first, qsizetype count, QByteArray &out, std::vector<qint64> &lineBytes) const
{
    return forEachLine(
        [&](const BaseLine &l, const QByteArray *kept) {
            const qsizetype before = out.size();
            if (l.isRaw)
                out.append(l.raw);
            else if (!LineFile::encodeLine(l.text, kept, out, static_cast<LineFile::Problem *>(nullptr)))
                return false;
            out.append("\r\n");
            lineBytes.push_back(out.size() - before);
            return true;
        },
        first, count);
}

std::optional<std::vector<DocumentCopy::Change>> DocumentCopy::changesSince(const DocumentCopy &earlier) const
{
    if (m_base != earlier.m_base)
        return std::nullopt;
    // A line is known by the list it lives in (none: the base) and its place
    // there; a list is only ever cut, so the pieces of one list stand in the
    // order of its lines in both copies.
    struct Seg {
        qsizetype from, to, at;  // lines [from, to) of the list, at line `at` of the copy
    };
    std::unordered_map<const void *, std::vector<Seg>> earlierSegs;
    qsizetype at = 0;
    for (const Piece &p : earlier.m_pieces) {
        earlierSegs[p.lines.get()].push_back({p.from, p.to, at});
        at += p.size();
    }
    std::vector<Change> changes;
    qsizetype oldDone = 0, newDone = 0;  // lines settled so far in each copy
    const auto match = [&](qsizetype oldAt, qsizetype newAt, qsizetype length) {
        if (oldAt > oldDone || newAt > newDone)
            changes.push_back({oldDone, oldAt - oldDone, newDone, newAt - newDone});
        oldDone = oldAt + length;
        newDone = newAt + length;
    };
    at = 0;
    for (const Piece &p : m_pieces) {
        const auto found = earlierSegs.find(p.lines.get());
        if (found != earlierSegs.end()) {
            const std::vector<Seg> &segs = found->second;
            auto s = std::lower_bound(segs.begin(), segs.end(), p.from,
                                      [](const Seg &seg, qsizetype line) { return seg.to <= line; });
            for (; s != segs.end() && s->from < p.to; ++s) {
                const qsizetype lo = std::max(s->from, p.from), hi = std::min(s->to, p.to);
                if (lo >= hi)
                    continue;
                const qsizetype oldAt = s->at + (lo - s->from);
                // Shared lines out of order would be no edit this copy knows.
                if (oldAt < oldDone)
                    return std::nullopt;
                match(oldAt, at + (lo - p.from), hi - lo);
            }
        }
        at += p.size();
    }
    match(earlier.m_count, m_count, 0);
    return changes;
}

QString DocumentCopy::text() const
{
    QString text;
    bool firstLine = true;
    forEachLine([&](const BaseLine &l, const QByteArray *) {
        if (!std::exchange(firstLine, false))
            text += QStringLiteral("\r\n");
        if (l.isRaw)
            text += Cp932::decode(l.raw);
        else
            text += l.text;
        return true;
    });
    return text;
}
