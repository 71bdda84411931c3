// The marks' work follows what is drawn and what changed: lines are checked
// when shown or within reach of an edit, a look for the next problem through
// a long document goes on between other events, and a mark under a wrapped
// line is found where the line is laid out now.
#include "editor/editortext.h"
#include "editor/problemmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace {

// Lines holding "x" have one error over the whole line; every call is
// counted by line, and each may be made to take a while.
struct CountingChecker
{
    EditorText *editor = nullptr;
    std::multiset<qsizetype> *calls = nullptr;
    qint64 costNs = 0;

    QList<LineProblem> operator()(qsizetype line) const
    {
        calls->insert(line);
        if (costNs > 0) {
            QElapsedTimer spin;
            spin.start();
            while (spin.nsecsElapsed() < costNs) {
            }
        }
        const QString text = editor->document()->findBlockByNumber(int(line)).text();
        const qsizetype at = text.indexOf(QLatin1Char('x'));
        if (at < 0)
            return {};
        return {LineProblem{line, int(at), int(text.size() - at), LineProblem::Severity::Error,
                            QStringLiteral("x in line %1").arg(line)}};
    }
};

struct Fixture
{
    QWidget window;
    EditorText *editor = new EditorText(&window);
    std::multiset<qsizetype> calls;
    CountingChecker checker{editor, &calls};
    ProblemMarks *marks = nullptr;

    explicit Fixture(const QStringList &lines, int reach = 1, qint64 costNs = 0)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        window.resize(500, 300);
        editor->setDocumentText(lines.join(QStringLiteral("\r\n")));
        checker.costNs = costNs;
        marks = new ProblemMarks(editor, checker, reach);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    qsizetype highestLineChecked() const { return calls.empty() ? -1 : *calls.rbegin(); }
};

// Returns once the event loop has gone round a few times: whatever was
// queued or due at once when it was called (a posted event, a timer of no
// interval such as the look's) has had its turn, more than once.
bool loopWentRound()
{
    int rounds = 3;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] { rounds -= rounds > 0; });
    tick.start();
    return QTest::qWaitFor([&] { return rounds == 0; });
}

QStringList manyLines(int count, int problemAt)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << (i == problemAt ? QStringLiteral("line x") : QStringLiteral("line %1").arg(i));
    return lines;
}

}  // namespace

class tst_problemmarks : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheLinesDrawnAreChecked();
    void anEditChecksItsReachAndKeepsTheLinesBelow();
    void f8LooksThroughALongDocumentBetweenEvents();
    void movingTheCaretEndsTheLook();
    void aHoverFindsTheMarkWhereTheLineIsLaidOutNow();
};

void tst_problemmarks::onlyTheLinesDrawnAreChecked()
{
    Fixture f(manyLines(20000, 15000));
    QVERIFY(f.show());
    QTRY_VERIFY(!f.calls.empty());
    // The lines in view, not the document: no pass over it after a load or
    // a paint.
    QVERIFY(loopWentRound());
    QVERIFY2(f.highestLineChecked() < 200, qPrintable(QString::number(f.highestLineChecked())));
    QVERIFY(f.marks->problemsOf(15000).size() == 1);
}

void tst_problemmarks::anEditChecksItsReachAndKeepsTheLinesBelow()
{
    Fixture f(QStringList{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("c"),
                          QStringLiteral("d"), QStringLiteral("x")});
    QVERIFY(f.show());
    for (qsizetype line = 0; line < 6; ++line)
        f.marks->problemsOf(line);
    f.calls.clear();

    // A new line at the top: the lines within reach are checked again, the
    // lines below keep what they had, under their new numbers.
    QTextCursor top(f.editor->document());
    top.insertText(QStringLiteral("new\r\n"));
    QCOMPARE(f.marks->problemsOf(2).size(), 1);
    QCOMPARE(f.marks->problemsOf(6).size(), 1);
    QCOMPARE(f.marks->problemsOf(5).size(), 0);
    QCOMPARE(f.marks->problemsOf(1).size(), 0);
    QVERIFY2(f.calls.count(6) == 0 && f.calls.count(5) == 0 && f.calls.count(4) == 0,
             "lines beyond the reach were checked again");

    // An edit that mends a line below the reach of the top one.
    QTextCursor five(f.editor->document()->findBlockByNumber(6));
    five.movePosition(QTextCursor::EndOfBlock);
    five.deletePreviousChar();
    QCOMPARE(f.marks->problemsOf(6).size(), 0);
    QCOMPARE(f.marks->problemsOf(2).size(), 1);
}

void tst_problemmarks::f8LooksThroughALongDocumentBetweenEvents()
{
    // Each line costs 20 microseconds to check: the look takes far longer
    // than it may hold the window.
    Fixture f(manyLines(30000, 29000), 1, 20000);
    QVERIFY(f.show());
    QCOMPARE(f.marks->next(), false);
    QVERIFY(f.marks->isLooking());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Painting and timers go on meanwhile.
    bool ticked = false;
    QTimer::singleShot(1, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QTRY_VERIFY_WITH_TIMEOUT(!f.marks->isLooking(), 20000);
    QCOMPARE(f.editor->textCursor().blockNumber(), 29000);
    QCOMPARE(f.editor->textCursor().selectedText(), QStringLiteral("x"));
    QVERIFY(!QGuiApplication::overrideCursor());
    // Lines passed are not kept.
    f.calls.clear();
    f.marks->problemsOf(20000);
    QCOMPARE(f.calls.count(20000), 1u);

    // None to find: the look goes round the whole document and says so.
    QTextCursor mend(f.editor->document()->findBlockByNumber(29000));
    mend.movePosition(QTextCursor::EndOfBlock);
    mend.deletePreviousChar();
    f.editor->moveCursor(QTextCursor::Start);
    f.marks->previous();
    QTRY_VERIFY_WITH_TIMEOUT(!f.marks->isLooking(), 20000);
    QCOMPARE(f.editor->textCursor().position(), 0);
    QVERIFY(!f.editor->textCursor().hasSelection());
}

void tst_problemmarks::movingTheCaretEndsTheLook()
{
    Fixture f(manyLines(30000, 29000), 1, 20000);
    QVERIFY(f.show());
    f.marks->next();
    QVERIFY(f.marks->isLooking());
    f.editor->moveCursor(QTextCursor::Down);
    QVERIFY(!f.marks->isLooking());
    QVERIFY(!QGuiApplication::overrideCursor());
    // Past the look's next turns: no line further down is checked, and the
    // caret stays.
    const qsizetype lookedAt = f.highestLineChecked();
    QVERIFY(loopWentRound());
    QCOMPARE(f.highestLineChecked(), lookedAt);
    QCOMPARE(f.editor->textCursor().blockNumber(), 1);

    // So does an edit.
    f.marks->next();
    QVERIFY(f.marks->isLooking());
    QTest::keyClick(f.editor, 'k');
    QVERIFY(!f.marks->isLooking());
    QVERIFY(!f.editor->textCursor().hasSelection());
}

void tst_problemmarks::aHoverFindsTheMarkWhereTheLineIsLaidOutNow()
{
    // One wrapped line whose mark is its second half.
    const QString line = QString(300, QLatin1Char('a')) + QString(300, QLatin1Char('x'));
    Fixture f(QStringList{QStringLiteral("top"), line});
    QVERIFY(f.show());
    const auto pointOver = [&](int column) {
        const QTextBlock block = f.editor->document()->findBlockByNumber(1);
        const QTextLine row = block.layout()->lineForTextPosition(column);
        const QPointF at = f.editor->lineRect(block).topLeft();
        return QPoint(int(at.x() + row.cursorToX(column)) + 2, int(at.y() + row.y() + row.height() / 2));
    };
    QCOMPARE(f.marks->messagesAt(pointOver(450)), QStringList{QStringLiteral("x in line 1")});
    QCOMPARE(f.marks->messagesAt(pointOver(100)), QStringList{});
    const int rows = f.editor->document()->findBlockByNumber(1).layout()->lineCount();

    // Narrower: the line wraps at other places, and the marks follow.
    f.window.resize(300, 300);
    QTRY_VERIFY(f.editor->document()->findBlockByNumber(1).layout()->lineCount() > rows);
    QCOMPARE(f.marks->messagesAt(pointOver(100)), QStringList{});
    QCOMPARE(f.marks->messagesAt(pointOver(310)), QStringList{QStringLiteral("x in line 1")});
    QCOMPARE(f.marks->messagesAt(pointOver(590)), QStringList{QStringLiteral("x in line 1")});
}

QTEST_MAIN(tst_problemmarks)
#include "tst_problemmarks.moc"
