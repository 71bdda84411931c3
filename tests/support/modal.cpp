#include "modal.h"

namespace Modal {

void closeAll()
{
    // Innermost first; each close ends that dialog's loop.
    for (int guard = 0; guard < 20; ++guard) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QCoreApplication::processEvents();
    }
}

}  // namespace Modal
