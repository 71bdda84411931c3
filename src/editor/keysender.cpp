/*
 * Turns a keystroke sequence into key press and release events delivered to a widget. type()
 * commits any input-method composition when the target is the editor, parses the sequence into
 * strokes and maps each stroke to a Qt key, modifiers and text. post() queues a press and then a
 * release as two GuardedKey objects. Each GuardedKey waits in the event queue for its User event,
 * then sends its key event only if the widget still exists and is shown, and deletes itself either
 * way.
 */
#include "keysender.h"

#include "editortext.h"
#include "keystrokes.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

// Posting the key events of a keystroke sequence to a widget, in order, while it is shown.

namespace {

// A key event that is delivered only while its widget is still shown.
class GuardedKey : public QObject
{
public:
    GuardedKey(QWidget *target, QKeyEvent::Type type, int key, Qt::KeyboardModifiers mods, QString text)
        : m_target(target), m_type(type), m_key(key), m_mods(mods), m_text(std::move(text))
    {
    }

    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // The QPointer turns null once the widget is destroyed, so a key queued before that is
        // dropped instead of reaching a dead widget.
        if (m_target && m_target->isVisible()) {
            QKeyEvent key(m_type, m_key, m_mods, m_text);
            QCoreApplication::sendEvent(m_target, &key);
        }
        // Each object carries one key, so it frees itself after its User event, whether or not the
        // key was sent.
        deleteLater();
        return true;
    }

private:
    QPointer<QWidget> m_target;
    QKeyEvent::Type m_type;
    int m_key;
    Qt::KeyboardModifiers m_mods;
    QString m_text;
};

void post(QWidget *target, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto *k = new GuardedKey(target, type, key, mods, text);
        QCoreApplication::postEvent(k, new QEvent(QEvent::User));
    }
}

}  // namespace

namespace KeySender {

void type(QWidget *target, const QString &sequence)
{
    // A word still being composed in an input method belongs before the
    // keys, where the author put it.
    if (auto *editor = qobject_cast<EditorText *>(target))
        editor->commitComposition();
    using Keystrokes::Stroke;
    for (const Stroke &s : Keystrokes::parse(sequence)) {
        switch (s.kind) {
        case Stroke::Control: {
            // For example 'C' gives 2: Key_C with Control and the text character 3.
            const int letter = s.ch.unicode() - 'A';
            post(target, Qt::Key_A + letter, Qt::ControlModifier, QString(QChar(letter + 1)));
            break;
        }
        case Stroke::Enter:
            post(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            break;
        case Stroke::Backspace:
            post(target, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            break;
        case Stroke::Character: {
            const char16_t c = s.ch.unicode();
            int key = Qt::Key_unknown;
            Qt::KeyboardModifiers mods = Qt::NoModifier;
            if (c >= 'a' && c <= 'z') {
                key = Qt::Key_A + (c - 'a');
            } else if (c >= 'A' && c <= 'Z') {
                // A capital is its letter key with Shift, e.g. 'B' gives Key_B plus Shift and the
                // text "B".
                key = Qt::Key_A + (c - 'A');
                mods = Qt::ShiftModifier;
            } else if (c > 0x20 && c < 0x7F) {
                // Qt's key codes for printable ASCII equal their character codes; other characters
                // stay Key_unknown but still carry their text.
                key = c;
            } else if (c == ' ') {
                key = Qt::Key_Space;
            }
            post(target, key, mods, QString(s.ch));
            break;
        }
        }
    }
}

}  // namespace KeySender
