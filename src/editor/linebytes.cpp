#include "linebytes.h"

#include "platform/cp932.h"

#include <QMultiHash>
#include <QString>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>

// Counting each line's extra bytes, keeping the bytes it was read with on the block that holds its text, and
// writing the lines out.

// What the lines of one document share: the running total of their extra
// bytes, and original bytes that have come loose from their block.
struct LineShared {
    qint64 extraBytes = 0;
    QMultiHash<QString, QByteArray> loose;
    bool replacing = false;  // the whole text is being replaced
};

namespace {

// Per-line state: the bytes a line adds to its length when counted in the
// code page, and the bytes it was read with when those must be kept. The
// running total is lowered, and kept bytes come loose, when Qt deletes a
// block with its data.
class LineData : public QTextBlockUserData
{
public:
    explicit LineData(std::shared_ptr<LineShared> shared) : m_shared(std::move(shared)) {}
    ~LineData() override
    {
        m_shared->extraBytes -= extra;
        if (!kept.isNull() && !m_shared->replacing)
            m_shared->loose.insert(Cp932::decode(kept), kept);
    }

    void setExtra(int value)
    {
        m_shared->extraBytes += value - extra;
        extra = value;
    }

    int extra = 0;
    QByteArray kept;

private:
    std::shared_ptr<LineShared> m_shared;
};

LineData *lineDataOf(const QTextBlock &block, const std::shared_ptr<LineShared> &shared)
{
    auto *data = static_cast<LineData *>(block.userData());
    if (!data) {
        data = new LineData(shared);
        QTextBlock(block).setUserData(data);
    }
    return data;
}

}  // namespace

LineBytes::LineBytes() : m_shared(std::make_shared<LineShared>()) {}

qint64 LineBytes::extraBytes() const
{
    return m_shared->extraBytes;
}

const QByteArray *LineBytes::keptBytes(const QTextBlock &block)
{
    const auto *line = static_cast<const LineData *>(block.userData());
    return line && !line->kept.isNull() ? &line->kept : nullptr;
}

bool LineBytes::encode(const QTextDocument *doc, QByteArray &out, LineFile::Problem *problem)
{
    // The raw text in one piece is much quicker than each block's text: the
    // blocks are only visited for their kept bytes.
    const QString text = doc->toRawText();
    out.reserve(out.size() + text.size() + 2 * doc->blockCount());
    QTextBlock b = doc->begin();
    qsizetype line = 0;
    for (const QStringView lineText : QStringView(text).tokenize(QChar(QChar::ParagraphSeparator))) {
        ++line;
        if (!LineFile::encodeLine(lineText, keptBytes(b), out, problem)) {
            if (problem)
                problem->line = line;
            return false;
        }
        out.append("\r\n");
        b = b.next();
    }
    return true;
}

void LineBytes::setFigures(const QTextBlock &block, int extra, const QByteArray *kept)
{
    LineData *line = lineDataOf(block, m_shared);
    line->setExtra(extra);
    if (kept)
        line->kept = *kept;
}

void LineBytes::recount(const QTextBlock &block)
{
    const int extra = int(Cp932::extraBytes(block.text()));
    if (extra == 0 && !block.userData())
        return;
    lineDataOf(block, m_shared)->setExtra(extra);
}

void LineBytes::keepWithTheirText(const QTextDocument *doc, int position, int charsAdded)
{
    if (m_shared->replacing)
        return;
    const QTextBlock first = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + charsAdded);
    // Bytes that no longer match their block come loose first, so that a
    // line pushed down by Enter at its start finds them below.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        auto *line = static_cast<LineData *>(b.userData());
        if (line && !line->kept.isNull() && Cp932::decode(line->kept) != b.text()) {
            m_shared->loose.insert(Cp932::decode(line->kept), line->kept);
            line->kept = QByteArray();
        }
        if (b == last)
            break;
    }
    if (m_shared->loose.isEmpty())
        return;
    // Every line read with the text of loose bytes kept bytes of its own, so
    // a block without them is one the author has made or changed.
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const auto *line = static_cast<const LineData *>(b.userData());
        if (!line || line->kept.isNull()) {
            const auto it = m_shared->loose.constFind(b.text());
            if (it != m_shared->loose.constEnd()) {
                lineDataOf(b, m_shared)->kept = it.value();
                m_shared->loose.erase(it);
            }
        }
        if (b == last)
            break;
    }
}

void LineBytes::beginReplacing()
{
    m_shared->replacing = true;
    m_shared->loose.clear();
}

void LineBytes::endReplacing()
{
    m_shared->replacing = false;
}

bool LineBytes::isReplacing() const
{
    return m_shared->replacing;
}
