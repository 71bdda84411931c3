// The main window: menus, toolbar and status bar built and set from the
// session's state, the menu bar's commands run, start-up and closing.
#include "frmMain.h"

#include "app/documentsession.h"
#include "app/editortools.h"
#include "app/journalnotice.h"
#include "app/frmHelp.h"
#include "app/maintoolbar.h"
#include "app/mainmenubar.h"
#include "app/mainplacement.h"
#include "documents/extrasettingsstore.h"
#include "app/windowdialogs.h"
#include "documents/messages.h"
#include "documents/recentfiles.h"
#include "documents/settingsstore.h"
#include "documents/vocabulary.h"
#include "editor/editortext.h"
#include "platform/fontnames.h"
#include "platform/qtservices.h"
#include "prefs/frmAbout.h"
#include "prefs/frmFontSelect.h"
#include "statements/completionpopup.h"
#include "statements/statementaids.h"
#include "statements/statementhost.h"
#include "widgets/focusafterdialogs.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used for the editor's start font at 11.25 points and for the status bar at 9.
QFont designFont(double points)
{
    QFont font(FontNames::Gothic);
    font.setPointSizeF(points);
    return font;
}

// A path such as "A&B" would otherwise show an underlined B. Doubled to "A&&B", the menu shows it
// as written.
QString escapeAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

// Order matters here. m_extra exists before EditorTools, which takes it by reference. The fallback
// dialogs and hourglass are put into m_services before the session copies them. Menus and status
// bar come after the session because refreshCommands reads its state.
frmMain::frmMain(const Services &services, QWidget *parent)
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
    Text1->setAccessibleName(QStringLiteral("エディタ"));
    setEditorFont(designFont(11.25));
    Text1->setDocumentText(Vocabulary::StartText);
    m_extra = std::make_unique<ExtraSettingsStore>(m_services.dataDir);
    m_tools = std::make_unique<EditorTools>(this, Text1, m_services, *m_extra);
    m_aids = m_tools->statementAids();
    // The lambda reads m_session only when called, and the session is created further down. It
    // gives an empty FilePath while the document has no file.
    m_aids->completion()->setFolderOf([this] {
        const QString path = m_session->state().filePath;
        return path.isEmpty() ? FilePath() : FilePath::fromName(path).folder();
    });
    setCentralWidget(m_tools->pane());
    Text1->setFocus();
    // The journal's notice above the editor; moving the pane under it took
    // the editor's focus.
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_journalNotice = new JournalNotice(central);
    column->addWidget(m_journalNotice);
    // Stretch 1 gives all spare height to the editor pane; the notice keeps only its own height.
    column->addWidget(takeCentralWidget(), 1);
    setCentralWidget(central);
    Text1->setFocus();

    // m_edit starts with a null editor in the header and is rebuilt here once Text1 exists.
    m_edit = EditCommands(Text1);
    m_statements = std::make_unique<StatementHost>(this, Text1, m_services);
    // The document's own windows and the hourglass are this window's unless
    // the services bring others.
    if (!m_services.documentDialogs) {
        // Owned here and only pointed to from m_services. m_session is declared after these
        // members and is therefore destroyed before them.
        m_documentDialogs = std::make_unique<WindowDialogs>(this);
        m_services.documentDialogs = m_documentDialogs.get();
    }
    if (!m_services.hourglass) {
        m_hourglass = std::make_unique<QtHourglass>();
        m_services.hourglass = m_hourglass.get();
    }
    m_session = std::make_unique<DocumentSession>(Text1, m_services);
    setMenuBar(new MainMenuBar(this));
    createMenus();
    createStatusBar();
    // updateByteCount needs Panels[2] and refreshCommands needs m_actions and Panels[1], hence
    // after createMenus and createStatusBar.
    updateByteCount();
    refreshCommands();

    connect(m_session.get(), &DocumentSession::stateChanged, this, [this] {
        refreshCommands();
        updateByteCount();
    });
    connect(m_session.get(), &DocumentSession::recentChanged, this, &frmMain::showRecentFiles);
    connect(m_session.get(), &DocumentSession::journalNotice, m_journalNotice, &JournalNotice::tell);
    connect(Text1, &EditorText::documentChanged, this, &frmMain::updateByteCount);
    // Watches the editor's keys for the placing mode; see eventFilter.
    Text1->installEventFilter(this);
    // After any chain of dialogs the author types into the document again.
    new FocusAfterDialogs(this, Text1);
    // The Edit menu sets its items from the selection and the clipboard as
    // it opens; the toolbar's edit buttons run whatever they find.
    connect(findChild<QMenu *>(Commands::command(Commands::Id::EditUndo).menu), &QMenu::aboutToShow, this, [this] {
        // These facts stay in m_editMenu until the menu next opens. Before the first opening they
        // are none.
        m_editMenu = Commands::EditMenuFacts{m_edit.hasSelection(), EditCommands::clipboardHasText()};
        refreshCommands();
    });
    connect(Toolbar1, &MainToolbar::buttonClicked, this, &frmMain::toolbarButtonClick);
    connect(Toolbar1, &MainToolbar::textinPageChosen, this, &frmMain::openTextinOnPage);
    // Queued: the drop has been answered before questions and the chooser appear.
    connect(Text1, &EditorText::filesDropped, m_session.get(), &DocumentSession::dropFiles, Qt::QueuedConnection);
    // Queued: a refused paste may be one step of a builder's delivery. One
    // box at a time: a key held down on a full line is refused again and
    // again while the first box is up.
    connect(
        Text1, &EditorText::refused, this,
        [this, showing = std::make_shared<bool>(false)](const QString &why) {
            // exchange sets the flag and returns its old value, so a refusal that arrives while a
            // box is up is dropped. The flag sits in a shared_ptr so that every copy of the lambda
            // sees one flag.
            if (std::exchange(*showing, true))
                return;
            m_services.prompter->message(why, Messages::ErrorTitle, Prompter::Icon::Critical, Prompter::Buttons::Ok);
            *showing = false;
        },
        Qt::QueuedConnection);
    connect(Toolbar1, &MainToolbar::pointerMoved, this, [this] {
        // The save button's tip is worked out from the current state each time the pointer moves
        // over the toolbar.
        const Commands::Situation now{m_session->state(), m_session->recentFiles().count(), m_editMenu};
        Toolbar1->setSaveButtonTip(Commands::states(now).saveButtonTip);
    });
}

frmMain::~frmMain() = default;

// Walks the table in order. Menu rows are recorded by name so that later Item and Separator rows
// can find their menu through c.menu, which means a menu's row must come before its items. Every
// action is stored under its row's name in m_actions, and rows without an id get no handler.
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
            // The menu's own action is stored too, so refreshCommands can hide or disable the
            // whole menu.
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
            break;
        }
        // A check item follows its check however it changes, as the editor's
        // input filters follow their items.
        if (c.id)
            connect(a, c.checkable ? &QAction::toggled : &QAction::triggered, this,
                    [this, &c](bool checked) { run(c, checked); });
        a->setObjectName(c.name);
        m_actions.insert(c.name, a);
    }
}

// Dispatches on the row's id without checking whether the entry is enabled. A row without an id
// does nothing.
void frmMain::run(const Commands::Command &c, bool checked)
{
    using Commands::Id;
    if (!c.id)
        return;
    switch (*c.id) {
    case Id::FileNew: m_session->newDocument(); break;
    case Id::FileOpen: m_session->FileOpen(); break;
    case Id::FileSave: m_session->FileSave(); break;
    case Id::FileSaveAs: m_session->FileSaveAs(); break;
    // recentEntry picks which entry of the recent list the row stands for.
    case Id::FileRecent: m_session->openRecent(c.recentEntry); break;
    case Id::FileEnd: close(); break;

    case Id::EditUndo: m_edit.undo(); break;
    case Id::EditCut: m_edit.cut(); break;
    case Id::EditCopy: m_edit.copy(); break;
    case Id::EditPaste: m_edit.paste(); break;
    case Id::EditDelete: m_edit.deleteBackward(); break;
    case Id::EditAllSelect: m_edit.selectAll(); break;
    case Id::EditHomeJump: m_edit.jumpToStart(); break;
    case Id::EditEndJump: m_edit.jumpToEnd(); break;
    case Id::EditCommentsCut: m_edit.prefixedCut(Vocabulary::CommentPrefix); break;
    case Id::EditTextinCut: m_edit.prefixedCut(Vocabulary::TextinPrefix); break;
    case Id::EditCommentsCopy: m_edit.prefixedCopy(Vocabulary::CommentPrefix); break;
    case Id::EditTextinCopy: m_edit.prefixedCopy(Vocabulary::TextinPrefix); break;
    case Id::EditCommentsPaste: m_edit.prefixedPaste(Vocabulary::CommentPrefix); break;
    case Id::EditTextinPaste: m_edit.prefixedPaste(Vocabulary::TextinPrefix); break;
    // checked comes from the toggled signal, so the input mode follows the item's check.
    case Id::EditJapan: Text1->setJapaneseInput(checked); break;
    case Id::EditBigSize: Text1->setUppercaseInput(checked); break;

    case Id::StatementDialog: m_statements->openDialogBuilder(); break;
    case Id::StatementEnter: m_statements->typeStatement(Vocabulary::Enter); break;
    case Id::StatementNowpc: m_statements->typeStatement(Vocabulary::Nowpc); break;
    case Id::StatementNowpt: m_statements->typeStatement(Vocabulary::Nowpt); break;
    case Id::StatementNowpk: m_statements->typeStatement(Vocabulary::Nowpk); break;
    case Id::StatementNowpa: m_statements->typeStatement(Vocabulary::Nowpa); break;
    case Id::StatementNowpb: m_statements->typeStatement(Vocabulary::Nowpb); break;
    case Id::StatementSeltext: m_statements->typeStatement(Vocabulary::Seltext); break;
    case Id::StatementSeltextline: m_statements->typeStatement(Vocabulary::Seltextline); break;
    case Id::StatementMenubmp: m_statements->insertNumberStatement(false); break;
    case Id::StatementTextin: m_statements->openTextinWithSelection(); break;
    case Id::StatementWord: m_statements->insertNumberStatement(true); break;
    case Id::StatementComments: m_statements->insertComment(); break;
    // Placing begins only if the target chooser gives targets. OK then ends it and types the
    // targets, and Cancel ends it and discards them.
    case Id::StatementEditInsert:
        if (const auto targets = m_statements->chooseInsertionTargets())
            m_session->beginPlacing(*targets);
        break;
    case Id::StatementOK:
        if (const auto targets = m_session->endPlacing())
            m_statements->typeInsertionTargets(*targets);
        break;
    case Id::StatementCancel: m_session->endPlacing(); break;
    case Id::FileSelect: m_statements->fileSelect(m_session->initialFolder()); break;

    case Id::SettingFont: {
        frmFontSelect dialog(this, m_editorFont, m_services.prompter);
        // Each font the dialog applies reaches the editor while the dialog is still open.
        connect(&dialog, &frmFontSelect::fontApplied, this, &frmMain::setEditorFont);
        dialog.exec();
        break;
    }
    // Only recorded here; currentSettings writes it out at closing.
    case Id::SettingSplash: m_splash = checked; break;
    case Id::HelpHelp: showHelp(); break;
    case Id::HelpVersion: {
        frmAbout about(this, m_services);
        about.exec();
        break;
    }
    case Id::HelpWindowDefault: showDefaultPlacement(); break;
    // Count only sizes the enumeration; no row runs it.
    case Id::Count: break;
    }
}

void frmMain::toolbarButtonClick(int number)
{
    // The same button number can map to different commands depending on the document state; no
    // command means the click does nothing.
    if (const auto id = Commands::buttonCommand(number, m_session->state()))
        run(Commands::command(*id));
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
    // Minimum widths in twips, one for each panel: program name, modified mark, byte count.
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

// All states come from one Situation. Only entries whose state differs from m_applied are touched,
// so the first call sets every entry and later calls set only the changes. m_applied is also what
// eventFilter consults.
void frmMain::refreshCommands()
{
    const RecentFiles &recent = m_session->recentFiles();
    const Commands::Situation now{m_session->state(), recent.count(), m_editMenu};
    const Commands::States states = Commands::states(now);
    for (const Commands::Command &c : Commands::table()) {
        QAction *a = m_actions.value(c.name);
        const Commands::ActionState state = states.actions.value(c.name);
        const auto applied = m_applied.constFind(c.name);
        if (applied != m_applied.constEnd() && *applied == state)
            continue;
        // Menu and menu-bar entries go through MainMenuBar with their caption; items just get
        // setVisible.
        if (c.kind == Commands::Kind::Menu || c.kind == Commands::Kind::BarCommand)
            MainMenuBar::setEntryVisible(a, c.caption, state.visible);
        else
            a->setVisible(state.visible);
        a->setEnabled(state.enabled);
        m_applied.insert(c.name, state);
    }
    Toolbar1->setVisible(states.toolbarVisible);
    Toolbar1->setSlotsVisible(states.toolbarSlotsVisible);
    // The modified panel is set on every call, outside the change check.
    Panels[1]->setText(m_session->isModified() ? Messages::Modified : Messages::NotModified);
}

void frmMain::showRecentFiles()
{
    const RecentFiles &recent = m_session->recentFiles();
    for (const Commands::Command &c : Commands::table())
        if (c.recentEntry > 0)
            m_actions.value(c.name)->setText(RecentFiles::prefix(c.recentEntry)
                                             + escapeAmpersands(recent.path(c.recentEntry)));
    // Refreshed because the Situation includes the list's count.
    refreshCommands();
}

void frmMain::updateByteCount()
{
    Panels[2]->setText(Messages::byteCountText(Text1->byteCount()));
}

// Active only in the placing mode. ShortcutOverride is caught as well as KeyPress so the editor
// cannot claim the key first. A key matching the shortcut of an entry last applied as disabled is
// accepted and eaten.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    // While a menu is disabled its shortcuts do nothing, also those that the
    // editor would otherwise handle itself (Ctrl+A).
    if (watched == Text1 && m_session->insertionPlaceMode()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        // Built from a single key combination, so only single-key shortcuts can ever match.
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (const Commands::Command &c : Commands::table())
            if (!c.shortcut.isEmpty() && !m_applied.value(c.name).enabled
                && QKeySequence::fromString(c.shortcut, QKeySequence::PortableText) == pressed) {
                event->accept();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- start-up, settings and closing -----------------------------------------

void frmMain::setEditorFont(const QFont &font)
{
    // The font is kept apart from the editor so settings and the font dialog read back exactly
    // what was set.
    m_editorFont = font;
    Text1->setFont(font);
}

void frmMain::applyFirstStartPlacement()
{
    MainPlacement::placeAtFirstStart(this);
}

void frmMain::applySettings(const Settings &s)
{
    MainPlacement::restore(this, s);

    // Starts from the current font so attributes the settings do not hold are kept.
    QFont font = m_editorFont;
    font.setFamily(s.fontName);
    font.setPointSizeF(s.fontSize);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    setEditorFont(font);

    // Setting the check fires toggled when it changes, which runs the item and stores m_splash.
    m_actions.value(Commands::command(Commands::Id::SettingSplash).name)->setChecked(s.splash);
    m_session->restore(RecentFiles::fromStored(s.recent, s.recentCount), s.initialFolder);
}

Settings frmMain::currentSettings() const
{
    Settings s;
    MainPlacement::store(this, s);
    const QFont &font = m_editorFont;
    s.fontName = font.family();
    s.fontSize = font.pointSizeF();
    s.bold = font.bold();
    s.italic = font.italic();
    s.underline = font.underline();
    s.splash = m_splash;
    const RecentFiles &recent = m_session->recentFiles();
    s.recent = recent.captions();
    s.recentCount = recent.count();
    s.initialFolder = m_session->initialFolder();
    return s;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A refused question ignores the event and the window stays open. Otherwise the session closes
    // before the settings are written, and programEnded comes last.
    if (!m_session->askSaveBeforeClosing()) {
        event->ignore();
        return;
    }
    m_session->closeNormally();
    SettingsStore(m_services.dataDir).writeSettings(currentSettings());
    event->accept();
    emit programEnded();
}

void frmMain::endWithoutQuestions()
{
    // Unsaved edits are kept for the next start without asking. hide() rather than close() keeps
    // closeEvent and its questions out.
    m_session->keepForRecovery();
    SettingsStore(m_services.dataDir).writeSettings(currentSettings());
    hide();
    emit programEnded();
}

void frmMain::changeEvent(QEvent *event)
{
    // Back from another program: the file may have changed meanwhile. Only
    // the window itself asks, not a dialog of its own going away.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !QApplication::activeModalWidget())
        QMetaObject::invokeMethod(m_session.get(), &DocumentSession::checkOutsideChange, Qt::QueuedConnection);
    QMainWindow::changeEvent(event);
}

void frmMain::showHelp()
{
    // Made once and parented here, then reused for every later F1.
    if (!m_help)
        m_help = new frmHelp(this);
    m_help->showContents(m_services.helpFile);
}

void frmMain::showDefaultPlacement()
{
    const auto answer = m_services.prompter->message(Messages::DefaultPlacementQuestion,
                                                     Messages::DefaultPlacementTitle,
                                                     Prompter::Icon::Question, Prompter::Buttons::YesNo);
    // The window moves only on Yes.
    if (answer == Prompter::Answer::Yes)
        MainPlacement::placeAtDefault(this);
}
