// How the builder windows look with the fonts the program runs with: every
// caption whole and clear of its neighbours, the font and size lists in the
// window's own font with whole names and whole rows, and the textin
// preview's text on white.
#include "editor/editortext.h"
#include "platform/japanese.h"
#include "platform/services.h"
#include "prefs/frmFontSelect.h"
#include "statements/frmDialog.h"
#include "statements/frmEditInsert.h"
#include "statements/frmFormat.h"
#include "statements/frmmenubmp.h"
#include "statements/frmtextin.h"
#include "statements/palettewidgets.h"
#include "support/scriptedservices.h"
#include "support/windows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const QColor White(0xFF, 0xFF, 0xFF);
const QColor LightGreen(0x80, 0xFF, 0x80);  // place 4, the opening colour
const QColor Red(0xFF, 0x00, 0x00);         // place 6

QString caption(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    return {};
}

// The part of a control that its caption covers: a check box or option
// button ends where its text ends, whatever width it was given.
QRect drawnRect(const QWidget *w)
{
    QRect r = w->geometry();
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)
        || (qobject_cast<const QLabel *>(w) && !qobject_cast<const QLabel *>(w)->wordWrap()))
        r.setWidth(std::min(r.width(), w->sizeHint().width()));
    return r;
}

// Whether the whole caption fits the control's width.
bool captionFits(const QWidget *w)
{
    const QString text = QString(caption(w)).remove(QLatin1Char('&'));
    const int textWidth = w->fontMetrics().horizontalAdvance(text);
    if (qobject_cast<const QPushButton *>(w))
        return textWidth + 6 <= w->width();  // the style's smallest margins
    if (qobject_cast<const QGroupBox *>(w))
        return textWidth + 8 <= w->width();
    if (auto *l = qobject_cast<const QLabel *>(w); l && l->wordWrap())
        return true;  // wrapped: its lines are checked by the screenshot
    return w->sizeHint().width() <= w->width();
}

// Checks every control that the window shows: its caption is whole, it lies
// inside its parent, and what it draws stays clear of its neighbours.
void checkControls(QWidget *window)
{
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    QList<QWidget *> shown;
    for (QWidget *w : all) {
        if (!w->isVisibleTo(window) || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<PaletteLabel *>(w))
            continue;  // the palette's cells touch by design
        const bool captioned = !caption(w).isEmpty();
        const bool field = qobject_cast<QListWidget *>(w) || qobject_cast<QLineEdit *>(w);
        if (!captioned && !field)
            continue;
        shown << w;
        // The preview lies below the edge of the shorter window by design.
        if (w->parentWidget() == window && !window->rect().intersects(w->geometry()))
            continue;
        const QString name = window->objectName() + QLatin1Char('/') + w->objectName();
        QVERIFY2(!captioned || captionFits(w),
                 qPrintable(name + QStringLiteral(" cuts its caption: %1 px wide, needs %2")
                                       .arg(w->width())
                                       .arg(w->sizeHint().width())));
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()),
                 qPrintable(name + QStringLiteral(" reaches outside its parent")));
    }
    for (QWidget *a : shown)
        for (QWidget *b : shown) {
            if (a >= b || a->parentWidget() != b->parentWidget() || qobject_cast<QGroupBox *>(a)
                || qobject_cast<QGroupBox *>(b))
                continue;
            QVERIFY2(!drawnRect(a).intersects(drawnRect(b)),
                     qPrintable(window->objectName() + QStringLiteral(": %1 covers %2")
                                                           .arg(a->objectName(), b->objectName())));
        }
}

// A row that begins inside the list's view ends inside it too.
void checkWholeRows(const QListWidget *list)
{
    const int viewHeight = list->viewport()->height();
    int shownRows = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QRect r = list->visualItemRect(list->item(row));
        if (r.bottom() < 0 || r.top() >= viewHeight)
            continue;
        ++shownRows;
        QVERIFY2(r.top() >= 0 && r.bottom() < viewHeight,
                 qPrintable(QStringLiteral("%1 cuts row %2").arg(list->objectName()).arg(row)));
    }
    QVERIFY2(shownRows >= 2, qPrintable(list->objectName()));
}

}  // namespace

class tst_builderlook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewShowsTheColourOnWhite();
    void listsKeepTheirFontAndShowWholeEntries_data();
    void listsKeepTheirFontAndShowWholeEntries();
    void captionsWholeAndApart_data();
    void captionsWholeAndApart();
    void textinGrowsOnlyForTheFontLists();
    void greyedCaptionsStayReadable();
    void textinOpeningsShareOnePalette();

private:
    // The window, shown beside its owner.
    QDialog *open(const QString &kind, int page = 1);

    std::unique_ptr<EditorHost> m_host;
    ScriptedServices m_services;
    std::unique_ptr<QDialog> m_dialog;
};

void tst_builderlook::initTestCase()
{
    installFontSubstitutions();
    applyJapaneseUiFont();
}

void tst_builderlook::init()
{
    m_host = std::make_unique<EditorHost>();
    QVERIFY(m_host->show());
}

void tst_builderlook::cleanup()
{
    m_dialog.reset();
    m_host.reset();
}

QDialog *tst_builderlook::open(const QString &kind, int page)
{
    QWidget *owner = &m_host->window;
    if (kind == QLatin1String("textin")) {
        auto *b = new frmtextin(owner, m_host->editor);
        b->choosePage(Textin::Page(page));
        m_dialog.reset(b);
    } else if (kind == QLatin1String("format")) {
        m_dialog = std::make_unique<frmFormat>(owner, m_host->editor);
    } else if (kind == QLatin1String("dialog")) {
        m_dialog = std::make_unique<frmDialog>(owner, m_host->editor, m_services.services().prompter);
    } else if (kind == QLatin1String("targets")) {
        m_dialog = std::make_unique<frmEditInsert>(owner, m_services.services().prompter);
    } else if (kind == QLatin1String("font")) {
        m_dialog = std::make_unique<frmFontSelect>(owner, m_host->editor->font(), m_services.services().prompter);
    } else {
        m_dialog = std::make_unique<frmmenubmp>(owner);
    }
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        qWarning("the window was not shown");
    return m_dialog.get();
}

void tst_builderlook::previewShowsTheColourOnWhite()
{
    auto *b = qobject_cast<frmtextin *>(open(QStringLiteral("textin")));
    // The window's picture of the preview: what lies under the label shows
    // through wherever the label does not paint.
    auto colours = [b] {
        const QImage shot = b->grab(b->Label3->geometry()).toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                seen.insert(shot.pixel(x, y) & 0xFFFFFF);
        return std::make_pair(shot, seen);
    };
    auto [shot, seen] = colours();
    // Below and right of the sample text the preview is white; its frame is
    // the ordinary dark line, not the text colour.
    QCOMPARE(QColor(shot.pixel(shot.width() - 4, shot.height() - 4)), White);
    QCOMPARE(QColor(shot.pixel(0, shot.height() / 2)).lightness() < 80, true);
    QVERIFY(seen.contains(LightGreen.rgb() & 0xFFFFFF));

    QTest::mousePress(b->Label2[28], Qt::LeftButton);  // place 6
    std::tie(shot, seen) = colours();
    QCOMPARE(QColor(shot.pixel(shot.width() - 4, shot.height() - 4)), White);
    QVERIFY(seen.contains(Red.rgb() & 0xFFFFFF));
    QVERIFY(!seen.contains(LightGreen.rgb() & 0xFFFFFF));
}

void tst_builderlook::textinGrowsOnlyForTheFontLists()
{
    QDialog *d = open(QStringLiteral("textin"), 3);
    // The font lists take the room their names need; the size lists keep
    // the widths of the design, and the window grows by no more than the
    // wider font list needs.
    QCOMPARE(d->findChild<QWidget *>(QStringLiteral("List1"))->width(), 930 / 15);
    QCOMPARE(d->findChild<QWidget *>(QStringLiteral("List4"))->width(), 1110 / 15);
    auto *fonts = d->findChild<QListWidget *>(QStringLiteral("List3"));
    const int pageRight = d->findChild<QWidget *>(QStringLiteral("pages"))->geometry().right() + 1;
    const int listRight = fonts->mapTo(d, QPoint(fonts->width(), 0)).x();
    QVERIFY2(pageRight - listRight <= 4,
             qPrintable(QStringLiteral("the page reaches %1 px past the font list").arg(pageRight - listRight)));
    // Page 3's font list, under the size list and beside the style boxes,
    // decides: 400 px, the page options' captions and its names' room.
    QVERIFY2(d->width() <= 470, qPrintable(QString::number(d->width())));
}

void tst_builderlook::greyedCaptionsStayReadable()
{
    // The button form greys the three style boxes: their captions show in
    // grey on the silver ground, not in a grey as light as the ground.
    auto *b = qobject_cast<frmtextin *>(open(QStringLiteral("textin"), 3));
    b->findChild<QRadioButton *>(QStringLiteral("Option16"))->click();
    const QColor ground = b->palette().color(QPalette::Window);
    for (const char *name : {"Check4", "Check5", "Check6"}) {
        auto *box = b->findChild<QCheckBox *>(QLatin1String(name));
        QVERIFY(!box->isEnabled());
        // The window's own picture, as the screen shows it.
        const QImage shot = b->grab(QRect(box->mapTo(b, QPoint(0, 0)), box->size())).toImage();
        // The caption lies right of the box drawn for the check mark.
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() / 2; x < shot.width(); ++x)
                inked += QColor(shot.pixel(x, y)).lightness() < ground.lightness() - 40;
        QVERIFY2(inked >= 10, name);
    }
}

void tst_builderlook::textinOpeningsShareOnePalette()
{
    // The style caches what it draws under the palette's key: openings that
    // each brought a palette of their own would each leave their pictures
    // behind. Two openings, one after the other, draw with the same key.
    auto keyOfAnOpening = [this] {
        auto *b = qobject_cast<frmtextin *>(open(QStringLiteral("textin")));
        b->grab();
        const auto drawnWith = std::make_pair(b->Command1->palette().cacheKey(), b->palette().color(QPalette::Window));
        m_dialog.reset();
        return drawnWith;
    };
    const auto first = keyOfAnOpening();
    QCOMPARE(first.second, QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(keyOfAnOpening().first, first.first);
}

void tst_builderlook::listsKeepTheirFontAndShowWholeEntries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("fontList");
    QTest::newRow("textin sizes, page 1") << "textin" << 1 << "List1" << false;
    QTest::newRow("textin fonts, page 1") << "textin" << 1 << "List2" << true;
    QTest::newRow("textin sizes, page 3") << "textin" << 3 << "List4" << false;
    QTest::newRow("textin fonts, page 3") << "textin" << 3 << "List3" << true;
    QTest::newRow("format sizes") << "format" << 1 << "List1" << false;
    QTest::newRow("format fonts") << "format" << 1 << "List2" << true;
    QTest::newRow("font dialog sizes") << "font" << 1 << "List1" << false;
}

void tst_builderlook::listsKeepTheirFontAndShowWholeEntries()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QString, list);
    QFETCH(bool, fontList);
    QDialog *d = open(kind, page);
    auto *l = d->findChild<QListWidget *>(list);
    QVERIFY(l && l->isVisible());
    QCOMPARE(l->font(), d->font());
    QVERIFY2(l->sizeHintForColumn(0) <= l->viewport()->width(),
             qPrintable(QStringLiteral("%1 needs %2 px, shows %3").arg(list).arg(l->sizeHintForColumn(0)).arg(l->viewport()->width())));
    for (int row = 0; row < l->count(); ++row)
        if (fontList)
            QCOMPARE(l->item(row)->toolTip(), l->item(row)->text());
    checkWholeRows(l);
    l->scrollToBottom();
    checkWholeRows(l);
    l->setCurrentRow(l->count() / 2);
    checkWholeRows(l);
}

void tst_builderlook::captionsWholeAndApart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::newRow("textin, plain page") << "textin" << 1;
    QTest::newRow("textin, line page") << "textin" << 2;
    QTest::newRow("textin, link page") << "textin" << 3;
    QTest::newRow("textin, other page") << "textin" << 4;
    QTest::newRow("format") << "format" << 1;
    QTest::newRow("dialog block") << "dialog" << 1;
    QTest::newRow("insertion targets") << "targets" << 1;
    QTest::newRow("number") << "menubmp" << 1;
}

void tst_builderlook::captionsWholeAndApart()
{
    QFETCH(QString, kind);
    QFETCH(int, page);
    checkControls(open(kind, page));
}

QTEST_MAIN(tst_builderlook)
#include "tst_builderlook.moc"
