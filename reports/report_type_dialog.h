#pragma once

#include "input_storage.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class ValDir;

namespace Ui {
class ReportTypeDialog;
}

// Edits one report type in place: its name, heading, screenshot options, blocks, table columns,
// terms table and foot text. The price factor and rounding pass through unchanged, and the
// organisation keys are never touched. The caller saves the tree when the dialog is accepted.
class ReportTypeDialog : public QDialog
{
    Q_OBJECT

public:
    // otherNames: the names of the folder's other types, which this one may not take.
    ReportTypeDialog(QWidget* parent, ValDir* type, QStringList otherNames);
    ~ReportTypeDialog() override;

    // The eleven report column titles in the order the chooser offers them.
    static QStringList TableColumnTitles();

    QStringList GetTableColumns() const { return m_tableColumns; }
    QStringList GetTerms() const { return m_terms; }

public slots:
    // Refuses a name another type has; otherwise writes every key and closes.
    void accept() override;

private slots:
    void on_nameEdit_editingFinished();
    void on_callTableColumnsButton_clicked();
    void on_callPriceDialogButton_clicked();
    void on_showShot_clicked(bool on);
    void on_termsButton_clicked();

private:
    ValDir* m_reportType;
    QStringList m_otherNames;
    QStringList m_tableColumns;
    InputStorage m_inputStorage;
    double m_priceCoef = 1.0;
    int m_roundType = 0;
    QStringList m_terms;
    std::unique_ptr<Ui::ReportTypeDialog> ui;
};

// The image format name of a file's suffix: "JPEG", "PNG", "BMP", or a null string.
QString ImageFormatFromFileName(const QString& path);
