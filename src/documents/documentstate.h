#pragma once

#include <QString>

// The main window's document state as one value. The window changes it only
// through its operations and sets menus, toolbar and status bar from it; it
// never reads the state back from a widget.
struct DocumentState {
    QString filePath;  // FilePass: empty until a file is loaded or saved under a name
    bool modified = false;
    bool commandMode = false;
    bool insertionPlaceMode = false;

    // Plain save is possible while the document has a file.
    bool hasFile() const { return !filePath.isEmpty(); }
    bool operator==(const DocumentState &) const = default;
};
