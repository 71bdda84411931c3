#pragma once

#include "documents/insertiontargets.h"

#include <QString>
#include <optional>

// The document's state as one value. Its owner changes it only through its
// operations, and the window sets menus, toolbar and status bar from it; it
// is never read back from a widget.
struct DocumentState {
    QString filePath;  // FilePass: empty until a file is loaded or saved under a name
    bool modified = false;
    bool commandMode = false;
    // The targets being placed: present while in insertion-place mode.
    std::optional<InsertionTargets::Chosen> placing;

    // Plain save is possible while the document has a file.
    bool hasFile() const { return !filePath.isEmpty(); }
    bool insertionPlaceMode() const { return placing.has_value(); }
    bool operator==(const DocumentState &) const = default;
};
