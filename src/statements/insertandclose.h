#pragma once

#include "editor/editcommands.h"

#include <QString>

class EditorText;
class QDialog;

namespace Builders {

// "挿入(&I)" of a builder that pastes its statement: the statement goes to
// the clipboard, the builder closes, the editor takes the focus and the
// paste is typed. The builder's result is Accepted when the statement
// reached the clipboard.
void insertAndClose(QDialog *builder, EditorText *editor, const QString &statement,
                    PasteDelivery::Options how);

}  // namespace Builders
