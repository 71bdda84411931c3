// The find bar, the replace row, going to a line and the line-number margin
// in the main window, driven with real key events.
#include "app/editortools.h"
#include "app/frmGoToLine.h"
#include "documents/extrasettingsstore.h"
#include "editor/findbar.h"
#include "editor/linenumbermargin.h"
#include "editor/problemmarks.h"
#include "statements/statementaids.h"
#include "statements/statementcolours.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString Document = u"edit=topic\r\ntextin={Topic one}\r\nnothing\r\ntopic topic"_s;

// The editor's selection as "line:column+length".
QString selection(const EditorText *editor)
{
    const QTextCursor c = editor->textCursor();
    const QTextBlock block = editor->document()->findBlock(c.selectionStart());
    return u"%1:%2+%3"_s.arg(block.blockNumber())
        .arg(c.selectionStart() - block.position())
        .arg(c.selectionEnd() - c.selectionStart());
}

// A key pressed where the focus is, as a person presses it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

bool imEnabled(QWidget *w)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(w, &query);
    return query.value(Qt::ImEnabled).toBool();
}

}  // namespace

class tst_editortools : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void findStepsThroughTheMatches();
    void escapeGivesTheEditorItsKeysAndFilters();
    void optionsChangeTheMatches();
    void openTakesASelectionWithinOneLine();
    void replaceOneThenAllWithOneUndo();
    void replaceAllInTheSelection();
    void replaceAllKeepsTheBytesOfUntouchedLines();
    void goToLine();
    void lineNumbersOnOffAndRemembered();
    void coloursOnByDefaultOffAndRemembered();
    void caretLineMarkedInTheMargin();
    void marginWidensWithTheLineCount();
    void contextMenuEntriesBelowTheEditorsOwn();
    void entriesShowTheChoicesTheWindowHolds();

private:
    void start(const QString &text, int from, int to);
    FindBar *bar() const { return m_f->w.editorTools()->findBar(); }
    EditorText *editor() const { return m_f->w.Text1; }

    std::unique_ptr<MainWindowFixture> m_f;
};

void tst_editortools::init()
{
    m_f = std::make_unique<MainWindowFixture>();
    QVERIFY(m_f->show());
    m_f->w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->w));
}

void tst_editortools::cleanup()
{
    Modal::closeAll();
    m_f.reset();
}

void tst_editortools::start(const QString &text, int from, int to)
{
    m_f->setTextAndSelect(text, from, to);
    QVERIFY(editor()->hasFocus());
}

void tst_editortools::findStepsThroughTheMatches()
{
    start(Document, 0, 0);
    QVERIFY(!bar()->isVisible());
    press(Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar()->isVisible());
    QVERIFY(!bar()->replaceShown());
    QVERIFY(bar()->findText->hasFocus());
    QTest::keyClicks(bar()->findText, u"TOPIC"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：4件"_s);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString selected, note;
    };
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, u"0:5+5"_s, {}},
        {Qt::Key_Enter, Qt::NoModifier, u"1:8+5"_s, {}},
        {Qt::Key_F3, Qt::NoModifier, u"3:0+5"_s, {}},
        {Qt::Key_F3, Qt::NoModifier, u"3:6+5"_s, {}},
        {Qt::Key_F3, Qt::NoModifier, u"0:5+5"_s, u"先頭から検索しました"_s},
        {Qt::Key_F3, Qt::ShiftModifier, u"3:6+5"_s, u"末尾から検索しました"_s},
        {Qt::Key_Return, Qt::ShiftModifier, u"3:0+5"_s, {}},
    };
    for (const Step &s : steps) {
        press(s.key, s.modifiers);
        QCOMPARE(selection(editor()), s.selected);
        QCOMPARE(bar()->noteLabel->text(), s.note);
        // The focus stays in the bar, so that Enter goes on.
        QVERIFY(bar()->findText->hasFocus());
    }

    // Nothing to find: said so, the selection stays.
    bar()->findText->setText(u"absent"_s);
    press(Qt::Key_Return);
    QCOMPARE(bar()->noteLabel->text(), u"見つかりませんでした"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：0件"_s);
    QCOMPARE(selection(editor()), u"3:0+5"_s);

    // F3 finds from the editor as well, with the bar closed.
    bar()->findText->setText(u"nothing"_s);
    press(Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    press(Qt::Key_F3);
    QCOMPARE(selection(editor()), u"2:0+7"_s);
}

void tst_editortools::escapeGivesTheEditorItsKeysAndFilters()
{
    start(Document, 0, 0);
    press(Qt::Key_F, Qt::ControlModifier);
    // The bar's text box takes capitals and the input method: the editor's
    // filters are not its own.
    QTest::keyClick(bar()->findText, 'T', Qt::ShiftModifier);
    QCOMPARE(bar()->findText->text(), u"T"_s);
    QVERIFY(imEnabled(bar()->findText));
    QTest::keyClicks(bar()->findText, u"opic"_s);
    press(Qt::Key_Return);
    QCOMPARE(selection(editor()), u"0:5+5"_s);

    press(Qt::Key_Escape);
    QVERIFY(!bar()->isVisible());
    QVERIFY(editor()->hasFocus());
    QVERIFY(!imEnabled(editor()));
    // Typed into the editor: the match is replaced, the capital lowered.
    QTest::keyClick(editor(), 'X', Qt::ShiftModifier);
    QTest::keyClick(editor(), 'y');
    QCOMPARE(editor()->documentText(), u"edit=xy\r\ntextin={Topic one}\r\nnothing\r\ntopic topic"_s);
    QCOMPARE(m_f->w.Panels[1]->text(), u"変更あり"_s);
}

void tst_editortools::optionsChangeTheMatches()
{
    start(u"Topic ＴＯＰＩＣ topic ｔｏｐｉｃ"_s, 0, 0);
    press(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(bar()->findText, u"topic"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：2件"_s);
    // Each option by its access key (Qt clicks a moment later, as it shows
    // the box pressed).
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(bar()->matchCase->isChecked());
    QCOMPARE(bar()->countLabel->text(), u"一致：1件"_s);
    press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(bar()->foldWidth->isChecked());
    QCOMPARE(bar()->countLabel->text(), u"一致：2件"_s);
    // Enter finds from wherever the focus is in the bar.
    QVERIFY(bar()->foldWidth->hasFocus());
    press(Qt::Key_Return);
    QCOMPARE(selection(editor()), u"0:12+5"_s);
    press(Qt::Key_Return);
    QCOMPARE(selection(editor()), u"0:18+5"_s);
    press(Qt::Key_C, Qt::AltModifier);
    QTRY_COMPARE(bar()->countLabel->text(), u"一致：4件"_s);

    // The count follows the document while the bar is open.
    editor()->moveCursor(QTextCursor::End);
    editor()->insertPlainText(u" TOPIC"_s);
    QTRY_COMPARE(bar()->countLabel->text(), u"一致：5件"_s);
}

void tst_editortools::openTakesASelectionWithinOneLine()
{
    start(Document, 5, 10);
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(bar()->findText->text(), u"topic"_s);
    QCOMPARE(bar()->findText->selectedText(), u"topic"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：4件"_s);
    press(Qt::Key_Escape);

    // Across lines: the place to replace in, not a text to find.
    m_f->setTextAndSelect(Document, 0, 20);
    press(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(bar()->replaceShown());
    QCOMPARE(bar()->findText->text(), u"topic"_s);
    QVERIFY(bar()->replaceText->hasFocus());
    QCOMPARE(selection(editor()), u"0:0+20"_s);

    // With nothing to find yet, the focus goes to the text to find.
    bar()->findText->clear();
    press(Qt::Key_Escape);
    m_f->setTextAndSelect(Document, 0, 0);
    press(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(bar()->findText->hasFocus());
}

void tst_editortools::replaceOneThenAllWithOneUndo()
{
    start(Document, 0, 0);
    press(Qt::Key_R, Qt::ControlModifier);
    QVERIFY(bar()->replaceShown());
    QTest::keyClicks(bar()->findText, u"topic"_s);
    press(Qt::Key_Tab);
    QVERIFY(bar()->replaceText->hasFocus());
    QTest::keyClicks(bar()->replaceText, u"NEW"_s);

    // Enter in the replacement: the first press finds, the next replaces
    // what it found and goes on.
    press(Qt::Key_Return);
    QCOMPARE(selection(editor()), u"0:5+5"_s);
    QCOMPARE(editor()->documentText(), Document);
    press(Qt::Key_Return);
    const QString afterOne = u"edit=NEW\r\ntextin={Topic one}\r\nnothing\r\ntopic topic"_s;
    QCOMPARE(editor()->documentText(), afterOne);
    QCOMPARE(selection(editor()), u"1:8+5"_s);

    // The selection is the current match: all of the document is replaced.
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(editor()->documentText(), u"edit=NEW\r\ntextin={NEW one}\r\nnothing\r\nNEW NEW"_s);
    QCOMPARE(bar()->noteLabel->text(), u"3件置換しました"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：0件"_s);

    // One undo takes the whole "replace all" back, the next the single one.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor()->documentText(), afterOne);
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor()->documentText(), Document);

    // Nothing to replace: counted as none, nothing to undo added.
    bar()->findText->setText(u"absent"_s);
    bar()->replaceAllButton->click();
    QCOMPARE(bar()->noteLabel->text(), u"0件置換しました"_s);
    QVERIFY(!editor()->document()->isUndoAvailable());
}

void tst_editortools::replaceAllInTheSelection()
{
    // From the start of line 1 to just behind the first match of line 3.
    start(Document, 0, 0);
    QTextCursor place(editor()->document()->findBlockByNumber(1));
    place.setPosition(editor()->document()->findBlockByNumber(3).position() + 5, QTextCursor::KeepAnchor);
    editor()->setTextCursor(place);
    QCOMPARE(selection(editor()), u"1:0+32"_s);
    press(Qt::Key_R, Qt::ControlModifier);
    QTest::keyClicks(bar()->findText, u"topic"_s);
    // The count says what replacing all will touch: the selection's share.
    QCOMPARE(bar()->countLabel->text(), u"一致：4件（選択範囲：2件）"_s);
    bar()->replaceText->setText(u"x"_s);
    press(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(editor()->documentText(), u"edit=topic\r\ntextin={x one}\r\nnothing\r\nx topic"_s);
    QCOMPARE(bar()->noteLabel->text(), u"選択範囲で2件置換しました"_s);
    // The selection still covers what it covered, grown or shrunk.
    QCOMPARE(selection(editor()), u"1:0+24"_s);
    QCOMPARE(editor()->textCursor().selectedText(), u"textin={x one}\u2029nothing\u2029x"_s);
    QCOMPARE(bar()->countLabel->text(), u"一致：2件（選択範囲：0件）"_s);
    // The count follows the selection: a match found is no range to replace in.
    press(Qt::Key_F3);
    QCOMPARE(selection(editor()), u"3:2+5"_s);
    QTRY_COMPARE(bar()->countLabel->text(), u"一致：2件"_s);
    editor()->selectAll();
    QTRY_COMPARE(bar()->countLabel->text(), u"一致：2件（選択範囲：2件）"_s);
}

void tst_editortools::replaceAllKeepsTheBytesOfUntouchedLines()
{
    // NEC row 13 and a stray byte read back as other bytes when encoded
    // afresh; the lone LF stays inside its line.
    const QByteArray file = "edit=topic\r\n"
                            "\xed\x40 untouched\r\n"
                            "\xed\x40 topic\r\n"
                            "\x80 stray\r\n"
                            "topic\n inside\r\n";
    const QString path = m_f->s.path(u"a.exs"_s);
    writeBytes(path, file);
    m_f->s.fileDialogs.openAnswers.enqueue(path);
    m_f->w.session()->FileOpen();
    QCOMPARE(m_f->w.session()->state().filePath, path);

    press(Qt::Key_R, Qt::ControlModifier);
    bar()->findText->setText(u"topic"_s);
    bar()->replaceText->setText(u"T"_s);
    QCOMPARE(bar()->replaceAll(), 3);
    QVERIFY(m_f->w.session()->FileSave());
    QCOMPARE(readBytes(path), QByteArray("edit=T\r\n"
                                         "\xed\x40 untouched\r\n"
                                         "\xfa\x5c T\r\n"
                                         "\x80 stray\r\n"
                                         "T\n inside\r\n"));

    // Undone, every line is as it was read, bytes and all.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_f->w.session()->FileSave());
    QCOMPARE(readBytes(path), file);
}

void tst_editortools::goToLine()
{
    start(Document, 2, 2);
    bool ran = false;
    Modal::onNext<frmGoToLine>([&](frmGoToLine *box) {
        QCOMPARE(box->windowTitle(), u"指定行へ移動"_s);
        QCOMPARE(box->Label1->text(), u"行番号（1～4）："_s);
        QCOMPARE(box->Text1->text(), u"1"_s);
        QCOMPARE(box->Text1->selectedText(), u"1"_s);
        // Refused: a message, and the box stays for a correction.
        for (const QString &bad : {u"0"_s, u"5"_s, u"x"_s}) {
            QTest::keyClicks(box->Text1, bad);
            QTest::keyClick(box->Text1, Qt::Key_Return);
            QVERIFY(box->isVisible());
            QCOMPARE(box->Text1->selectedText(), bad);
        }
        QCOMPARE(m_f->s.prompter.shown.size(), 3);
        const auto &shown = m_f->s.prompter.shown.last();
        QCOMPARE(shown.text, u"1から4までの行番号を入力して下さい。"_s);
        QCOMPARE(shown.title, u"指定行へ移動"_s);
        QCOMPARE(shown.icon, Prompter::Icon::Exclamation);
        QTest::keyClicks(box->Text1, u"3"_s);
        QTest::keyClick(box->Text1, Qt::Key_Return);
        QVERIFY(!box->isVisible());
    }, &ran);
    press(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(ran);
    QCOMPARE(selection(editor()), u"2:0+0"_s);
    QCOMPARE(m_f->w.focusWidget(), editor());

    // Cancelled: the caret stays. (Offscreen, no window manager gives the
    // window back its activation when the box closes.)
    m_f->w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_f->w));
    editor()->moveCursor(QTextCursor::End);
    ran = false;
    Modal::onNext<frmGoToLine>([&](frmGoToLine *box) {
        QCOMPARE(box->Text1->text(), u"4"_s);
        QTest::keyClicks(box->Text1, u"1"_s);
        QTest::keyClick(box->Text1, Qt::Key_Escape);
    }, &ran);
    press(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(ran);
    QCOMPARE(selection(editor()), u"3:11+0"_s);
}

void tst_editortools::lineNumbersOnOffAndRemembered()
{
    const QString extraFile = m_f->s.path(u"BRVNExtra.ini"_s);
    LineNumberMargin *margin = m_f->w.editorTools()->lineNumbers();
    QAction *toggle = action(m_f->w, u"editorLineNumbers"_s);
    QVERIFY(toggle->isCheckable());
    // Off at first, and nothing written for it.
    QVERIFY(!margin->isVisible());
    QVERIFY(!toggle->isChecked());
    QVERIFY(!QFile::exists(extraFile));
    const int textLeft = editor()->viewport()->x();

    toggle->trigger();
    QVERIFY(margin->isVisible());
    QCOMPARE(editor()->viewport()->x(), textLeft + margin->width());
    QVERIFY(margin->width() > 0);
    QCOMPARE(margin->font(), editor()->font());
    QCOMPARE(readBytes(extraFile), QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"));

    // In the editor's font, whatever it becomes.
    QFont larger = editor()->font();
    larger.setPointSizeF(20);
    const int narrow = margin->width();
    m_f->w.setEditorFont(larger);
    QCOMPARE(margin->font().pointSizeF(), 20.0);
    QVERIFY(margin->width() > narrow);

    // The next window starts with the margin on.
    {
        frmMain again(m_f->s.services());
        QVERIFY(again.editorTools()->lineNumbers()->isShown());
        QVERIFY(action(again, u"editorLineNumbers"_s)->isChecked());
    }

    toggle->trigger();
    QVERIFY(!margin->isVisible());
    QCOMPARE(editor()->viewport()->x(), textLeft);
    QCOMPARE(readBytes(extraFile), QByteArray("LineNumbers=#FALSE#\r\nProblemMarks=#TRUE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"));
    frmMain again(m_f->s.services());
    QVERIFY(!again.editorTools()->lineNumbers()->isShown());
}

void tst_editortools::coloursOnByDefaultOffAndRemembered()
{
    const QString extraFile = m_f->s.path(u"BRVNExtra.ini"_s);
    QAction *toggle = action(m_f->w, u"editorColours"_s);
    QVERIFY(toggle->isCheckable());
    QVERIFY(toggle->isChecked());
    QVERIFY(m_f->w.editorTools()->colours()->isShown());
    toggle->trigger();
    QVERIFY(!m_f->w.editorTools()->colours()->isShown());
    QCOMPARE(readBytes(extraFile), QByteArray("LineNumbers=#FALSE#\r\nProblemMarks=#TRUE#\r\nColours=#FALSE#\r\nCompletion=#TRUE#\r\n"));
    frmMain again(m_f->s.services());
    QVERIFY(!again.editorTools()->colours()->isShown());
    QVERIFY(!action(again, u"editorColours"_s)->isChecked());
}

void tst_editortools::caretLineMarkedInTheMargin()
{
    start(u"one\r\ntwo\r\nthree"_s, 0, 0);
    action(m_f->w, u"editorLineNumbers"_s)->trigger();
    LineNumberMargin *margin = m_f->w.editorTools()->lineNumbers();
    // The margin's colour beside the middle of a line, left of its number.
    auto besideLine = [&](int line) {
        const QTextBlock block = editor()->document()->findBlockByNumber(line);
        const QRectF r = editor()->blockBoundingGeometry(block).translated(editor()->contentOffset());
        return margin->grab().toImage().pixelColor(1, int(r.center().y()));
    };
    const QColor plain = besideLine(2);
    QVERIFY(besideLine(0) != plain);
    editor()->setTextCursor(QTextCursor(editor()->document()->findBlockByNumber(2)));
    QTRY_COMPARE(besideLine(0), plain);
    QVERIFY(besideLine(2) != plain);
}

void tst_editortools::marginWidensWithTheLineCount()
{
    EditorHost host;
    LineNumberMargin margin(host.editor);
    margin.setShown(true);
    const int digit = QFontMetrics(host.editor->font()).horizontalAdvance(u'9');
    // Room for two digits at least, and a half digit on each side.
    QCOMPARE(margin.marginWidth(), 3 * digit);
    // A file given before the editor is shown goes in as it gets its size.
    QByteArray file;
    for (int i = 0; i < 1000; ++i)
        file += "edit=topic\r\n";
    host.editor->setDocumentBytesBeforeShow(file);
    QVERIFY(host.show());
    QTRY_COMPARE(host.editor->blockCount(), 1000);
    QCOMPARE(margin.marginWidth(), 5 * digit);
    QCOMPARE(host.editor->viewport()->x() - host.editor->contentsRect().x(), 5 * digit);
}

void tst_editortools::contextMenuEntriesBelowTheEditorsOwn()
{
    start(Document, 0, 0);
    QStringList seen;
    QList<QChar> accessKeys;
    bool shown = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        shown = true;
        const QList<QAction *> entries = menu->actions();
        // Qt's own entries first (select all among them), then a separator
        // and ours (the statement aids' follow).
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [](const QAction *a) { return a->text() == u"検索(&F)"_s; });
        QVERIFY(first != entries.end());
        const qsizetype at = first - entries.begin();
        QVERIFY(at > 1 && entries.size() >= at + 5);
        QVERIFY(entries[at - 1]->isSeparator());
        QVERIFY(!entries.first()->isSeparator());
        for (qsizetype i = at; i < at + 5; ++i)
            seen << entries[i]->text() + u'|' + entries[i]->shortcut().toString(QKeySequence::PortableText);
        for (const QAction *a : entries) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            const QString text = QString(a->text()).replace(u"&&"_s, QString());
            const qsizetype amp = text.indexOf(u'&');
            if (amp >= 0 && amp + 1 < text.size())
                accessKeys << text.at(amp + 1).toUpper();
        }
        // Chosen there, the margin comes on.
        menu->close();
        entries[at + 3]->trigger();
    });
    const QPoint at(20, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor()->viewport(), &event);
    QTRY_VERIFY(shown);
    QCOMPARE(seen, (QStringList{u"検索(&F)|Ctrl+F"_s, u"置換(&E)|Ctrl+R"_s, u"指定行へ移動(&G)|Ctrl+G"_s,
                                u"行番号を表示(&L)|"_s, u"関数を色分けして表示(&K)|"_s}));
    // No two entries of the whole menu, Qt's own and the statement aids'
    // included, share an access key: a shared one reaches neither.
    QVERIFY(accessKeys.size() >= 9);
    QCOMPARE(QSet<QChar>(accessKeys.begin(), accessKeys.end()).size(), accessKeys.size());
    QTRY_VERIFY(m_f->w.editorTools()->lineNumbers()->isVisible());
    // The main window's own menus are as they were: none of these is there.
    for (QMenu *m : m_f->w.menuBar()->findChildren<QMenu *>())
        for (const QAction *a : m->actions())
            QVERIFY2(!a->text().startsWith(u"検索"_s) && !a->text().startsWith(u"置換"_s), qPrintable(a->text()));
}

void tst_editortools::entriesShowTheChoicesTheWindowHolds()
{
    // However a choice changes, the entries, the margin, the colours and the
    // marks show the value the window holds, and the file has it.
    ExtraSettingsStore *extra = m_f->w.extraSettings();
    EditorTools *tools = m_f->w.editorTools();
    extra->set(&ExtraSettings::problemMarks, false);
    extra->set(&ExtraSettings::lineNumbers, true);
    QVERIFY(!action(m_f->w, u"problemMarks"_s)->isChecked());
    QVERIFY(!action(m_f->w, u"nextProblem"_s)->isEnabled());
    QVERIFY(!action(m_f->w, u"previousProblem"_s)->isEnabled());
    QVERIFY(!m_f->w.statementAids()->marks()->isShown());
    QVERIFY(action(m_f->w, u"editorLineNumbers"_s)->isChecked());
    QVERIFY(tools->lineNumbers()->isShown());
    QVERIFY(action(m_f->w, u"editorColours"_s)->isChecked());
    QCOMPARE(readBytes(m_f->s.path(u"BRVNExtra.ini"_s)),
             QByteArray("LineNumbers=#TRUE#\r\nProblemMarks=#FALSE#\r\nColours=#TRUE#\r\nCompletion=#TRUE#\r\n"));

    // F8 rests while the marks are off, and moves once they are on.
    start(u"nowpx"_s, 5, 5);
    press(Qt::Key_F8);
    QVERIFY(!editor()->textCursor().hasSelection());
    action(m_f->w, u"problemMarks"_s)->trigger();
    QVERIFY(extra->settings().problemMarks);
    QVERIFY(action(m_f->w, u"nextProblem"_s)->isEnabled());
    press(Qt::Key_F8);
    QCOMPARE(editor()->textCursor().selectedText(), u"nowpx"_s);
}

QTEST_MAIN(tst_editortools)
#include "tst_editortools.moc"
