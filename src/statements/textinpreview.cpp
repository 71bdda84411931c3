#include "textinpreview.h"

#include "documents/vocabulary.h"
#include "statements/statementchecks.h"
#include "statements/textinrender.h"

#include <QTimer>

#include <algorithm>
#include <optional>

// The preview's entries: the textin statements of a document read into
// entries, kept up to date near each edit, their rich text made when shown.
namespace {

qsizetype lengthOf(const QStringList &statements)
{
    qsizetype length = 0;
    for (const QString &s : statements)
        length += s.size();
    return length;
}

QString statementOf(const DocumentLines &lines, qsizetype line)
{
    const QString text = lines.text(line);
    return text.mid(StatementChecks::statementStart(text));
}

}  // namespace

// A group when the line is followed by "seltext" and another textin line,
// else the line alone.
std::optional<TextinPreviewModel::Entry> TextinPreviewModel::entryAt(const DocumentLines &lines, qsizetype line)
{
    const QString first = statementOf(lines, line);
    if (!first.startsWith(Vocabulary::TextinPrefix))
        return std::nullopt;
    if (line + 2 < lines.count() && statementOf(lines, line + 1) == Vocabulary::Seltext) {
        const QString closing = statementOf(lines, line + 2);
        if (closing.startsWith(Vocabulary::TextinPrefix))
            return TextinPreviewModel::Entry{line, line + 2, {first, Vocabulary::Seltext, closing}, {}};
    }
    return TextinPreviewModel::Entry{line, line, {first}, {}};
}

std::optional<TextinPreviewModel::Entry> TextinPreviewModel::entryHolding(const DocumentLines &lines, qsizetype line)
{
    for (qsizetype start = std::max<qsizetype>(line - 2, 0); start <= line; ++start)
        if (auto entry = entryAt(lines, start); entry && entry->last >= line)
            return entry;
    return std::nullopt;
}

namespace {

// The entries of the lines from..to, and of the lines beyond `to` that the
// last of them reaches into.
QList<TextinPreviewModel::Entry> entriesOf(const DocumentLines &lines, qsizetype from, qsizetype to)
{
    QList<TextinPreviewModel::Entry> found;
    for (qsizetype line = from; line <= to && line < lines.count();) {
        if (auto entry = TextinPreviewModel::entryAt(lines, line)) {
            line = entry->last + 1;
            found.append(std::move(*entry));
        } else {
            ++line;
        }
    }
    return found;
}

}  // namespace

TextinPreviewModel::TextinPreviewModel(QObject *parent)
    : QAbstractListModel(parent), m_renderLater(new QTimer(this))
{
    m_renderLater->setSingleShot(true);
    m_renderLater->setInterval(RenderPauseMs);
    connect(m_renderLater, &QTimer::timeout, this, &TextinPreviewModel::renderStale);
}

void TextinPreviewModel::renderStale()
{
    m_renderLater->stop();
    for (int row = 0; row < m_entries.size(); ++row) {
        Entry &entry = m_entries[row];
        if (!entry.stale)
            continue;
        entry.stale = false;
        entry.html = TextinRender::htmlOfStatement(entry.statements);
        emit dataChanged(index(row), index(row), {Qt::DisplayRole});
    }
}

void TextinPreviewModel::reset(const DocumentLines &lines)
{
    beginResetModel();
    m_entries = entriesOf(lines, 0, lines.count() - 1);
    endResetModel();
}

void TextinPreviewModel::linesReplaced(const DocumentLines &lines, qsizetype first, qsizetype oldLast,
                                       qsizetype newLast)
{
    const qsizetype shift = newLast - oldLast;
    // Whether a line starts an entry depends on it and the two lines below
    // it, so the entries that reach into the changed lines or the two lines
    // above them are read again.
    const qsizetype from = std::max<qsizetype>(first - 2, 0);
    const auto byLast = [](const Entry &e, qsizetype line) { return e.last < line; };
    const int begin = int(std::lower_bound(m_entries.cbegin(), m_entries.cend(), from, byLast) - m_entries.cbegin());
    int end = begin;
    while (end < m_entries.size() && m_entries[end].first <= oldLast)
        ++end;

    qsizetype readFrom = from;
    qsizetype readTo = newLast;
    if (begin < end) {
        readFrom = std::min(readFrom, m_entries[begin].first);
        readTo = std::max(readTo, m_entries[end - 1].last + shift);
    }
    QList<Entry> fresh = entriesOf(lines, readFrom, readTo);
    // A new entry may reach into the entries after it; those are read again
    // as well, until the entries meet.
    while (!fresh.isEmpty() && end < m_entries.size() && m_entries[end].first + shift <= fresh.last().last) {
        const qsizetype after = fresh.last().last + 1;
        readTo = m_entries[end].last + shift;
        ++end;
        fresh += entriesOf(lines, after, readTo);
    }

    // Entries that read the same keep their rich text; a long one that
    // changed shows its last look until the typing pauses.
    for (int i = 0; i < fresh.size() && begin + i < end; ++i) {
        const Entry &old = m_entries[begin + i];
        if (old.statements == fresh[i].statements) {
            fresh[i].html = old.html;
            fresh[i].stale = old.stale;
        } else if (!old.html.isNull() && lengthOf(fresh[i].statements) > LongStatement) {
            fresh[i].html = old.html;
            fresh[i].stale = true;
            m_renderLater->start();
        }
    }

    const int removed = end - begin;
    if (removed == fresh.size()) {
        int changedFrom = -1, changedTo = -1;
        for (int i = 0; i < removed; ++i) {
            Entry &slot = m_entries[begin + i];
            if (!slot.sameAs(fresh[i])) {
                changedFrom = changedFrom < 0 ? begin + i : changedFrom;
                changedTo = begin + i;
            }
            slot = std::move(fresh[i]);
        }
        if (changedFrom >= 0)
            emit dataChanged(index(changedFrom), index(changedTo));
    } else {
        if (removed > 0) {
            beginRemoveRows({}, begin, end - 1);
            m_entries.remove(begin, removed);
            endRemoveRows();
            end = begin;
        }
        if (!fresh.isEmpty()) {
            beginInsertRows({}, begin, begin + int(fresh.size()) - 1);
            for (int i = 0; i < fresh.size(); ++i)
                m_entries.insert(begin + i, std::move(fresh[i]));
            endInsertRows();
            end = begin + int(fresh.size());
        }
    }
    if (shift != 0 && end < m_entries.size()) {
        for (int i = end; i < m_entries.size(); ++i) {
            m_entries[i].first += shift;
            m_entries[i].last += shift;
        }
        emit dataChanged(index(end), index(int(m_entries.size()) - 1), {FirstLineRole, LastLineRole});
    }
}

int TextinPreviewModel::rowFromLine(qsizetype line) const
{
    const auto byLast = [](const Entry &e, qsizetype l) { return e.last < l; };
    return int(std::lower_bound(m_entries.cbegin(), m_entries.cend(), line, byLast) - m_entries.cbegin());
}

int TextinPreviewModel::rowOfLine(qsizetype line) const
{
    const int row = rowFromLine(line);
    return row < m_entries.size() && m_entries[row].first <= line ? row : -1;
}

int TextinPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TextinPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        if (entry.html.isNull())
            entry.html = TextinRender::htmlOfStatement(entry.statements);
        return entry.html;
    case FirstLineRole:
        return entry.first;
    case LastLineRole:
        return entry.last;
    default:
        return {};
    }
}
