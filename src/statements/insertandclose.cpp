#include "insertandclose.h"

#include <QDialog>

namespace Builders {

void insertAndClose(QDialog *builder, EditorText *editor, const QString &statement,
                    PasteDelivery::Options how)
{
    how.builderToClose = builder;
    const bool delivered = PasteDelivery::deliver(editor, statement, how);
    builder->setResult(delivered ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace Builders
