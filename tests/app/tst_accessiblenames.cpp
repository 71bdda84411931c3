// Every control that a person can focus or click has a name that a screen
// reader can say: a button its caption or tooltip, a colour cell its
// colour, a list or a text box what it holds. Walked through Qt's
// accessibility interface, window by window.
#include "app/editortools.h"
#include "app/frmGoToLine.h"
#include "editor/findbar.h"
#include "statements/frmPreview.h"
#include "statements/frmtextin.h"
#include "statements/palettewidgets.h"
#include "statements/statementaids.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool interactive(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const PaletteLabel *>(w))
        return true;
    return w->focusPolicy() != Qt::NoFocus;
}

// A scroll area's own parts (its viewport, its scroll bars) belong to the
// control they scroll, which is checked itself.
bool partOfAScrollArea(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->objectName().startsWith(u"qt_scrollarea"_s) || p->objectName() == u"qt_toolbar_ext_button"_s)
            return true;
    return false;
}

QString accessibleName(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// The controls of the window (as shown now) that have no name.
QStringList unnamed(QWidget *window)
{
    QStringList missing;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !interactive(w) || partOfAScrollArea(w))
            continue;
        if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            // The menu bar's entries are its accessible children.
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
            for (int i = 0; iface && i < iface->childCount(); ++i) {
                QAccessibleInterface *entry = iface->child(i);
                if (entry->role() != QAccessible::Separator && entry->text(QAccessible::Name).trimmed().isEmpty())
                    missing << u"menu bar entry %1"_s.arg(i);
            }
            continue;
        }
        if (accessibleName(w).isEmpty())
            missing << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->objectName());
    }
    return missing;
}

}  // namespace

class tst_accessiblenames : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
};

void tst_accessiblenames::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page");  // the textin builder's page; 0 elsewhere
    for (const char *name : {"main window", "find bar", "preview", "frmGoToLine", "frmFileList", "frmFileNew",
                             "frmNewShortCut", "frmmenubmp", "frmEditInsert", "frmDialog", "frmFormat", "frmIndent",
                             "frmLineinterval", "frmFontSelect", "frmAbout"})
        QTest::newRow(name) << QString::fromLatin1(name) << 0;
    for (int page = 1; page <= 4; ++page)
        QTest::addRow("frmtextin, page %d", page) << u"frmtextin"_s << page;
}

void tst_accessiblenames::everyControlHasAName()
{
    QFETCH(QString, window);
    QFETCH(int, page);
    MainWindowFixture f;
    QVERIFY(f.show());
    f.setTextAndSelect(u"edit=topic\r\ntextin={a}"_s, 0, 0);
    QWidget *checked = nullptr;
    std::unique_ptr<QDialog> dialog;
    if (window == u"main window") {
        checked = &f.w;
    } else if (window == u"find bar") {
        f.w.editorTools()->findBar()->openReplace();
        checked = f.w.editorTools()->findBar();
    } else if (window == u"preview") {
        f.w.statementAids()->showPreview();
        checked = f.w.statementAids()->preview();
    } else {
        if (window == u"frmGoToLine")
            dialog = std::make_unique<frmGoToLine>(&f.w, f.s.services().prompter, 1, 2);
        else
            dialog = makeFixedWindow(window, &f.w, f.w.editor(), f.s.services());
        QVERIFY(dialog);
        if (page)
            static_cast<frmtextin *>(dialog.get())->choosePage(Textin::Page(page));
        dialog->show();
        checked = dialog.get();
    }
    QVERIFY(checked && checked->isVisible());
    const QStringList missing = unnamed(checked);
    QVERIFY2(missing.isEmpty(), qPrintable(u"no accessible name: "_s + missing.join(u", "_s)));
}

QTEST_MAIN(tst_accessiblenames)
#include "tst_accessiblenames.moc"
