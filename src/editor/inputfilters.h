#pragma once

#include <QString>
#include <functional>

class QInputMethodEvent;
class QPlainTextEdit;

// The editor's two input filters, the lower-case filter and the input-method switch, and the text an input
// method composes.

// Capitals A to Z are lowered unless uppercase input is allowed, in typed
// keys and in what an input method commits alike, and each key or click
// switches the input method off unless Japanese input is allowed. Allowing
// or forbidding Japanese input takes effect at once: keys an input method
// takes never reach the key handler. Forbidding it commits what is being
// composed.
class InputFilters
{
public:
    // deliverCommit hands an input-method event to the editor's own handler.
    InputFilters(QPlainTextEdit *editor, std::function<void(QInputMethodEvent *)> deliverCommit);

    void setUppercaseInput(bool allowed) { m_uppercaseInput = allowed; }
    // Capitals A to Z, and only those, become small unless uppercase input
    // is allowed: true when some did.
    bool lowerCapitals(QString &text) const;

    void setJapaneseInput(bool allowed);
    // Whether the editor takes an input method now (Qt would still answer
    // "enabled" with the widget's attribute off).
    bool inputMethodOn() const { return m_inputMethodOn; }
    // At each key or click: the input method on or off as allowed.
    void switchInputMethod();

    // The text an input method is composing at the caret: shown, but no
    // part of the document until committed.
    QString composingText() const;
    // Puts what is being composed into the text as committed.
    void commitComposition();

private:
    QPlainTextEdit *m_editor;
    std::function<void(QInputMethodEvent *)> m_deliverCommit;
    bool m_uppercaseInput = false;
    bool m_japaneseInput = false;
    bool m_inputMethodOn = false;
};
