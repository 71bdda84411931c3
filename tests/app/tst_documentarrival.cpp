// Documents that arrive by the command line at start-up, by a drop onto the
// editor, and through the chooser of several files.
#include "app/frmFileList.h"
#include "app/frmMain.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/recentfiles.h"
#include "platform/utf8.h"
#include "app/frmNewShortCut.h"
#include "editor/editortext.h"
#include "support/events.h"
#include "support/modal.h"
#include "support/windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using Answer = Prompter::Answer;

namespace {

// The start document's text; tests expect it whenever nothing gets loaded.
const QString StartText = u"edit=topic\r\n"_s;

// The error text for an extension that is refused. For example, warning("txt") quotes txt before
// the fixed message.
QString warning(const QString &extension)
{
    return u'"' + extension + u"\" この拡張子は登録できません。"_s;
}

// The list widget's entries, in row order.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The text of each message the scripted prompter recorded, in the order shown.
QStringList texts(const ScriptedPrompter &p)
{
    QStringList out;
    for (const auto &m : p.shown)
        out << m.text;
    return out;
}

// Builds file URLs from local paths. The caller owns the data and must keep it alive across both
// events of dragAndDrop.
std::unique_ptr<QMimeData> filesData(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

// Drags the data over the editor and drops it there as the window system
// would; answers whether the editor accepted the drag with the copy effect.
bool dragAndDrop(frmMain &w, const QMimeData *data, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
{
    // The events go to the editor's viewport, where scroll-area widgets receive drags.
    QWidget *target = w.Text1->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The enter counts as accepted only if the editor also chose the copy action; with a move-only
    // offer it cannot.
    const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    // The drop is sent even after a refused enter, so a drop handler that ignores the enter's
    // outcome is caught. Any disagreement between the two returns false.
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    if (accepted != drop.isAccepted())
        return false;
    return accepted;
}

}  // namespace

class tst_documentarrival : public QObject
{
    Q_OBJECT
private slots:
    void startupExamination_data();
    void startupExamination();
    void startupWithoutFileOpensTheWizard();
    void startupFileIsInTheEditorOnceShown();
    void drops_data();
    void drops();
    void refusedDrags_data();
    void refusedDrags();
    void dropOnModifiedDocument_data();
    void dropOnModifiedDocument();
    void chooser_data();
    void chooser();
    void chooserPlacesAndCaptions();
    void listedLoadKeepsModeRecentAndBytes();
    void failedListedLoadChangesNothing();
    void utf8Files_data();
    void utf8Files();
    void utf8FileThatTheCodePageCannotHold();
    void nameThatIsNotUtf8FromTheCommandLine();
    void nameThatIsNotUtf8Dropped();
};

// Arguments are given as paths, and a lone "/" separates several files in one command line.
void tst_documentarrival::startupExamination_data()
{
    QTest::addColumn<QStringList>("arguments");   // "$" stands for the test's folder
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("offered");     // the chooser's entries; empty: no chooser
    QTest::addColumn<QString>("loaded");          // the file that ends up open, or none
    QTest::newRow("one file: loaded at once")
        << QStringList{u"$/a.exs"_s} << QStringList{} << QStringList{} << u"$/a.exs"_s;
    QTest::newRow("a path with spaces is one file")
        << QStringList{u"$/my doc.exs"_s} << QStringList{} << QStringList{} << u"$/my doc.exs"_s;
    QTest::newRow("memo.txt: warned about, loaded all the same")
        << QStringList{u"$/memo.txt"_s} << QStringList{warning(u"txt"_s)} << QStringList{} << u"$/memo.txt"_s;
    // The "/" separator yields two candidates, so the chooser opens and Return loads the first
    // entry.
    QTest::newRow("two files: the chooser, Enter opens the first")
        << QStringList{u"$/a.exs"_s, u"/"_s, u"$/b.exs"_s} << QStringList{}
        << QStringList{u"$/a.exs"_s, u"$/b.exs"_s} << u"$/a.exs"_s;
    // A trailing separator leaves an empty candidate. It is warned about with an empty extension
    // and still listed.
    QTest::newRow("trailing separator: an empty candidate")
        << QStringList{u"$/a.exs"_s, u"/"_s, QString()} << QStringList{warning(QString())}
        << QStringList{u"$/a.exs"_s, QString()} << u"$/a.exs"_s;
    // At start-up an upper-case extension is warned about but kept as a candidate, unlike a drop.
    QTest::newRow("capitals warned, kept as candidates")
        << QStringList{u"$/A.EXS"_s, u"/"_s, u"$/b.exs"_s} << QStringList{warning(u"EXS"_s)}
        << QStringList{u"$/A.EXS"_s, u"$/b.exs"_s} << u"$/A.EXS"_s;
}

void tst_documentarrival::startupExamination()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, offered);
    QFETCH(QString, loaded);
    ScriptedServices s;
    const QString dir = s.folder.path();
    // Each "$" becomes the test's temporary folder, in arguments, chooser entries and the expected
    // file alike.
    for (QString &a : arguments)
        a.replace(u'$', dir);
    for (QString &o : offered)
        o.replace(u'$', dir);
    loaded.replace(u'$', dir);
    // Each file holds "file <name>" plus CRLF; the editor text check later expects it without the
    // trailing line break.
    for (const char *name : {"a.exs", "b.exs", "my doc.exs", "memo.txt", "A.EXS"})
        writeBytes(s.path(QLatin1String(name)), QByteArray("file ") + name + "\r\n");

    bool chooserShown = false;
    // The chooser handler is set only when a chooser is expected; onNext handles the next modal
    // frmFileList and sets chooserShown.
    if (!offered.isEmpty()) {
        Modal::onNext<frmFileList>([&](frmFileList *chooser) {
            QCOMPARE(entries(chooser->List1), offered);
            // Nothing is preselected, so Return must fall back to the first entry and close the
            // chooser.
            QVERIFY(chooser->List1->selectedItems().isEmpty());
            QTest::keyClick(chooser, Qt::Key_Return);
            QVERIFY(!chooser->isVisible());
        }, &chooserShown);
    }
    frmMain w(s.services());
    QList<QByteArray> bytes;
    // The arguments reach CommandLine::files as UTF-8 bytes, like raw process arguments.
    for (const QString &argument : arguments)
        bytes << argument.toUtf8();
    w.session()->examineCommandLine(CommandLine::files(bytes));
    // The chooser appeared if and only if entries were expected.
    QCOMPARE(chooserShown, !offered.isEmpty());
    QCOMPARE(texts(s.prompter), warnings);
    // Every warning is an error-titled exclamation.
    for (const auto &m : s.prompter.shown) {
        QCOMPARE(m.title, u"エラー"_s);
        QCOMPARE(m.icon, Prompter::Icon::Exclamation);
    }
    // The chosen file is loaded unmodified with save enabled; loading from the command line leaves
    // the recent list empty.
    QCOMPARE(w.session()->filePass(), loaded);
    QCOMPARE(w.Text1->documentText(), u"file "_s + QFileInfo(loaded).fileName());
    QVERIFY(w.session()->saveEnabled());
    QCOMPARE(w.Panels[1]->text(), u"変更なし"_s);
    QCOMPARE(w.session()->recentFiles().count(), 0);
}

void tst_documentarrival::startupWithoutFileOpensTheWizard()
{
    // Cancelled: the start text stays.
    {
        ScriptedServices s;
        bool shown = false;
        // The wizard's parent is the main window, which is not yet visible at that point.
        Modal::onNext<frmNewShortCut>([](frmNewShortCut *wizard) {
            QCOMPARE(wizard->parentWidget()->objectName(), u"frmMain"_s);
            QVERIFY(!wizard->parentWidget()->isVisible());
            // Escape cancels the wizard.
            QTest::keyClick(wizard, Qt::Key_Escape);
        }, &shown);
        // Starting with no file opens the wizard before the constructor returns.
        StartedWindow w(s.services(), QStringList{});
        QVERIFY(shown);
        QCOMPARE(w.Text1->documentText(), StartText);
        QVERIFY(s.prompter.shown.isEmpty());
    }
    // Finished with the command box: a command shortcut without a file.
    ScriptedServices s;
    // Clicking Check6 and then Command4 finishes the wizard along the command path that the checks
    // below expect.
    Modal::onNext<frmNewShortCut>([](frmNewShortCut *wizard) {
        wizard->Check6->click();
        wizard->Command4->click();
    });
    StartedWindow w(s.services(), QStringList{});
    // The text the wizard writes for this path, with CRLF line breaks.
    QCOMPARE(w.Text1->documentText(), u"'作成者：Brisvaneユーザー\r\nedit=command\r\nshell(\"\",\"\")"_s);
    QVERIFY(w.session()->commandMode());
    // The result is a command document without a path, so save stays disabled until a save-as.
    QVERIFY(w.session()->filePass().isEmpty());
    QVERIFY(!w.session()->saveEnabled());
}

void tst_documentarrival::startupFileIsInTheEditorOnceShown()
{
    ScriptedServices s;
    // BRVN_FIXTURES is the fixtures folder given at build time. The copy is saved, so the fixture
    // itself stays unchanged.
    const QString lossless = QStringLiteral(BRVN_FIXTURES) + u"/lossless.exs"_s;
    const QString copy = s.path(u"lossless.exs"_s);
    writeBytes(copy, readBytes(lossless));
    StartedWindow w(s.services(), QStringList{copy});
    // The byte-count panel is already filled before the window is shown.
    const auto counted = Messages::byteCountText(readBytes(lossless).size());
    QCOMPARE(w.Panels[2]->text(), counted);
    QCOMPARE(w.Panels[1]->text(), u"変更なし"_s);

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The text reached the document without counting as an edit.
    QVERIFY(!w.Text1->hasWaitingContent());
    // More than one block shows the CRLF lines were split into paragraphs.
    QVERIFY(w.Text1->document()->blockCount() > 1);
    QCOMPARE(w.Panels[1]->text(), u"変更なし"_s);
    QCOMPARE(w.Panels[2]->text(), counted);
    QVERIFY(w.session()->FileSave());
    // Saving unedited writes back every byte, plus a CRLF after the last line.
    QCOMPARE(readBytes(copy), readBytes(lossless) + "\r\n");
}

void tst_documentarrival::drops_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("loaded");  // empty: the document stays
    QTest::newRow("one file: loaded") << QStringList{u"a.exs"_s} << QStringList{} << QStringList{} << u"a.exs"_s;
    // memo.txt is warned about and dropped; the single remaining candidate loads with no chooser.
    QTest::newRow("memo.txt and a.exs: warning, then a.exs directly")
        << QStringList{u"memo.txt"_s, u"a.exs"_s} << QStringList{warning(u"txt"_s)} << QStringList{} << u"a.exs"_s;
    QTest::newRow("only a txt: the warning alone")
        << QStringList{u"memo.txt"_s} << QStringList{warning(u"txt"_s)} << QStringList{} << QString();
    // On a drop an upper-case extension is refused outright, unlike at start-up.
    QTest::newRow("capitals are not a candidate")
        << QStringList{u"A.EXS"_s} << QStringList{warning(u"EXS"_s)} << QStringList{} << QString();
    // The chooser lists the candidates in dropped order, skipping the refused txt.
    QTest::newRow("two files: the chooser, in the dropped order")
        << QStringList{u"b.exs"_s, u"memo.txt"_s, u"a.exs"_s} << QStringList{warning(u"txt"_s)}
        << QStringList{u"b.exs"_s, u"a.exs"_s} << u"b.exs"_s;
}

void tst_documentarrival::drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, offered);
    QFETCH(QString, loaded);
    MainWindowFixture f;
    QVERIFY(f.show());
    QStringList paths;
    // Each file holds its own name, so the editor text equals the name of the file that loaded.
    for (const QString &name : {u"a.exs"_s, u"b.exs"_s, u"memo.txt"_s, u"A.EXS"_s})
        writeBytes(f.s.path(name), name.toUtf8());
    for (const QString &name : dropped)
        paths << f.s.path(name);
    bool chooserShown = false;
    if (!offered.isEmpty()) {
        Modal::onNext<frmFileList>([&](frmFileList *chooser) {
            QStringList expected;
            for (const QString &name : offered)
                expected << f.s.path(name);
            QCOMPARE(entries(chooser->List1), expected);
            // Command1 opens the choice; with none selected the first entry loads.
            chooser->Command1->click();
        }, &chooserShown);
    }
    const auto data = filesData(paths);
    QVERIFY(dragAndDrop(f.w, data.get()));
    // QTRY_COMPARE waits because the drop's outcome may come after sendEvent returns; flush runs
    // before checking that the start document stayed.
    if (loaded.isEmpty()) {
        QTRY_COMPARE(texts(f.s.prompter), warnings);
        flush();
        QCOMPARE(f.w.Text1->documentText(), StartText);
        QVERIFY(f.w.session()->filePass().isEmpty());
    } else {
        QTRY_COMPARE(f.w.session()->filePass(), f.s.path(loaded));
        // Only the extension warnings were shown: the start document is unmodified, so no save
        // question came.
        QCOMPARE(texts(f.s.prompter), warnings);  // no save question: not modified
        QCOMPARE(f.w.Text1->documentText(), loaded);
        QCOMPARE(f.w.Panels[1]->text(), u"変更なし"_s);
        QVERIFY(f.w.session()->saveEnabled());
    }
    QCOMPARE(chooserShown, !offered.isEmpty());
}

void tst_documentarrival::refusedDrags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << u"text"_s;
    QTest::newRow("a web address") << u"remote"_s;
    QTest::newRow("a local file with a web address") << u"mixed"_s;
    // Local files whose offer lacks the copy action.
    QTest::newRow("files offered only to be moved") << u"move only"_s;
}

void tst_documentarrival::refusedDrags()
{
    QFETCH(QString, kind);
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString file = f.s.path(u"a.exs"_s);
    writeBytes(file, "a");
    QMimeData data;
    Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    // Builds one refused payload per row: plain text, a remote URL, a local file mixed with a
    // remote URL, or a local file offered for moving only.
    if (kind == u"text")
        data.setText(u"nowpc"_s);
    else if (kind == u"remote")
        data.setUrls({QUrl(u"https://example.org/a.exs"_s)});
    else if (kind == u"mixed")
        data.setUrls({QUrl::fromLocalFile(file), QUrl(u"https://example.org/b.exs"_s)});
    else {
        data.setUrls({QUrl::fromLocalFile(file)});
        offered = Qt::MoveAction;
    }
    // Each payload must be refused, and nothing may change afterwards: no load, no modified flag,
    // no message.
    QVERIFY(!dragAndDrop(f.w, &data, offered));
    flush();
    QCOMPARE(f.w.Text1->documentText(), StartText);
    QVERIFY(f.w.session()->filePass().isEmpty());
    QCOMPARE(f.w.Panels[1]->text(), u"変更なし"_s);
    QVERIFY(f.s.prompter.shown.isEmpty());
}

void tst_documentarrival::dropOnModifiedDocument_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsChosen");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("no: discard and load") << true << int(Answer::No) << false << true;
    QTest::newRow("cancel: untouched") << true << int(Answer::Cancel) << false << false;
    QTest::newRow("yes with a file: save, then load") << true << int(Answer::Yes) << false << true;
    // No file yet, so Yes leads to save-as, answered with mine.
    QTest::newRow("yes, saved as: load") << false << int(Answer::Yes) << true << true;
    // No save-as answer is queued; this row expects the edits kept and no load.
    QTest::newRow("yes, save-as cancelled: edits kept, nothing loaded")
        << false << int(Answer::Yes) << false << false;
}

void tst_documentarrival::dropOnModifiedDocument()
{
    QFETCH(bool, hasFile);
    QFETCH(int, answer);
    QFETCH(bool, saveAsChosen);
    QFETCH(bool, loaded);
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString mine = f.s.path(u"mine.exs"_s);
    const QString dropped = f.s.path(u"dropped.exs"_s);
    writeBytes(dropped, "dropped");
    // Opened through the dialog so the document has mine as its path before the edit.
    if (hasFile) {
        writeBytes(mine, "old\r\n");
        f.s.fileDialogs.openAnswers.enqueue(mine);
        f.w.session()->FileOpen();
    }
    // The edit marks the document modified, which is what triggers the save question on drop.
    f.w.Text1->setDocumentText(u"edited"_s);
    // The queued answer replies to the save question that the drop raises.
    f.s.prompter.answers.enqueue(Answer(answer));
    if (saveAsChosen)
        f.s.fileDialogs.saveAnswers.enqueue(mine);
    const auto data = filesData({dropped});
    QVERIFY(dragAndDrop(f.w, data.get()));
    // Exactly one message, the save question, is shown before the outcome.
    QTRY_COMPARE(f.s.prompter.shown.size(), 1);
    flush();
    QCOMPARE(f.s.prompter.shown[0].text, u"内容が変更されています。保存しますか？"_s);
    QCOMPARE(f.s.prompter.shown[0].title, u"保存確認"_s);
    QCOMPARE(f.s.prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(f.s.prompter.shown[0].buttons, Prompter::Buttons::YesNoCancel);
    QCOMPARE(f.w.Text1->documentText(), loaded ? u"dropped"_s : u"edited"_s);
    // Loaded means the dropped path; otherwise the path is unchanged: mine if opened, else empty.
    QCOMPARE(f.w.session()->filePass(), loaded ? dropped : hasFile ? mine : QString());
    QCOMPARE(f.w.Panels[1]->text(), loaded ? u"変更なし"_s : u"変更あり"_s);
    // A save happens only on Yes with a target: an existing path or a chosen save-as name.
    const bool saved = answer == int(Answer::Yes) && (hasFile || saveAsChosen);
    // The saved text gains CRLF. Unsaved, mine keeps "old" with CRLF if it was opened; otherwise
    // the expected contents are empty.
    QCOMPARE(readBytes(mine), saved ? QByteArray("edited\r\n") : hasFile ? QByteArray("old\r\n") : QByteArray());
}

void tst_documentarrival::chooser_data()
{
    // The row index to double-click first, or -1 for none.
    QTest::addColumn<int>("chosen");       // -1: none
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("loaded");   // empty: nothing
    QTest::newRow("Enter without a choice: the first") << -1 << int(Qt::Key_Return) << u"a.exs"_s;
    QTest::newRow("Enter with the second chosen") << 1 << int(Qt::Key_Return) << u"b.exs"_s;
    QTest::newRow("Esc: nothing") << 1 << int(Qt::Key_Escape) << QString();
}

void tst_documentarrival::chooser()
{
    QFETCH(int, chosen);
    QFETCH(int, key);
    QFETCH(QString, loaded);
    MainWindowFixture f;
    QVERIFY(f.show());
    writeBytes(f.s.path(u"a.exs"_s), "a.exs");
    writeBytes(f.s.path(u"b.exs"_s), "b.exs");
    Modal::onNext<frmFileList>([&](frmFileList *c) {
        // The chooser is owned by the main window.
        QCOMPARE(c->parentWidget(), &f.w);
        if (chosen >= 0) {
            // Double-clicking only chooses.
            const QRect r = c->List1->visualItemRect(c->List1->item(chosen));
            QTest::mouseDClick(c->List1->viewport(), Qt::LeftButton, {}, r.center());
            QVERIFY(c->isVisible());
        }
        // The key goes to the list; either key must close the chooser.
        QTest::keyClick(c->List1, Qt::Key(key));
        QVERIFY(!c->isVisible());
    });
    const auto data = filesData({f.s.path(u"a.exs"_s), f.s.path(u"b.exs"_s)});
    QVERIFY(dragAndDrop(f.w, data.get()));
    if (loaded.isEmpty()) {
        // With Esc nothing loads; waits until no modal widget remains before checking.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        flush();
        QCOMPARE(f.w.Text1->documentText(), StartText);
        QVERIFY(f.w.session()->filePass().isEmpty());
    } else {
        QTRY_COMPARE(f.w.session()->filePass(), f.s.path(loaded));
        QCOMPARE(f.w.Text1->documentText(), loaded);
    }
}

// Checks the chooser's fixed title, size, modality, widget geometry and texts.
void tst_documentarrival::chooserPlacesAndCaptions()
{
    QWidget owner;
    frmFileList c(&owner, {u"/x/a.exs"_s});
    QCOMPARE(c.windowTitle(), u"複数のドラッグ＆ドロップされたファイル"_s);
    QCOMPARE(c.size(), QSize(312, 205));
    QVERIFY(c.isModal());
    // Neither the close button nor the minimise or maximise buttons are offered.
    QVERIFY(!(c.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    // One row per child widget: object name, text, tooltip and geometry within the dialog.
    struct Row { QWidget *w; const char *name; QString text, tip; QRect place; };
    const Row rows[] = {
        {c.Label1, "Label1", u"以下のファイルがドロップされました。開くファイルを指定して下さい。"_s, {}, {12, 10, 189, 25}},
        {c.List1, "List1", {}, u"ドロップしたファイルの中で開きたいファイルを選択します"_s, {13, 35, 287, 136}},
        {c.Command1, "Command1", u"開く"_s, u"選択したファイルを開きます"_s, {14, 174, 92, 28}},
        {c.Command2, "Command2", u"キャンセル"_s, u"ウィンドウを閉じます"_s, {106, 174, 92, 28}},
    };
    for (const Row &r : rows) {
        QCOMPARE(r.w->objectName(), QLatin1String(r.name));
        QCOMPARE(r.w->geometry(), r.place);
        QCOMPARE(r.w->toolTip(), r.tip);
        // Text is compared only for labels and buttons; the list's empty text column goes
        // unchecked.
        if (auto *l = qobject_cast<QLabel *>(r.w))
            QCOMPARE(l->text(), r.text);
        if (auto *b = qobject_cast<QPushButton *>(r.w))
            QCOMPARE(b->text(), r.text);
    }
    // Command1 is the default button, which is how Enter opens the choice.
    QVERIFY(c.Command1->isDefault());
    QCOMPARE(c.List1->selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_documentarrival::listedLoadKeepsModeRecentAndBytes()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    // Command mode from a file opened by the dialog, which is the recent entry.
    const QString command = f.s.path(u"command.exs"_s);
    writeBytes(command, "edit=command\r\n");
    f.s.fileDialogs.openAnswers.enqueue(command);
    f.w.session()->FileOpen();
    // A file starting with "edit=command" opened through the dialog enters command mode.
    QVERIFY(f.w.session()->commandMode());
    const QString lossless = QStringLiteral(BRVN_FIXTURES) + u"/lossless.exs"_s;
    const QString copy = f.s.path(u"lossless.exs"_s);
    writeBytes(copy, readBytes(lossless));

    const auto data = filesData({copy});
    QVERIFY(dragAndDrop(f.w, data.get()));
    QTRY_COMPARE(f.w.session()->filePass(), copy);
    // Dropping an ordinary file keeps command mode on.
    QVERIFY(f.w.session()->commandMode());
    // A drop does not add to the recent list; its only entry is the file opened through the
    // dialog.
    QCOMPARE(f.w.session()->recentFiles().count(), 1);
    QCOMPARE(f.w.session()->recentFiles().path(1), command);
    QVERIFY(action(f.w, "mnuFileSave")->isEnabled());
    QCOMPARE(f.w.Panels[1]->text(), u"変更なし"_s);
    // Saved unedited, every byte stays (the last line gains its line break).
    QCOMPARE(f.w.Text1->byteCount(), readBytes(lossless).size());
    QVERIFY(f.w.session()->FileSave());
    QCOMPARE(readBytes(copy), readBytes(lossless) + "\r\n");

    // Ordinary file in command mode: still command mode; a command file
    // dropped in normal mode does not enter it.
    f.w.session()->leaveCommandMode();
    const auto again = filesData({command});
    QVERIFY(dragAndDrop(f.w, again.get()));
    QTRY_COMPARE(f.w.session()->filePass(), command);
    QVERIFY(!f.w.session()->commandMode());
    QVERIFY(menu(f.w, "mnuStatement")->menuAction()->isVisible());
    // The open dialog was used once, for the first file only.
    QCOMPARE(f.s.fileDialogs.opened.size(), 1);
}

void tst_documentarrival::failedListedLoadChangesNothing()
{
    // At start-up: the error names the file, then the start document.
    ScriptedServices s;
    const QString missing = s.path(u"missing.exs"_s);
    StartedWindow w(s.services(), QStringList{missing});
    // One critical error naming the missing file, after which the start document stays.
    QCOMPARE(s.prompter.shown.size(), 1);
    QCOMPARE(s.prompter.shown[0].title, u"エラー"_s);
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Critical);
    QVERIFY(s.prompter.shown[0].text.contains(missing));
    QCOMPARE(s.prompter.shown[0].text, u"ファイル「"_s + missing + u"」を開けませんでした。\r\nファイルまたはフォルダーが見つかりません。"_s);
    QCOMPARE(w.Text1->documentText(), StartText);
    QVERIFY(w.session()->filePass().isEmpty());
    QVERIFY(!w.session()->saveEnabled());
    QCOMPARE(w.Panels[1]->text(), u"変更なし"_s);

    // A drop onto an edited document with a file, answered No: the file
    // could not be read (a folder), so nothing changes, not even the indicator.
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString mine = f.s.path(u"mine.exs"_s);
    writeBytes(mine, "mine");
    f.s.fileDialogs.openAnswers.enqueue(mine);
    f.w.session()->FileOpen();
    f.w.Text1->setDocumentText(u"edited"_s);
    // A folder with an .exs name passes the extension check yet cannot be read as a file.
    QDir(f.s.folder.path()).mkdir(u"folder.exs"_s);
    // Answers the save question No, so the failed read comes after discarding.
    f.s.prompter.answers.enqueue(Answer::No);
    const auto data = filesData({f.s.path(u"folder.exs"_s)});
    QVERIFY(dragAndDrop(f.w, data.get()));
    // Two messages: the save question, then the read error.
    QTRY_COMPARE(f.s.prompter.shown.size(), 2);
    QCOMPARE(f.s.prompter.shown[1].title, u"エラー"_s);
    QVERIFY(f.s.prompter.shown[1].text.contains(f.s.path(u"folder.exs"_s)));
    // The failed read leaves text, path and modified indicator as before the drop.
    QCOMPARE(f.w.Text1->documentText(), u"edited"_s);
    QCOMPARE(f.w.session()->filePass(), mine);
    QCOMPARE(f.w.Panels[1]->text(), u"変更あり"_s);
}

namespace {

// Another editor's file: UTF-8 with LF line ends, one line a command.
const QByteArray Utf8File = u"'作成者：山田\nedit=command\ntextin={\\b 操作の手順}\n"_s.toUtf8();
// The same document in the code page, as a save writes it.
const QByteArray Utf8FileSaved = "'\x8d\xec\x90\xac\x8e\xd2\x81\x46\x8e\x52\x93\x63\r\nedit=command\r\n"
                                 "textin={\\b \x91\x80\x8d\xec\x82\xcc\x8e\xe8\x8f\x87}\r\n";

}  // namespace

// Each source is tried with both answers, plus one dialog row whose file starts with a byte-order
// mark.
void tst_documentarrival::utf8Files_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("byteOrderMark");
    for (const QString &source : {u"command line"_s, u"drop"_s, u"open dialog"_s, u"recent entry"_s}) {
        QTest::addRow("%s, Yes", qPrintable(source)) << source << true << false;
        QTest::addRow("%s, No", qPrintable(source)) << source << false << false;
    }
    QTest::newRow("open dialog, byte-order mark, Yes") << u"open dialog"_s << true << true;
}

void tst_documentarrival::utf8Files()
{
    QFETCH(QString, source);
    QFETCH(bool, yes);
    QFETCH(bool, byteOrderMark);
    ScriptedServices s;
    const QString path = s.path(u"from another editor.exs"_s);
    // The mark is three bytes put before the same UTF-8 body.
    const QByteArray bytes = (byteOrderMark ? QByteArray("\xef\xbb\xbf") : QByteArray()) + Utf8File;
    writeBytes(path, bytes);
    // Answers the question about reading the file as UTF-8.
    s.prompter.answers.enqueue(yes ? Answer::Yes : Answer::No);

    // One pointer holds either window kind, so the checks below are shared.
    std::unique_ptr<frmMain> w;
    if (source == u"command line"_s) {
        w = std::make_unique<StartedWindow>(s.services(), QStringList{path});
        w->show();
    } else {
        w = std::make_unique<frmMain>(s.services());
        w->show();
        if (source == u"drop"_s) {
            const auto data = filesData({path});
            QVERIFY(dragAndDrop(*w, data.get()));
        } else if (source == u"open dialog"_s) {
            s.fileDialogs.openAnswers.enqueue(path);
            w->session()->FileOpen();
        } else {
            // The recent-entry route restores a list holding the one path, then opens entry 1.
            RecentFiles recent;
            recent.update(path);
            w->session()->restore(recent, QString());
            w->session()->openRecent(1);
        }
    }
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_COMPARE(w->session()->filePass(), path);
    // The UTF-8 question is the only message for every source.
    QCOMPARE(s.prompter.shown.size(), 1);
    // The question shows the first line that the two readings give differently.
    const QString question = s.prompter.shown[0].text;
    // Only the prefix is compared; the code-page reading of the first line is left unchecked.
    QVERIFY2(question.startsWith(u"このファイルはUTF-8で書かれているようです。UTF-8として読み込み、"
                                 "保存するときにシフトJISに変換しますか？\r\n\r\n1行目の読み方：\r\n"
                                 "・UTF-8として：'作成者：山田\r\n・シフトJISとして：'"_s),
             qPrintable(question));
    QCOMPARE(s.prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(s.prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    QVERIFY(w->session()->saveEnabled());
    // Only the dialog and the recent entries look for a command shortcut.
    const bool scans = source == u"open dialog"_s || source == u"recent entry"_s;
    if (yes) {
        // LF endings become CRLF and the final line break is dropped.
        QCOMPARE(w->Text1->documentText(), u"'作成者：山田\r\nedit=command\r\ntextin={\\b 操作の手順}"_s);
        // Converting counts as a change, so the document is modified right after loading.
        QCOMPARE(w->Panels[1]->text(), u"変更あり"_s);
        QVERIFY(w->session()->isModified());
        QCOMPARE(w->session()->commandMode(), scans);
        // The count is the saved size minus 2, the trailing CRLF that the editor text does not
        // hold.
        QCOMPARE(w->Panels[2]->text(), Messages::byteCountText(Utf8FileSaved.size() - 2));
        QVERIFY(w->session()->FileSave());
        // Saving writes the converted bytes, identical to Utf8FileSaved.
        QCOMPARE(readBytes(path), Utf8FileSaved);
        QCOMPARE(w->Panels[1]->text(), u"変更なし"_s);
    } else {
        // As every file: one line (lone LFs stay in it), every byte kept.
        QCOMPARE(w->Text1->document()->blockCount(), 1);
        QCOMPARE(w->Panels[1]->text(), u"変更なし"_s);
        QCOMPARE(w->session()->commandMode(), scans);
        QVERIFY(w->session()->FileSave());
        // Unconverted, the bytes are written back as they were, plus one CRLF at the end.
        QCOMPARE(readBytes(path), bytes + "\r\n");
    }
}

void tst_documentarrival::utf8FileThatTheCodePageCannotHold()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const QString path = f.s.path(u"check.exs"_s);
    // A character that the save's code page cannot hold.
    const QByteArray bytes = u"textin={✓ 済み}\n"_s.toUtf8();
    writeBytes(path, bytes);
    f.s.prompter.answers.enqueue(Answer::Yes);
    f.s.fileDialogs.openAnswers.enqueue(path);
    f.w.session()->FileOpen();
    QCOMPARE(f.w.Text1->documentText(), u"textin={✓ 済み}"_s);
    // Refused on saving, as any such character: the file stays as it was.
    QVERIFY(!f.w.session()->FileSave());
    // The second message is an error naming the character, and the file on disk is left as it was.
    QCOMPARE(f.s.prompter.shown.size(), 2);
    QCOMPARE(f.s.prompter.shown[1].title, u"エラー"_s);
    QVERIFY(f.s.prompter.shown[1].text.contains(u"✓"_s));
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(f.w.Panels[1]->text(), u"変更あり"_s);
}

void tst_documentarrival::nameThatIsNotUtf8Dropped()
{
    // A file manager's drop of a name as an old archive unpacks it: the URI
    // list holds the code page 932 bytes percent-encoded, as GLib writes it.
    MainWindowFixture f;
    QVERIFY(f.show());
    // The name is built from raw bytes, not from a QString, so its bytes reach the file system
    // unchanged.
    const QByteArray name = QFile::encodeName(f.s.folder.path()) + "/\x93\xfa\x96\x7b.exs";
    // fopen takes the raw bytes; a QString path would be encoded again.
    FILE *out = std::fopen(name.constData(), "wb");
    QVERIFY(out);
    std::fputs("edit=title\r\n", out);
    std::fclose(out);
    QMimeData data;
    // Percent-encodes everything but "/", and CRLF ends the single uri-list line.
    data.setData(u"text/uri-list"_s, "file://" + name.toPercentEncoding("/") + "\r\n");
    QVERIFY(dragAndDrop(f.w, &data));
    QTRY_COMPARE(f.w.Text1->documentText(), u"edit=title"_s);
    QVERIFY2(f.s.prompter.shown.isEmpty(), qPrintable(f.s.prompter.shown.value(0).text));
    // The session keeps the name's original bytes.
    QCOMPARE(f.w.session()->file().bytes(), name);
}

void tst_documentarrival::nameThatIsNotUtf8FromTheCommandLine()
{
    // A name as an old archive unpacks it: code page 932 bytes.
    ScriptedServices s;
    // The name's bytes are written raw, like those of the dropped file.
    const QByteArray name = QFile::encodeName(s.folder.path()) + "/\xff\xfe\x82\xa0.exs";
    FILE *out = std::fopen(name.constData(), "wb");
    QVERIFY(out);
    std::fputs("edit=topic\r\n", out);
    std::fclose(out);
    // Passed as argc and argv, the same way a process receives them.
    const char *argv[] = {"brvn", name.constData()};
    frmMain w(s.services());
    w.session()->examineCommandLine(CommandLine::files(2, argv));
    QVERIFY2(s.prompter.shown.isEmpty(), qPrintable(s.prompter.shown.value(0).text));
    QCOMPARE(w.Text1->documentText(), u"edit=topic"_s);
    // systemName maps the stored path back to the original bytes.
    QCOMPARE(Utf8::systemName(w.session()->filePass()), name);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Text1->setDocumentText(u"edit=title"_s);
    QVERIFY(w.session()->FileSave());
    // Read back by the bytes of the name: Qt's own names cannot reach it.
    QByteArray back(64, '\0');
    // Opened by the raw bytes, since no QString path reaches this name.
    out = std::fopen(name.constData(), "rb");
    QVERIFY(out);
    // Keeps only the bytes read; 64 is more than the 12 expected.
    back.truncate(qsizetype(std::fread(back.data(), 1, size_t(back.size()), out)));
    std::fclose(out);
    QCOMPARE(back, QByteArray("edit=title\r\n"));
}

// A full application object, since these tests create widgets and send events.
QTEST_MAIN(tst_documentarrival)
#include "tst_documentarrival.moc"
