#pragma once

#include "valdir_based_class.h"

#include <QDialog>
#include <QTreeWidgetItem>

#include <memory>

class ValDir;

namespace Ui {
class ManageReportTypesDialog;
}

// One row of the report type manager: a loaded type and its file's base name. The row owns the
// tree.
class ReportTypeItem : public QTreeWidgetItem, public ValDirBasedClass
{
public:
    ReportTypeItem(QTreeWidget* tree, ValDir* type, const QString& fileBaseName);
    ~ReportTypeItem() override;

    QString GetFileBaseName() const { return m_fileBaseName; }

    QString m_fileBaseName;
};

// Lists the report types of the program's "ReportTypes" folder; adds, edits and deletes them and
// marks the default one. Every change goes to the type's file at once.
class ManageReportTypesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ManageReportTypesDialog(QWidget* parent);
    ~ManageReportTypesDialog() override;

    // The main window's command: the dialog with its geometry kept under its name, run modally.
    static void Run(QWidget* parent);

    void FillTree(const QString& folder);
    static ValDir* MakeNewReportType();
    QStringList GetOtherNames(const QTreeWidgetItem* except) const;
    ReportTypeItem* GetRow(int index) const;
    // Why a typed file name cannot be used, or "" when it can.
    static QString CheckFileName(const QString& folder, const QString& name);

public slots:
    QString GetDefaultReportTypeFileName();

private slots:
    void on_addButton_clicked();
    void on_delButton_clicked();
    void on_editButton_clicked();
    void on_treeWidget_itemActivated(QTreeWidgetItem* item, int column);
    void on_treeWidget_itemClicked(QTreeWidgetItem* item, int column);

private:
    std::unique_ptr<Ui::ManageReportTypesDialog> ui;
};
