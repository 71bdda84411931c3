#include "editortext.h"

#include "platform/cp932.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Per-line state: the bytes a line adds to its length when counted in the
// code page, and the bytes it was read with when those must be kept. The
// running total is lowered when Qt deletes a block with its data.
class LineData : public QTextBlockUserData
{
public:
    explicit LineData(std::shared_ptr<qint64> total) : m_total(std::move(total)) {}
    ~LineData() override { *m_total -= extra; }

    void setExtra(int value)
    {
        *m_total += value - extra;
        extra = value;
    }

    int extra = 0;
    QByteArray kept;

private:
    std::shared_ptr<qint64> m_total;
};

}  // namespace

EditorText::EditorText(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(document(), &QTextDocument::contentsChange, this, &EditorText::onContentsChange);
}

QString EditorText::documentText() const
{
    QString text;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            text += QStringLiteral("\r\n");
        text += b.text();
    }
    return text;
}

void EditorText::setDocumentText(const QString &text)
{
    setPlainText(text);
}

void EditorText::setDocumentContent(const LineFile::Content &content)
{
    setPlainText(content.text());
    QTextDocument *doc = document();
    for (const LineFile::KeptLine &k : content.kept) {
        QTextBlock b = doc->findBlockByNumber(int(k.line));
        if (!b.isValid())
            continue;
        auto *lineData = static_cast<LineData *>(b.userData());
        if (!lineData) {
            lineData = new LineData(m_extraBytes);
            b.setUserData(lineData);
        }
        lineData->kept = k.bytes;
    }
}

qint64 EditorText::byteCount() const
{
    // Every character counts one unit, a block separator stands for CR LF
    // (two bytes), and the per-line extras add the second byte of each
    // double-byte character.
    const QTextDocument *doc = document();
    return qint64(doc->characterCount() - 1) + (doc->blockCount() - 1) + *m_extraBytes;
}

bool EditorText::encodeDocument(QByteArray &out, qsizetype *badLine, char32_t *badChar) const
{
    LineFile::Problem problem;
    if (encodeDocument(out, &problem))
        return true;
    if (badLine)
        *badLine = problem.line;
    if (badChar)
        *badChar = problem.ch;
    return false;
}

bool EditorText::encodeDocument(QByteArray &out, LineFile::Problem *problem) const
{
    const QTextDocument *doc = document();
    out.reserve(byteCount() + 2);
    qsizetype line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        ++line;
        const auto *lineData = static_cast<const LineData *>(b.userData());
        const QByteArray *kept = lineData && !lineData->kept.isNull() ? &lineData->kept : nullptr;
        if (!LineFile::encodeLine(b.text(), kept, out, problem)) {
            if (problem)
                problem->line = line;
            return false;
        }
        out.append("\r\n");
    }
    return true;
}

void EditorText::updateBlock(const QTextBlock &block)
{
    const int extra = int(Cp932::extraBytes(block.text()));
    auto *lineData = static_cast<LineData *>(block.userData());
    if (!lineData) {
        if (extra == 0)
            return;
        lineData = new LineData(m_extraBytes);
        QTextBlock(block).setUserData(lineData);
    }
    lineData->setExtra(extra);
}

void EditorText::onContentsChange(int position, int /*charsRemoved*/, int charsAdded)
{
    QTextDocument *doc = document();
    QTextBlock b = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + charsAdded);
    while (b.isValid()) {
        updateBlock(b);
        if (b == last)
            break;
        b = b.next();
    }
}

QVariant EditorText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt would still answer "enabled" with the attribute off.
    if (query == Qt::ImEnabled)
        return m_inputMethodOn;
    return QPlainTextEdit::inputMethodQuery(query);
}

void EditorText::switchInputMethod()
{
    const bool on = m_japaneseInput;
    if (on == m_inputMethodOn && on)
        return;
    const bool changed = on != m_inputMethodOn;
    m_inputMethodOn = on;
    setAttribute(Qt::WA_InputMethodEnabled, on);
    if (!on)
        QGuiApplication::inputMethod()->reset();
    if (changed && hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void EditorText::mousePressEvent(QMouseEvent *event)
{
    switchInputMethod();
    QPlainTextEdit::mousePressEvent(event);
}

void EditorText::keyPressEvent(QKeyEvent *event)
{
    switchInputMethod();
    // Shift+Enter would insert a line separator inside the line; a shortcut
    // file knows only real line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertBlock();
        ensureCursorVisible();
        return;
    }
    if (!m_uppercaseInput) {
        QString text = event->text();
        bool lowered = false;
        for (QChar &c : text) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
                c = QChar(c.unicode() + ('a' - 'A'));
                lowered = true;
            }
        }
        if (lowered) {
            QKeyEvent filtered(event->type(), event->key(), event->modifiers(), text,
                               event->isAutoRepeat(), event->count());
            QPlainTextEdit::keyPressEvent(&filtered);
            event->setAccepted(filtered.isAccepted());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}
