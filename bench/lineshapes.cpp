// What one long line costs the statement aids, for the shapes of line that
// make the most problems or the most markup: a run of opening braces, a run
// of bytes the code page cannot read, the button form repeated, "\par"
// repeated and "\b a\b0 a" repeated. For each shape and length the line is
// loaded (as a file's bytes) into an editor shown with the program's aids,
// in view, and measured:
// - check: the statement checks of that line;
// - render: its textin look made as rich text;
// - paint: a repaint of the editor's viewport, marks on and marks off;
// - hover: the messages under the pointer on the line;
// - key: one key typed at the line's end with the preview window open, its
//   repaint included, and the preview made anew once the typing pauses;
// - idle: the CPU time the program uses per second while it sits with the
//   line in view and the caret blinking;
// and the key and the idle time again with the marks off and the preview
// closed, which is what Qt's own editor costs for such a line (the idle time
// with the marks on is taken last, once the editor has settled).
// Each figure is the median of a few rounds, in milliseconds.

#include "paintwatch.h"

#include "editor/editorlines.h"
#include "documents/extrasettingsstore.h"
#include "editor/editortext.h"
#include "editor/problemmarks.h"
#include "statements/frmPreview.h"
#include "statements/statementaids.h"
#include "statements/statementchecks.h"
#include "statements/textinpreview.h"
#include "statements/textinrender.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include "statements/previewlist.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double msSince(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

double median(const std::function<void()> &work, int rounds = 5)
{
    std::vector<double> each;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        each.push_back(msSince(t));
    }
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Shape
{
    const char *name;
    QByteArray head, unit, tail;
};

// The line as bytes of the code page, about `bytes` long.
QByteArray lineOf(const Shape &shape, qsizetype bytes)
{
    QByteArray line = shape.head;
    while (line.size() + shape.unit.size() + shape.tail.size() <= bytes)
        line += shape.unit;
    return line + shape.tail;
}

struct Figures
{
    double check = 0, render = 0, paintOn = 0, paintOff = 0, hover = 0, key = 0, settle = 0, idle = 0, idleOff = 0,
           keyOff = 0;
    int problems = 0;
};

Figures measure(const Shape &shape, qsizetype bytes)
{
    Figures f;
    QTemporaryDir settings;
    QWidget window;
    auto *editor = new EditorText(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    window.resize(900, 700);
    const QByteArray file = "edit=topic\r\n'long line below\r\n" + lineOf(shape, bytes) + "\r\nnowpc\r\n";
    window.show();
    {
        PaintWatch first(editor->viewport());
        first.waitForPaint(5000);
    }
    editor->setDocumentBytes(file);
    ExtraSettingsStore extra(settings.path());
    StatementAids aids(&window, editor, extra);
    ProblemMarks *marks = aids.marks();
    editor->setFocus();
    PaintWatch paints(editor->viewport());
    paints.waitForPaint(60000);

    const EditorLines lines(editor);
    constexpr int Line = 2;
    f.check = median([&] { StatementChecks::checkLine(lines, Line); });
    f.problems = int(StatementChecks::checkLine(lines, Line).size());
    const QString text = editor->document()->findBlockByNumber(Line).text();
    f.render = median([&] { TextinRender::htmlOfStatement({text}); });

    f.paintOn = median([&] { editor->viewport()->repaint(); });
    const QRectF lineBox = editor->lineRect(editor->document()->findBlockByNumber(Line));
    const QPoint onLine(int(lineBox.left()) + 200, int(lineBox.top()) + 4);
    f.hover = median([&] { marks->messagesAt(onLine); });

    // Idle with the line in view: the caret blinks, nothing else happens.
    QTextCursor end(editor->document()->findBlockByNumber(Line));
    end.movePosition(QTextCursor::EndOfBlock);
    end.movePosition(QTextCursor::Left);
    editor->setTextCursor(end);
    const auto idleCpu = [] {
        QTest::qWait(300);
        const double cpuBefore = cpuMs();
        QElapsedTimer idle;
        idle.start();
        QTest::qWait(2000);
        return (cpuMs() - cpuBefore) * 1000 / msSince(idle);
    };
    // Once: the editor's first turns after a load are no idle time.
    idleCpu();

    aids.showPreview();
    frmPreview *preview = aids.preview();
    PaintWatch previewPaints(preview->List1->viewport());
    previewPaints.waitForPaint(60000);
    while (previewPaints.waitForPaint(500)) {
    }
    f.key = median([&] {
        QTest::keyClick(editor, 'a');
        paints.waitForPaint(5000);
    });
    // Only the making anew and its repaint count.
    std::vector<double> settles;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(editor, 'a');
        paints.waitForPaint(5000);
        QElapsedTimer t;
        t.start();
        preview->model()->renderStale();
        previewPaints.waitForPaint(5000);
        settles.push_back(msSince(t));
    }
    std::sort(settles.begin(), settles.end());
    f.settle = settles[settles.size() / 2];
    preview->hide();

    // The same with the marks off and the preview closed: what Qt's own
    // editor costs for such a line.
    extra.set(&ExtraSettings::problemMarks, false);
    f.paintOff = median([&] { editor->viewport()->repaint(); });
    f.keyOff = median([&] {
        QTest::keyClick(editor, 'a');
        paints.waitForPaint(5000);
    });
    f.idleOff = idleCpu();
    extra.set(&ExtraSettings::problemMarks, true);
    f.idle = idleCpu();
    return f;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QList<Shape> shapes = {
        {"braces", "textin=", "{", ""},
        {"stray bytes", "textin={", "a\x80", "}"},
        {"buttons", "textin={", "\\b\\{Button a,b\\b0", "}"},
        {"\\par", "textin={", "\\par", "}"},
        {"\\b a\\b0 a", "textin={", "\\b a\\b0 a", "}"},
    };
    std::printf("one long line in view, median of 5 (ms; idle: ms of CPU per second)\n\n");
    std::printf("%-12s %6s %8s %7s %7s %9s %9s %7s %8s %8s %8s %8s %8s\n", "shape", "KiB", "problems", "check",
                "render", "paint on", "paint off", "hover", "key on", "key off", "preview", "idle on", "idle off");
    const QStringList args = app.arguments();
    QList<qsizetype> sizes = {64, 256, 1000};
    if (args.size() > 1) {
        sizes.clear();
        for (const QString &s : args.at(1).split(QLatin1Char(',')))
            sizes << s.toLongLong();
    }
    for (const Shape &shape : shapes) {
        for (const qsizetype kib : sizes) {
            const Figures f = measure(shape, kib * 1024);
            std::printf("%-12s %6lld %8d %7.2f %7.2f %9.2f %9.2f %7.2f %8.2f %8.2f %8.2f %8.2f %8.2f\n", shape.name,
                        static_cast<long long>(kib), f.problems, f.check, f.render, f.paintOn, f.paintOff, f.hover,
                        f.key, f.keyOff, f.settle, f.idle, f.idleOff);
            std::fflush(stdout);
        }
    }
    return 0;
}
