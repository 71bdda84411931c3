#pragma once

#include <QWidget>

// The line numbers at the editor's left.

class EditorText;

// The line numbers at the editor's left, in the editor's font, the caret's
// line marked. A line is a line of the file: a long line that wraps gets one
// number, beside its first row. Hidden until switched on; while hidden the
// editor looks and behaves as without it.
class LineNumberMargin : public QWidget
{
    Q_OBJECT
public:
    explicit LineNumberMargin(EditorText *editor);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // The room it takes while shown: the widest number and a little space.
    int marginWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateWidth();
    void place();
    void follow(const QRect &rect, int dy);

    EditorText *m_editor;
    bool m_shown = false;
    int m_caretLine = -1;
};
