#include "findbar.h"

#include "editor/editortext.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

// The find bar's controls, and what its keys and buttons do to the editor's text.

using TextSearch::LineMatch;
using TextSearch::Position;

namespace {

// A document changing under the open bar is counted again once typing
// pauses: counting a large document costs a moment.
constexpr int RecountDelayMs = 150;
// Counting gives way to other events after this long.
constexpr int CountSliceMs = 20;

// The document's lines for the search rules. They are mostly read in order,
// so the last block is kept and its next one taken without a look-up.
TextSearch::Lines linesOf(const QTextDocument *doc)
{
    struct Last {
        QTextBlock block;
        qsizetype number = -1;
    };
    auto last = std::make_shared<Last>();
    return {doc->blockCount(), [doc, last](qsizetype n) {
                if (last->number >= 0 && last->number + 1 == n)
                    last->block = last->block.next();
                else if (last->number != n)
                    last->block = doc->findBlockByNumber(int(n));
                last->number = n;
                return last->block.text();
            }};
}

Position positionOf(const QTextDocument *doc, int position)
{
    const QTextBlock block = doc->findBlock(position);
    return {block.blockNumber(), position - block.position()};
}

int positionOf(const QTextDocument *doc, const Position &at)
{
    return doc->findBlockByNumber(int(at.line)).position() + int(at.column);
}

}  // namespace

FindBar::FindBar(EditorText *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FindBar"));
    auto *findLabel = new QLabel(QStringLiteral("検索："), this);
    findText = new QLineEdit(this);
    findText->setObjectName(QStringLiteral("findText"));
    findLabel->setBuddy(findText);
    previousButton = new QPushButton(QStringLiteral("前を検索"), this);
    previousButton->setObjectName(QStringLiteral("findPrevious"));
    previousButton->setToolTip(QStringLiteral("前を検索（Shift+F3、Shift+Enter）"));
    nextButton = new QPushButton(QStringLiteral("次を検索"), this);
    nextButton->setObjectName(QStringLiteral("findNext"));
    nextButton->setToolTip(QStringLiteral("次を検索（F3、Enter）"));
    closeButton = new QPushButton(QStringLiteral("×"), this);
    closeButton->setObjectName(QStringLiteral("findClose"));
    closeButton->setToolTip(QStringLiteral("閉じる（Esc）"));
    closeButton->setFlat(true);
    closeButton->setFixedWidth(closeButton->sizeHint().height());

    auto *replaceLabel = new QLabel(QStringLiteral("置換後："), this);
    replaceText = new QLineEdit(this);
    replaceText->setObjectName(QStringLiteral("replaceText"));
    replaceLabel->setBuddy(replaceText);
    replaceButton = new QPushButton(QStringLiteral("置換"), this);
    replaceButton->setObjectName(QStringLiteral("replaceOne"));
    replaceButton->setToolTip(QStringLiteral("選択中の一致を置換して次を検索（Enter）"));
    replaceAllButton = new QPushButton(QStringLiteral("すべて置換(&A)"), this);
    replaceAllButton->setObjectName(QStringLiteral("replaceAll"));
    replaceAllButton->setToolTip(QStringLiteral("すべての一致を置換します。"
                                                "一致より広い範囲を選択しているときは、その範囲の中だけを置換します"));

    matchCase = new QCheckBox(QStringLiteral("大文字と小文字を区別(&C)"), this);
    matchCase->setObjectName(QStringLiteral("matchCase"));
    foldWidth = new QCheckBox(QStringLiteral("全角と半角を区別しない(&W)"), this);
    foldWidth->setObjectName(QStringLiteral("foldWidth"));
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("findCount"));
    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("findNote"));

    // Columns: the labels, the text boxes, two buttons and the close box.
    // While the replace row's controls are hidden the grid leaves no room
    // for that row.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(findText, 0, 1);
    grid->addWidget(previousButton, 0, 2);
    grid->addWidget(nextButton, 0, 3);
    grid->addWidget(closeButton, 0, 4);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(replaceText, 1, 1);
    grid->addWidget(replaceButton, 1, 2);
    grid->addWidget(replaceAllButton, 1, 3);
    grid->setColumnStretch(1, 1);
    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(matchCase);
    optionRow->addWidget(foldWidth);
    // The note takes the room that is left, so that a long one never widens
    // the window beyond its least width.
    noteLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    optionRow->addWidget(noteLabel, 1);
    optionRow->addSpacing(12);
    optionRow->addWidget(countLabel);
    grid->addLayout(optionRow, 2, 1, 1, 4);
    m_replaceRow = {replaceLabel, replaceText, replaceButton, replaceAllButton};
    QWidget *const tabOrder[] = {findText,      replaceText,      previousButton, nextButton, replaceButton,
                                 replaceAllButton, matchCase, foldWidth,      closeButton};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    m_recount = new QTimer(this);
    m_recount->setSingleShot(true);
    m_recount->setInterval(RecountDelayMs);
    connect(m_recount, &QTimer::timeout, this, &FindBar::recount);
    m_countSlice = new QTimer(this);
    m_countSlice->setSingleShot(true);
    m_countSlice->setInterval(0);
    connect(m_countSlice, &QTimer::timeout, this, &FindBar::countSome);
    // A selection being dragged changes many times a second: its count
    // waits until it rests.
    m_selectionCount = new QTimer(this);
    m_selectionCount->setSingleShot(true);
    m_selectionCount->setInterval(RecountDelayMs);
    connect(m_selectionCount, &QTimer::timeout, this, &FindBar::showCount);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, [this] {
        if (isVisible() && m_documentCount)
            m_selectionCount->start();
    });

    connect(findText, &QLineEdit::textChanged, this, [this] {
        noteLabel->clear();
        recount();
    });
    for (QCheckBox *option : {matchCase, foldWidth})
        connect(option, &QCheckBox::toggled, this, &FindBar::recount);
    connect(m_editor->document(), &QTextDocument::contentsChanged, this, [this] {
        // A count under way reads lines that may be gone now.
        m_countSlice->stop();
        m_counting.reset();
        if (isVisible())
            m_recount->start();
    });
    connect(previousButton, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(nextButton, &QPushButton::clicked, this, &FindBar::findNext);
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::replaceOne);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(closeButton, &QPushButton::clicked, this, &FindBar::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &FindBar::close);
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    hide();
}

TextSearch::Options FindBar::options() const
{
    return {.matchCase = matchCase->isChecked(), .foldWidth = foldWidth->isChecked()};
}

bool FindBar::replaceShown() const
{
    return !replaceText->isHidden();
}

TextSearch::Pattern FindBar::pattern() const
{
    return TextSearch::Pattern(findText->text(), options());
}

void FindBar::openFind()
{
    open(false);
}

void FindBar::openReplace()
{
    open(true);
}

void FindBar::open(bool withReplace)
{
    // A selection within one line is what the author wants to find; a longer
    // one is the place to replace in, and leaves the text to find as it was.
    const QTextCursor cursor = m_editor->textCursor();
    const QTextDocument *doc = m_editor->document();
    if (cursor.hasSelection()
        && doc->findBlock(cursor.selectionStart()) == doc->findBlock(cursor.selectionEnd()))
        findText->setText(cursor.selectedText());
    for (QWidget *w : std::as_const(m_replaceRow))
        w->setVisible(withReplace);
    show();
    noteLabel->clear();
    recount();
    QLineEdit *focus = withReplace && !findText->text().isEmpty() ? replaceText : findText;
    focus->setFocus(Qt::ShortcutFocusReason);
    focus->selectAll();
}

void FindBar::close()
{
    m_recount->stop();
    m_countSlice->stop();
    m_selectionCount->stop();
    m_counting.reset();
    hide();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void FindBar::select(const LineMatch &at)
{
    const QTextDocument *doc = m_editor->document();
    const int start = positionOf(doc, {at.line, at.match.start});
    QTextCursor cursor(m_editor->document());
    cursor.setPosition(start);
    cursor.setPosition(start + int(at.match.length), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    m_editor->ensureCursorVisible();
}

void FindBar::showFound(const std::optional<TextSearch::Found> &found, const QString &wrapNote)
{
    if (!found) {
        noteLabel->setText(findText->text().isEmpty() ? QString() : TextSearch::NotFound);
        return;
    }
    select(found->at);
    noteLabel->setText(found->wrapped ? wrapNote : QString());
}

bool FindBar::findNext()
{
    const QTextDocument *doc = m_editor->document();
    const Position from = positionOf(doc, m_editor->textCursor().selectionEnd());
    const auto found = TextSearch::findNext(pattern(), linesOf(doc), from);
    showFound(found, TextSearch::WrappedToStart);
    return found.has_value();
}

bool FindBar::findPrevious()
{
    const QTextDocument *doc = m_editor->document();
    const Position before = positionOf(doc, m_editor->textCursor().selectionStart());
    const auto found = TextSearch::findPrevious(pattern(), linesOf(doc), before);
    showFound(found, TextSearch::WrappedToEnd);
    return found.has_value();
}

void FindBar::findAgain(bool forward)
{
    if (findText->text().isEmpty())
        openFind();
    else if (forward)
        findNext();
    else
        findPrevious();
}

void FindBar::replaceOne()
{
    QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection() && pattern().matchesWhole(cursor.selectedText())) {
        if (m_editor->refuseLongLine(cursor, replaceText->text()))
            return;
        cursor.insertText(replaceText->text());
        m_editor->setTextCursor(cursor);
    }
    findNext();
}

qsizetype FindBar::replaceAll()
{
    const TextSearch::Pattern what = pattern();
    if (what.isEmpty())
        return 0;
    QTextDocument *doc = m_editor->document();
    const auto range = selectedRange(what);
    const bool inSelection = range.has_value();
    const int start = inSelection ? range->start : 0;
    const int end = inSelection ? range->end : doc->characterCount() - 1;
    const QList<LineMatch> matches =
        TextSearch::matchesBetween(what, linesOf(doc), positionOf(doc, start), positionOf(doc, end));
    const QString replacement = replaceText->text();
    // A line the replacements would make longer than a file may hold:
    // nothing is replaced.
    if (const auto tooLong = TextSearch::lineTooLongAfterReplacing(matches, linesOf(doc), replacement)) {
        m_editor->refuseLongLine(*tooLong);
        return 0;
    }
    if (!matches.isEmpty()) {
        // Back to front, so each match's place still holds when it is
        // replaced; one edit block, so one undo takes it all back. The lines
        // without a match are not touched and keep the bytes they were read
        // with.
        QTextCursor edit(doc);
        edit.beginEditBlock();
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            const int at = positionOf(doc, {m->line, m->match.start});
            edit.setPosition(at);
            edit.setPosition(at + int(m->match.length), QTextCursor::KeepAnchor);
            edit.insertText(replacement);
        }
        edit.endEditBlock();
        if (inSelection) {
            qsizetype grown = 0;
            for (const LineMatch &m : matches)
                grown += replacement.size() - m.match.length;
            QTextCursor kept(doc);
            kept.setPosition(start);
            kept.setPosition(end + int(grown), QTextCursor::KeepAnchor);
            m_editor->setTextCursor(kept);
        }
    }
    noteLabel->setText(TextSearch::replacedText(matches.size(), inSelection));
    recount();
    return matches.size();
}

std::optional<FindBar::Range> FindBar::selectedRange(const TextSearch::Pattern &what) const
{
    const QTextCursor selection = m_editor->textCursor();
    // After "find next" the selection is the current match: replacing all
    // then means the whole document.
    if (!selection.hasSelection() || what.matchesWhole(selection.selectedText()))
        return std::nullopt;
    return Range{selection.selectionStart(), selection.selectionEnd()};
}

void FindBar::recount()
{
    m_recount->stop();
    m_countSlice->stop();
    m_selectionCount->stop();
    m_counting.reset();
    m_documentCount.reset();
    TextSearch::Pattern what = pattern();
    if (what.isEmpty()) {
        countLabel->clear();
        return;
    }
    m_counting = Counting{std::move(what), linesOf(m_editor->document())};
    countSome();
}

// A large document is counted a slice at a time between other events, so
// that typing (in the bar or in the editor) never waits for the count; the
// figure shows once every line is counted. A small one is done at once.
void FindBar::countSome()
{
    QElapsedTimer slice;
    slice.start();
    Counting &c = *m_counting;
    while (c.next < c.lines.count) {
        c.found += c.pattern.countIn(c.lines.at(c.next++));
        if (c.next % 256 == 0 && slice.elapsed() >= CountSliceMs) {
            m_countSlice->start();
            return;
        }
    }
    m_documentCount = c.found;
    m_counting.reset();
    showCount();
}

// The document's count, and while the replace row is shown with a selection
// that "replace all" would work in, the matches within it: what replacing
// all would touch.
void FindBar::showCount()
{
    m_selectionCount->stop();
    if (!m_documentCount)
        return;
    const TextSearch::Pattern what = pattern();
    std::optional<qsizetype> inSelection;
    if (const auto range = replaceShown() ? selectedRange(what) : std::nullopt) {
        const QTextDocument *doc = m_editor->document();
        inSelection = TextSearch::matchesBetween(what, linesOf(doc), positionOf(doc, range->start),
                                                 positionOf(doc, range->end))
                          .size();
    }
    countLabel->setText(TextSearch::countText(*m_documentCount, inSelection));
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere in the bar finds the next match (in the replacement:
    // replaces it), with Shift the previous one. The text boxes and check
    // boxes leave Enter to the bar.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ShiftModifier)
            findPrevious();
        else if (replaceText->hasFocus())
            replaceOne();
        else
            findNext();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
