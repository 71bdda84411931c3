// The journal writer's choices between a whole journal and a record, and
// that what it writes restores the copy it was given, kept bytes included.
#include "app/journalwriter.h"
#include "documents/recoveryjournal.h"
#include "platform/cp932.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Line = DocumentCopy::Line;
using Edit = std::function<void(DocumentCopy &)>;

Q_DECLARE_METATYPE(Edit)

namespace {

constexpr qsizetype Lines = 10000;

// Lines with kanji, and every 1000th a code with a twin, which only its
// kept bytes give back.
DocumentCopy sample()
{
    QByteArray bytes;
    for (qsizetype i = 0; i < Lines; ++i)
        bytes += (i % 1000 == 3 ? QByteArray("\xed\x40 kept") : "line " + QByteArray::number(i) + " \x88\x9f\x82\xa0") + "\r\n";
    DocumentCopy copy;
    copy.setBytes(bytes, Lines);
    return copy;
}

RecoveryJournal::Entry head(const QString &path = u"/a.exs"_s)
{
    RecoveryJournal::Entry e;
    e.documentPath = FilePath::fromName(path);
    e.lastEdit = QDateTime::currentDateTimeUtc();
    return e;
}

// Writes as the program does, into bytes.
JournalWriter::Write write(JournalWriter &writer, QByteArray &bytes, const DocumentCopy &copy,
                           const RecoveryJournal::Entry &e = head())
{
    JournalWriter::Write w = writer.prepare(copy, e);
    if (w.whole) {
        bytes = w.bytes;
    } else {
        if (w.at != bytes.size())
            qFatal("a record not at the journal's end");
        bytes += w.bytes;
    }
    writer.done(true);
    return w;
}

bool restoresTheCopy(const QByteArray &journal, const DocumentCopy &copy)
{
    QByteArray saved;
    const auto e = RecoveryJournal::parse(journal);
    return e && copy.encode(saved, nullptr) && e->content == saved && e->longestLine == LineFile::longestLine(saved);
}

}  // namespace

class tst_journalwriter : public QObject
{
    Q_OBJECT
private slots:
    void recordHoldsTheChangedLinesAlone_data();
    void recordHoldsTheChangedLinesAlone();
    void recordsOutgrowingTheDocumentStartAWholeJournal();
    void wholeJournalWhenTheRecordsCannotSay();
};

void tst_journalwriter::recordHoldsTheChangedLinesAlone_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::newRow("a line typed into") << Edit([](DocumentCopy &c) { c.replace(5000, 1, {{u"line 5000 typed"_s, {}}}); });
    QTest::newRow("two places far apart") << Edit([](DocumentCopy &c) {
        c.replace(10, 1, {{u"ten"_s, {}}});
        c.replace(9000, 1, {{u"nine thousand"_s, {}}});
    });
    QTest::newRow("lines put in") << Edit([](DocumentCopy &c) { c.replace(100, 0, {{u"a"_s, {}}, {u"亜"_s, {}}, {{}, {}}}); });
    QTest::newRow("lines taken out") << Edit([](DocumentCopy &c) { c.replace(200, 50, {}); });
    QTest::newRow("lines joined past a kept line")
        << Edit([](DocumentCopy &c) { c.replace(1002, 3, {{u"joined"_s, {}}}); });
    QTest::newRow("a kept line moved, its bytes with it") << Edit([](DocumentCopy &c) {
        c.replace(3003, 1, {});
        c.replace(20, 0, {{Cp932::decode("\xed\x40 kept"), QByteArray("\xed\x40 kept")}});
    });
    QTest::newRow("the last line, and two after it")
        << Edit([](DocumentCopy &c) { c.replace(Lines - 1, 1, {{u"x"_s, {}}, {u"y"_s, {}}, {{}, {}}}); });
    QTest::newRow("the first line") << Edit([](DocumentCopy &c) { c.replace(0, 1, {}); });
    QTest::newRow("edited, then put back as it was") << Edit([](DocumentCopy &c) {
        c.replace(7, 1, {{u"seven"_s, {}}});
        c.replace(7, 1, {{u"line 7 亜あ"_s, {}}});
    });
}

void tst_journalwriter::recordHoldsTheChangedLinesAlone()
{
    QFETCH(Edit, edit);
    DocumentCopy copy = sample();
    JournalWriter writer;
    QByteArray journal;
    QVERIFY(write(writer, journal, copy).whole);
    QVERIFY(restoresTheCopy(journal, copy));
    edit(copy);
    const JournalWriter::Write w = write(writer, journal, copy);
    QVERIFY(!w.whole);
    // The record holds the lines changed, not the document's 170 KB.
    QVERIFY2(w.bytes.size() < 400, qPrintable(QString::number(w.bytes.size())));
    QVERIFY(restoresTheCopy(journal, copy));
    // And the next edit goes on from there.
    copy.replace(copy.lineCount() / 2, 1, {{u"after"_s, {}}});
    QVERIFY(!write(writer, journal, copy).whole);
    QVERIFY(restoresTheCopy(journal, copy));
}

void tst_journalwriter::recordsOutgrowingTheDocumentStartAWholeJournal()
{
    // A small document: its records are written anew as a whole journal
    // once they pass the least size records may take.
    DocumentCopy copy;
    copy.setBytes("short\r\n", 1);
    JournalWriter writer;
    QByteArray journal;
    QVERIFY(write(writer, journal, copy).whole);
    qsizetype whole = journal.size();
    int wholes = 0;
    for (int i = 0; i < 200; ++i) {
        const qsizetype before = journal.size();
        copy.replace(0, 1, {{QString(1000, QChar(u'a' + i % 26)), {}}});
        if (write(writer, journal, copy).whole) {
            ++wholes;
            // The records had come within a record of that size.
            QVERIFY2(before - whole + 1100 > JournalWriter::MinRecordBytes, qPrintable(QString::number(before - whole)));
            whole = journal.size();
        }
        QVERIFY(restoresTheCopy(journal, copy));
    }
    QVERIFY(wholes >= 2);
    QVERIFY(journal.size() < JournalWriter::MinRecordBytes + 2000);
}

void tst_journalwriter::wholeJournalWhenTheRecordsCannotSay()
{
    DocumentCopy copy = sample();
    JournalWriter writer;
    QByteArray journal;
    write(writer, journal, copy);

    // A whole text put in shares no line with what was written.
    copy.setText(u"new\u2029text"_s);
    QVERIFY(write(writer, journal, copy).whole);
    QVERIFY(restoresTheCopy(journal, copy));

    // A character no save could write: the text, whole, until it is gone.
    copy.replace(1, 1, {{u"😀"_s, {}}});
    QVERIFY(write(writer, journal, copy).whole);
    QCOMPARE(RecoveryJournal::parse(journal)->encoding, RecoveryJournal::Encoding::Utf8);
    QCOMPARE(RecoveryJournal::parse(journal)->content, u"new\r\n😀"_s.toUtf8());
    copy.replace(0, 1, {{u"still"_s, {}}});
    QVERIFY(write(writer, journal, copy).whole);
    copy.replace(1, 1, {{u"text"_s, {}}});
    QVERIFY(write(writer, journal, copy).whole);
    QVERIFY(restoresTheCopy(journal, copy));
    copy.replace(1, 1, {{u"more text"_s, {}}});
    QVERIFY(!write(writer, journal, copy).whole);

    // The document saved under another name (its journal gone), and a
    // write that failed: the journal is not as written, so it is whole.
    QVERIFY(write(writer, journal, copy, head(u"/b.exs"_s)).whole);
    copy.replace(0, 1, {{u"again"_s, {}}});
    JournalWriter::Write w = writer.prepare(copy, head(u"/b.exs"_s));
    QVERIFY(!w.whole);
    writer.done(false);
    QVERIFY(write(writer, journal, copy, head(u"/b.exs"_s)).whole);
    QVERIFY(restoresTheCopy(journal, copy));
}

QTEST_APPLESS_MAIN(tst_journalwriter)
#include "tst_journalwriter.moc"
