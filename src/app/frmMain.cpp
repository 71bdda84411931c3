#include "frmMain.h"

#include "app/frmFileList.h"
#include "app/frmFileNew.h"
#include "app/frmHelp.h"
#include "app/frmNewShortCut.h"
#include "app/maintoolbar.h"
#include "app/mainmenubar.h"
#include "app/mainplacement.h"
#include "documents/commandline.h"
#include "documents/messages.h"
#include "documents/settingsstore.h"
#include "documents/vocabulary.h"
#include "editor/documentsave.h"
#include "editor/editortext.h"
#include "platform/fontnames.h"
#include "prefs/frmAbout.h"
#include "prefs/frmFontSelect.h"
#include "statements/statementhost.h"
#include "widgets/twips.h"
#include "widgets/waitcursor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace {

QFont designFont(double points)
{
    QFont font(FontNames::Gothic);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

frmMain::frmMain(const Services &services, QWidget *parent, const std::optional<QStringList> &commandLine)
    : QMainWindow(parent), m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brisvane Shortcut Editor"));
    setGeometry(MainPlacement::designGeometry());
    setMinimumSize(Twips::toPixels(MinWidthTwips), Twips::toPixels(MinHeightTwips));
    setContextMenuPolicy(Qt::NoContextMenu);

    Toolbar1 = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    Text1 = new EditorText(this);
    Text1->setFont(designFont(11.25));
    Text1->setDocumentText(Vocabulary::StartText);
    setCentralWidget(Text1);
    Text1->setFocus();

    m_edit = EditCommands(Text1);
    m_statements = std::make_unique<StatementHost>(this, Text1, m_services);
    setMenuBar(new MainMenuBar(this));
    createMenus();
    defineCommands();
    createStatusBar();
    updateByteCount();
    refreshCommands();

    connect(Text1, &QPlainTextEdit::textChanged, this, &frmMain::onTextChanged);
    Text1->installEventFilter(this);
    // The Edit menu sets its items from the selection and the clipboard as
    // it opens; the toolbar's edit buttons run whatever they find.
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] {
        m_editMenu = Commands::EditMenuFacts{m_edit.hasSelection(), EditCommands::clipboardHasText()};
        refreshCommands();
    });
    connect(Toolbar1, &MainToolbar::buttonClicked, this, &frmMain::toolbarButtonClick);
    connect(Toolbar1, &MainToolbar::textinPageChosen, this, &frmMain::openTextinOnPage);
    // Queued: the drop has been answered before questions and the chooser appear.
    connect(Text1, &EditorText::filesDropped, this, &frmMain::dropFiles, Qt::QueuedConnection);
    connect(Toolbar1, &MainToolbar::pointerMoved, this, [this] {
        const Commands::Situation now{m_doc, m_recent.count(), m_editMenu};
        Toolbar1->button(Commands::SaveButton)->setToolTip(Commands::states(now).saveButtonTip);
    });

    // The start-up examination of the command line runs here, once the
    // window and its document exist and before any saved setting is applied.
    if (commandLine) {
        m_startingUp = true;
        examineCommandLine(*commandLine);
        m_startingUp = false;
    }
}

frmMain::~frmMain() = default;

void frmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    QHash<QString, QMenu *> menus;
    for (const Commands::Command &c : Commands::table()) {
        QAction *a = nullptr;
        switch (c.kind) {
        case Commands::Kind::Menu: {
            QMenu *m = bar->addMenu(c.caption);
            m->setObjectName(c.name);
            MainMenuBar::useEnabledMnemonics(m);
            menus.insert(c.name, m);
            a = m->menuAction();
            break;
        }
        case Commands::Kind::BarCommand:
            a = bar->addAction(c.caption);
            break;
        case Commands::Kind::Separator:
            a = menus.value(c.menu)->addSeparator();
            break;
        case Commands::Kind::Item:
            a = menus.value(c.menu)->addAction(c.caption);
            if (!c.shortcut.isEmpty())
                a->setShortcut(QKeySequence::fromString(c.shortcut, QKeySequence::PortableText));
            a->setCheckable(c.checkable);
            a->setChecked(c.checked);
            connect(a, &QAction::triggered, this, [this, name = c.name] { runCommand(name); });
            break;
        }
        a->setObjectName(c.name);
        m_actions.insert(c.name, a);
    }
    connect(m_actions.value(QStringLiteral("mnuFileSelect")), &QAction::triggered, this,
            [this] { runCommand(QStringLiteral("mnuFileSelect")); });

    auto menu = [&](const char *name) { return menus.value(QLatin1String(name)); };
    auto action = [&](const char *name) { return m_actions.value(QLatin1String(name)); };
    mnuFile = menu("mnuFile");
    mnuFileNew = action("mnuFileNew");
    mnuFileOpen = action("mnuFileOpen");
    mnuFileSave = action("mnuFileSave");
    mnuFileSaveAs = action("mnuFileSaveAs");
    mnuFileSep1 = action("mnuFileSep1");
    for (int k = 1; k <= 4; ++k)
        mnuFileRecent[k - 1] = m_actions.value(QStringLiteral("mnuFileRecent(%1)").arg(k));
    mnuFileSep2 = action("mnuFileSep2");
    mnuFileEnd = action("mnuFileEnd");
    mnuEdit = menu("mnuEdit");
    mnuEditUndo = action("mnuEditUndo");
    mnuEditsep4 = action("mnuEditsep4");
    mnuEditCut = action("mnuEditCut");
    mnuEditCopy = action("mnuEditCopy");
    mnuEditPaste = action("mnuEditPaste");
    mnuEditDelete = action("mnuEditDelete");
    mnuEditsep1 = action("mnuEditsep1");
    mnuEditAllSelect = action("mnuEditAllSelect");
    mnuEditsep2 = action("mnuEditsep2");
    mnuEditHomeJump = action("mnuEditHomeJump");
    mnuEditEndJump = action("mnuEditEndJump");
    mnuEditsep3 = action("mnuEditsep3");
    mnuEditCommentsCut = action("mnuEditCommentsCut");
    mnuEdittextinCut = action("mnuEdittextinCut");
    mnuEditCommentsCopy = action("mnuEditCommentsCopy");
    mnuEdittextinCopy = action("mnuEdittextinCopy");
    mnuEditCommentsPaste = action("mnuEditCommentsPaste");
    mnuEdittextinPaste = action("mnuEdittextinPaste");
    mnuEditsep5 = action("mnuEditsep5");
    mnuEditJapan = action("mnuEditJapan");
    mnuEditBigSize = action("mnuEditBigSize");
    mnuStatement = menu("mnuStatement");
    mnuStatementDialog = action("mnuStatementDialog");
    mnuStatementEnter = action("mnuStatementEnter");
    mnuStatementnowpc = action("mnuStatementnowpc");
    mnuStatementnowpt = action("mnuStatementnowpt");
    mnuStatementnowpk = action("mnuStatementnowpk");
    mnuStatementnowpa = action("mnuStatementnowpa");
    mnuStatementnowpb = action("mnuStatementnowpb");
    mnuStatementseltext = action("mnuStatementseltext");
    mnuStatementseltextline = action("mnuStatementseltextline");
    mnuStatementmenubmp = action("mnuStatementmenubmp");
    mnuStatementtextin = action("mnuStatementtextin");
    mnuStatementword = action("mnuStatementword");
    mnuStatementComments = action("mnuStatementComments");
    mnuStatementsep1 = action("mnuStatementsep1(0)");
    mnuStatementEditInsert = action("mnuStatementEditInsert");
    mnuStatementsep2 = action("mnuStatementsep2");
    mnuStatementOK = action("mnuStatementOK");
    mnuStatementCancel = action("mnuStatementCancel");
    mnuFileSelect = action("mnuFileSelect");
    mnuSetting = menu("mnuSetting");
    mnuSettingFont = action("mnuSettingFont");
    mnuSettingSplash = action("mnuSettingSplash");
    mnuHelp = menu("mnuHelp");
    mnuHelpHelp = action("mnuHelpHelp");
    mnuHelpVersion = action("mnuHelpVersion");
    mnuHelpsep = action("mnuHelpsep");
    mnuHelpWindowDefoult = action("mnuHelpWindowDefoult");

    connect(mnuEditJapan, &QAction::toggled, Text1, &EditorText::setJapaneseInput);
    connect(mnuEditBigSize, &QAction::toggled, Text1, &EditorText::setUppercaseInput);
}

void frmMain::defineCommands()
{
    auto on = [this](const char *name, std::function<void()> run) {
        m_commands.insert(QLatin1String(name), std::move(run));
    };
    on("mnuFileNew", [this] { newDocument(); });
    on("mnuFileOpen", [this] { FileOpen(); });
    on("mnuFileSave", [this] { FileSave(); });
    on("mnuFileSaveAs", [this] { FileSaveAs(); });
    for (int k = 1; k <= 4; ++k)
        m_commands.insert(QStringLiteral("mnuFileRecent(%1)").arg(k), [this, k] { openRecent(k); });
    on("mnuFileEnd", [this] { close(); });

    on("mnuEditUndo", [this] { m_edit.undo(); });
    on("mnuEditCut", [this] { m_edit.cut(); });
    on("mnuEditCopy", [this] { m_edit.copy(); });
    on("mnuEditPaste", [this] { m_edit.paste(); });
    on("mnuEditDelete", [this] { m_edit.deleteBackward(); });
    on("mnuEditAllSelect", [this] { m_edit.selectAll(); });
    on("mnuEditHomeJump", [this] { m_edit.jumpToStart(); });
    on("mnuEditEndJump", [this] { m_edit.jumpToEnd(); });
    on("mnuEditCommentsCut", [this] { m_edit.prefixedCut(Vocabulary::CommentPrefix); });
    on("mnuEdittextinCut", [this] { m_edit.prefixedCut(Vocabulary::TextinPrefix); });
    on("mnuEditCommentsCopy", [this] { m_edit.prefixedCopy(Vocabulary::CommentPrefix); });
    on("mnuEdittextinCopy", [this] { m_edit.prefixedCopy(Vocabulary::TextinPrefix); });
    on("mnuEditCommentsPaste", [this] { m_edit.prefixedPaste(Vocabulary::CommentPrefix); });
    on("mnuEdittextinPaste", [this] { m_edit.prefixedPaste(Vocabulary::TextinPrefix); });

    const std::pair<const char *, QString> words[] = {
        {"mnuStatementEnter", Vocabulary::Enter},         {"mnuStatementnowpc", Vocabulary::Nowpc},
        {"mnuStatementnowpt", Vocabulary::Nowpt},         {"mnuStatementnowpk", Vocabulary::Nowpk},
        {"mnuStatementnowpa", Vocabulary::Nowpa},         {"mnuStatementnowpb", Vocabulary::Nowpb},
        {"mnuStatementseltext", Vocabulary::Seltext},     {"mnuStatementseltextline", Vocabulary::Seltextline},
    };
    for (const auto &[name, word] : words)
        on(name, [this, word = word] { m_statements->typeStatement(word); });
    on("mnuStatementmenubmp", [this] { m_statements->insertNumberStatement(false); });
    on("mnuStatementword", [this] { m_statements->insertNumberStatement(true); });
    on("mnuStatementComments", [this] { m_statements->insertComment(); });
    on("mnuStatementtextin", [this] { m_statements->openTextinWithSelection(); });
    on("mnuFileSelect", [this] { m_statements->fileSelect(m_initialFolder); });
    on("mnuStatementDialog", [this] { m_statements->openDialogBuilder(); });
    on("mnuStatementEditInsert", [this] {
        if (m_statements->openInsertionTargets())
            setInsertionPlaceMode(true);
    });
    on("mnuStatementOK", [this] {
        setInsertionPlaceMode(false);
        m_statements->confirmInsertionTargets();
    });
    on("mnuStatementCancel", [this] {
        setInsertionPlaceMode(false);
        m_statements->cancelInsertionTargets();
    });

    on("mnuSettingFont", [this] {
        frmFontSelect dialog(this, Text1, m_services.prompter);
        dialog.exec();
    });
    on("mnuHelpVersion", [this] {
        frmAbout about(this, m_services);
        about.exec();
    });
    on("mnuHelpHelp", [this] { showHelp(); });
    on("mnuHelpWindowDefoult", [this] { showDefaultPlacement(); });
}

void frmMain::runCommand(const QString &name)
{
    const auto run = m_commands.constFind(name);
    if (run != m_commands.constEnd())
        (*run)();
}

void frmMain::toolbarButtonClick(int number)
{
    const QStringList &layout = Commands::toolbarLayout();
    if (number < 1 || number > layout.size() || layout[number - 1].isEmpty())
        return;
    // The save button decides at the press.
    if (number == Commands::SaveButton)
        runCommand(m_doc.hasFile() ? QStringLiteral("mnuFileSave") : QStringLiteral("mnuFileSaveAs"));
    else
        runCommand(layout[number - 1]);
}

void frmMain::openTextinOnPage(int n)
{
    m_statements->openTextinOnPage(n);
}

void frmMain::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFont(designFont(9));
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
    setStatusBar(StatusBar1);
}

// ---- document state ------------------------------------------------------

void frmMain::refreshCommands()
{
    const Commands::Situation now{m_doc, m_recent.count(), m_editMenu};
    const Commands::States states = Commands::states(now);
    for (auto it = states.actions.cbegin(); it != states.actions.cend(); ++it) {
        const auto applied = m_applied.constFind(it.key());
        if (applied != m_applied.constEnd() && *applied == it.value())
            continue;
        QAction *a = m_actions.value(it.key());
        const Commands::Command *command = Commands::find(it.key());
        if (command->kind == Commands::Kind::Menu || command->kind == Commands::Kind::BarCommand)
            MainMenuBar::setEntryVisible(a, command->caption, it.value().visible);
        else
            a->setVisible(it.value().visible);
        a->setEnabled(it.value().enabled);
        m_applied.insert(it.key(), it.value());
    }
    Toolbar1->setVisible(states.toolbarVisible);
    Toolbar1->setStatementButtonsVisible(states.statementButtonsVisible);
    Panels[1]->setText(m_doc.modified ? Messages::Modified : Messages::NotModified);
}

void frmMain::setModifiedIndicator(bool modified)
{
    m_doc.modified = modified;
    Panels[1]->setText(modified ? Messages::Modified : Messages::NotModified);
}

void frmMain::setInsertionPlaceMode(bool on)
{
    m_doc.insertionPlaceMode = on;
    refreshCommands();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // While a menu is disabled its shortcuts do nothing, also those that the
    // editor would otherwise handle itself (Ctrl+A).
    if (watched == Text1 && m_doc.insertionPlaceMode
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const QAction *a : std::as_const(m_actions))
            if (!a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                event->accept();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::enterCommandMode()
{
    m_doc.commandMode = true;
    refreshCommands();
}

void frmMain::leaveCommandMode()
{
    m_doc.commandMode = false;
    refreshCommands();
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

// ---- start-up, settings and closing -----------------------------------------

void frmMain::applyFirstStartPlacement()
{
    MainPlacement::placeAtFirstStart(this);
}

void frmMain::applySettings(const Settings &s)
{
    MainPlacement::restore(this, s);

    QFont font = Text1->font();
    font.setFamily(s.fontName);
    font.setPointSizeF(s.fontSize);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    Text1->setFont(font);

    mnuSettingSplash->setChecked(s.splash);
    m_recent = RecentFiles::fromStored(s.recent, s.recentCount);
    refreshRecentMenu();
    m_initialFolder = s.initialFolder;
}

Settings frmMain::currentSettings() const
{
    Settings s;
    MainPlacement::store(this, s);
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
    return SettingsStore(m_services.dataDir).writeSettings(currentSettings());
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
    if (!m_help)
        m_help = new frmHelp(this);
    m_help->showContents(m_services.helpFile);
}

void frmMain::showDefaultPlacement()
{
    const auto answer = m_services.prompter->message(Messages::DefaultPlacementQuestion,
                                                     Messages::DefaultPlacementTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNo);
    if (answer == Prompter::Answer::Yes)
        MainPlacement::placeAtDefault(this);
}
