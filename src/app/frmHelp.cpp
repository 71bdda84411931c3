// The help window: the shipped pages in a browser with contents, back and
// forward, opened over the main window.
#include "frmHelp.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QToolBar>

frmHelp::frmHelp(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Brisvane Shortcut Editor ヘルプ"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_browser = new QTextBrowser(this);
    m_browser->setAccessibleName(QStringLiteral("ヘルプ"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Pages link only to one another; nothing leaves the program.
    m_browser->setOpenExternalLinks(false);
    setCentralWidget(m_browser);

    auto *bar = addToolBar(QStringLiteral("ヘルプ"));
    bar->setObjectName(QStringLiteral("helpToolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_home = bar->addAction(QStringLiteral("目次(&C)"), m_browser, &QTextBrowser::home);
    m_home->setObjectName(QStringLiteral("helpHome"));
    m_back = bar->addAction(QStringLiteral("戻る(&B)"), m_browser, &QTextBrowser::backward);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = bar->addAction(QStringLiteral("進む(&F)"), m_browser, &QTextBrowser::forward);
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);

    // Esc closes the help as it closes every other window of the program.
    auto *close = new QAction(this);
    close->setObjectName(QStringLiteral("helpClose"));
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    resize(760, 620);
}

void frmHelp::showContents(const QString &contentsFile)
{
    if (QFileInfo::exists(contentsFile)) {
        const QUrl contents = QUrl::fromLocalFile(contentsFile);
        if (m_browser->source() != contents) {
            m_browser->clearHistory();
            m_browser->setSource(contents);
        } else {
            m_browser->home();
        }
    } else {
        m_browser->setHtml(QStringLiteral("<p>ヘルプファイルが見つかりません。</p><p>") +
                           contentsFile.toHtmlEscaped() + QStringLiteral("</p>"));
    }
    // Opened over the main window, where the author is looking; a help
    // window already open stays where the author put it.
    if (!isVisible())
        centreOnOwner();
    show();
    raise();
    activateWindow();
}

void frmHelp::centreOnOwner()
{
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // Both windows carry the same frame, so their client areas share a
    // centre exactly when their frames do.
    QRect placed(QPoint(), size());
    placed.moveCenter(owner->geometry().center());
    setGeometry(placed);
}
