/*
 * Tests TextinPreviewModel, a list model with one row per textin statement or seltext group found
 * in a document's lines. reset reads the whole document. linesReplaced takes the new lines
 * together with the first changed line, the last changed line before the edit and the last one
 * after it, and it updates the entries, signalling the rows it changes or inserts. The tests
 * compare entries as first-last spans and check edits against a fresh reset on random documents,
 * with QAbstractItemModelTester watching the signals. They also check that a statement of
 * LongStatement length is rendered again only after a typing pause.
 */
#include "statements/textinpreview.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Entries as "first-last" texts, for comparing.
QStringList spans(const TextinPreviewModel &model)
{
    QStringList out;
    // Each entry becomes, for example, "0-2 textin={\b |seltext|textin=}": its first and last
    // line, then its statements joined by a bar. One list compare therefore checks both spans and
    // texts.
    for (const auto &e : model.entries())
        out << QStringLiteral("%1-%2 %3").arg(e.first).arg(e.last).arg(e.statements.join(QLatin1Char('|')));
    return out;
}

// A document's lines, one a row with its number, so that an empty line shows.
QString numbered(const QStringList &lines)
{
    QStringList rows;
    // Rows count from 0, the same indexes that linesReplaced takes.
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows << QStringLiteral("  %1: %2").arg(i).arg(lines[i]);
    return rows.join(QLatin1Char('\n'));
}

}  // namespace

class tst_textinpreview : public QObject
{
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void anEditReadsAgainWhatItChanged();
    void editsGiveWhatAFreshReadingGives();
    void aLongStatementIsMadeAnewWhenTheTypingPauses();
};

void tst_textinpreview::entries_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("single statements among others")
        << QStringList{u8("edit=topic"), u8("textin={a}"), u8("nowpc"), u8("  textin={b}")}
        << QStringList{u8("1-1 textin={a}"), u8("3-3 textin={b}")};
    QTest::newRow("a group is one entry")
        << QStringList{u8("textin={\\b "), u8("seltext"), u8("textin=}"), u8("textin={c}")}
        << QStringList{u8("0-2 textin={\\b |seltext|textin=}"), u8("3-3 textin={c}")};
    // With no textin line after seltext, the opening line is an entry by itself and the seltext
    // line belongs to no entry.
    QTest::newRow("seltext without a closing textin line")
        << QStringList{u8("textin={\\b "), u8("seltext"), u8("nowpc")} << QStringList{u8("0-0 textin={\\b ")};
    QTest::newRow("groups do not overlap, read from the top")
        << QStringList{u8("textin=a"), u8("seltext"), u8("textin=b"), u8("seltext"), u8("textin=c")}
        << QStringList{u8("0-2 textin=a|seltext|textin=b"), u8("4-4 textin=c")};
    // A leading apostrophe makes the line a comment.
    QTest::newRow("comments are not statements") << QStringList{u8("'textin={a}")} << QStringList{};
}

void tst_textinpreview::entries()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, entries);
    TextinPreviewModel model;
    model.reset(LineList(lines));
    QCOMPARE(spans(model), entries);
    // Each line finds the entry that holds it.
    for (int row = 0; row < model.rowCount(); ++row)
        for (qsizetype line = model.entries()[row].first; line <= model.entries()[row].last; ++line)
            QCOMPARE(model.rowOfLine(line), row);
}

void tst_textinpreview::anEditReadsAgainWhatItChanged()
{
    QStringList lines = {u8("textin={\\b a}"), u8("nowpc"), u8("textin={c}"), u8("nowpt"), u8("textin={d}")};
    TextinPreviewModel model;
    model.reset(LineList(lines));
    const QString untouched = model.data(model.index(2)).toString();
    QVERIFY(untouched.contains(u8(">d<")));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Typing in the first statement changes that entry alone.
    lines[0] = u8("textin={\\b ab}");
    model.linesReplaced(LineList(lines), 0, 0, 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 0);
    QCOMPARE(changed[0][1].toModelIndex().row(), 0);
    QVERIFY(model.data(model.index(0)).toString().contains(u8(">ab<")));

    // A new line above moves the entries below it by one.
    lines.insert(1, u8("textin={new}"));
    model.linesReplaced(LineList(lines), 0, 0, 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(spans(model).value(1), u8("1-1 textin={new}"));
    QCOMPARE(model.entries()[3].first, 5);
    // Moving an entry keeps its rendering, so row 3 equals what row 2 showed before.
    QCOMPARE(model.data(model.index(3)).toString(), untouched);
}

void tst_textinpreview::editsGiveWhatAFreshReadingGives()
{
    // Random documents of the lines that make entries, random edits of a
    // few lines at a time: the entries kept up to date must be the entries
    // of a fresh reading, and the model's signals must fit its rows. One
    // seed a document, counted up from BRVN_PREVIEW_SEED (0 when unset), so
    // that the seed a failure names repeats it as the first document.
    const QStringList pool = {u8("textin={a}"), u8("textin={\\b "), u8("seltext"), u8("textin=}"), u8("nowpc"),
                              u8("'c"), QString(), u8("textin=\\par\\pard")};
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number.
    const quint32 firstSeed = quint32(qEnvironmentVariableIntValue("BRVN_PREVIEW_SEED"));
    for (int round = 0; round < 300; ++round) {
        const quint32 seed = firstSeed + quint32(round);
        QRandomGenerator random(seed);
        QStringList lines;
        // bounded(30) gives 0 to 29, so a document has 1 to 30 lines.
        for (int i = 0, n = 1 + random.bounded(30); i < n; ++i)
            lines << pool[random.bounded(pool.size())];
        TextinPreviewModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.reset(LineList(lines));
        for (int edit = 0; edit < 20; ++edit) {
            // lines is never empty here, because an edit removes at most three lines and always
            // adds at least one, so bounded gets a positive bound.
            const qsizetype first = random.bounded(int(lines.size()));
            // One to three old lines are replaced, held within the document's end.
            const qsizetype oldLast = std::min<qsizetype>(first + random.bounded(3), lines.size() - 1);
            const int added = 1 + random.bounded(4);
            QStringList replacement;
            for (int i = 0; i < added; ++i)
                replacement << pool[random.bounded(pool.size())];
            // The message is built before the edit, so it shows the document the edit was applied
            // to.
            const QString input = QStringLiteral("seed %1, edit %2: lines %3 to %4 of\n%5\nreplaced by\n%6")
                                      .arg(seed)
                                      .arg(edit)
                                      .arg(first)
                                      .arg(oldLast)
                                      .arg(numbered(lines), numbered(replacement));
            lines.remove(first, oldLast - first + 1);
            for (int i = 0; i < added; ++i)
                lines.insert(first + i, replacement[i]);
            // The new last line is first + added - 1. For example, first 4 with two added lines
            // gives 5.
            model.linesReplaced(LineList(lines), first, oldLast, first + added - 1);
            // The model tester reports through Qt Test, without the input.
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(input));

            // A model read from scratch is what the edited model must equal.
            TextinPreviewModel fresh;
            fresh.reset(LineList(lines));
            const QStringList kept = spans(model);
            const QStringList afresh = spans(fresh);
            QVERIFY2(kept == afresh,
                     qPrintable(input
                                + QStringLiteral("\nentries kept:\n  %1\nentries read afresh:\n  %2")
                                      .arg(kept.join(QStringLiteral("\n  ")), afresh.join(QStringLiteral("\n  ")))));
        }
    }
}

void tst_textinpreview::aLongStatementIsMadeAnewWhenTheTypingPauses()
{
    // body alone is LongStatement characters, so the whole statement is longer than that.
    const QString body = QString(TextinPreviewModel::LongStatement, QLatin1Char('w'));
    QStringList lines = {u8("textin={\\b ") + body + u8("}"), u8("textin={short}")};
    TextinPreviewModel model;
    model.reset(LineList(lines));
    const QString first = model.data(model.index(0)).toString();
    QVERIFY(first.contains(body));
    model.data(model.index(1));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Each key in the long statement: its last look stays until a pause.
    for (const char *typed : {"a", "ab", "abc"}) {
        lines[0] = u8("textin={\\b ") + body + QString::fromLatin1(typed) + u8("}");
        model.linesReplaced(LineList(lines), 0, 0, 0);
        // While typing goes on, row 0 keeps the rendering from before the first key.
        QCOMPARE(model.data(model.index(0)).toString(), first);
    }
    // A short one shows each key at once.
    lines[1] = u8("textin={shorter}");
    model.linesReplaced(LineList(lines), 1, 1, 1);
    QVERIFY(model.data(model.index(1)).toString().contains(u8(">shorter<")));

    // Clearing drops the signals of the edits above, so only signals sent after the pause are
    // counted.
    changed.clear();
    // QTRY_COMPARE runs the event loop until a signal arrives, and that signal must be for row 0
    // alone.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 0);
    QVERIFY(model.data(model.index(0)).toString().contains(body + u8("abc")));
    // Waiting two more pauses shows that the pause renders once and does not repeat.
    QTest::qWait(2 * TextinPreviewModel::RenderPauseMs);
    QCOMPARE(changed.count(), 1);
}

// The pause needs a running event loop, and QTEST_GUILESS_MAIN provides one through a
// QCoreApplication.
QTEST_GUILESS_MAIN(tst_textinpreview)
#include "tst_textinpreview.moc"
