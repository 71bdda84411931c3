/*
 * Tests the shipped help and the window that shows it. The window cases build a main window whose
 * services point at the help's contents page, open help with F1 or the menu, and look at the
 * browser's page, its history and its placement. The content cases read the HTML straight from
 * disk. They follow every href and src from the contents, failing on external, dangling or
 * anchorless links and unreadable pictures, and on any page the walk never reached. One case also
 * checks that each word quoted in the vocabulary header appears in the contents.
 */
#include "app/frmHelp.h"
#include "app/frmMain.h"
#include "support/windows.h"
#include "editor/editortext.h"
#include "support/scriptedservices.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

using namespace Qt::StringLiterals;

// The help as it is shipped (the copy beside the program in the build tree,
// which is what gets installed), and the window that shows it.
class tst_help : public QObject
{
    Q_OBJECT
private slots:
    void f1AndTheMenuOpenTheContentsWhateverTheCurrentFolder();
    void aMissingHelpIsSaidInTheWindow();
    void everyLinkAndPictureResolves();
    void contentsListEveryStatementOfTheVocabulary();
    void opensCentredOnTheMainWindowAndClosesWithEsc();
};

namespace {

// The folder is fixed by the build, so the tests see the same files that get installed.
const QString HelpDir = QStringLiteral(BRVN_HELP_DIR);
const QString Contents = HelpDir + QStringLiteral("/index.html");

QString readText(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string, which later shows up as a missing anchor or word
    // rather than an error here.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The targets of href and src attributes, in page order.
QStringList attributeValues(const QString &html, const QString &attribute)
{
    QStringList values;
    // Only double-quoted values are captured; single-quoted or unquoted attributes are not seen.
    const QRegularExpression re(attribute + QStringLiteral(R"re(\s*=\s*"([^"]*)")re"));
    for (auto it = re.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

}  // namespace

void tst_help::f1AndTheMenuOpenTheContentsWhateverTheCurrentFolder()
{
    ScriptedServices s;
    Services services = s.services();
    services.helpFile = Contents;
    frmMain w(services);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The current folder is moved away for the keypress only, so a help path taken relative to it
    // would fail to load; it is restored at once.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QTest::keyClick(w.editor(), Qt::Key_F1);
    QDir::setCurrent(before);

    frmHelp *help = w.helpWindow();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QTextBrowser *browser = help->findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
    QCOMPARE(browser->source(), QUrl::fromLocalFile(Contents));
    QVERIFY(browser->document()->toPlainText().contains(QStringLiteral("目次")));
    // Help opens in the program's own window, so the launcher records no file.
    QVERIFY(s.launcher.helpFiles.isEmpty());  // no outside viewer is asked

    // After wandering off, the menu item brings the same window back to the
    // contents, and back and forward follow the pages seen.
    browser->setSource(QUrl::fromLocalFile(HelpDir + QStringLiteral("/statements.html")));
    auto *back = help->findChild<QAction *>(QStringLiteral("helpBack"));
    // QTRY waits for the browser to update its history after setSource.
    QTRY_VERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(browser->source(), QUrl::fromLocalFile(Contents));
    help->findChild<QAction *>(QStringLiteral("helpForward"))->trigger();
    QCOMPARE(browser->source().fileName(), QStringLiteral("statements.html"));

    help->hide();
    QCOMPARE(action(w, "mnuHelpHelp")->text(), QStringLiteral("ヘルプの表示(&H)"));
    // The menu reuses the hidden window and sends it back to the contents from wherever it was.
    action(w, "mnuHelpHelp")->trigger();
    QCOMPARE(w.helpWindow(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(browser->source(), QUrl::fromLocalFile(Contents));
}

void tst_help::aMissingHelpIsSaidInTheWindow()
{
    ScriptedServices s;
    Services services = s.services();
    // The path lies under a folder that does not exist, so loading fails.
    services.helpFile = s.path(QStringLiteral("gone/index.html"));
    frmMain w(services);
    action(w, "mnuHelpHelp")->trigger();
    QVERIFY(w.helpWindow()->isVisible());
    const QString shown = w.helpWindow()->browser()->document()->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("ヘルプファイルが見つかりません。")), qPrintable(shown));
    // The message names the path it looked for.
    QVERIFY(shown.contains(services.helpFile));
}

void tst_help::opensCentredOnTheMainWindowAndClosesWithEsc()
{
    ScriptedServices s;
    Services services = s.services();
    services.helpFile = Contents;
    frmMain w(services);
    w.setGeometry(300, 200, 700, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.editor(), Qt::Key_F1);
    frmHelp *help = w.helpWindow();
    QTRY_VERIFY(help && help->isActiveWindow());
    // On first opening, the help is centred on the main window.
    QCOMPARE(help->geometry().center(), w.geometry().center());

    // Esc in the page closes the window; F1 brings it back, centred again
    // on the main window wherever that has gone.
    QTest::keyClick(help->browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    w.move(100, 80);
    action(w, "mnuHelpHelp")->trigger();
    QVERIFY(help->isVisible());
    QCOMPARE(help->geometry().center(), w.geometry().center());
    // Open, it stays where the author put it.
    help->move(0, 0);
    action(w, "mnuHelpHelp")->trigger();
    // Triggering the menu again while the help is open leaves its position alone.
    QCOMPARE(help->pos(), QPoint(0, 0));
}

void tst_help::everyLinkAndPictureResolves()
{
    QVERIFY2(QFile::exists(Contents), qPrintable(Contents));
    // Canonical paths make a page reached through different relative links count once in seen.
    QStringList pending{QFileInfo(Contents).canonicalFilePath()};
    QSet<QString> seen;
    QStringList faults;
    while (!pending.isEmpty()) {
        const QString page = pending.takeFirst();
        if (seen.contains(page))
            continue;
        seen.insert(page);
        const QString html = readText(page);
        const QDir here = QFileInfo(page).dir();
        const QString pageName = QDir(HelpDir).relativeFilePath(page);

        for (const QString &href : attributeValues(html, QStringLiteral("href"))) {
            const QUrl url(href);
            // Any scheme, such as http or mailto, counts as leaving the help.
            if (!url.scheme().isEmpty()) {
                faults << pageName + QStringLiteral(": leaves the help: ") + href;
                continue;
            }
            // A link that is only "#anchor" has an empty path and points at the page itself.
            const QString target = url.path().isEmpty() ? page : here.absoluteFilePath(url.path());
            if (!QFile::exists(target)) {
                faults << pageName + QStringLiteral(": dangling link ") + href;
                continue;
            }
            if (url.hasFragment()) {
                // Anchors count only as name="..." in the target's text; an id attribute is not
                // looked for.
                const QString anchor = QStringLiteral("name=\"%1\"").arg(url.fragment());
                if (!readText(target).contains(anchor))
                    faults << pageName + QStringLiteral(": no anchor for ") + href;
            }
            // Only HTML targets are walked further; other files just have to exist.
            if (target.endsWith(QStringLiteral(".html")))
                pending << QFileInfo(target).canonicalFilePath();
        }
        for (const QString &src : attributeValues(html, QStringLiteral("src"))) {
            QImageReader picture(here.absoluteFilePath(src));
            if (picture.read().isNull())
                faults << pageName + QStringLiteral(": picture cannot be shown: ") + src + QStringLiteral(" (") +
                              picture.errorString() + QLatin1Char(')');
        }
    }
    // Every page is reachable from the contents.
    for (QDirIterator it(HelpDir, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        // Every .html file under the help folder, subfolders included, must have been reached by
        // the walk.
        const QString page = QFileInfo(it.next()).canonicalFilePath();
        if (!seen.contains(page))
            faults << QStringLiteral("not reachable from the contents: ") + page;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // This guards against a walk that passes only because the contents were empty or had no links.
    QVERIFY(seen.size() >= 2);
}

void tst_help::contentsListEveryStatementOfTheVocabulary()
{
    // Read from the header itself, so a word added there without a line in
    // the help fails here.
    const QString header = readText(QStringLiteral(BRVN_SOURCE_DIR "/src/documents/vocabulary.h"));
    // This matches each QStringLiteral("...") and captures its body, allowing backslash escapes
    // such as \".
    const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\("((?:[^"\\]|\\.)*)"\))re"));
    QStringList words;
    for (auto it = literal.globalMatch(header); it.hasNext();) {
        QString word = it.next().captured(1);
        word.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        // Literals holding an escaped line break are multi-line texts, not statement words, so
        // they are skipped.
        if (!word.contains(QStringLiteral("\\r\\n")))
            words << word;
    }
    // At least 20 words are required, so a moved or rewritten header cannot pass by yielding none.
    QVERIFY2(words.size() >= 20, qPrintable(words.join(QLatin1Char(' '))));

    QTextDocument contents;
    // The page is rendered to plain text, so tags and entities cannot split a word.
    contents.setHtml(readText(Contents));
    const QString text = contents.toPlainText();
    QStringList missing;
    for (const QString &word : words)
        if (!text.contains(word))
            missing << word;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

QTEST_MAIN(tst_help)
#include "tst_help.moc"
