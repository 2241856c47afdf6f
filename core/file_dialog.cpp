#include "file_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace tvp {

namespace {

// The file system model's columns: name, size, type, date modified.
enum Column { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

// Rewrites the three texts Qt takes from the system's locale or lacks; the rest as Qt shows it.
class FileListTexts : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
        case SizeColumn:
            return folder ? QIdentityProxyModel::data(index, role) : QVariant(FileSizeText(files->size(source)));
        case TypeColumn:
            return folder ? QVariant(QCoreApplication::translate("FileDialog", "Папка"))
                          : QIdentityProxyModel::data(index, role);
        case DateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }
};

// The dialog's settings every caller shares, its start given as a folder or a file's path.
void Prepare(QFileDialog& dialog, const QString& start)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ShowFilesInProgramLanguage(&dialog);
    if (start.isEmpty())
        return;
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
        return;
    }
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
}

QString Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

void ShowFilesInProgramLanguage(QFileDialog* dialog)
{
    if (dialog && !dynamic_cast<FileListTexts*>(dialog->proxyModel()))
        dialog->setProxyModel(new FileListTexts(dialog));
}

QString FileSizeText(qint64 bytes)
{
    const QLocale locale;
    // Qt's own text below a kilobyte declines the unit wrongly in Russian ("0 байты").
    if (bytes < 1024)
        return QCoreApplication::translate("FileDialog", "%1 байт").arg(locale.toString(bytes));
    return locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString AskSaveFileName(
    QWidget* parent, const QString& caption, const QString& proposal, const QString& filter, QString* selectedFilter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, proposal);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    const QString chosen = Chosen(dialog);
    if (selectedFilter && !chosen.isEmpty())
        *selectedFilter = dialog.selectedNameFilter();
    return chosen;
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, start);
    return Chosen(dialog);
}

QString AskExistingFolder(QWidget* parent, const QString& caption, const QString& start)
{
    QFileDialog dialog(parent, caption, QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    Prepare(dialog, start);
    return Chosen(dialog);
}

} // namespace tvp
