// Load, typing and save figures for large shortcut files.
//
// The parent writes the sample files and starts one child process of itself
// per size, so each peak-memory figure belongs to that size alone. A child
// opens the file the way the program does (DocumentFile::readBytes,
// EditorText::setDocumentBytes) into an editor shown in a window, types at
// the end and in the middle, saves, and prints one RESULT line.

#include "paintwatch.h"
#include "samplefile.h"

#include "documents/documentfile.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "platform/cp932.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int FirstPaintTimeoutMs = 10 * 60 * 1000;
// The same seeds for every size: the files share their first lines and every
// size types the same keys.
constexpr std::uint32_t SampleSeed = 932;
constexpr std::uint32_t TypingSeed = 7;

// Converts the timer's nanoseconds to milliseconds as a double, so sub-millisecond steps keep
// their fraction; the timer must have been started.
double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// VmHWM / VmRSS of this process in kB.
qint64 procStatusKb(const char *field)
{
    // Reads the Linux process status file; returns -1 when it cannot be opened or the field is
    // absent.
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The colon keeps a field from matching a longer field name that starts with the same letters.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The value is the first word after the colon, e.g. "VmHWM:\t  51200 kB" trims to "51200
        // kB" and gives 51200.
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Times are microseconds per key; the mean is the handle mean plus the loop mean.
struct TypingFigures {
    double meanUs = 0;
    double medianUs = 0;
    double maxUs = 0;
    double handleMeanUs = 0;  // the key press and release alone
    double loopMeanUs = 0;    // the events that follow, the repaint among them
    // Viewport paints the PaintWatch counted during the run.
    int paints = 0;
    int wrongCounts = 0;      // keys after which byteCount() was not the expected value
};

// Types text (with '\n' for Return) into the editor one key at a time; each
// key is timed together with the event processing it causes, repaint included.
TypingFigures typeKeys(EditorText &editor, PaintWatch &watch, const QString &text)
{
    TypingFigures f;
    // Tracks what byteCount() should be after each key, starting from its value before typing.
    qint64 expected = editor.byteCount();
    const int paintsBefore = watch.count;
    double total = 0, handle = 0, loop = 0;
    // Every key's full time, kept for the median and the maximum.
    std::vector<double> each;
    each.reserve(text.size());
    QElapsedTimer t;
    for (const QChar ch : text) {
        t.start();
        if (ch == u'\n') {
            QTest::keyClick(&editor, Qt::Key_Return);
            // Return adds two bytes because a line break counts as CR LF, the same pair
            // encodedSizeMatches adds after the last line.
            expected += 2;
        } else if (ch.unicode() < 0x80) {
            // ASCII goes in as a plain key click and adds one byte.
            QTest::keyClick(&editor, char(ch.unicode()));
            expected += 1;
        } else {
            // What an input method commits arrives here as a key with text.
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            // Grows by as many bytes as CP932 gives this one character.
            expected += Cp932::byteCount(QStringView(&ch, 1));
        }
        // Taken before processEvents, so the key handling and the event work it queues are timed
        // apart.
        const qint64 handled = t.nsecsElapsed();
        // Runs what the key queued, the viewport repaint among it, inside this key's time.
        QCoreApplication::processEvents();
        const qint64 done = t.nsecsElapsed();
        handle += double(handled) / 1e3;
        loop += double(done - handled) / 1e3;
        total += double(done) / 1e3;
        each.push_back(double(done) / 1e3);
        // A wrong count is tallied, not fatal, so the run goes on and the child reports how many
        // keys were off.
        if (editor.byteCount() != expected)
            ++f.wrongCounts;
    }
    // The means divide by the number of keys typed.
    const double n = double(text.size());
    f.meanUs = total / n;
    f.handleMeanUs = handle / n;
    f.loopMeanUs = loop / n;
    f.paints = watch.count - paintsBefore;
    // After sorting, the median is the upper middle for an even count: 1000 keys give index 500,
    // the 501st smallest.
    std::sort(each.begin(), each.end());
    f.medianUs = each[each.size() / 2];
    f.maxUs = each.back();
    return f;
}

// The encoded document must be the byte count plus the CR LF after the last line.
bool encodedSizeMatches(const EditorText &editor)
{
    QByteArray out;
    LineFile::Problem problem;
    // Both the encoding must succeed and the sizes agree; a document whose byteCount() is 10 must
    // encode to 12 bytes.
    return editor.encodeDocument(out, &problem) && out.size() == editor.byteCount() + 2;
}

// Shows the editor filling a 900x700 window of its own and waits for its
// first paint.
bool showAlone(QWidget &window, QPlainTextEdit *editor, PaintWatch &watch)
{
    window.setWindowTitle(u"brvn_bench"_s);
    auto *layout = new QVBoxLayout(&window);
    // No margins, so the editor alone fills the 900x700 window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    editor->setFocus();
    // Waits up to 10 s for the window to be exposed and then for a viewport paint; on either
    // failure both children exit with 2.
    if (!QTest::qWaitForWindowExposed(&window) || !watch.waitForPaint(10000)) {
        std::fprintf(stderr, "the window never painted\n");
        return false;
    }
    return true;
}

// CPU time of this process (every thread) in ms.
double processCpuMs()
{
    timespec ts{};
    // CLOCK_PROCESS_CPUTIME_ID sums every thread, so work moved off the GUI thread still counts.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Runs the event loop until the process rests: less than 5 ms of CPU in the
// last 500 ms. Gives the wall time and the CPU time spent before it rested,
// that is the work that goes on after the first paint.
struct Settle {
    double wallMs = 0;
    double cpuMs = 0;
};

// Gives up after two minutes by default even if the process never rests.
Settle settle(int timeoutMs = 120000)
{
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = processCpuMs();
    struct Sample {
        double wall;
        double cpu;
    };
    // The first sample is at wall time 0 with the starting CPU time.
    std::vector<Sample> samples{{0, cpuStart}};
    QEventLoop loop;
    QTimer tick;
    // A 50 ms tick puts about ten samples in each 500 ms window.
    tick.setInterval(50);
    Settle result;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const Sample now{msSince(wall), processCpuMs()};
        samples.push_back(now);
        // The sample 500 ms back, if there is one.
        auto back = std::find_if(samples.rbegin(), samples.rend(),
                                 [&](const Sample &s) { return now.wall - s.wall >= 500; });
        // Searching from the newest, back is the latest sample at least 500 ms old; it stops when
        // CPU grew by under 5 ms since then, or once the timeout passes.
        if ((back != samples.rend() && now.cpu - back->cpu < 5) || now.wall > timeoutMs) {
            // Work ended where the CPU time last moved by more than a trace.
            const auto busy = std::find_if(samples.begin(), samples.end(),
                                           [&](const Sample &s) { return now.cpu - s.cpu < 5; });
            // busy is the earliest sample within 5 ms of the current CPU time, and always exists
            // since now is among the samples. E.g. CPU start 100, samples (0 ms, 100), (100 ms,
            // 520), (150 ms, 521) and at 700 ms 522 give wallMs 100 and cpuMs 420.
            result.wallMs = busy->wall;
            result.cpuMs = busy->cpu - cpuStart;
            loop.quit();
        }
    });
    tick.start();
    // Runs the event loop, so the editor's deferred work keeps going until the tick quits it.
    loop.exec();
    return result;
}

// Moves the caret, centres it in view and waits up to 10 s for the repaint, so typing starts from
// a painted view; a missed paint is not treated as an error.
void placeCursor(EditorText &editor, PaintWatch &watch, int position)
{
    QTextCursor c = editor.textCursor();
    c.setPosition(position);
    editor.setTextCursor(c);
    editor.centerCursor();
    watch.waitForPaint(10000);
}

// Returns 2 on any failure before the figures; otherwise prints one RESULT line and returns 0.
int runChild(int argc, char **argv, const QString &path, const QString &savePath, std::uint32_t seed,
             int keys)
{
    // main passes an argc of 1, so QApplication sees only the program name and not the child's
    // arguments.
    QApplication app(argc, argv);
    // Figures by key; the QMap prints them in key order on the RESULT line.
    QMap<QString, QString> r;
    // Figures are written with three decimals unless a call asks otherwise.
    auto put = [&](const QString &key, double value, int decimals = 3) {
        r[key] = QString::number(value, 'f', decimals);
    };

    QWidget window;
    auto *editor = new EditorText(&window);
    PaintWatch watch(editor->viewport());
    if (!showAlone(window, editor, watch))
        return 2;
    // Peak memory with the window shown and empty, before the file is read.
    r[u"base_kb"_s] = QString::number(procStatusKb("VmHWM"));

    // Open: from the file's bytes to the first paint of its text.
    QElapsedTimer total;
    // total spans reading, taking in the bytes and the first paint.
    total.start();
    QElapsedTimer step;
    step.start();
    qint64 fileBytes = 0;
    {
        // The program's own steps: the whole file read, then decoded on a
        // second thread while the document takes the text in.
        fileBytes = QFileInfo(path).size();
        DocumentFile::ReadError error = DocumentFile::ReadError::None;
        QString reason;
        QByteArray bytes;
        // A failed read prints the path and ends the child with 2.
        if (!DocumentFile::readBytes(FilePath::fromName(path), bytes, &error, &reason)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        put(u"read_ms"_s, msSince(step));
        step.start();
        // Takes the whole file's bytes; what it leaves for later shows in the first-paint wait and
        // in settle().
        editor->setDocumentBytes(bytes);
        put(u"set_ms"_s, msSince(step));
    }
    step.start();
    // Up to ten minutes for the loaded text's first paint.
    const bool painted = watch.waitForPaint(FirstPaintTimeoutMs);
    put(u"paint_ms"_s, msSince(step));
    put(u"load_ms"_s, msSince(total));
    if (!painted) {
        std::fprintf(stderr, "no paint after loading\n");
        return 2;
    }
    // The work that continues after the first paint, until the process rests.
    const Settle after = settle();
    put(u"after_ms"_s, after.wallMs);
    put(u"after_cpu_ms"_s, after.cpuMs);
    // Reads load_ms back from its three-decimal string: load 800 ms and 300 ms after give idle_ms
    // 1100.
    put(u"idle_ms"_s, r.value(u"load_ms"_s).toDouble() + after.wallMs);
    r[u"loaded_hwm_kb"_s] = QString::number(procStatusKb("VmHWM"));
    r[u"loaded_rss_kb"_s] = QString::number(procStatusKb("VmRSS"));
    r[u"file_bytes"_s] = QString::number(fileBytes);
    r[u"lines"_s] = QString::number(editor->blockCount());
    // The file's bytes are the byte count plus the final CR LF: a 10485760-byte file needs
    // byteCount() 10485758.
    const bool loadOk = editor->byteCount() + 2 == fileBytes;

    // Seeded with the same value in every child, so every size types the same keys.
    SampleText typed(seed);
    const QTextDocument *doc = editor->document();

    // Type at the end of the document.
    placeCursor(*editor, watch, doc->characterCount() - 1);
    const TypingFigures end = typeKeys(*editor, watch, typed.typing(keys));
    const bool endOk = end.wrongCounts == 0 && encodedSizeMatches(*editor);

    // Type in the middle of the document: at the end of the middle line of
    // its middle page, so the lines being typed hold only typed text, as at
    // the end, and the text around them is the same for every size.
    const int pages = std::max(1, doc->blockCount() / SamplePageLines);
    const QTextBlock middle =
        doc->findBlockByNumber(pages / 2 * SamplePageLines + SamplePageLines / 2);
    // position + length - 1 is the end of that line's text, before its separator.
    placeCursor(*editor, watch, middle.position() + middle.length() - 1);
    const TypingFigures mid = typeKeys(*editor, watch, typed.typing(keys));
    const bool midOk = mid.wrongCounts == 0 && encodedSizeMatches(*editor);

    // Writes both runs under the prefixes end_ and mid_, the names the parent's tables read.
    for (const auto &[name, f] : {std::pair{u"end"_s, end}, std::pair{u"mid"_s, mid}}) {
        put(name + u"_us"_s, f.meanUs);
        put(name + u"_median_us"_s, f.medianUs);
        put(name + u"_max_us"_s, f.maxUs);
        put(name + u"_handle_us"_s, f.handleMeanUs);
        put(name + u"_loop_us"_s, f.loopMeanUs);
        r[name + u"_paints"_s] = QString::number(f.paints);
        r[name + u"_wrong"_s] = QString::number(f.wrongCounts);
    }

    // Save: the program's own save step, encoding and writing atomically.
    total.start();
    step.start();
    QByteArray out;
    LineFile::Problem problem;
    bool saveOk = editor->encodeDocument(out, &problem);
    put(u"encode_ms"_s, msSince(step));
    // Restarted, so save_ms covers the second encode and the write but not the first encode.
    total.start();
    {
        // The save step as the program takes it: encoded anew, then written.
        QByteArray saved;
        QString reason;
        // If encoding fails the write is skipped; the first encode's result is kept in the
        // verdict.
        saveOk = editor->encodeDocument(saved, nullptr)
                 && DocumentFile::write(FilePath::fromName(savePath), saved, &reason) && saveOk;
    }
    put(u"save_ms"_s, msSince(total));
    // write_ms is save minus encode, e.g. 120 - 40 = 80; it is held at 0 if the encode took
    // longer.
    put(u"write_ms"_s, std::max(0.0, msSince(total) - r.value(u"encode_ms"_s).toDouble()));
    // The encoded size must be byteCount() + 2 and match the written file's size.
    saveOk = saveOk && out.size() == editor->byteCount() + 2
        && QFileInfo(savePath).size() == out.size();

    // Find and replace through the find bar: counting a word that every page
    // holds (as the text to find is typed), again with width folding, one
    // step to the next match, replacing all of them in one edit and undoing
    // that.
    {
        // The bar lives only in this block and is destroyed before the final figures are read.
        FindBar bar(editor);
        // From the start, so findNext lands on the document's first match.
        editor->moveCursor(QTextCursor::Start);
        // The bar counts a slice at a time; the figure shows when it is done.
        const auto counted = [&] {
            while (bar.countLabel->text().isEmpty())
                QCoreApplication::processEvents();
        };
        step.start();
        bar.findText->setText(u"作成者"_s);
        counted();
        put(u"count_ms"_s, msSince(step));
        // Emptied so the second count's end can be seen the same way.
        bar.countLabel->clear();
        step.start();
        // The wait below expects the bar to recount when width folding is switched on.
        bar.foldWidth->setChecked(true);
        counted();
        put(u"count_fold_ms"_s, msSince(step));
        step.start();
        bar.findNext();
        put(u"next_ms"_s, msSince(step));
        // Back to the start, so replacing all begins from the top of the document.
        editor->moveCursor(QTextCursor::Start);
        bar.replaceText->setText(u"作成者名"_s);
        step.start();
        // The number replaceAll returns is reported as the match count.
        r[u"replaced"_s] = QString::number(bar.replaceAll());
        // Events queued by the replacement are timed with it.
        QCoreApplication::processEvents();
        put(u"replace_ms"_s, msSince(step));
        step.start();
        // One undo removes the whole replacement, as the header says it is one edit.
        editor->undo();
        QCoreApplication::processEvents();
        put(u"undo_ms"_s, msSince(step));
    }

    // Written as 1 or 0; the parent's Row::ok accepts only "1".
    r[u"load_ok"_s] = loadOk ? u"1"_s : u"0"_s;
    r[u"end_ok"_s] = endOk ? u"1"_s : u"0"_s;
    r[u"mid_ok"_s] = midOk ? u"1"_s : u"0"_s;
    r[u"save_ok"_s] = saveOk ? u"1"_s : u"0"_s;
    r[u"hwm_kb"_s] = QString::number(procStatusKb("VmHWM"));
    r[u"rss_kb"_s] = QString::number(procStatusKb("VmRSS"));

    // Keys and values hold no spaces, so the parent can split the line on spaces and '='.
    QString line = u"RESULT"_s;
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        line += u' ' + it.key() + u'=' + it.value();
    std::printf("%s\n", qPrintable(line));
    // Flushed so the line reaches the parent's pipe before the process ends.
    std::fflush(stdout);
    return 0;
}

// The floor: a bare QPlainTextEdit, set up as the editor is, given the
// decoded text of the same file in one setPlainText call. What it costs is
// what Qt's text widget costs whatever the program feeds it.
int runFloorChild(int argc, char **argv, const QString &path)
{
    // Reports only floor_ figures, which the parent merges with the main child's.
    QApplication app(argc, argv);
    QMap<QString, QString> r;
    auto put = [&](const QString &key, double value) { r[key] = QString::number(value, 'f', 3); };

    QWidget window;
    auto *editor = new QPlainTextEdit(&window);
    // Wrapping and scroll bars set as the editor has them, so both fill the window alike.
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PaintWatch watch(editor->viewport());
    if (!showAlone(window, editor, watch))
        return 2;
    QString text;
    {
        // Read and decoded before any timing, so only setPlainText and painting are measured.
        const DocumentFile::ReadResult read = DocumentFile::read(FilePath::fromName(path));
        if (!read.ok()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        text = read.content.text;
    }
    // Resident memory with the decoded text in hand; the parent subtracts it from the peak for
    // "widget adds".
    r[u"floor_before_kb"_s] = QString::number(procStatusKb("VmRSS"));
    QElapsedTimer total;
    total.start();
    editor->setPlainText(text);
    put(u"floor_set_ms"_s, msSince(total));
    QElapsedTimer step;
    step.start();
    if (!watch.waitForPaint(FirstPaintTimeoutMs)) {
        std::fprintf(stderr, "no paint after setPlainText\n");
        return 2;
    }
    put(u"floor_paint_ms"_s, msSince(step));
    // From setPlainText to the first paint, the floor's counterpart of load_ms.
    const double paintedMs = msSince(total);
    const Settle after = settle();
    put(u"floor_after_ms"_s, after.wallMs);
    put(u"floor_after_cpu_ms"_s, after.cpuMs);
    put(u"floor_idle_ms"_s, paintedMs + after.wallMs);
    r[u"floor_hwm_kb"_s] = QString::number(procStatusKb("VmHWM"));
    r[u"floor_rss_kb"_s] = QString::number(procStatusKb("VmRSS"));
    // QString holds two bytes per UTF-16 unit: 5,000,000 units give 9765 KB.
    r[u"floor_text_kb"_s] = QString::number(text.size() * 2 / 1024);

    QString line = u"RESULT"_s;
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        line += u' ' + it.key() + u'=' + it.value();
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
    return 0;
}

// One size's figures from both children; a non-empty error marks the row failed. d gives 0 for a
// missing key, and ok is true only for "1".
struct Row {
    int megabytes = 0;
    QMap<QString, QString> values;
    QString error;
    double d(const QString &key) const { return values.value(key).toDouble(); }
    bool ok(const QString &key) const { return values.value(key) == u"1"_s; }
};

// Runs this program again with the arguments and gathers the figures of its
// RESULT line.
QMap<QString, QString> childFigures(const QStringList &arguments, QString *error)
{
    QMap<QString, QString> values;
    QProcess child;
    // Standard error is kept out of the output parsed for RESULT and is echoed to this process's
    // stderr after the child ends.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setReadChannel(QProcess::StandardOutput);
    // Starts this same binary again, so main dispatches on the arguments given.
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // After thirty minutes the error is set, but whatever output came is still parsed.
    if (!child.waitForFinished(30 * 60 * 1000))
        *error = u"child did not finish"_s;
    const QByteArray err = child.readAllStandardError();
    if (!err.isEmpty())
        std::fprintf(stderr, "%s", err.constData());
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        // Skips "RESULT "; words without '=' or starting with '=' are dropped, and later lines
        // overwrite earlier keys.
        for (const QByteArray &pair : line.mid(7).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                values[QString::fromUtf8(pair.left(eq))] = QString::fromUtf8(pair.mid(eq + 1));
        }
    }
    // The exit code is reported only when nothing else explains the lack of figures.
    if (values.isEmpty() && error->isEmpty())
        *error = u"child exited with %1 and no figures"_s.arg(child.exitCode());
    return values;
}

int runParent(int argc, char **argv)
{
    // The parent shows no window, so a core application is enough.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Opens, types into and saves CP932 shortcut files of several sizes."_s);
    parser.addHelpOption();
    QCommandLineOption sizesOption(u"sizes"_s, u"File sizes in MB, comma-separated (default 1,10,50)."_s,
                                   u"list"_s, u"1,10,50"_s);
    QCommandLineOption dirOption(u"dir"_s, u"Folder for the sample files (default: a new temporary one)."_s,
                                 u"folder"_s);
    QCommandLineOption keepOption(u"keep"_s, u"Keep the sample and saved files."_s);
    QCommandLineOption writeOnlyOption(u"write-only"_s,
                                       u"Only write the sample files (kept) and print their paths."_s);
    QCommandLineOption keysOption(u"keys"_s, u"Keys typed at the end and again in the middle (default 1000)."_s,
                                  u"count"_s, u"1000"_s);
    parser.addOptions({sizesOption, dirOption, keepOption, keysOption, writeOnlyOption});
    parser.process(app);

    const bool writeOnly = parser.isSet(writeOnlyOption);
    // Text that is not a number parses to 0 and is rejected below.
    const int keys = parser.value(keysOption).toInt();
    if (keys <= 0) {
        std::fprintf(stderr, "bad key count: %s\n", qPrintable(parser.value(keysOption)));
        return 1;
    }
    QList<int> sizes;
    // Empty parts are skipped and spaces trimmed: "1,,10" gives 1 and 10.
    for (const QString &s : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int mb = s.trimmed().toInt(&ok);
        if (!ok || mb <= 0) {
            std::fprintf(stderr, "bad size: %s\n", qPrintable(s));
            return 1;
        }
        sizes.append(mb);
    }

    // A temporary folder is made only without --dir; it is kept with --keep or --write-only.
    std::optional<QTemporaryDir> temp;
    QString folder = parser.value(dirOption);
    if (folder.isEmpty()) {
        temp.emplace();
        if (!temp->isValid()) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            return 1;
        }
        temp->setAutoRemove(!parser.isSet(keepOption) && !writeOnly);
        folder = temp->path();
    } else if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }

    // Read once for the heading of the first table.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QList<Row> rows;
    for (const int mb : sizes) {
        Row row;
        row.megabytes = mb;
        const QString path = QDir(folder).filePath(u"sample-%1mb.exs"_s.arg(mb));
        const QString savePath = QDir(folder).filePath(u"saved-%1mb.exs"_s.arg(mb));
        std::fprintf(stderr, "%d MB: writing %s\n", mb, qPrintable(path));
        // The size is made 64-bit before multiplying: 50 gives 52428800 bytes, and a few thousand
        // MB would overflow int.
        const SampleFile sample = writeSampleFile(path, qint64(mb) * 1024 * 1024, SampleSeed);
        if (!sample.error.isEmpty()) {
            std::fprintf(stderr, "cannot write the sample file: %s\n", qPrintable(sample.error));
            return 1;
        }
        std::fprintf(stderr, "%d MB: %lld bytes, %lld lines\n", mb, sample.bytes, sample.lines);

        // Write-only prints the path and runs no children; continue also skips the removal below.
        if (writeOnly) {
            std::printf("%s\n", qPrintable(path));
            continue;
        }
        // Argument order and count match main's six-argument check: path, save path, seed, keys.
        row.values = childFigures({u"--child"_s, path, savePath, QString::number(TypingSeed),
                                   QString::number(keys)},
                                  &row.error);
        // The floor child runs only if the main child succeeded; its floor_ keys join the same
        // map.
        if (row.error.isEmpty())
            row.values.insert(childFigures({u"--floor-child"_s, path}, &row.error));
        // Sample and saved files go unless --keep.
        if (!parser.isSet(keepOption)) {
            QFile::remove(path);
            QFile::remove(savePath);
        }
        rows.append(row);
    }

    if (writeOnly)
        return 0;
    QTextStream out(stdout);
    out << "\nEditorText with a CP932 shortcut file, window shown (QT_QPA_PLATFORM="
        << (platform.isEmpty() ? QByteArray("default") : platform) << ")\n"
        << "Each size runs in its own process: peak memory is that process's VmHWM alone.\n"
        << "Typing: " << keys << " keys at the end, then " << keys
        << " in the middle; ASCII, kanji, kana and half-width katakana, Return every 10-60 keys;\n"
        << "each key timed with the event processing and repaint that follow it.\n\n";

    // Formats a figure and right-justifies it to the column width.
    const auto cell = [](double v, int width, int decimals) {
        return QString::number(v, 'f', decimals).rightJustified(width);
    };
    out << "  size      lines  load to paint  end us/key (max)    middle us/key (max)    save  "
           "peak mem  resident after load  before load  byte count\n";
    out << "  ----  ---------  -------------  ------------------  -------------------  -------  "
           "--------  -------------------  -----------  ----------\n";
    for (const Row &row : rows) {
        out << (QString::number(row.megabytes) + u" MB"_s).rightJustified(6);
        if (!row.error.isEmpty()) {
            out << "  failed: " << row.error << '\n';
            continue;
        }
        const bool allOk = row.ok(u"load_ok"_s) && row.ok(u"end_ok"_s) && row.ok(u"mid_ok"_s)
            && row.ok(u"save_ok"_s);
        QString verdict = u"right"_s;
        if (!allOk) {
            QStringList wrong;
            // Names each failed check, e.g. "WRONG after end,save".
            for (const QString &k : {u"load"_s, u"end"_s, u"mid"_s, u"save"_s})
                if (!row.ok(k + u"_ok"_s))
                    wrong << k;
            verdict = u"WRONG after "_s + wrong.join(u',');
        }
        out << row.values.value(u"lines"_s).rightJustified(11)
            << cell(row.d(u"load_ms"_s), 12, 0) << " ms"
            << cell(row.d(u"end_us"_s), 11, 0) << " (" << cell(row.d(u"end_max_us"_s), 5, 0) << ")"
            << cell(row.d(u"mid_us"_s), 12, 0) << " (" << cell(row.d(u"mid_max_us"_s), 5, 0) << ")"
            << cell(row.d(u"save_ms"_s), 7, 0) << " ms"
            << cell(row.d(u"hwm_kb"_s) / 1024, 6, 0) << " MB"
            << cell(row.d(u"loaded_rss_kb"_s) / 1024, 18, 0) << " MB"
            << cell(row.d(u"base_kb"_s) / 1024, 10, 0) << " MB"
            << "  " << verdict << '\n';
    }

    out << "\nWhere the time goes (ms for load and save; us per key for typing: the key itself,\n"
           "the events after it with the repaint, the median key, and the viewport paints seen):\n";
    out << "  size    read  setDocumentBytes  first paint  after paint (cpu)  to idle"
           "    end: key  events  median  paints"
           "    middle: key  events  median  paints   encode   write\n";
    for (const Row &row : rows) {
        if (!row.error.isEmpty())
            continue;
        out << (QString::number(row.megabytes) + u" MB"_s).rightJustified(6)
            << cell(row.d(u"read_ms"_s), 8, 0)
            << cell(row.d(u"set_ms"_s), 18, 0) << cell(row.d(u"paint_ms"_s), 13, 0)
            << cell(row.d(u"after_ms"_s), 13, 0) << " (" << cell(row.d(u"after_cpu_ms"_s), 4, 0) << ")"
            << cell(row.d(u"idle_ms"_s), 9, 0);
        for (const QString &run : {u"end"_s, u"mid"_s}) {
            // Widths 12 and 15 match the "    end: key" and "    middle: key" headings.
            out << cell(row.d(run + u"_handle_us"_s), run == u"end"_s ? 12 : 15, 0)
                << cell(row.d(run + u"_loop_us"_s), 8, 0) << cell(row.d(run + u"_median_us"_s), 8, 0)
                << row.values.value(run + u"_paints"_s).rightJustified(8);
        }
        out << cell(row.d(u"encode_ms"_s), 9, 0) << cell(row.d(u"write_ms"_s), 8, 0) << '\n';
    }
    out << "\nThe floor: a bare QPlainTextEdit in the same window given the same decoded text in one\n"
           "setPlainText call (ms; memory in MB: the process's peak, and what the widget added to\n"
           "the resident memory it had with the text in hand):\n";
    out << "  size  setPlainText  first paint  after paint (cpu)  to idle  peak mem  widget adds"
           "   ours: to idle  peak mem  per file byte\n";
    for (const Row &row : rows) {
        if (!row.error.isEmpty())
            continue;
        // "widget adds" is the floor's peak minus its resident memory before setPlainText. The
        // last column is loaded peak bytes per file byte: 512000 KB for 10485760 bytes gives 50.0;
        // max(1.0) avoids dividing by zero when file_bytes is missing.
        out << (QString::number(row.megabytes) + u" MB"_s).rightJustified(6)
            << cell(row.d(u"floor_set_ms"_s), 14, 0) << cell(row.d(u"floor_paint_ms"_s), 13, 0)
            << cell(row.d(u"floor_after_ms"_s), 13, 0) << " ("
            << cell(row.d(u"floor_after_cpu_ms"_s), 4, 0) << ")"
            << cell(row.d(u"floor_idle_ms"_s), 9, 0)
            << cell(row.d(u"floor_hwm_kb"_s) / 1024, 7, 0) << " MB"
            << cell((row.d(u"floor_hwm_kb"_s) - row.d(u"floor_before_kb"_s)) / 1024, 10, 0) << " MB"
            << cell(row.d(u"idle_ms"_s), 16, 0)
            << cell(row.d(u"loaded_hwm_kb"_s) / 1024, 7, 0) << " MB"
            << cell(row.d(u"loaded_hwm_kb"_s) * 1024 / std::max(1.0, row.d(u"file_bytes"_s)), 10, 1)
            << " B/byte\n";
    }
    out << "\nFind and replace through the find bar (ms): counting every match of a word found on\n"
           "each page as it is typed in, again with full-width and half-width alike, one step to the\n"
           "next match, replacing all of them (one edit) and undoing that:\n";
    out << "  size  matches    count  count (width)  next  replace all    undo\n";
    for (const Row &row : rows) {
        if (!row.error.isEmpty())
            continue;
        out << (QString::number(row.megabytes) + u" MB"_s).rightJustified(6)
            << row.values.value(u"replaced"_s).rightJustified(9) << cell(row.d(u"count_ms"_s), 9, 0)
            << cell(row.d(u"count_fold_ms"_s), 15, 0) << cell(row.d(u"next_ms"_s), 6, 0)
            << cell(row.d(u"replace_ms"_s), 13, 0) << cell(row.d(u"undo_ms"_s), 8, 0) << '\n';
    }
    out << "\nbyte count: EditorText::byteCount() checked after every key against the bytes typed,\n"
           "and the encoded document checked to be byteCount() + 2 (the CR LF after the last line)\n"
           "after loading, after each typing run and on saving.\n";
    out.flush();

    // Exits 1 if any row failed to run or any of its four checks is not "1".
    bool failed = false;
    for (const Row &row : rows)
        failed = failed || !row.error.isEmpty() || !row.ok(u"load_ok"_s) || !row.ok(u"end_ok"_s)
            || !row.ok(u"mid_ok"_s) || !row.ok(u"save_ok"_s);
    return failed ? 1 : 0;
}

}  // namespace

// Children are chosen by their exact argument count and first argument; anything else runs the
// parent.
int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--floor-child") == 0) {
        int childArgc = 1;
        // childArgc is 1, so the child's QApplication gets only the program name.
        return runFloorChild(childArgc, argv, QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const QString savePath = QString::fromLocal8Bit(argv[3]);
        // strtoul and atoi give 0 for text that is not a number.
        const auto seed = std::uint32_t(std::strtoul(argv[4], nullptr, 10));
        const int keys = std::atoi(argv[5]);
        int childArgc = 1;
        return runChild(childArgc, argv, path, savePath, seed, keys);
    }
    return runParent(argc, argv);
}
