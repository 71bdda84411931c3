#include "frmMain.h"

#include "documents/messages.h"
#include "platform/fontnames.h"
#include "widgets/twips.h"
#include "documents/documentfile.h"
#include "editor/documentsave.h"
#include "editor/editortext.h"
#include "editor/keysender.h"
#include "editor/keystrokes.h"
#include "statements/frmmenubmp.h"
#include "statements/frmFormat.h"
#include "statements/frmIndent.h"
#include "statements/frmLineinterval.h"
#include "statements/frmtextin.h"
#include "documents/vocabulary.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSaveFile>
#include <QShortcutEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <new>

namespace {

constexpr int DesignWidthTwips = 9495;
constexpr int DesignHeightTwips = 6975;
constexpr int FirstStartWidthTwips = 9510;
constexpr int FirstStartHeightTwips = 7650;
constexpr int DefaultWidthTwips = 9615;
constexpr int DefaultHeightTwips = 7665;

const char CaptionProperty[] = "brvnCaption";

// A hidden menu-bar item would keep its access key in Qt and steal it from
// the visible item with the same letter, so a hidden item carries its caption
// without the marker.
void setTopLevelVisible(QAction *action, bool visible)
{
    QString caption = action->property(CaptionProperty).toString();
    if (!visible)
        caption.remove(QLatin1Char('&'));
    action->setText(caption);
    action->setVisible(visible);
}

QString escapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// "編集(&E)" and "設定(&E)" share their access key. Qt would hand Alt+E to
// them in turn, so the same keys would open a different menu depending on
// what was pressed before; here Alt+E opens the first, and moves on to the
// next only while the first is the bar's active item.
class MainMenuBar : public QMenuBar
{
public:
    using QMenuBar::QMenuBar;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Shortcut) {
            auto *shortcut = static_cast<QShortcutEvent *>(e);
            if (shortcut->isAmbiguous()) {
                QList<QAction *> sharing;
                for (QAction *a : actions())
                    if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == shortcut->key())
                        sharing << a;
                if (!sharing.isEmpty()) {
                    const qsizetype current = sharing.indexOf(activeAction());
                    QAction *next = sharing[(current + 1) % sharing.size()];
                    if (next->menu())
                        setActiveAction(next);
                    else
                        next->trigger();
                    return true;
                }
            }
        }
        return QMenuBar::event(e);
    }
};

// The hourglass over the whole program while a file is read or written.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

QFont designFont(double points)
{
    QFont font(FontNames::Gothic);
    font.setPointSizeF(points);
    return font;
}

QRect screenRect(const QWidget *w)
{
    const QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

frmMain::frmMain(const Services &services, QWidget *parent)
    : QMainWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brisvane Shortcut Editor"));
    setGeometry(Twips::rect(60, 630, DesignWidthTwips, DesignHeightTwips));
    setMinimumSize(Twips::toPixels(MinWidthTwips), Twips::toPixels(MinHeightTwips));

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setMinimumHeight(Twips::toPixels(360));
    Toolbar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    setContextMenuPolicy(Qt::NoContextMenu);

    Text1 = new EditorText(this);
    Text1->setFont(designFont(11.25));
    Text1->setDocumentText(Vocabulary::StartText);
    setCentralWidget(Text1);
    Text1->setFocus();

    m_edit = EditCommands(Text1);
    setMenuBar(new MainMenuBar(this));
    createMenus();
    connectEditAndStatementMenus();
    createStatusBar();
    updateByteCount();
    connect(Text1, &QPlainTextEdit::textChanged, this, &frmMain::onTextChanged);

    // The start-up examination of the command line runs here, once the
    // window and its document exist and before any saved setting is applied.
}

void frmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    auto menu = [&](const char *name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        m->menuAction()->setProperty(CaptionProperty, caption);
        return m;
    };
    auto item = [&](QMenu *m, const QString &name, const QString &caption,
                    const QKeySequence &shortcut = {}) {
        QAction *a = m->addAction(caption);
        a->setObjectName(name);
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        return a;
    };
    auto separator = [&](QMenu *m, const char *name) {
        QAction *a = m->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto check = [&](QAction *a, bool checked) {
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };

    mnuFile = menu("mnuFile", QStringLiteral("ファイル(&F)"));
    mnuFileNew = item(mnuFile, QStringLiteral("mnuFileNew"), QStringLiteral("新規ショートカットの作成(&N)..."),
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = item(mnuFile, QStringLiteral("mnuFileOpen"), QStringLiteral("ショートカットファイルを開く(&O)..."),
                       QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = item(mnuFile, QStringLiteral("mnuFileSave"), QStringLiteral("上書き保存(&S)"),
                       QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSave->setEnabled(false);
    mnuFileSaveAs = item(mnuFile, QStringLiteral("mnuFileSaveAs"), QStringLiteral("名前を付けて保存(&A)..."));
    mnuFileSep1 = separator(mnuFile, "mnuFileSep1");
    for (int k = 1; k <= 4; ++k) {
        QAction *a = item(mnuFile, QStringLiteral("mnuFileRecent(%1)").arg(k), QString());
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, k] { openRecent(k); });
        mnuFileRecent[k - 1] = a;
    }
    mnuFileSep2 = separator(mnuFile, "mnuFileSep2");
    mnuFileSep2->setVisible(false);
    mnuFileEnd = item(mnuFile, QStringLiteral("mnuFileEnd"), QStringLiteral("Brisvane Shortcut Editorの終了(&E)"));

    mnuEdit = menu("mnuEdit", QStringLiteral("編集(&E)"));
    mnuEditUndo = item(mnuEdit, QStringLiteral("mnuEditUndo"), QStringLiteral("元に戻す(&U)"));
    mnuEditsep4 = separator(mnuEdit, "mnuEditsep4");
    mnuEditCut = item(mnuEdit, QStringLiteral("mnuEditCut"), QStringLiteral("切り取り(&T)"));
    mnuEditCopy = item(mnuEdit, QStringLiteral("mnuEditCopy"), QStringLiteral("コピー(&C)"));
    mnuEditPaste = item(mnuEdit, QStringLiteral("mnuEditPaste"), QStringLiteral("貼り付け(&P)"));
    mnuEditDelete = item(mnuEdit, QStringLiteral("mnuEditDelete"), QStringLiteral("削除(&D)"));
    mnuEditsep1 = separator(mnuEdit, "mnuEditsep1");
    mnuEditAllSelect = item(mnuEdit, QStringLiteral("mnuEditAllSelect"), QStringLiteral("すべて選択(&A)"),
                            QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuEditsep2 = separator(mnuEdit, "mnuEditsep2");
    mnuEditHomeJump = item(mnuEdit, QStringLiteral("mnuEditHomeJump"), QStringLiteral("先頭に移動(&H)"),
                           QKeySequence(Qt::CTRL | Qt::Key_H));
    mnuEditEndJump = item(mnuEdit, QStringLiteral("mnuEditEndJump"), QStringLiteral("最後に移動(&E)"),
                          QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuEditsep3 = separator(mnuEdit, "mnuEditsep3");
    mnuEditCommentsCut = item(mnuEdit, QStringLiteral("mnuEditCommentsCut"), QStringLiteral("'関数付きで切り取り(&O)"));
    mnuEdittextinCut = item(mnuEdit, QStringLiteral("mnuEdittextinCut"), QStringLiteral("textin関数付きで切り取り(&N)"));
    mnuEditCommentsCopy = item(mnuEdit, QStringLiteral("mnuEditCommentsCopy"), QStringLiteral("'関数付きでコピー(&M)"));
    mnuEdittextinCopy = item(mnuEdit, QStringLiteral("mnuEdittextinCopy"), QStringLiteral("textin関数付きでコピー(&I)"));
    mnuEditCommentsPaste = item(mnuEdit, QStringLiteral("mnuEditCommentsPaste"), QStringLiteral("'関数付きで貼り付け(&')"));
    mnuEdittextinPaste = item(mnuEdit, QStringLiteral("mnuEdittextinPaste"), QStringLiteral("textin関数付きで貼り付け(&X)"));
    mnuEditsep5 = separator(mnuEdit, "mnuEditsep5");
    mnuEditJapan = check(item(mnuEdit, QStringLiteral("mnuEditJapan"), QStringLiteral("日本語入力を可能にする(&J)")), false);
    mnuEditBigSize = check(item(mnuEdit, QStringLiteral("mnuEditBigSize"), QStringLiteral("大文字入力を可能にする(&B)")), false);

    mnuStatement = menu("mnuStatement", QStringLiteral("関数(&S)"));
    mnuStatementDialog = item(mnuStatement, QStringLiteral("mnuStatementDialog"), QStringLiteral("Dialog関数(&D)..."));
    mnuStatementEnter = item(mnuStatement, QStringLiteral("mnuStatementEnter"), QStringLiteral("enter関数(&E)"));
    mnuStatementnowpc = item(mnuStatement, QStringLiteral("mnuStatementnowpc"), QStringLiteral("nowpc関数(&N)"));
    mnuStatementnowpt = item(mnuStatement, QStringLiteral("mnuStatementnowpt"), QStringLiteral("nowpt関数(&O)"));
    mnuStatementnowpk = item(mnuStatement, QStringLiteral("mnuStatementnowpk"), QStringLiteral("nowpk関数(&W)"));
    mnuStatementnowpa = item(mnuStatement, QStringLiteral("mnuStatementnowpa"), QStringLiteral("nowpa関数(&P)"));
    mnuStatementnowpb = item(mnuStatement, QStringLiteral("mnuStatementnowpb"), QStringLiteral("nowpb関数(&B)"));
    mnuStatementseltext = item(mnuStatement, QStringLiteral("mnuStatementseltext"), QStringLiteral("seltext関数(&S)"));
    mnuStatementseltextline = item(mnuStatement, QStringLiteral("mnuStatementseltextline"), QStringLiteral("seltextline関数(&L)"));
    mnuStatementmenubmp = item(mnuStatement, QStringLiteral("mnuStatementmenubmp"), QStringLiteral("menubmp関数(&M)..."));
    mnuStatementtextin = item(mnuStatement, QStringLiteral("mnuStatementtextin"), QStringLiteral("textin関数(&T)..."));
    mnuStatementword = item(mnuStatement, QStringLiteral("mnuStatementword"), QStringLiteral("word関数(&R)..."));
    mnuStatementComments = item(mnuStatement, QStringLiteral("mnuStatementComments"), QStringLiteral("’関数(&')..."));
    mnuStatementsep1 = separator(mnuStatement, "mnuStatementsep1(0)");
    mnuStatementEditInsert = item(mnuStatement, QStringLiteral("mnuStatementEditInsert"), QStringLiteral("挿入場所の追加(&I)..."));
    mnuStatementsep2 = separator(mnuStatement, "mnuStatementsep2");
    mnuStatementsep2->setVisible(false);
    mnuStatementOK = item(mnuStatement, QStringLiteral("mnuStatementOK"), QStringLiteral("OK(&O)"));
    mnuStatementOK->setVisible(false);
    mnuStatementCancel = item(mnuStatement, QStringLiteral("mnuStatementCancel"), QStringLiteral("キャンセル(&C)"));
    mnuStatementCancel->setVisible(false);

    // A menu-bar command of its own, without items: shown in command mode only.
    mnuFileSelect = bar->addAction(QStringLiteral("ファイル指定(&S)"));
    mnuFileSelect->setObjectName(QStringLiteral("mnuFileSelect"));
    mnuFileSelect->setProperty(CaptionProperty, QStringLiteral("ファイル指定(&S)"));
    setTopLevelVisible(mnuFileSelect, false);

    mnuSetting = menu("mnuSetting", QStringLiteral("設定(&E)"));
    mnuSettingFont = item(mnuSetting, QStringLiteral("mnuSettingFont"), QStringLiteral("フォントの設定(&F)..."));
    mnuSettingSplash = check(item(mnuSetting, QStringLiteral("mnuSettingSplash"), QStringLiteral("スプラッシュウィンドウの表示(&S)")), true);

    mnuHelp = menu("mnuHelp", QStringLiteral("ヘルプ(&H)"));
    mnuHelpHelp = item(mnuHelp, QStringLiteral("mnuHelpHelp"), QStringLiteral("ヘルプの表示(&H)"), QKeySequence(Qt::Key_F1));
    mnuHelpVersion = item(mnuHelp, QStringLiteral("mnuHelpVersion"), QStringLiteral("バージョン情報(&V)..."));
    mnuHelpsep = separator(mnuHelp, "mnuHelpsep");
    mnuHelpWindowDefoult = item(mnuHelp, QStringLiteral("mnuHelpWindowDefoult"),
                                QStringLiteral("ウィンドウの位置・サイズをデフォルトにする(&W)"));

    connect(mnuFileOpen, &QAction::triggered, this, &frmMain::FileOpen);
    connect(mnuFileSave, &QAction::triggered, this, [this] { FileSave(); });
    connect(mnuFileSaveAs, &QAction::triggered, this, [this] { FileSaveAs(); });
    connect(mnuFileEnd, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpHelp, &QAction::triggered, this, &frmMain::showHelp);
    connect(mnuHelpWindowDefoult, &QAction::triggered, this, &frmMain::showDefaultPlacement);
}

void frmMain::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    QFont font(FontNames::Gothic);
    font.setPointSizeF(9);
    StatusBar1->setFont(font);
    const int widths[3] = {2520, 900, 1710};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(Twips::toPixels(widths[i]));
        panel->setContentsMargins(2, 0, 2, 0);
        StatusBar1->addWidget(panel);
        Panels[i] = panel;
    }
    Panels[0]->setText(Messages::ProgramPanel);
    Panels[1]->setText(Messages::NotModified);
    setStatusBar(StatusBar1);
}

void frmMain::connectEditAndStatementMenus()
{
    auto on = [this](QAction *a, auto &&f) { connect(a, &QAction::triggered, this, f); };
    on(mnuEditUndo, [this] { m_edit.undo(); });
    on(mnuEditCut, [this] { m_edit.cut(); });
    on(mnuEditCopy, [this] { m_edit.copy(); });
    on(mnuEditPaste, [this] { m_edit.paste(); });
    on(mnuEditDelete, [this] { m_edit.deleteBackward(); });
    on(mnuEditAllSelect, [this] { m_edit.selectAll(); });
    on(mnuEditHomeJump, [this] { m_edit.jumpToStart(); });
    on(mnuEditEndJump, [this] { m_edit.jumpToEnd(); });
    on(mnuEditCommentsCut, [this] { m_edit.prefixedCut(Vocabulary::CommentPrefix); });
    on(mnuEdittextinCut, [this] { m_edit.prefixedCut(Vocabulary::TextinPrefix); });
    on(mnuEditCommentsCopy, [this] { m_edit.prefixedCopy(Vocabulary::CommentPrefix); });
    on(mnuEdittextinCopy, [this] { m_edit.prefixedCopy(Vocabulary::TextinPrefix); });
    on(mnuEditCommentsPaste, [this] { m_edit.prefixedPaste(Vocabulary::CommentPrefix); });
    on(mnuEdittextinPaste, [this] { m_edit.prefixedPaste(Vocabulary::TextinPrefix); });
    connect(mnuEditJapan, &QAction::toggled, Text1, &EditorText::setJapaneseInput);
    connect(mnuEditBigSize, &QAction::toggled, Text1, &EditorText::setUppercaseInput);
    connect(mnuEdit, &QMenu::aboutToShow, this, &frmMain::updateEditMenu);

    const std::pair<QAction *, QString> words[] = {
        {mnuStatementEnter, Vocabulary::Enter},     {mnuStatementnowpc, Vocabulary::Nowpc},
        {mnuStatementnowpt, Vocabulary::Nowpt},     {mnuStatementnowpk, Vocabulary::Nowpk},
        {mnuStatementnowpa, Vocabulary::Nowpa},     {mnuStatementnowpb, Vocabulary::Nowpb},
        {mnuStatementseltext, Vocabulary::Seltext}, {mnuStatementseltextline, Vocabulary::Seltextline},
    };
    for (const auto &[action, word] : words)
        on(action, [this, word] { typeStatement(word); });
    on(mnuStatementmenubmp, [this] { showNumberDialog(false); });
    on(mnuStatementword, [this] { showNumberDialog(true); });
    on(mnuStatementComments, [this] { insertComment(); });
    on(mnuStatementtextin, [this] { openTextinWithSelection(); });
    on(mnuFileSelect, [this] { FileSelect(); });
}

void frmMain::updateEditMenu()
{
    const bool selection = m_edit.hasSelection();
    for (QAction *a : {mnuEditCut, mnuEditCopy, mnuEditCommentsCut, mnuEdittextinCut, mnuEditCommentsCopy,
                       mnuEdittextinCopy})
        a->setEnabled(selection);
    const bool text = EditCommands::clipboardHasText();
    for (QAction *a : {mnuEditPaste, mnuEditCommentsPaste, mnuEdittextinPaste})
        a->setEnabled(text);
}

void frmMain::typeStatement(const QString &sequence)
{
    Text1->setFocus();
    KeySender::type(Text1, sequence);
}

void frmMain::showNumberDialog(bool word)
{
    frmmenubmp dialog(this);
    if (word) {
        dialog.Combo1->clear();
        for (int n = 0; n <= 9; ++n)
            dialog.Combo1->addItem(QString::number(n));
        dialog.setWindowTitle(Vocabulary::Word);
        dialog.Combo1->setCurrentIndex(0);
    }
    if (dialog.exec() == QDialog::Accepted)
        typeStatement(dialog.statement());
}

void frmMain::insertComment()
{
    const QString comment = m_services.prompter->input(QStringLiteral("挿入するコメントを入力して下さい。"),
                                                       QStringLiteral("'関数"), QString());
    if (comment.isEmpty())
        return;
    typeStatement(Vocabulary::CommentPrefix + Keystrokes::literal(comment));
}

void frmMain::openTextinWithSelection()
{
    frmtextin builder(this, Text1);
    builder.setSelectedText(m_edit.selectedText());
    runTextin(builder);
}

void frmMain::openTextinOnPage(int n)
{
    const auto page = Textin::pageFromNumber(n);
    if (!page)
        return;
    frmtextin builder(this, Text1);
    builder.choosePage(*page);
    runTextin(builder);
}

void frmMain::runTextin(frmtextin &builder)
{
    builder.exec();
    // Page 4's buttons close the builder and hand over to a dialog of their own.
    switch (builder.next()) {
    case frmtextin::Next::None:
        break;
    case frmtextin::Next::Indent: {
        frmIndent dialog(this, Text1);
        dialog.exec();
        break;
    }
    case frmtextin::Next::LineInterval: {
        frmLineinterval dialog(this, Text1);
        dialog.exec();
        break;
    }
    case frmtextin::Next::Format: {
        frmFormat dialog(this, Text1);
        dialog.exec();
        break;
    }
    }
}

void frmMain::FileSelect()
{
    FileDialogRequest request;
    request.title = QStringLiteral("ファイルの指定");
    request.filter = QStringLiteral("すべてのファイル(*.*)|*.*");
    request.initialFolder = m_initialFolder;
    // Inserted as text, not typed: the path keeps its capitals. A cancelled
    // dialog gives the empty path, which still replaces the selection.
    const QString path = m_services.fileDialogs->open(request).value_or(QString());
    Text1->textCursor().insertText(path);
    Text1->setFocus();
}

// ---- document state ------------------------------------------------------

bool frmMain::isModified() const
{
    return Panels[1]->text() == Messages::Modified;
}

void frmMain::setModifiedIndicator(bool modified)
{
    Panels[1]->setText(modified ? Messages::Modified : Messages::NotModified);
}

bool frmMain::saveEnabled() const
{
    return mnuFileSave->isEnabled();
}

bool frmMain::commandMode() const
{
    return mnuFileSelect->isVisible();
}

void frmMain::enterCommandMode()
{
    setTopLevelVisible(mnuStatement->menuAction(), false);
    for (QAction *a : {mnuEditCommentsCut, mnuEdittextinCut, mnuEditCommentsCopy, mnuEdittextinCopy,
                       mnuEditCommentsPaste, mnuEdittextinPaste, mnuEditsep5})
        a->setVisible(false);
    setTopLevelVisible(mnuFileSelect, true);
}

void frmMain::leaveCommandMode()
{
    setTopLevelVisible(mnuFileSelect, false);
    for (QAction *a : {mnuEditCommentsCut, mnuEdittextinCut, mnuEditCommentsCopy, mnuEdittextinCopy,
                       mnuEditCommentsPaste, mnuEdittextinPaste, mnuEditsep5})
        a->setVisible(true);
    setTopLevelVisible(mnuStatement->menuAction(), true);
}

void frmMain::onTextChanged()
{
    setModifiedIndicator(true);
    updateByteCount();
}

void frmMain::updateByteCount()
{
    Panels[2]->setText(Messages::byteCountText(Text1->byteCount()));
}

// ---- files -----------------------------------------------------------------

FileDialogRequest frmMain::shortcutDialog(const QString &title, bool overwritePrompt) const
{
    FileDialogRequest r;
    r.title = title;
    r.filter = Messages::ShortcutFilter;
    r.initialFolder = m_initialFolder;
    r.overwritePrompt = overwritePrompt;
    return r;
}

bool frmMain::askSaveBeforeDiscard()
{
    if (!isModified())
        return true;
    const auto answer = m_services.prompter->message(Messages::DiscardQuestion, Messages::SaveConfirmTitle,
                                                     Prompter::Icon::Question,
                                                     Prompter::Buttons::YesNoCancel);
    if (answer == Prompter::Answer::Yes) {
        // A cancelled save-as dialog goes on to the replacement, as the
        // question has always done; a save that failed must not lead to the
        // edits being thrown away.
        if (saveEnabled())
            return FileSave();
        const auto path = m_services.fileDialogs->saveAs(shortcutDialog(Messages::SaveTitle, true));
        if (!path)
            return true;
        return saveAsPath(*path);
    }
    return answer == Prompter::Answer::No;
}

bool frmMain::loadWithCommandScan(const QString &path, DocumentFile::ReadResult *failure)
{
    DocumentFile::ReadResult read;
    {
        // A large file takes a moment to read and lay out.
        const WaitCursor busy;
        read = DocumentFile::read(path);
        if (read.ok()) {
            if (read.content.hasCommand)
                enterCommandMode();
            Text1->setDocumentContent(read.content);
        }
    }
    if (!read.ok()) {
        if (failure)
            *failure = std::move(read);
        return false;
    }
    mnuFileSave->setEnabled(true);
    FilePass = path;
    setModifiedIndicator(false);
    return true;
}

void frmMain::FileOpen()
{
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    const auto path = m_services.fileDialogs->open(shortcutDialog(Messages::OpenTitle, false));
    if (path)
        openDocument(*path, OpenSource::Dialog);
}

void frmMain::openRecent(int k)
{
    const QString path = m_recent.path(k);
    if (!askSaveBeforeDiscard())
        return;
    leaveCommandMode();
    openDocument(path, OpenSource::RecentEntry);
}

bool frmMain::openDocument(const QString &path, OpenSource source)
{
    DocumentFile::ReadResult failure;
    if (!loadWithCommandScan(path, &failure)) {
        QString text;
        switch (failure.error) {
        case DocumentFile::ReadError::OutOfMemory:
            text = Messages::OutOfMemory;
            break;
        case DocumentFile::ReadError::NotFound:
            text = Messages::FileNotFound;
            break;
        default:
            // A recent entry reports only a missing file and a lack of
            // memory; the open dialog names every other failure too.
            if (source == OpenSource::Dialog)
                text = Messages::openFailed(path, failure.reason);
            break;
        }
        if (!text.isEmpty())
            m_services.prompter->message(text, Messages::ErrorTitle, Prompter::Icon::Critical,
                                         Prompter::Buttons::Ok);
        return false;
    }
    m_recent.update(path);
    refreshRecentMenu();
    return true;
}

bool frmMain::writeDocument(const QString &path)
{
    std::optional<QString> failure;
    {
        const WaitCursor busy;
        failure = DocumentSave::save(*Text1, path);
    }
    if (!failure)
        return true;
    m_services.prompter->message(*failure, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    return false;
}

bool frmMain::FileSave()
{
    if (!writeDocument(FilePass))
        return false;
    setModifiedIndicator(false);
    return true;
}

bool frmMain::saveAsPath(const QString &path)
{
    if (!writeDocument(path))
        return false;
    mnuFileSave->setEnabled(true);
    FilePass = path;
    setModifiedIndicator(false);
    m_recent.update(path);
    refreshRecentMenu();
    return true;
}

bool frmMain::FileSaveAs()
{
    const auto path = m_services.fileDialogs->saveAs(shortcutDialog(Messages::SaveTitle, true));
    return path && saveAsPath(*path);
}

void frmMain::refreshRecentMenu()
{
    for (int k = 1; k <= 4; ++k) {
        QAction *a = mnuFileRecent[k - 1];
        a->setText(RecentFiles::prefix(k) + escapeAmpersands(m_recent.path(k)));
        a->setVisible(k <= m_recent.count());
    }
    mnuFileSep2->setVisible(m_recent.count() >= 1);
}

// ---- start-up, settings and closing -----------------------------------------

void frmMain::applyFirstStartPlacement()
{
    const QRect screen = screenRect(this);
    const int left = (screen.width() - Twips::toPixels(DesignWidthTwips)) / 2;
    const int top = (screen.height() - Twips::toPixels(DesignHeightTwips)) / 2;
    setGeometry(screen.x() + left, screen.y() + top, Twips::toPixels(FirstStartWidthTwips),
                Twips::toPixels(FirstStartHeightTwips));
}

void frmMain::applySettings(const Settings &s)
{
    bool placed = false;
    if (s.hasPlacement()) {
        const QRect r = Twips::rect(*s.left, *s.top, *s.width, *s.height);
        // A placement that lies on no screen would lose the window.
        const QRect titleStrip(r.topLeft(), QSize(r.width(), 30));
        for (const QScreen *screen : QGuiApplication::screens())
            placed = placed || screen->geometry().intersects(titleStrip);
        if (placed)
            setGeometry(r);
    }
    if (!placed)
        applyFirstStartPlacement();

    QFont font = Text1->font();
    font.setFamily(s.fontName);
    font.setPointSizeF(s.fontSize);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    Text1->setFont(font);

    // A run that ended minimised starts normal: a window that starts as an
    // icon is easily taken for a program that did not start.
    if (s.windowState == 2)
        setWindowState(Qt::WindowMaximized);

    mnuSettingSplash->setChecked(s.splash);
    m_recent = RecentFiles::fromStored(s.recent, s.recentCount);
    refreshRecentMenu();
    m_initialFolder = s.initialFolder;
}

Settings frmMain::currentSettings() const
{
    Settings s;
    const Qt::WindowStates state = windowState();
    s.windowState = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
    const QRect r = s.windowState == 0 ? geometry() : normalGeometry();
    auto clampTwips = [](int pixels) {
        return std::clamp(Twips::fromPixels(pixels), -32768, 32767);
    };
    s.left = clampTwips(r.x());
    s.top = clampTwips(r.y());
    s.height = clampTwips(r.height());
    s.width = clampTwips(r.width());
    const QFont font = Text1->font();
    s.fontName = font.family();
    s.fontSize = font.pointSizeF();
    s.bold = font.bold();
    s.italic = font.italic();
    s.underline = font.underline();
    s.splash = mnuSettingSplash->isChecked();
    s.recent = m_recent.captions();
    s.recentCount = m_recent.count();
    s.initialFolder = m_initialFolder;
    return s;
}

bool frmMain::writeSettingsFile()
{
    QSaveFile file(m_services.dataDir + QLatin1Char('/') + SettingsFile::FileName);
    const QByteArray bytes = SettingsFile::serialize(currentSettings());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning("BRVN.ini could not be written: %s", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (isModified()) {
        const auto answer = m_services.prompter->message(Messages::CloseQuestion, Messages::SaveConfirmTitle,
                                                         Prompter::Icon::Question,
                                                         Prompter::Buttons::YesNoCancel);
        if (answer == Prompter::Answer::Cancel) {
            event->ignore();
            return;
        }
        // Closing never throws edits away by accident: a save that did not
        // happen keeps the program open with the document.
        if (answer == Prompter::Answer::Yes && !(saveEnabled() ? FileSave() : FileSaveAs())) {
            event->ignore();
            return;
        }
    }
    writeSettingsFile();
    event->accept();
    emit programEnded();
}

void frmMain::showHelp()
{
    m_services.launcher->openHelp(m_services.programDir + QStringLiteral("/BRVN.hlp"));
}

void frmMain::showDefaultPlacement()
{
    const auto answer = m_services.prompter->message(Messages::DefaultPlacementQuestion,
                                                     Messages::DefaultPlacementTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer != Prompter::Answer::Yes)
        return;
    // A maximised window is brought back to normal first: the author asked
    // for the default place and size.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        setWindowState(Qt::WindowNoState);
    const QRect screen = screenRect(this);
    const int left = (screen.width() - width()) / 2;
    const int top = (screen.height() - height()) / 2;
    setGeometry(screen.x() + left, screen.y() + top, Twips::toPixels(DefaultWidthTwips),
                Twips::toPixels(DefaultHeightTwips));
}
