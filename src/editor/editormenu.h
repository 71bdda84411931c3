#pragma once

#include <QList>
#include <QString>

// The commands the editor's context menu shows below Qt's own entries, top
// to bottom. Their keys work wherever the main window has the focus; no menu
// of the menu bar carries them. A new command is an Id, a row in
// editormenu.cpp and the case that runs it (app/editortools.cpp).
namespace EditorMenu {

enum class Id { Find, Replace, GoToLine, LineNumbers, Colours };

struct Entry {
    Id id;
    QString name;      // the objectName of its action
    QString caption;
    QString shortcut;  // in QKeySequence's portable text; empty for none
    bool checkable = false;
};

const QList<Entry> &entries();

}  // namespace EditorMenu
