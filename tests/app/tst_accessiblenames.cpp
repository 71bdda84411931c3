// Every control that a person can focus or click has a name that a screen
// reader can say: a button its caption or tooltip, a colour cell its
// colour, a list or a text box what it holds, a field its label; never its
// value alone. A control that takes a choice offers an action, and a window
// of options opens on the checked one. Walked through Qt's accessibility
// interface, window by window.
#include "app/editortools.h"
#include "app/frmGoToLine.h"
#include "editor/editortext.h"
#include "editor/findbar.h"
#include "statements/frmEditInsert.h"
#include "statements/frmFormat.h"
#include "statements/frmPreview.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "statements/palettewidgets.h"
#include "statements/previewlist.h"
#include "statements/statementaids.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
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

// A name that says only what the control holds ("1" for a number box, the
// text in a text box).
bool onlyAValue(QAccessibleInterface *iface)
{
    const QString name = iface->text(QAccessible::Name).trimmed();
    bool number = false;
    name.toLongLong(&number);
    if (number)
        return true;
    switch (iface->role()) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox: return name == iface->text(QAccessible::Value).trimmed();
    default: return false;
    }
}

bool takesAChoice(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::ListItem: return true;
    default: return false;
    }
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a screen reader could not use among the window's controls as shown
// now: one without a name, one named by its value, a choice without an action.
QStringList unusable(QWidget *window)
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
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (accessibleName(w).isEmpty())
            missing << u"no name: "_s + nameOf(w);
        else if (onlyAValue(iface))
            missing << u"named by its value: "_s + nameOf(w);
        if (takesAChoice(iface) && w->isEnabled()
            && (!iface->actionInterface() || iface->actionInterface()->actionNames().isEmpty()))
            missing << u"no action: "_s + nameOf(w);
    }
    return missing;
}

// The palette that is shown: its labels in place order, the arrow last.
QList<PaletteLabel *> shownPalette(QWidget *window)
{
    QList<PaletteLabel *> labels;
    for (PaletteLabel *l : window->findChildren<PaletteLabel *>())
        if (l->isVisibleTo(window))
            labels << l;
    std::sort(labels.begin(), labels.end(), [](const PaletteLabel *a, const PaletteLabel *b) {
        return Textin::isArrow(a->index()) != Textin::isArrow(b->index()) ? Textin::isArrow(b->index())
                                                                           : a->x() < b->x();
    });
    return labels;
}

}  // namespace

class tst_accessiblenames : public QObject
{
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
    void labelsNameTheirFields_data();
    void labelsNameTheirFields();
    void paletteCellsAreOptions_data();
    void paletteCellsAreOptions();
    void previewRowsAreRead();
    void insertionTargetInstructionIsReadWithoutItsSpaces();
};

void tst_accessiblenames::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page");  // the textin builder's page; 0 elsewhere
    for (const char *name : {"main window", "find bar", "preview", "frmGoToLine", "frmFileList", "frmFileNew",
                             "frmNewShortCut", "frmmenubmp", "word", "frmEditInsert", "frmDialog", "frmFormat", "frmIndent",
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
        else if (window == u"word")
            dialog = std::make_unique<frmmenubmp>(&f.w);
        else
            dialog = makeFixedWindow(window, &f.w, f.w.editor(), f.s.services());
        QVERIFY(dialog);
        if (page)
            static_cast<frmtextin *>(dialog.get())->choosePage(Textin::Page(page));
        if (window == u"word")
            static_cast<frmmenubmp *>(dialog.get())->useForWord();
        dialog->show();
        dialog->activateWindow();
        QTRY_VERIFY(dialog->isActiveWindow());
        // A window of options opens on the checked one: the first thing read
        // is the choice that stands.
        if (auto *option = qobject_cast<QRadioButton *>(QApplication::focusWidget()))
            QVERIFY2(option->isChecked(), qPrintable(u"opens on the unchecked "_s + option->objectName()));
        checked = dialog.get();
    }
    QVERIFY(checked && checked->isVisible());
    const QStringList missing = unusable(checked);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
}

void tst_accessiblenames::labelsNameTheirFields_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("menubmp's number") << u"frmmenubmp"_s << u"Label1"_s << u"Combo1"_s;
    QTest::newRow("word's number") << u"word"_s << u"Label1"_s << u"Combo1"_s;
    QTest::newRow("the line to go to") << u"frmGoToLine"_s << u"Label1"_s << u"Text1"_s;
}

void tst_accessiblenames::labelsNameTheirFields()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, field);
    MainWindowFixture f;
    QVERIFY(f.show());
    std::unique_ptr<QDialog> dialog;
    if (window == u"frmGoToLine")
        dialog = std::make_unique<frmGoToLine>(&f.w, f.s.services().prompter, 1, 2);
    else
        dialog = std::make_unique<frmmenubmp>(&f.w);
    if (window == u"word")
        static_cast<frmmenubmp *>(dialog.get())->useForWord();
    dialog->show();
    auto *caption = dialog->findChild<QLabel *>(label);
    auto *box = dialog->findChild<QWidget *>(field);
    QVERIFY(caption && box);
    QCOMPARE(caption->buddy(), box);
    // The label's caption is the field's name; what it holds is its value.
    QCOMPARE(accessibleName(box), caption->text().remove(u'&'));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    const QString held = qobject_cast<QComboBox *>(box) ? static_cast<QComboBox *>(box)->currentText()
                                                        : static_cast<QLineEdit *>(box)->text();
    QCOMPARE(iface->text(QAccessible::Value), held);
}

void tst_accessiblenames::paletteCellsAreOptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("builder, plain page") << u"frmtextin"_s << 1 << u"薄い緑"_s;
    QTest::newRow("builder, link page") << u"frmtextin"_s << 3 << u"薄い緑"_s;
    QTest::newRow("format dialog") << u"frmFormat"_s << 0 << u"黒"_s;
}

void tst_accessiblenames::paletteCellsAreOptions()
{
    QFETCH(QString, window);
    QFETCH(int, page);
    QFETCH(QString, chosen);
    MainWindowFixture f;
    QVERIFY(f.show());
    std::unique_ptr<QDialog> dialog = makeFixedWindow(window, &f.w, f.w.editor(), f.s.services());
    if (page)
        static_cast<frmtextin *>(dialog.get())->choosePage(Textin::Page(page));
    dialog->show();
    const QList<PaletteLabel *> palette = shownPalette(dialog.get());
    QCOMPARE(palette.size(), 17);
    const auto checkedNames = [&] {
        QStringList names;
        for (PaletteLabel *l : palette) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l);
            if (iface->state().checked)
                names << iface->text(QAccessible::Name);
        }
        return names;
    };
    const auto tabStops = [&] {
        QList<PaletteLabel *> stops;
        for (PaletteLabel *l : palette)
            if (l->focusPolicy() & Qt::TabFocus)
                stops << l;
        return stops;
    };
    for (PaletteLabel *l : palette) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(l);
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QVERIFY(iface->state().checkable && iface->state().focusable);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QCOMPARE(checkedNames(), QStringList{chosen});
    // One Tab stop for the whole palette: the chosen cell.
    QCOMPARE(tabStops().size(), 1);
    QCOMPARE(accessibleName(tabStops().first()), chosen);

    // A screen reader's press picks as a click does.
    PaletteLabel *red = palette[5];
    QCOMPARE(accessibleName(red), u"赤"_s);
    QAccessible::queryAccessibleInterface(red)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(checkedNames(), QStringList{u"赤"_s});
    QCOMPARE(tabStops(), QList<PaletteLabel *>{red});
    PaletteLabel *none = palette.last();
    QAccessible::queryAccessibleInterface(none)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(checkedNames(), QStringList{u"色を指定しない"_s});
}

void tst_accessiblenames::previewRowsAreRead()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.setTextAndSelect(u"edit=topic\r\ntextin={\\b bold}\r\nnowpc\r\ntextin={\\i italic}\r\ntextin={a\\line b}"_s, 0, 0);
    f.w.statementAids()->showPreview();
    frmPreview *preview = f.w.statementAids()->preview();
    QTRY_VERIFY(preview->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(preview)->role(), QAccessible::Window);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(preview->List1);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    const QStringList expected = {u"2行目 bold"_s, u"4行目 italic"_s, u"5行目 a b"_s};
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface *entry = list->child(row);
        QCOMPARE(entry->role(), QAccessible::ListItem);
        QCOMPARE(entry->text(QAccessible::Name), expected[row]);
        QCOMPARE(list->indexOfChild(entry), row);
        QVERIFY(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QVERIFY(!list->child(1)->state().selected);
    // The caret on the italic line selects its row.
    QTextCursor c(f.w.editor()->document()->findBlockByNumber(3));
    f.w.editor()->setTextCursor(c);
    QVERIFY(list->child(1)->state().selected);
    // Pressed, a row takes the caret to its line.
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.w.editor()->textCursor().blockNumber(), 4);
    // A row gone with its statement is no longer offered.
    f.setTextAndSelect(u"textin={only}"_s, 0, 0);
    QTRY_COMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0)->text(QAccessible::Name), u"1行目 only"_s);
}

void tst_accessiblenames::insertionTargetInstructionIsReadWithoutItsSpaces()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    frmEditInsert dialog(&f.w, f.s.services().prompter);
    dialog.show();
    // The look keeps the ideographic spaces that break the line; the name
    // read out has none.
    QCOMPARE(dialog.Label1->text().count(QChar(0x3000)), 14);
    QCOMPARE(accessibleName(dialog.Label1),
             u"edit関数を追加します。拡張ショートカットを挿入する場所を追加したい分だけチェックして下さい。"_s);
    // The etched rules beside the boxes are named, not blank frames.
    for (QFrame *line : {dialog.Line1[0], dialog.Line1[1], dialog.Line2[0], dialog.Line2[1]})
        QCOMPARE(accessibleName(line), u"区切り線"_s);
}

QTEST_MAIN(tst_accessiblenames)
#include "tst_accessiblenames.moc"
