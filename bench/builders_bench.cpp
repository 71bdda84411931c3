// What a builder window leaves behind when it closes. Each window is opened,
// shown, painted and closed the given number of times after a warm-up, as
// the author opens it and presses Esc; the growth of the process's resident
// memory is printed per opening. A window
// that keeps nothing grows by a few bytes per opening at most (the
// allocator's own noise).

#include "editor/editortext.h"
#include "platform/japanese.h"
#include "platform/services.h"
#include "statements/frmDialog.h"
#include "statements/frmFormat.h"
#include "statements/frmtextin.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

qint64 residentKb()
{
    QFile f(u"/proc/self/statm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4 : -1;
}

class NoPrompts : public Prompter
{
public:
    Answer message(const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    int choose(const QString &, const QString &, Icon, const QStringList &, int, int escape) override
    {
        return escape;
    }
    QString input(const QString &, const QString &, const QString &) override { return {}; }
};

qint64 settledResidentKb()
{
    // Deferred deletes done before measuring.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return residentKb();
}

void openAndClose(const std::function<std::unique_ptr<QDialog>()> &make, int times)
{
    for (int i = 0; i < times; ++i) {
        std::unique_ptr<QDialog> d = make();
        d->show();
        QTest::qWaitForWindowExposed(d.get());
        d->grab();  // everything painted once, as on the screen
        d->reject();
        d.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installFontSubstitutions();
    installJapaneseTranslation(app);
    applyJapaneseUiFont();

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption warmUp(u"warm-up"_s, u"Openings before the first measurement (default 50)."_s, u"n"_s, u"50"_s);
    QCommandLineOption openings(u"openings"_s, u"Openings measured (default 300)."_s, u"n"_s, u"300"_s);
    parser.addOption(warmUp);
    parser.addOption(openings);
    parser.process(app);
    const int first = parser.value(warmUp).toInt();
    const int measured = std::max(1, parser.value(openings).toInt());

    QWidget owner;
    auto *layout = new QVBoxLayout(&owner);
    auto *editor = new EditorText(&owner);
    layout->addWidget(editor);
    owner.resize(640, 480);
    owner.show();
    QTest::qWaitForWindowExposed(&owner);
    NoPrompts prompter;

    const struct {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
    } windows[] = {
        {"frmtextin", [&] { return std::make_unique<frmtextin>(&owner, editor); }},
        {"frmDialog", [&] { return std::make_unique<frmDialog>(&owner, editor, &prompter); }},
        {"frmFormat", [&] { return std::make_unique<frmFormat>(&owner, editor); }},
    };
    std::printf("%-10s %12s %12s %16s\n", "window", "RSS before", "RSS after", "bytes/opening");
    for (const auto &w : windows) {
        openAndClose(w.make, first);
        const qint64 before = settledResidentKb();
        openAndClose(w.make, measured);
        const qint64 after = settledResidentKb();
        std::printf("%-10s %9lld KB %9lld KB %16.0f\n", w.name, before, after,
                    double(after - before) * 1024.0 / measured);
        std::fflush(stdout);
    }
    return 0;
}
