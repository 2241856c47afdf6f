#include "save_file_dialog.h"

#include <QFileDialog>
#include <QMessageBox>

#include <cerrno>

namespace tvp {

void AskAndSave(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
    const std::function<bool(const QString& chosen, QString* error)>& save)
{
    const QString chosen = QFileDialog::getSaveFileName(parent, title, proposal, filter);
    if (chosen.isEmpty())
        return;
    QString error;
    if (!save(chosen, &error))
        QMessageBox::warning(parent, title, error);
}

} // namespace tvp
