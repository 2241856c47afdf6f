/*
 * Shows the report types of the report type folder as rows of a tree, one ReportTypeItem per file,
 * each row holding its loaded ValDir and deleting it when the row is destroyed. The constructor
 * fills the tree and checks the row whose base name matches the stored default, or else the first
 * row. Add asks for a file name until CheckFileName accepts it, runs the editor on a new type and
 * saves it before a row is made for it. Edit saves an accepted change to the row's file. Delete
 * removes the file before the row. A click in the default column moves the check and writes the
 * setting at once.
 */
#include "manage_report_types_dialog.h"

#include "ui_manage_report_types_dialog.h"

#include "ddval_file.h"
#include "file_error_cause.h"
#include "log.h"
#include "report_type.h"
#include "report_type_dialog.h"
#include "report_type_list.h"
#include "tvp_utils.h"
#include "tvp_utils_widget.h"
#include "valdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include <cerrno>

namespace {

const int NameColumn = 0;
const int FileColumn = 1;
const int DefaultColumn = 2;

} // namespace

ReportTypeItem::ReportTypeItem(QTreeWidget* tree, ValDir* type, const QString& fileBaseName)
    : QTreeWidgetItem(tree, 0)
    , ValDirBasedClass(type, true)
    , m_fileBaseName(fileBaseName)
{
    setIcon(NameColumn, QIcon(QStringLiteral(":/icons/images/hard.png")));
    // A null type gives a row with an empty name.
    setText(NameColumn, type ? type->GetUnicodeString(ReportType::name, QString()) : QString());
    setData(DefaultColumn, Qt::CheckStateRole, Qt::Unchecked);
    // The base name is kept without its extension; the column shows it with the extension added,
    // and FilePath builds the path from the base name.
    setText(FileColumn, fileBaseName + ReportType::Extension);
}

ReportTypeItem::~ReportTypeItem()
{
    // The row is the tree's only owner.
    delete m_valDir;
    m_valDir = nullptr;
}

ManageReportTypesDialog::ManageReportTypesDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ManageReportTypesDialog>())
{
    ui->setupUi(this);
    // One column for each of NameColumn, FileColumn and DefaultColumn.
    ui->treeWidget->setColumnCount(3);
    FillTree(ReportType::Folder());
    const QString defaultName = ReportType::DefaultBaseName();
    ReportTypeItem* checked = nullptr;
    // The loop stops at the first row whose base name equals the stored default.
    for (int i = 0; i < ui->treeWidget->topLevelItemCount() && !checked; ++i) {
        if (GetRow(i)->m_fileBaseName == defaultName)
            checked = GetRow(i);
    }
    // No row names the setting: the newest type stands in, without writing the setting.
    if (!checked && ui->treeWidget->topLevelItemCount() > 0)
        checked = GetRow(0);
    if (checked)
        checked->setCheckState(DefaultColumn, Qt::Checked);
    // Measured in the fonts the dialog will show.
    ensurePolished();
    for (int column = 0; column < ui->treeWidget->columnCount(); ++column)
        ui->treeWidget->resizeColumnToContents(column);
}

ManageReportTypesDialog::~ManageReportTypesDialog() = default;

void ManageReportTypesDialog::Run(QWidget* parent)
{
    // Geometry is loaded before exec and saved after it, under the same key, so the dialog reopens
    // where it was left.
    ManageReportTypesDialog dialog(parent);
    const QString name = QStringLiteral("ManageReportTypesDialog");
    tvp::LoadWidgetGeometry(name, &dialog);
    dialog.exec();
    tvp::SaveWidgetGeometry(name, &dialog);
}

void ManageReportTypesDialog::FillTree(const QString& folder)
{
    // Take hands each loaded type over to its new row, which deletes it from then on.
    ReportTypeList types(folder);
    for (const QString& fileName : types.GetFileNames()) {
        QString dir, base, ext;
        tvp::SplitPath(dir, base, ext, fileName, '/');
        new ReportTypeItem(ui->treeWidget, types.Take(fileName).release(), base);
    }
    types.AddSkippedLabel(ui->listLayout, 1);
}

ValDir* ManageReportTypesDialog::MakeNewReportType()
{
    // The caller owns the returned type.
    ValDir* type = ReportType::NewType();
    type->SetUnicodeString(ReportType::name, tr("NewReportType"));
    return type;
}

QStringList ManageReportTypesDialog::GetOtherNames(const QTreeWidgetItem* except) const
{
    // With except null every row's name is collected; the editor gets these to compare the typed
    // name against.
    QStringList names;
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ui->treeWidget->topLevelItem(i);
        if (row != except)
            names << row->text(NameColumn);
    }
    return names;
}

ReportTypeItem* ManageReportTypesDialog::GetRow(int index) const
{
    // The cast holds because FillTree and on_addButton_clicked are the only places that add
    // top-level items, and both create ReportTypeItem.
    return static_cast<ReportTypeItem*>(ui->treeWidget->topLevelItem(index));
}

QString ManageReportTypesDialog::GetDefaultReportTypeFileName()
{
    // Returns the base name of the first checked row, or an empty string when the tree is empty.
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        if (GetRow(i)->checkState(DefaultColumn) == Qt::Checked)
            return GetRow(i)->m_fileBaseName;
    }
    return QString();
}

QString ManageReportTypesDialog::CheckFileName(const QString& folder, const QString& name)
{
    // The name becomes "<folder><name>.tvr": it must stay a file of that folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return tr("Имя файла не должно содержать \"/\" и не может быть \".\" или \"..\".");
    // Refuses a name whose file already exists, so that adding never overwrites another type. For
    // example, "a" is refused when "a.tvr" is already in the folder.
    if (QFileInfo::exists(ReportType::FilePath(folder, name)))
        return tr("Файл \"%1\" уже существует. Выберите другое имя.").arg(name + ReportType::Extension);
    return QString();
}

void ManageReportTypesDialog::on_treeWidget_itemClicked(QTreeWidgetItem* item, int column)
{
    // Only clicks in the default column count; other columns are left to selection and activation.
    if (column != DefaultColumn)
        return;
    // Works like a radio button: exactly the clicked row ends up checked. Clicking the row that is
    // already checked still writes the setting again.
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        ReportTypeItem* row = GetRow(i);
        if (row == item) {
            row->setCheckState(DefaultColumn, Qt::Checked);
            ReportType::SetDefaultBaseName(row->m_fileBaseName);
        } else {
            row->setCheckState(DefaultColumn, Qt::Unchecked);
        }
    }
}

void ManageReportTypesDialog::on_addButton_clicked()
{
    const QString folder = ReportType::Folder();
    QString fileName;
    // Repeats until the name is usable or the input dialog is cancelled; cancelling leaves without
    // creating anything.
    for (;;) {
        bool ok = false;
        fileName = QInputDialog::getText(this, tr("File name"), tr("Enter filename* for storing this report type."),
            QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
        if (fileName.isEmpty()) {
            QMessageBox::information(this, tr("Crating report type"), tr("File name required"), QMessageBox::Ok,
                QMessageBox::Ok);
            continue;
        }
        const QString problem = CheckFileName(folder, fileName);
        if (problem.isEmpty())
            break;
        QMessageBox::information(this, tr("Crating report type"), problem, QMessageBox::Ok, QMessageBox::Ok);
    }

    // The type stays owned here until a row takes it.
    ValDir* type = MakeNewReportType();
    auto* editor = new ReportTypeDialog(this, type, GetOtherNames(nullptr));
    editor->setWindowTitle(tr("Crating new report type"));
    if (editor->exec() == QDialog::Accepted) {
        const QString path = ReportType::FilePath(folder, fileName);
        // The folder may not exist yet when the first type is created.
        QDir().mkpath(folder);
        QString cause;
        if (ReportType::Save(path, type, &cause)) {
            new ReportTypeItem(ui->treeWidget, type, fileName);
            // Cleared so that the delete below frees only a type that was rejected or could not be
            // saved.
            type = nullptr;
        } else {
            QMessageBox::warning(this, tr("Crating report type"),
                tr("Не удалось записать файл \"%1\": %2. Тип отчета не создан.")
                    .arg(QDir::toNativeSeparators(path), cause));
        }
    }
    delete type;
    // The editor is deleted here rather than left to its parent, so that repeated adds do not pile
    // up hidden child dialogs.
    delete editor;
    ui->treeWidget->resizeColumnToContents(NameColumn);
}

void ManageReportTypesDialog::on_editButton_clicked()
{
    auto* row = static_cast<ReportTypeItem*>(ui->treeWidget->currentItem());
    // currentItem is null when no row is selected.
    if (!row)
        return;
    auto* editor = new ReportTypeDialog(this, row->GetValDir(), GetOtherNames(row));
    editor->setWindowTitle(tr("Edit report type"));
    if (editor->exec() == QDialog::Accepted) {
        // The row shows the name at once, so that the next name check compares with it.
        row->setText(NameColumn, row->GetValDir()->GetUnicodeString(ReportType::name, QString()));
        const QString path = ReportType::FilePath(ReportType::Folder(), row->m_fileBaseName);
        QString cause;
        // When the save fails, the row still shows the edited name and holds the edited type.
        if (!ReportType::Save(path, row->GetValDir(), &cause))
            QMessageBox::warning(this, tr("Edit report type"),
                tr("Не удалось записать файл \"%1\": %2. Изменения не сохранены.")
                    .arg(QDir::toNativeSeparators(path), cause));
        ui->treeWidget->resizeColumnToContents(NameColumn);
    }
    delete editor;
}

void ManageReportTypesDialog::on_treeWidget_itemActivated(QTreeWidgetItem*, int)
{
    // Activating a row (a double click or Enter) opens the editor on the current row.
    on_editButton_clicked();
}

void ManageReportTypesDialog::on_delButton_clicked()
{
    auto* row = static_cast<ReportTypeItem*>(ui->treeWidget->currentItem());
    if (!row)
        return;
    // The default row cannot be deleted, so one row always keeps the check.
    if (row->checkState(DefaultColumn) == Qt::Checked) {
        QMessageBox::information(this, tr("Deleting"), tr("Unable to delete default report type."), QMessageBox::Ok);
        return;
    }
    const QString text = tr("Are you sure for deleting report type stored in file ") + QLatin1Char('"')
        + row->m_fileBaseName + ReportType::Extension + QLatin1Char('"') + QLatin1Char('?');
    if (QMessageBox::question(this, tr("Deleting"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QFile file(ReportType::FilePath(ReportType::Folder(), row->m_fileBaseName));
    // Cleared so that FileErrorCause::Explain sees only the error left by this remove.
    errno = 0;
    if (!file.remove()) {
        tvp::LogError(tr("Error deleting file."));
        const QString cause = FileErrorCause::Explain(file, FileErrorCause::Access::Remove, errno);
        QMessageBox::warning(this, tr("Deleting"),
            tr("Error deleting file.") + QLatin1Char(' ') + QDir::toNativeSeparators(file.fileName()) + QLatin1String(": ")
                + cause);
        return;
    }
    // The row goes only after its file is gone; deleting it takes it out of the tree, and its
    // destructor deletes its type.
    delete row;
    ui->treeWidget->resizeColumnToContents(NameColumn);
}
