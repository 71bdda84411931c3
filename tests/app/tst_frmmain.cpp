/*
 * Drives the main editor window, frmMain, end to end through a ScriptedServices object that
 * supplies its services: a test queues the paths the open and save dialogs will return and the
 * answers the prompter will give, calls a session command or triggers a menu action, then checks
 * the document, the status-bar panels and what each dialog and message recorded. Every answer must
 * be queued before the call that consumes it, and a dialog with nothing queued acts as cancelled.
 * Files are written into the services' own folder through path(). Each test makes its own window
 * and services, so no state carries from one test to the next.
 */
#include "app/frmMain.h"
#include "support/windows.h"
#include "documents/linefile.h"
#include "documents/messages.h"
#include "documents/settingsfile.h"
#include "app/editortools.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "platform/cp932.h"
#include "support/scriptedservices.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QScreen>

using namespace Qt::StringLiterals;

using Answer = Prompter::Answer;

class tst_frmmain : public QObject
{
    Q_OBJECT
private slots:
    void menuTree_data();
    void menuTree();
    void startState();
    void byteCountFollowsTyping_data();
    void byteCountFollowsTyping();
    void openSaveAndSaveAsStates();
    void openFailuresKeepTheDocument();
    void lineTooLongIsRefused_data();
    void lineTooLongIsRefused();
    void noEditMakesALineTooLong_data();
    void noEditMakesALineTooLong();
    void unsavableCharacterRefusesTheSave();
    void failedSaveIsReported();
    void unchangedFileSavesByteForByte();
    void comingBackAsksAboutAnOutsideChange();
    void shiftEnterBreaksTheLine();
    void commandMode();
    void accessKeyOfHiddenMenuBarItem();
    void menuBarShowsTheTitleWhileItHoldsTheKeys();
    void saveBeforeDiscard_data();
    void saveBeforeDiscard();
    void failedSaveStopsTheReplacement();
    void closingSequence_data();
    void closingSequence();
    void closingEndsEvenWhenSettingsCannotBeWritten();
    void recentEntries();
    void recentEntryErrors();
    void settingsRoundTripThroughTheWindow();
    void minimumSizeAndDefaultPlacement();

private:
    // Writes a file into the test's folder and opens it through the open dialog.
    static QString openFile(ScriptedServices &s, frmMain &w, const char *name, const QByteArray &bytes)
    {
        // The file lives in the services' folder, so it is removed along with that folder.
        const QString path = s.path(QLatin1String(name));
        writeBytes(path, bytes);
        // Queued before FileOpen, because the open dialog takes its answer from this queue while
        // FileOpen runs; with nothing queued it would act as cancelled.
        s.fileDialogs.openAnswers.enqueue(path);
        w.session()->FileOpen();
        return path;
    }
    // Panels are counted from 1 here, as in the assertions, and stored from index 0.
    static QString panel(frmMain &w, int n) { return w.Panels[n - 1]->text(); }
    // Returns once what was queued before the call has been handled.
    static bool queuedWorkDone()
    {
        // The flag is set by a functor posted to the end of the event queue; events are handled in
        // the order they were posted, so once it has run, everything queued earlier has run too.
        bool done = false;
        QMetaObject::invokeMethod(qApp, [&] { done = true; }, Qt::QueuedConnection);
        // Returns false if the functor has not run within qWaitFor's default timeout, and each
        // caller wraps the call in QVERIFY.
        return QTest::qWaitFor([&] { return done; });
    }
    // Replaces the whole document at once; later tests call setModified(false) after it when the
    // replaced text must not count as an unsaved edit.
    static void setText(frmMain &w, const QString &text) { w.Text1->setDocumentText(text); }
};

void tst_frmmain::menuTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    // Defaults describe a plain menu item: no shortcut, visible, enabled and unchecked, so a row
    // only spells out what differs from that.
    auto row = [](const char *name, const QString &caption, const char *shortcut = "", bool visible = true,
                  bool enabled = true, bool checked = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << caption << QString::fromLatin1(shortcut) << visible
                            << enabled << checked;
    };
    row("mnuFile", "ファイル(&F)");
    row("mnuFileNew", "新規ショートカットの作成(&N)...", "Ctrl+N");
    row("mnuFileOpen", "ショートカットファイルを開く(&O)...", "Ctrl+O");
    row("mnuFileSave", "上書き保存(&S)", "Ctrl+S", true, false);
    row("mnuFileSaveAs", "名前を付けて保存(&A)...");
    // The recent-file entries and the separator before them stay hidden and empty until a file has
    // been opened; recentEntries shows them appearing.
    row("mnuFileRecent(1)", "", "", false);
    row("mnuFileRecent(4)", "", "", false);
    row("mnuFileSep2", "", "", false);
    row("mnuFileEnd", "Brisvane Shortcut Editorの終了(&E)");
    row("mnuEdit", "編集(&E)");
    row("mnuEditUndo", "元に戻す(&U)");
    row("mnuEditCut", "切り取り(&T)");
    row("mnuEditCopy", "コピー(&C)");
    row("mnuEditPaste", "貼り付け(&P)");
    row("mnuEditDelete", "削除(&D)");
    row("mnuEditAllSelect", "すべて選択(&A)", "Ctrl+A");
    row("mnuEditHomeJump", "先頭に移動(&H)", "Ctrl+H");
    row("mnuEditEndJump", "最後に移動(&E)", "Ctrl+E");
    row("mnuEditCommentsCut", "'関数付きで切り取り(&O)");
    row("mnuEdittextinCut", "textin関数付きで切り取り(&N)");
    row("mnuEditCommentsCopy", "'関数付きでコピー(&M)");
    row("mnuEdittextinCopy", "textin関数付きでコピー(&I)");
    row("mnuEditCommentsPaste", "'関数付きで貼り付け(&')");
    row("mnuEdittextinPaste", "textin関数付きで貼り付け(&X)");
    row("mnuEditJapan", "日本語入力を可能にする(&J)");
    row("mnuEditBigSize", "大文字入力を可能にする(&B)");
    row("mnuStatement", "関数(&S)");
    row("mnuStatementDialog", "Dialog関数(&D)...");
    row("mnuStatementEnter", "enter関数(&E)");
    row("mnuStatementnowpc", "nowpc関数(&N)");
    row("mnuStatementnowpt", "nowpt関数(&O)");
    row("mnuStatementnowpk", "nowpk関数(&W)");
    row("mnuStatementnowpa", "nowpa関数(&P)");
    row("mnuStatementnowpb", "nowpb関数(&B)");
    row("mnuStatementseltext", "seltext関数(&S)");
    row("mnuStatementseltextline", "seltextline関数(&L)");
    row("mnuStatementmenubmp", "menubmp関数(&M)...");
    row("mnuStatementtextin", "textin関数(&T)...");
    row("mnuStatementword", "word関数(&R)...");
    row("mnuStatementComments", "’関数(&')...");
    row("mnuStatementEditInsert", "挿入場所の追加(&I)...");
    row("mnuStatementsep2", "", "", false);
    row("mnuStatementOK", "OK(&O)", "", false);
    row("mnuStatementCancel", "キャンセル(&C)", "", false);
    // Hidden, and unlike the other captions its access key carries no ampersand; commandMode
    // checks that it gets one when the item is shown.
    row("mnuFileSelect", "ファイル指定(S)", "", false);
    row("mnuSetting", "設定(&E)");
    row("mnuSettingFont", "フォントの設定(&F)...");
    // The only item that starts checked.
    row("mnuSettingSplash", "スプラッシュウィンドウの表示(&S)", "", true, true, true);
    row("mnuHelp", "ヘルプ(&H)");
    row("mnuHelpHelp", "ヘルプの表示(&H)", "F1");
    row("mnuHelpVersion", "バージョン情報(&V)...");
    row("mnuHelpWindowDefoult", "ウィンドウの位置・サイズをデフォルトにする(&W)");
}

void tst_frmmain::menuTree()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    ScriptedServices s;
    frmMain w(s.services());
    QAction *a = nullptr;
    // If more than one child carries the name, the last one findChildren returns is the one
    // tested.
    for (QAction *candidate : w.findChildren<QAction *>(name))
        a = candidate;
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->isVisible(), visible);
    if (visible)  // Qt reports every hidden action as disabled
        QCOMPARE(a->isEnabled(), enabled);
    QCOMPARE(a->isChecked(), checked);
}

void tst_frmmain::startState()
{
    ScriptedServices s;
    frmMain w(s.services());
    QCOMPARE(w.windowTitle(), QStringLiteral("Brisvane Shortcut Editor"));
    // The new document is one line and a line break: ten bytes plus two for CR LF give the 12 in
    // panel 3.
    QCOMPARE(w.Text1->documentText(), QStringLiteral("edit=topic\r\n"));
    QCOMPARE(panel(w, 1), QStringLiteral("BrisvaneShortCutEditor"));
    QCOMPARE(panel(w, 2), QStringLiteral("変更なし"));
    QCOMPARE(panel(w, 3), QStringLiteral("バイト数：12 Byte"));
    QCOMPARE(w.Text1->font().family(), QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(w.Text1->font().pointSizeF(), 11.25);
    // No file name yet, which is why a later save goes through the save-as dialog.
    QVERIFY(w.session()->filePass().isEmpty());
    const QStringList bar = [&] {
        QStringList t;
        for (QAction *a : w.menuBar()->actions())
            if (a->isVisible())
                t << a->text();
        return t;
    }();
    // Only visible top-level titles are collected, so the hidden file-select item is left out.
    QCOMPARE(bar, (QStringList{"ファイル(&F)", "編集(&E)", "関数(&S)", "設定(&E)", "ヘルプ(&H)"}));
}

void tst_frmmain::byteCountFollowsTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");
    QTest::newRow("one ASCII letter") << "a" << "バイト数：1 Byte";
    // A full-width character is two bytes in CP932.
    QTest::newRow("one Japanese character") << "注" << "バイト数：2 Byte";
    // A half-width katakana character is one byte in CP932.
    QTest::newRow("half-width katakana") << "ｱ" << "バイト数：1 Byte";
    // One byte for the letter, two for the CR LF and two for the Japanese character add up to 5.
    QTest::newRow("line break counts two") << "a\n注" << "バイト数：5 Byte";
}

void tst_frmmain::byteCountFollowsTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, count);
    ScriptedServices s;
    frmMain w(s.services());
    w.show();
    // Starts from an empty, unmodified document, so panel 3 counts only what is typed and panel 2
    // can only turn to modified because of the typing.
    setText(w, QString());
    w.session()->setModified(false);
    w.Text1->setFocus();
    // A line break is sent as the Return key; every other character goes in as key text, so that
    // it reaches the editor as typing.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(w.Text1, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w.Text1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));
    QCOMPARE(panel(w, 3), count);
    // Undoing must leave the kept count equal to a fresh CP932 count of the text, so the count
    // does not drift when edits are taken back.
    QTest::keyClick(w.Text1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.Text1->byteCount(), Cp932::byteCount(w.Text1->documentText()));
}

void tst_frmmain::openSaveAndSaveAsStates()
{
    ScriptedServices s;
    frmMain w(s.services());
    const QString a = openFile(s, w, "a.exs", "edit=topic\r\nnowpc");
    QCOMPARE(s.fileDialogs.opened.size(), 1);
    QCOMPARE(s.fileDialogs.opened[0].title, QStringLiteral("Brisvane拡張ショートカットファイルを開く"));
    QCOMPARE(s.fileDialogs.opened[0].filter, QStringLiteral("Brisvane拡張ショートカットファイル(*.exs)|*.exs"));
    // The open dialog asks for no overwrite prompt; the save-as dialog below does.
    QVERIFY(!s.fileDialogs.opened[0].overwritePrompt);
    // The file had no final line break and the text matches it byte for byte.
    QCOMPARE(w.Text1->documentText(), QStringLiteral("edit=topic\r\nnowpc"));
    QCOMPARE(w.session()->filePass(), a);
    QVERIFY(w.session()->saveEnabled());
    QCOMPARE(panel(w, 2), QStringLiteral("変更なし"));
    // Opening puts the file at the top of the recent list.
    QCOMPARE(w.session()->recentFiles().path(1), a);

    // Save writes the text and one CR LF, without a dialog, even after the
    // file was deleted.
    w.Text1->moveCursor(QTextCursor::End);
    w.Text1->insertPlainText(QStringLiteral("\r\n注意"));
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));
    // With the file gone, Save still writes to the kept path and creates the file again.
    QFile::remove(a);
    QVERIFY(w.session()->FileSave());
    // Save adds one CR LF after the last line, so the file ends in a line break even though the
    // document does not.
    QCOMPARE(readBytes(a), Cp932::encode(QStringLiteral("edit=topic\r\nnowpc\r\n注意\r\n")).bytes);
    QCOMPARE(panel(w, 2), QStringLiteral("変更なし"));
    QCOMPARE(s.fileDialogs.saved.size(), 0);

    // Save as under a name without extension keeps the name as typed.
    const QString b = s.path("test");
    s.fileDialogs.saveAnswers.enqueue(b);
    setText(w, QString());
    QVERIFY(w.session()->FileSaveAs());
    QCOMPARE(s.fileDialogs.saved[0].title, QStringLiteral("Brisvane拡張ショートカットファイルの保存"));
    QVERIFY(s.fileDialogs.saved[0].overwritePrompt);
    // An empty document saves as the single CR LF that saving adds.
    QCOMPARE(readBytes(b), QByteArray("\r\n"));
    QCOMPARE(w.session()->filePass(), b);
    // The file saved as moves to the top of the recent list and the one opened before moves to
    // second place.
    QCOMPARE(w.session()->recentFiles().path(1), b);
    QCOMPARE(w.session()->recentFiles().path(2), a);

    // A cancelled save-as dialog changes nothing.
    setText(w, QStringLiteral("x"));
    QVERIFY(!w.session()->FileSaveAs());
    QCOMPARE(w.session()->filePass(), b);
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));

    // An empty file opens as the empty document.
    const QString empty = s.path("empty.exs");
    writeBytes(empty, QByteArray());
    // The document holds the unsaved "x", so the save question comes first; No discards it without
    // saving.
    s.prompter.answers.enqueue(Answer::No);
    s.fileDialogs.openAnswers.enqueue(empty);
    w.session()->FileOpen();
    QCOMPARE(w.Text1->documentText(), QString());
    QCOMPARE(w.session()->filePass(), empty);
    QCOMPARE(panel(w, 2), QStringLiteral("変更なし"));
    // The empty file loads as an empty document with a count of 0.
    QCOMPARE(panel(w, 3), QStringLiteral("バイト数：0 Byte"));
}

void tst_frmmain::openFailuresKeepTheDocument()
{
    ScriptedServices s;
    frmMain w(s.services());
    setText(w, QStringLiteral("mine"));
    // Marked unmodified so that no save question comes before the open dialog and the prompter
    // only ever records the error.
    w.session()->setModified(false);
    // Cancelled dialog.
    w.session()->FileOpen();
    QCOMPARE(w.Text1->documentText(), QStringLiteral("mine"));
    QVERIFY(s.prompter.shown.isEmpty());
    // A file that is not there: the author is told, nothing changes.
    s.fileDialogs.openAnswers.enqueue(s.path("missing.exs"));
    w.session()->FileOpen();
    QCOMPARE(w.Text1->documentText(), QStringLiteral("mine"));
    // A refused open does not add the path to the recent list, and Save stays off because there is
    // still no file.
    QCOMPARE(w.session()->recentFiles().count(), 0);
    QVERIFY(!w.session()->saveEnabled());
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text, Messages::FileNotFound);
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("エラー"));
}

void tst_frmmain::lineTooLongIsRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("open dialog") << u"dialog"_s;
    QTest::newRow("recent entry") << u"recent"_s;
    QTest::newRow("dropped") << u"drop"_s;
}

void tst_frmmain::lineTooLongIsRefused()
{
    // A line Qt would take minutes to lay out is refused before the editor
    // is touched; one at the limit opens.
    QFETCH(QString, how);
    ScriptedServices s;
    frmMain w(s.services());
    // The refused message below spells this limit out as 1,048,576 bytes.
    const qsizetype limit = LineFile::LongestLineBytes;
    const QString fits = s.path(u"fits.exs"_s);
    // The second line is exactly the limit, all plain letters, and must open.
    writeBytes(fits, "edit=topic\r\n" + QByteArray(limit, 'a') + "\r\n");
    const QString tooLong = s.path(u"long.exs"_s);
    // The second line is eight bytes of the word and opening quote, the limit, then the closing
    // quote: 1,048,576 + 9 = 1,048,585, the count the message gives; its CR LF is not counted.
    writeBytes(tooLong, "edit=topic\r\ntextin \"" + QByteArray(limit, 'a') + "\"\r\n");
    auto open = [&](const QString &path) {
        if (how == u"dialog") {
            s.fileDialogs.openAnswers.enqueue(path);
            w.session()->FileOpen();
        } else if (how == u"recent") {
            // Opened once while it was short, so that it is the first entry.
            const QByteArray bytes = readBytes(path);
            writeBytes(path, "short\r\n");
            s.fileDialogs.openAnswers.enqueue(path);
            w.session()->FileOpen();
            writeBytes(path, bytes);
            setText(w, u"mine"_s);
            w.session()->setModified(false);
            action(w, "mnuFileRecent(1)")->trigger();
        } else {
            w.session()->dropFiles({FilePath::fromName(path)});
        }
    };
    open(fits);
    // The line of exactly the limit opens, and the final CR LF makes no third, empty block.
    QCOMPARE(w.Text1->document()->blockCount(), 2);
    QVERIFY(s.prompter.shown.isEmpty());
    // Marked unmodified so that the refused open is not preceded by the save question and the
    // prompter only records one message.
    setText(w, u"mine"_s);
    w.session()->setModified(false);
    open(tooLong);
    QCOMPARE(w.Text1->documentText(), u"mine"_s);
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text,
             u"ファイル「%1」を開けませんでした。\r\n2行目が長すぎます（1,048,585バイト）。"
             u"1行が1,048,576バイトを超えるファイルは開けません。"_s.arg(tooLong));
    QCOMPARE(s.prompter.shown[0].title, u"エラー"_s);
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Critical);
    // The refusal leaves the document and its unmodified state as they were.
    QCOMPARE(panel(w, 2), u"変更なし"_s);
    // Only the dialog path checks this: via the recent entry the refused file was already on the
    // list from its short version, so the check would tell nothing.
    if (how == u"dialog")
        QCOMPARE(w.session()->recentFiles().path(1), fits);
}

void tst_frmmain::noEditMakesALineTooLong_data()
{
    // The document, the caret (its first line's end, or the document's
    // end), what is done, the text it brings, the document afterwards (empty:
    // unchanged) and the line refused (0: none, the edit is made).
    QTest::addColumn<QString>("document");
    // True puts the caret at the end of the first line, so a Delete there removes that line's
    // break.
    QTest::addColumn<bool>("caretAtFirstLineEnd");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("refusedLine");
    QTest::addColumn<qint64>("refusedBytes");
    // Every refusing row is built so that the refused line is exactly one byte over this limit.
    const qsizetype limit = LineFile::LongestLineBytes;
    const QString top = u"edit=topic\r\n"_s;
    // The caret is at the end of the long second line, so the first pasted line brings it to limit
    // − 2 + 3 = limit + 1 bytes.
    QTest::newRow("paste") << top + QString(limit - 2, u'a') << false << u"paste"_s << u"abc\r\nshort"_s
                           << QString() << 2 << qint64(limit + 1);
    // One byte short, then one two-byte CP932 character: limit − 1 + 2 = limit + 1, so the limit
    // is counted in bytes rather than characters.
    QTest::newRow("paste counted in bytes") << top + QString(limit - 1, u'a') << false << u"paste"_s << u"亜"_s
                                            << QString() << 2 << qint64(limit + 1);
    // limit − 2 + 2 reaches the limit exactly, so this paste is made and the document takes its
    // text.
    QTest::newRow("paste up to the limit") << top + QString(limit - 2, u'a') << false << u"paste"_s
                                           << u"bc\r\nshort"_s << top + QString(limit - 2, u'a') + u"bc\r\nshort"_s
                                           << 0 << qint64(0);
    // A builder's delivery: typed keys, then the paste keystroke.
    QTest::newRow("delivered with a typed prefix") << top << false << u"textin paste"_s << QString(limit - 6, u'b')
                                                   << top + u"textin="_s << 2 << qint64(limit + 1);
    // The line ends in two x's; each becomes yy, one byte longer, so the line grows from limit − 1
    // to limit + 1.
    QTest::newRow("replace all") << top + QString(limit - 3, u'a') + u"xx"_s << false << u"replace all"_s
                                 << u"yy"_s << QString() << 2 << qint64(limit + 1);
    QTest::newRow("typed key") << QString(limit, u'a') << false << u"type"_s << u"b"_s << QString() << 1
                               << qint64(limit + 1);
    // With an even limit, the two halves joined without their break give limit / 2 + limit / 2 + 1
    // = limit + 1 bytes.
    QTest::newRow("delete joins two lines") << QString(limit / 2, u'a') + u"\r\n"_s + QString(limit / 2 + 1, u'b')
                                            << true << u"delete"_s << QString() << QString() << 1
                                            << qint64(limit + 1);
}

void tst_frmmain::noEditMakesALineTooLong()
{
    // The limit that opening a file keeps, kept by every edit: refused with
    // the same words, and the document stays as it was.
    QFETCH(QString, document);
    QFETCH(bool, caretAtFirstLineEnd);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, refusedLine);
    QFETCH(qint64, refusedBytes);
    // Shown: the keystrokes that deliver a paste go to a visible editor only.
    MainWindowFixture f;
    QVERIFY(f.show());
    ScriptedServices &s = f.s;
    frmMain &w = f.w;
    setText(w, document);
    QTextCursor caret(w.Text1->document());
    // The document end is also the end of its last line, where every row other than the Delete row
    // adds its text.
    caret.movePosition(caretAtFirstLineEnd ? QTextCursor::EndOfBlock : QTextCursor::End);
    w.Text1->setTextCursor(caret);
    if (how.endsWith(u"paste"_s)) {
        QApplication::clipboard()->setText(text);
        // The plain paste goes through the edit menu's paste action and the delivered one through
        // the textin paste action, both reading the text just put on the clipboard.
        action(w, how == u"paste"_s ? u"mnuEditPaste"_s : u"mnuEdittextinPaste"_s)->trigger();
    } else if (how == u"replace all"_s) {
        FindBar *bar = w.editorTools()->findBar();
        bar->openReplace();
        bar->findText->setText(u"x"_s);
        bar->replaceText->setText(text);
        // Returns 0: no replacement is made when the result would be too long.
        QCOMPARE(bar->replaceAll(), 0);
    } else if (how == u"type"_s) {
        QTest::keyClicks(w.Text1, text);
    } else {
        QTest::keyClick(w.Text1, Qt::Key_Delete);
    }
    // The keystrokes and the message are queued.
    if (refusedLine == 0) {
        // Once the edit is in, a refusal would have been queued already.
        QTRY_COMPARE(w.Text1->documentText(), after);
        // Everything queued up to the edit is then drained, so an empty prompter list means no
        // refusal is still pending.
        QVERIFY(queuedWorkDone());
        QVERIFY(s.prompter.shown.isEmpty());
        return;
    }
    QTRY_COMPARE(s.prompter.shown.size(), 1);
    // An empty expected text means the document must be back exactly as it was; in the
    // delivered-paste row the typed prefix stays and only the pasted text is refused.
    QCOMPARE(w.Text1->documentText(), after.isEmpty() ? document : after);
    // The message for edits is the same one that opening a file with too long a line produces.
    QCOMPARE(s.prompter.shown[0].text, Messages::lineTooLong(refusedLine, refusedBytes));
    QVERIFY(s.prompter.shown[0].text.endsWith(u"1行が1,048,576バイトを超えるファイルは開けません。"_s));
    QCOMPARE(s.prompter.shown[0].title, u"エラー"_s);
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Critical);
}

void tst_frmmain::unsavableCharacterRefusesTheSave()
{
    ScriptedServices s;
    frmMain w(s.services());
    const QString a = openFile(s, w, "a.exs", "before\r\n");
    setText(w, QStringLiteral("ok\r\nyen \u00a5 sign"));
    // Save returns false and leaves the file on disk as it was before.
    QVERIFY(!w.session()->FileSave());
    QCOMPARE(readBytes(a), QByteArray("before\r\n"));
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("エラー"));
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Critical);
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("2行目")));
    QVERIFY(s.prompter.shown[0].text.contains(QStringLiteral("\u00a5")));
    // Four bytes for "ok" and its CR LF, four for "yen ", five for " sign": 13, so the panel
    // counts the unsavable character as one byte.
    QCOMPARE(panel(w, 3), QStringLiteral("バイト数：14 Byte"));
}

void tst_frmmain::failedSaveIsReported()
{
    ScriptedServices s;
    frmMain w(s.services());
    // The folder does not exist, so the write fails and the message must quote the full path.
    s.fileDialogs.saveAnswers.enqueue(s.path("no/such/folder/a.exs"));
    setText(w, QStringLiteral("x"));
    QVERIFY(!w.session()->FileSaveAs());
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));
    // Save stays off because the failed save-as did not give the document a file.
    QVERIFY(!w.session()->saveEnabled());
    QCOMPARE(s.prompter.shown.size(), 1);
    QVERIFY(s.prompter.shown[0].text.contains(s.path("no/such/folder/a.exs")));
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("エラー"));
}

void tst_frmmain::unchangedFileSavesByteForByte()
{
    ScriptedServices s;
    frmMain w(s.services());
    const QByteArray original = readBytes(QStringLiteral(BRVN_FIXTURES "/lossless.exs"));
    const QString path = openFile(s, w, "lossless.exs", original);
    // The kept byte count agrees with the size of the file on disk.
    QCOMPARE(w.Text1->byteCount(), original.size());
    QVERIFY(w.session()->FileSave());
    // Saved unchanged, the file comes back as its exact bytes plus the one CR LF that saving adds.
    QCOMPARE(readBytes(path), original + "\r\n");

    // Editing one line re-encodes that line only; the others keep their bytes.
    QTextCursor c(w.Text1->document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("!"));
    QVERIFY(w.session()->FileSave());
    // According to this expectation the fixture's first line is ten bytes long, so the '!' at its
    // end lands at offset 10, before its line break.
    QCOMPARE(readBytes(path), QByteArray(original).insert(10, '!') + "\r\n");
}

void tst_frmmain::comingBackAsksAboutAnOutsideChange()
{
    // The window, activated again, has its file looked at: another
    // program's change is offered to be read, and without one nothing is
    // asked.
    ScriptedServices s;
    frmMain w(s.services());
    const QString path = openFile(s, w, "a.exs", "before\r\n");
    w.show();
    // The file is only looked at again when the window becomes active, so a second window is
    // needed to take activation away first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget other;
    const auto comeBack = [&] {
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            return false;
        w.activateWindow();
        // Waiting out the queue after activation lets the check made on activation run before the
        // test looks at the prompter.
        return QTest::qWaitForWindowActive(&w) && queuedWorkDone();
    };
    QVERIFY(comeBack());
    QVERIFY(s.prompter.shown.isEmpty());

    // An outside change, written while the window is inactive, is found the next time the window
    // comes back.
    writeBytes(path, "changed behind its back\r\n");
    s.prompter.answers.enqueue(Answer::Yes);
    QVERIFY(comeBack());
    QTRY_COMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text, Messages::reloadChangedQuestion(path));
    QCOMPARE(s.prompter.shown[0].title, Messages::OutsideChangeTitle);
    QCOMPARE(s.prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    // The final CR LF of the file is not kept in the document, which matches the one CR LF that
    // saving adds.
    QTRY_COMPARE(w.Text1->documentText(), u"changed behind its back"_s);
}

void tst_frmmain::shiftEnterBreaksTheLine()
{
    ScriptedServices s;
    frmMain w(s.services());
    w.show();
    setText(w, QStringLiteral("ab"));
    w.Text1->moveCursor(QTextCursor::Start);
    w.Text1->moveCursor(QTextCursor::NextCharacter);
    QTest::keyClick(w.Text1, Qt::Key_Return, Qt::ShiftModifier);
    // Shift+Return breaks the line like Return, as a CR LF, so "a", a break and "b" make 4 bytes.
    QCOMPARE(w.Text1->documentText(), QStringLiteral("a\r\nb"));
    QCOMPARE(panel(w, 3), QStringLiteral("バイト数：4 Byte"));
}

void tst_frmmain::commandMode()
{
    ScriptedServices s;
    frmMain w(s.services());
    const QString cmd = s.path("cmd.exs");
    writeBytes(cmd, "a\r\nb\r\n'note edit=command\r\n");
    const QString plain = s.path("plain.exs");
    // The same words capitalised, on the first line, leave this an ordinary file.
    writeBytes(plain, "Edit=Command\r\n");
    // These are the items that command mode hides and an ordinary file shows again.
    const QList<QAction *> hiddenInCommandMode = {
        menu(w, "mnuStatement")->menuAction(), action(w, "mnuEditCommentsCut"), action(w, "mnuEdittextinCut"), action(w, "mnuEditCommentsCopy"),
        action(w, "mnuEdittextinCopy"), action(w, "mnuEditCommentsPaste"), action(w, "mnuEdittextinPaste"), action(w, "mnuEditsep5")};

    s.fileDialogs.openAnswers.enqueue(cmd);
    w.session()->FileOpen();
    QVERIFY(w.session()->commandMode());
    for (QAction *a : hiddenInCommandMode)
        QVERIFY2(!a->isVisible(), qPrintable(a->objectName()));
    QVERIFY(action(w, "mnuFileSelect")->isVisible());
    // While shown, the file-select item carries an ampersand before S; menuTree shows its hidden
    // caption without one.
    QCOMPARE(action(w, "mnuFileSelect")->text(), QStringLiteral("ファイル指定(&S)"));
    QVERIFY(action(w, "mnuEditsep3")->isVisible() && action(w, "mnuEditJapan")->isVisible() && action(w, "mnuEditBigSize")->isVisible());

    // Typing or saving does not change the mode; opening an ordinary file does.
    setText(w, QString());
    s.fileDialogs.saveAnswers.enqueue(s.path("copy.exs"));
    // Saving under a new name keeps command mode.
    QVERIFY(w.session()->FileSaveAs());
    QVERIFY(w.session()->commandMode());
    s.fileDialogs.openAnswers.enqueue(plain);
    w.session()->FileOpen();
    QVERIFY(!w.session()->commandMode());
    for (QAction *a : hiddenInCommandMode)
        QVERIFY(a->isVisible());
    QVERIFY(!action(w, "mnuFileSelect")->isVisible());

    // Command mode is left before the open dialog, even when it is cancelled.
    s.fileDialogs.openAnswers.enqueue(cmd);
    w.session()->FileOpen();
    QVERIFY(w.session()->commandMode());
    // Nothing is queued, so this dialog acts as cancelled; command mode is still left.
    w.session()->FileOpen();
    QVERIFY(!w.session()->commandMode());
}

void tst_frmmain::accessKeyOfHiddenMenuBarItem()
{
    ScriptedServices s;
    frmMain w(s.services());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Text1->setFocus();
    // Alt+S opens the statement menu every time while the file-select item is hidden.
    for (int i = 0; i < 2; ++i) {
        // Alt+S belongs to the statement menu title while the file-select item is hidden.
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(menu(w, "mnuStatement")->isVisible());
        menu(w, "mnuStatement")->close();
        QTRY_VERIFY(!menu(w, "mnuStatement")->isVisible());
    }
    // Alt+E, shared by two menus, opens the edit menu every time.
    for (int i = 0; i < 3; ++i) {
        // Alt+E is the access key of both the edit and the settings titles, and must never open
        // the settings menu.
        QTest::keyClick(&w, Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(menu(w, "mnuEdit")->isVisible());
        QVERIFY(!menu(w, "mnuSetting")->isVisible());
        menu(w, "mnuEdit")->close();
        QTRY_VERIFY(!menu(w, "mnuEdit")->isVisible());
    }
    // In command mode Alt+S triggers the file-select item and does not open the statement menu;
    // the spy counts those triggers.
    QSignalSpy fileSelect(action(w, "mnuFileSelect"), &QAction::triggered);
    w.session()->enterCommandMode();
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(fileSelect.size(), 1);
    QVERIFY(!menu(w, "mnuStatement")->isVisible());
    w.session()->leaveCommandMode();
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(menu(w, "mnuStatement")->isVisible());
    menu(w, "mnuStatement")->close();
    // Back in normal mode, the same key opens the statement menu and the count stays at one.
    QCOMPARE(fileSelect.size(), 1);
}

namespace {

// Pixels of the title's place on the menu bar drawn in the highlight colour.
int highlightedPixels(QMenuBar *bar, QAction *title)
{
    // The grabbed image and the action geometry both use the menu bar's own coordinates, so the
    // title's rectangle can be read straight from the image.
    const QImage shot = bar->grab().toImage();
    const QRect place = bar->actionGeometry(title);
    const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
    int count = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            count += shot.pixel(x, y) == highlight;
    return count;
}

}  // namespace

void tst_frmmain::menuBarShowsTheTitleWhileItHoldsTheKeys()
{
    ScriptedServices s;
    frmMain w(s.services());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.Text1->setFocus();
    QMenuBar *bar = w.menuBar();
    QMenu *file = menu(w, "mnuFile");
    QTest::keyClick(w.Text1, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    // While its menu is open, at least some of the title is drawn in the highlight colour.
    QVERIFY(highlightedPixels(bar, file->menuAction()) > 0);
    // Esc closes the menu; the bar keeps the keys, and shows which title holds them.
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
    // After Esc the keyboard focus sits on the menu bar itself, not back in the editor.
    QCOMPARE(QApplication::focusWidget(), bar);
    QCOMPARE(bar->activeAction(), file->menuAction());
    const QRect title = bar->actionGeometry(file->menuAction());
    // More than half of the title's area must be highlight-coloured, not just the few pixels an
    // open menu might leave.
    QVERIFY2(highlightedPixels(bar, file->menuAction()) > title.width() * title.height() / 2,
             "the title that holds the keys is not highlighted");
    // The arrow keys move the highlight along the bar.
    QTest::keyClick(bar, Qt::Key_Right);
    QAction *edit = menu(w, "mnuEdit")->menuAction();
    QTRY_COMPARE(bar->activeAction(), edit);
    QVERIFY(highlightedPixels(bar, edit) > 0);
    // Moving on to the next title clears all the highlight from the first.
    QCOMPARE(highlightedPixels(bar, file->menuAction()), 0);
    // A second Esc gives the keys back to the editor, and the highlight goes.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), w.Text1);
    QCOMPARE(highlightedPixels(bar, edit), 0);
}

void tst_frmmain::saveBeforeDiscard_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsChosen");
    QTest::addColumn<bool>("opened");
    // Each row gives whether the document has a file, the answer to the save question, whether the
    // save-as dialog gets a path, and whether the other file ends up open.
    QTest::newRow("no: discard") << true << int(Answer::No) << false << true;
    QTest::newRow("cancel: stop") << true << int(Answer::Cancel) << false << false;
    QTest::newRow("yes with a file: save, then open") << true << int(Answer::Yes) << false << true;
    QTest::newRow("yes without file, save-as cancelled: stop, edits kept")
        << false << int(Answer::Yes) << false << false;
    QTest::newRow("yes without file, saved as: open") << false << int(Answer::Yes) << true << true;
}

void tst_frmmain::saveBeforeDiscard()
{
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, saveAsChosen);
    QFETCH(bool, opened);
    ScriptedServices s;
    frmMain w(s.services());
    const QString mine = s.path("mine.exs");
    const QString other = s.path("other.exs");
    writeBytes(other, "other");
    if (hasFile) {
        writeBytes(mine, "old\r\n");
        s.fileDialogs.openAnswers.enqueue(mine);
        w.session()->FileOpen();
    }
    // Edited after the open, so the session is modified and the next open must ask first.
    setText(w, QStringLiteral("edited"));
    s.prompter.answers.enqueue(Answer(answer));
    if (saveAsChosen)
        s.fileDialogs.saveAnswers.enqueue(mine);
    s.fileDialogs.openAnswers.enqueue(other);
    w.session()->FileOpen();
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text, QStringLiteral("内容が変更されています。保存しますか？"));
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("保存確認"));
    QCOMPARE(s.prompter.shown[0].buttons, Prompter::Buttons::YesNoCancel);
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(w.Text1->documentText(), opened ? QStringLiteral("other") : QStringLiteral("edited"));
    // Yes saves to the open file if there is one, or to the path given to save-as; in every other
    // case mine.exs keeps its old bytes or is never written.
    const bool saved = answer == int(Answer::Yes) && (hasFile || saveAsChosen);
    // With no file and no save, mine.exs is never written, so the empty byte array is what this
    // test expects readBytes to return for it.
    QCOMPARE(readBytes(mine), saved ? QByteArray("edited\r\n") : hasFile ? QByteArray("old\r\n") : QByteArray());
    // The save-as dialog only appears after Yes when there is no file to save to.
    QCOMPARE(s.fileDialogs.saved.size(), answer == int(Answer::Yes) && !hasFile ? 1 : 0);
    // Stopped before the open dialog: it never showed.
    QCOMPARE(s.fileDialogs.opened.size(), (hasFile ? 1 : 0) + (opened ? 1 : 0));
    // Opening the other file leaves it unmodified; a stopped open keeps the edits unsaved.
    QCOMPARE(w.session()->isModified(), !opened);
}

void tst_frmmain::failedSaveStopsTheReplacement()
{
    ScriptedServices s;
    frmMain w(s.services());
    QDir(s.folder.path()).mkdir(QStringLiteral("sub"));
    const QString mine = openFile(s, w, "sub/mine.exs", "old\r\n");
    setText(w, QStringLiteral("edited"));
    // Removing the folder makes the save of sub/mine.exs fail when Yes is answered.
    QDir(s.path("sub")).removeRecursively();  // the save will fail
    s.prompter.answers.enqueue(Answer::Yes);
    // Yes is answered, the save fails, and the open is abandoned, so the path queued inside
    // openFile is never used.
    const QString other = openFile(s, w, "other.exs", "other");
    QCOMPARE(s.prompter.shown.size(), 2);  // the question, then the failed save
    QCOMPARE(s.prompter.shown[1].title, QStringLiteral("エラー"));
    QCOMPARE(s.fileDialogs.opened.size(), 1);  // no open dialog after the failure
    QCOMPARE(w.Text1->documentText(), QStringLiteral("edited"));
    QCOMPARE(panel(w, 2), QStringLiteral("変更あり"));
}

void tst_frmmain::closingSequence_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsChosen");
    QTest::addColumn<bool>("closed");
    // The answer in this row is queued but never asked for, because an unmodified window closes
    // without a question.
    QTest::newRow("not modified: no question") << false << int(Answer::Cancel) << false << true;
    QTest::newRow("no: end without saving") << true << int(Answer::No) << false << true;
    QTest::newRow("cancel: keep running") << true << int(Answer::Cancel) << false << false;
    QTest::newRow("yes, saved as: end") << true << int(Answer::Yes) << true << true;
    QTest::newRow("yes, save-as cancelled: keep running") << true << int(Answer::Yes) << false << false;
}

void tst_frmmain::closingSequence()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, saveAsChosen);
    QFETCH(bool, closed);
    ScriptedServices s;
    frmMain w(s.services());
    // programEnded fires once, and only when closing goes all the way through.
    QSignalSpy ended(&w, &frmMain::programEnded);
    w.show();
    if (modified)
        setText(w, QStringLiteral("edited"));
    s.prompter.answers.enqueue(Answer(answer));
    if (saveAsChosen)
        s.fileDialogs.saveAnswers.enqueue(s.path("saved.exs"));
    w.close();
    QCOMPARE(s.prompter.shown.size(), modified ? 1 : 0);
    if (modified) {
        QCOMPARE(s.prompter.shown[0].text, QStringLiteral("変更されています。保存しますか？"));
        QCOMPARE(s.prompter.shown[0].title, QStringLiteral("保存確認"));
    }
    QCOMPARE(ended.size(), closed ? 1 : 0);
    QCOMPARE(w.isVisible(), !closed);
    // The settings file is written into the services' folder only when the window really ends.
    QCOMPARE(QFile::exists(s.path("BRVN.ini")), closed);
    // The saved file exists only when a path was given to the save-as dialog.
    QCOMPARE(QFile::exists(s.path("saved.exs")), saveAsChosen);
    if (!closed)
        QCOMPARE(w.Text1->documentText(), modified ? QStringLiteral("edited") : QStringLiteral("edit=topic\r\n"));
}

void tst_frmmain::closingEndsEvenWhenSettingsCannotBeWritten()
{
    ScriptedServices s;
    Services services = s.services();
    // Pointing the data folder at a path that does not exist makes the settings write fail.
    services.dataDir = s.path("no/such/folder");
    frmMain w(services);
    QSignalSpy ended(&w, &frmMain::programEnded);
    w.show();
    w.close();
    QCOMPARE(ended.size(), 1);
    // A failed settings write is not reported and does not stop the program from ending.
    QVERIFY(s.prompter.shown.isEmpty());
}

void tst_frmmain::recentEntries()
{
    ScriptedServices s;
    frmMain w(s.services());
    QStringList paths;
    // Each file holds its own name as text, so the document shows which one is open.
    for (const char *name : {"a.exs", "b.exs", "c.exs"}) {
        paths << s.path(QLatin1String(name));
        writeBytes(paths.last(), name);
        s.fileDialogs.openAnswers.enqueue(paths.last());
        w.session()->FileOpen();
    }
    QVERIFY(action(w, "mnuFileSep2")->isVisible());
    // Entry 1 is the most recent, c.exs, and its caption is its number as access key, a space,
    // then the full path.
    QCOMPARE(action(w, "mnuFileRecent(1)")->text(), "&1 " + paths[2]);
    QVERIFY(action(w, "mnuFileRecent(3)")->isVisible());
    // Three files opened fill entries 1 to 3; entry 4 stays hidden.
    QVERIFY(!action(w, "mnuFileRecent(4)")->isVisible());

    // Opening entry 3 moves it to the top; the others shift down.
    action(w, "mnuFileRecent(3)")->trigger();
    QCOMPARE(w.Text1->documentText(), QStringLiteral("a.exs"));
    QCOMPARE(action(w, "mnuFileRecent(1)")->text(), "&1 " + paths[0]);
    QCOMPARE(action(w, "mnuFileRecent(2)")->text(), "&2 " + paths[2]);
    // After entry 3 moves to the top, the two entries that were above it each move down one place.
    QCOMPARE(action(w, "mnuFileRecent(3)")->text(), "&3 " + paths[1]);

    // While modified, the question comes first; Cancel leaves all as it was.
    setText(w, QStringLiteral("edited"));
    s.prompter.answers.enqueue(Answer::Cancel);
    action(w, "mnuFileRecent(2)")->trigger();
    QCOMPARE(w.Text1->documentText(), QStringLiteral("edited"));
    // Cancelling the save question leaves the recent order unchanged as well.
    QCOMPARE(w.session()->recentFiles().path(1), paths[0]);

    // A command file opened by its entry enters command mode.
    writeBytes(paths[2], "edit=command");
    // The document holds the unsaved "edited"; No discards it so the entry can open.
    s.prompter.answers.enqueue(Answer::No);
    action(w, "mnuFileRecent(2)")->trigger();
    QVERIFY(w.session()->commandMode());
    // The command file opened from its entry moves to the top, in the same way as the dialog puts
    // a file there.
    QCOMPARE(w.session()->recentFiles().path(1), paths[2]);
}

void tst_frmmain::recentEntryErrors()
{
    ScriptedServices s;
    frmMain w(s.services());
    const QString a = openFile(s, w, "a.exs", "a");
    // Command mode is entered before the failed attempt, so it can be seen that the failure leaves
    // it.
    w.session()->enterCommandMode();
    setText(w, QStringLiteral("mine"));
    w.session()->setModified(false);
    QFile::remove(a);
    action(w, "mnuFileRecent(1)")->trigger();
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].text,
             QStringLiteral("ファイルが見つかりません。\r\nファイルが移動・削除されていないか、ドライブが使用可能か調べてみてください。"));
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("エラー"));
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Critical);
    QCOMPARE(s.prompter.shown[0].buttons, Prompter::Buttons::Ok);
    QCOMPARE(w.Text1->documentText(), QStringLiteral("mine"));
    // A missing file's entry stays on the list and visible, it is not removed.
    QCOMPARE(w.session()->recentFiles().count(), 1);
    QVERIFY(action(w, "mnuFileRecent(1)")->isVisible());
    QVERIFY(!w.session()->commandMode());
}

void tst_frmmain::settingsRoundTripThroughTheWindow()
{
    ScriptedServices s;
    Settings in;
    in.left = 1500;
    in.top = 1500;
    in.width = 10500;
    in.height = 9000;
    // A window state of 2 is given and read back unchanged; 1, below, is the state that is not
    // kept.
    in.windowState = 2;
    in.fontName = QStringLiteral("ＭＳ 明朝");
    in.fontSize = 10.5;
    in.italic = true;
    in.splash = false;
    // Each recent entry is stored with its menu caption; with a count of 2, the last two are empty
    // and their menu entries stay hidden.
    in.recent = {"&1 /x.exs", "&2 /y.exs", "&3 ", "&4 "};
    in.recentCount = 2;
    in.initialFolder = QStringLiteral("/tmp");
    frmMain w(s.services());
    w.applySettings(in);
    QVERIFY(action(w, "mnuFileRecent(2)")->isVisible());
    QVERIFY(!action(w, "mnuFileRecent(3)")->isVisible());
    QVERIFY(!action(w, "mnuSettingSplash")->isChecked());
    // Everything applied comes back unchanged from the window.
    QCOMPARE(w.currentSettings(), in);
    // A cancelled answer is queued explicitly, so the dialog only reports the folder it would have
    // started in.
    s.fileDialogs.openAnswers.enqueue(std::nullopt);
    w.session()->FileOpen();
    QCOMPARE(s.fileDialogs.opened[0].initialFolder, QStringLiteral("/tmp"));

    // A run that ended minimised starts as a normal window.
    frmMain minimised(s.services());
    in.windowState = 1;
    minimised.applySettings(in);
    // A state of 1 is turned into 0, while the stored position is still applied.
    QCOMPARE(minimised.currentSettings().windowState, 0);
    QCOMPARE(minimised.currentSettings().left, in.left);

    // The written file holds what the window holds.
    action(w, "mnuSettingSplash")->trigger();
    w.close();
    const Settings out = SettingsFile::parse(readBytes(s.path("BRVN.ini")));
    QVERIFY(out.splash);
    QCOMPARE(out.fontName, in.fontName);
    QCOMPARE(out.recent, in.recent);
}

void tst_frmmain::minimumSizeAndDefaultPlacement()
{
    ScriptedServices s;
    frmMain w(s.services());
    w.show();
    // The request for a smaller size is held at the window's minimum, 634 by 511.
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(634, 511));

    s.prompter.answers.enqueue(Answer::No);
    const QRect before = w.geometry();
    // The question comes first, and No leaves the geometry as it was.
    w.showDefaultPlacement();
    QCOMPARE(w.geometry(), before);
    QCOMPARE(s.prompter.shown[0].text, QStringLiteral("位置・サイズをデフォルトに戻してもいいですか？"));
    QCOMPARE(s.prompter.shown[0].title, QStringLiteral("ウィンドウの位置・サイズをデフォルトにする"));
    QCOMPARE(s.prompter.shown[0].buttons, Prompter::Buttons::YesNo);

    s.prompter.answers.enqueue(Answer::Yes);
    const QRect screen = w.screen()->geometry();
    w.showDefaultPlacement();
    // 9615 / 15 and 7665 / 15 give a default size of 641 by 511.
    QCOMPARE(w.size(), QSize(9615 / 15, 7665 / 15));
    // The expected x is worked out from the screen width and the width before the reset.
    QCOMPARE(w.geometry().x(), (screen.width() - before.width()) / 2);
}

QTEST_MAIN(tst_frmmain)
#include "tst_frmmain.moc"
