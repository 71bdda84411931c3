#pragma once

#include "editor/textsearch.h"

#include <QWidget>

// The find bar below the editor: finding, replacing and counting matches of a text.

class EditorText;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The find bar below the editor, hidden until asked for: the text to find
// with its options, the replace row, the number of matches and a short note
// of what the last step did. The rules are TextSearch's; the bar feeds them
// the editor's lines and puts their answers into the editor. Its text boxes
// are ordinary ones: the editor's input filters do not apply to them.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(EditorText *editor, QWidget *parent = nullptr);

    // Shows the bar, the selection (when it lies within one line) as the
    // text to find, and puts the focus into it; the replace row only with
    // openReplace(), which puts the focus into the replacement when there
    // is a text to find already.
    void openFind();
    void openReplace();
    // Hides the bar and gives the editor the focus.
    void close();

    // Select the next or the previous match in the editor, going round the
    // document's end with a note; false when there is none.
    bool findNext();
    bool findPrevious();
    // F3 and Shift+F3, with the bar open or not: the next or the previous
    // match, or the bar opened to ask for a text when it has none.
    void findAgain(bool forward);
    // Replaces the selection when it is a match, then finds the next one.
    void replaceOne();
    // Replaces every match of the document, or of the selection when one is
    // made that is more than the current match, as one step of undo. Gives
    // the number replaced.
    qsizetype replaceAll();

    TextSearch::Options options() const;
    bool replaceShown() const;

    QLineEdit *findText = nullptr;
    QLineEdit *replaceText = nullptr;
    QCheckBox *matchCase = nullptr;
    QCheckBox *foldWidth = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    QPushButton *closeButton = nullptr;
    QLabel *countLabel = nullptr;  // the matches in the document (and in the selection)
    QLabel *noteLabel = nullptr;   // what the last step did

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open(bool withReplace);
    TextSearch::Pattern pattern() const;
    void select(const TextSearch::LineMatch &at);
    void showFound(const std::optional<TextSearch::Found> &found, const QString &wrapNote);
    void recount();
    void countSome();
    void showCount();
    // The range "replace all" works in: a selection that is more than the
    // current match, or none (the whole document).
    struct Range {
        int start = 0;
        int end = 0;
    };
    std::optional<Range> selectedRange(const TextSearch::Pattern &what) const;

    EditorText *m_editor;
    QTimer *m_recount;
    QTimer *m_countSlice;
    QTimer *m_selectionCount;
    std::optional<qsizetype> m_documentCount;  // the last count of the whole document
    struct Counting {
        TextSearch::Pattern pattern;
        TextSearch::Lines lines;
        qsizetype next = 0;   // the next line to count
        qsizetype found = 0;
    };
    std::optional<Counting> m_counting;
    QList<QWidget *> m_replaceRow;  // its label, text box and buttons
};
