#include "insertandclose.h"

#include <QDialog>

// Delivering a builder's statement: through the clipboard, into the editor
// as a typed paste, once the builder has closed.
namespace Builders {

void insertAndClose(QDialog *builder, EditorText *editor, const QString &statement,
                    PasteDelivery::Options how)
{
    how.builderToClose = builder;
    const bool delivered = PasteDelivery::deliver(editor, statement, how);
    builder->setResult(delivered ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace Builders
