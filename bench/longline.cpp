// How long a file of one long line takes to open in the main window, or to
// be refused. For each length the parent writes a file holding one textin
// statement of that many characters and starts one child process of itself
// with a time limit; the child builds the main window with the file on its
// command line, as the program starts, shows it, and prints one RESULT line:
// the time to the editor's first paint (or to the refusal), the time of a
// few keys typed at the end of the line, and the peak memory.

#include "app/documentsession.h"
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "platform/services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ChildTimeoutMs = 180 * 1000;
constexpr int KeysTyped = 20;

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

qint64 peakKb()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Answers every message with OK and remembers the last one.
class RecordingPrompter : public Prompter
{
public:
    QString last;
    Answer message(const QString &text, const QString &, Icon, Buttons) override
    {
        last = text;
        return Answer::Ok;
    }
    int choose(const QString &text, const QString &, Icon, const QStringList &, int, int escapeButton) override
    {
        last = text;
        return escapeButton;
    }
    QString input(const QString &, const QString &, const QString &) override { return {}; }
};

class NoFileDialogs : public FileDialogs
{
public:
    std::optional<QString> open(const FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveAs(const FileDialogRequest &) override { return std::nullopt; }
};

// Ends a wait once the watched widget has painted.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;
    QEventLoop loop;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

int runChild(int argc, char **argv, const QString &path)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    RecordingPrompter prompter;
    NoFileDialogs dialogs;
    Services services;
    services.prompter = &prompter;
    services.fileDialogs = &dialogs;
    services.programDir = services.dataDir = folder.path();
    services.recoveryDir = FilePath::fromName(folder.filePath(u"recovery"_s));

    QElapsedTimer total;
    total.start();
    // As the program starts with the file on its command line.
    frmMain window(services);
    window.session()->examineCommandLine({FilePath::fromName(path)});
    const double examinedMs = msSince(total);
    if (!prompter.last.isEmpty()) {
        std::printf("RESULT refused_ms=%.1f peak_kb=%lld message=%s\n", examinedMs, peakKb(),
                    qPrintable(prompter.last.section(u"\r\n"_s, 1).left(60)));
        return 0;
    }
    PaintWatch watch(window.editor()->viewport());
    window.resize(900, 700);
    window.show();
    if (!watch.painted)
        watch.loop.exec();
    const double paintMs = msSince(total);

    EditorText *editor = window.editor();
    editor->moveCursor(QTextCursor::End);
    std::vector<double> keys;
    for (int i = 0; i < KeysTyped; ++i) {
        QElapsedTimer key;
        key.start();
        QTest::keyClick(editor, Qt::Key_A);
        QCoreApplication::processEvents();
        keys.push_back(msSince(key));
    }
    std::sort(keys.begin(), keys.end());
    std::printf("RESULT paint_ms=%.1f key_median_ms=%.1f key_max_ms=%.1f wrapped=%d peak_kb=%lld\n", paintMs,
                keys[keys.size() / 2], keys.back(), editor->lineWrapMode() != QPlainTextEdit::NoWrap, peakKb());
    return 0;
}

int runParent(const QStringList &arguments)
{
    QCommandLineParser parser;
    QCommandLineOption lengths(u"lengths"_s, u"Line lengths in characters, comma-separated."_s, u"list"_s,
                               u"10000,20000,30000,100000,1000000,1048576,20000000"_s);
    parser.addOption(lengths);
    parser.addHelpOption();
    parser.process(arguments);

    QTemporaryDir dir;
    std::printf("%12s  %s\n", "characters", "figures");
    for (const QString &item : parser.value(lengths).split(u',')) {
        const qsizetype n = item.toLongLong();
        const QString path = dir.filePath(u"oneline-%1.exs"_s.arg(n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        // The statement's quotes and words are part of the line: n characters
        // in all, then CR LF.
        const QByteArray head = "textin \"";
        file.write(head + QByteArray(std::max<qsizetype>(0, n - head.size() - 1), 'a') + "\"\r\n");
        file.close();

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer wall;
        wall.start();
        child.start(QCoreApplication::applicationFilePath(), {u"--child"_s, path});
        const bool ended = child.waitForFinished(ChildTimeoutMs);
        if (!ended) {
            child.kill();
            child.waitForFinished();
            std::printf("%12lld  no window after %.0f s (stopped)\n", qlonglong(n), msSince(wall) / 1000);
            continue;
        }
        QString result;
        for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"RESULT "_s))
                result = line.mid(7);
        std::printf("%12lld  %s (process %.0f ms)\n", qlonglong(n), qPrintable(result), msSince(wall));
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    return runParent(QCoreApplication::arguments());
}
