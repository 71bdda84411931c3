#pragma once

#include "statements/statementreading.h"

#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

// The statements in colour: words, arguments, control words and their
// numbers, braces, escaped characters, a link's hidden group, comments and
// placeholders, read as the checks read them. With the caret beside a brace
// of a textin statement, it and its partner are highlighted.
//
// Only what is drawn is coloured: a line is coloured just before it is
// painted for the first time after it changed, so that loading or replacing
// a large document costs nothing here.
class StatementColours : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit StatementColours(QPlainTextEdit *editor);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // The look of each kind of character.
    static QTextCharFormat formatOf(StatementReading::Kind kind);
    static QColor braceMatchBackground();

    // The lines coloured so far (for measuring that only drawn lines are).
    int linesColoured() const { return m_linesColoured; }

protected:
    void highlightBlock(const QString &text) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onContentsChange(int position, int removed, int added);
    void colourVisibleLines();
    void showMatchingBraces();

    QPlainTextEdit *m_editor;
    bool m_shown = true;
    // A line's state is the generation it was coloured in; a change of many
    // lines at once starts a new generation instead of visiting them.
    int m_generation = 1;
    bool m_colouring = false;  // the lines are being coloured by us
    int m_asked = -1;          // the line being coloured
    int m_linesColoured = 0;
};
