#pragma once

#include "app/documentsession.h"
#include "app/frmMain.h"
#include "editor/editortext.h"
#include "support/scriptedservices.h"

#include <QWidget>

#include <memory>

class QAction;
class QDialog;
class QMenu;

// A menu entry of a window, and a menu, found by their objectName.
QAction *action(const QWidget &window, const QString &name);
QMenu *menu(const QWidget &window, const QString &name);

// The main window as the program starts it with a command line: each
// argument's text taken as UTF-8 bytes, the files they name examined once the
// window exists (a file loaded, the chooser, or the wizard for none).
class StartedWindow : public frmMain
{
public:
    StartedWindow(const Services &services, const QStringList &arguments);
};

// The main window with scripted services, shown, for tests that drive it.
struct MainWindowFixture {
    ScriptedServices s;
    frmMain w{s.services()};

    // Shows the window and waits until it is exposed.
    bool show();
    // Replaces the document and selects the characters from..to (no
    // selection when they are equal); the editor keeps the focus.
    void setTextAndSelect(const QString &text, int from, int to);
};

// One of the program's fixed windows by its objectName (frmFileList,
// frmFileNew, frmNewShortCut, frmmenubmp, frmEditInsert, frmDialog,
// frmtextin, frmFormat, frmIndent, frmLineinterval, frmFontSelect,
// frmAbout), created as the program creates it, not shown.
std::unique_ptr<QDialog> makeFixedWindow(const QString &name, QWidget *owner, EditorText *editor,
                                         const Services &services);

// A small shown window holding an editor, the owner and target of a dialog
// that needs no main window.
struct EditorHost {
    QWidget window;
    EditorText *editor;

    EditorHost();
    bool show();
    void setTextAndSelect(const QString &text, int from, int to);
};
