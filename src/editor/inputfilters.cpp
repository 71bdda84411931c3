#include "inputfilters.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

// Lowering typed capitals, switching the input method on and off, and committing what it composes, for the
// editor.

InputFilters::InputFilters(QPlainTextEdit *editor, std::function<void(QInputMethodEvent *)> deliverCommit)
    : m_editor(editor), m_deliverCommit(std::move(deliverCommit))
{
}

bool InputFilters::lowerCapitals(QString &text) const
{
    if (m_uppercaseInput)
        return false;
    bool lowered = false;
    for (QChar &c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
            lowered = true;
        }
    }
    return lowered;
}

void InputFilters::setJapaneseInput(bool allowed)
{
    m_japaneseInput = allowed;
    switchInputMethod();
}

void InputFilters::switchInputMethod()
{
    const bool on = m_japaneseInput;
    if (on == m_inputMethodOn)
        return;
    // What is being composed stays in the text.
    if (!on)
        commitComposition();
    m_inputMethodOn = on;
    m_editor->setAttribute(Qt::WA_InputMethodEnabled, on);
    if (!on)
        QGuiApplication::inputMethod()->reset();
    // The input method learns at once whether the editor takes it: while
    // it is off the keys come straight to the editor.
    if (m_editor->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

QString InputFilters::composingText() const
{
    const QTextLayout *layout = m_editor->textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

void InputFilters::commitComposition()
{
    if (composingText().isEmpty())
        return;
    // The input method hands over what it holds and starts afresh. Only
    // when the editor is where its text goes: it commits to the focused
    // object.
    QInputMethod *im = QGuiApplication::inputMethod();
    if (QGuiApplication::focusObject() == m_editor) {
        im->commit();
        if (!composingText().isEmpty())
            im->reset();
    }
    // Without an input method that answers (or away from it) the editor
    // commits the text it shows itself.
    const QString rest = composingText();
    if (!rest.isEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(rest);
        m_deliverCommit(&commit);
    }
}
