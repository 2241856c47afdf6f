/*
 * Edits one report type tree in place through a Qt Designer form. The constructor copies the price
 * factor, rounding mode, terms fields and table columns into members and binds the simpler keys to
 * widgets through InputStorage. The column chooser, price dialog and terms table change only those
 * members. accept first checks the name against the other types and only then writes the members
 * and the bound widgets into the tree. Column titles are shown translated but stored in their
 * fixed Russian spelling from ReportColumnTitles.
 */
#include "report_type_dialog.h"

#include "ui_report_type_dialog.h"

#include "log.h"
#include "qtgui_input_fields.h"
#include "report_data.h"
#include "report_type.h"
#include "tvp_utils.h"
#include "ui_price_dialog.h"
#include "valdir.h"

#include "choose_strings_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The report columns as the editor lists them: the mark before the cost.
const ReportColumn EditorColumns[] = { ReportColumn_Cipher, ReportColumn_Placement, ReportColumn_Material,
    ReportColumn_Name, ReportColumn_Width, ReportColumn_Height, ReportColumn_Depth, ReportColumn_Price,
    ReportColumn_Quantity, ReportColumn_Mark, ReportColumn_Cost };

// A column's title in the program's language, and as the type stores it: the program's own
// Russian spelling in every language, so that a type saved in one is read in the other. A title
// that names no column stays as it is.
QString ShownColumnTitle(const QString& title)
{
    // A negative index means the title names no known column, so it passes through unchanged.
    const int column = ReportEntry::ColumnOfTitle(title);
    return column >= 0 ? ReportEntry::ColumnTitle(column) : title;
}

QString StoredColumnTitle(const QString& title)
{
    const int column = ReportEntry::ColumnOfTitle(title);
    // Stored from the fixed UTF-8 table rather than the translation, so the saved text does not
    // depend on the running language.
    return column >= 0 ? QString::fromUtf8(ReportColumnTitles[column]) : title;
}

// Ten rows of two cells each give twenty fields, which must match ReportType::TermsFieldCount for
// the terms table to line up.
const int TermsRows = 10;

} // namespace

// type may be null: every direct read below checks it and falls back to the same defaults
// ReportType uses.
ReportTypeDialog::ReportTypeDialog(QWidget* parent, ValDir* type, QStringList otherNames)
    : QDialog(parent)
    , m_reportType(type)
    , m_otherNames(std::move(otherNames))
    , ui(std::make_unique<Ui::ReportTypeDialog>())
{
    ui->setupUi(this);

    // These three values are not bound to widgets, so they are held in members until accept writes
    // them.
    m_priceCoef = ReportType::ReadPriceCoef(type);
    m_roundType = type ? type->GetInt(ReportType::roundType, 0) : 0;
    m_terms = ReportType::SplitTermsTable(type ? type->GetUnicodeString(ReportType::termsTable, QString()) : QString());

    m_inputStorage.AddField(new InputField_LineEdit(type, ReportType::name, ui->nameEdit), false);
    m_inputStorage.AddField(new InputField_LineEdit(type, ReportType::reportTitle, ui->reportTitle), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showShot, ui->showShot), false);
    m_inputStorage.AddField(new InputField_ComboBox_currentIndex(type, ReportType::shotAlign, ui->shotAlign, 0), false);
    m_inputStorage.AddField(new InputField_SpinBox(type, ReportType::shotHeight, ui->shotHeight), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showOrderNumber, ui->showOrderNumber), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showDesigner, ui->showDesigner), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showCustomerInfo, ui->showCustomerInfo), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showProjNotes, ui->showProjNotes), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showRoomSize, ui->showRoomSize), false);
    m_inputStorage.AddField(new InputField_CheckBox(type, ReportType::showReportTable, ui->showReportTable), false);
    m_inputStorage.AddField(
        new InputField_CheckBox(type, ReportType::enableHtmlForAdditionalText, ui->enableHtmlForAdditionalText), false);
    m_inputStorage.AddField(new InputField_TextEdit(type, ReportType::additionalText, ui->additionalText), false);
    // Fills every bound widget from the tree. It must run before the shot-height fix-up and the
    // enable-state call below, because both depend on the loaded values.
    m_inputStorage.Load();
    // A missing height reads as 0, which the spin box shows as its minimum; a stored one is kept.
    if (type && !type->GetValueNames().contains(ReportType::shotHeight))
        ui->shotHeight->setValue(ReportType::EditorShotHeight);

    // Setting a check box from code does not emit clicked, so the shot widgets' enabled state is
    // synced to the loaded value by calling the slot directly.
    on_showShot_clicked(ui->showShot->isChecked());

    const QString columns = type ? type->GetUnicodeString(ReportType::tableColumns, QString()) : QString();
    if (!columns.isEmpty()) {
        // Stored titles are turned into shown ones, so the chooser's contains() checks against
        // TableColumnTitles() match in any language.
        for (const QString& title : columns.split(QLatin1Char('|')))
            m_tableColumns << ShownColumnTitle(title);
    }

    // The price options stay reachable in code only.
    delete ui->callPriceDialogButton;
    // Cleared so that ui keeps no dangling pointer; deleting the widget also removes it from its
    // parent.
    ui->callPriceDialogButton = nullptr;
}

ReportTypeDialog::~ReportTypeDialog() = default;

// Translated titles in EditorColumns order, the same form the m_tableColumns entries take.
QStringList ReportTypeDialog::TableColumnTitles()
{
    QStringList titles;
    for (const ReportColumn column : EditorColumns)
        titles << ReportEntry::ColumnTitle(column);
    return titles;
}

void ReportTypeDialog::accept()
{
    // An exact match: it is case-sensitive and does not ignore surrounding spaces.
    if (m_otherNames.contains(ui->nameEdit->text())) {
        QMessageBox::information(this, tr("Название типа отчета"), tr("Тип отчета с таким названием уже существует."),
            QMessageBox::Ok, QMessageBox::Ok);
        ui->nameEdit->setFocus();
        return;
    }
    // Nothing is written before the name is accepted, so a refused OK followed by Cancel leaves
    // the tree as it was.
    if (m_reportType) {
        // Shown titles go back to their stored spelling, and titles that name no column are
        // written as they are.
        QStringList stored;
        for (const QString& title : std::as_const(m_tableColumns))
            stored << StoredColumnTitle(title);
        m_reportType->SetUnicodeString(ReportType::tableColumns, stored.join(QLatin1Char('|')));
        ReportType::WritePriceCoef(m_reportType, m_priceCoef);
        m_reportType->SetInt(ReportType::roundType, m_roundType);
        m_reportType->SetUnicodeString(ReportType::termsTable, m_terms.join(QLatin1Char('|')));
        // Writes each bound widget back under its key, after the members above.
        m_inputStorage.Save();
    }
    QDialog::accept();
}

void ReportTypeDialog::on_nameEdit_editingFinished()
{
}

// Offers only the titles not already chosen, in editor order. Unknown titles already in the list
// stay on the left side.
void ReportTypeDialog::on_callTableColumnsButton_clicked()
{
    QStringList available;
    for (const QString& title : TableColumnTitles()) {
        if (!m_tableColumns.contains(title))
            available << title;
    }
    auto* chooser = new ChooseStringsDialog(this, m_tableColumns, available, tr("Используемые столбцы"), tr("Возможные столбцы"));
    chooser->setWindowTitle(tr("Выберите столбцы отчетной таблицы"));
    if (chooser->exec() == QDialog::Accepted)
        m_tableColumns = chooser->GetLeftStrings();
    delete chooser;
}

// Changes only the members, so nothing reaches the tree unless the type dialog is accepted later.
void ReportTypeDialog::on_callPriceDialogButton_clicked()
{
    auto* dialog = new QDialog(this);
    Ui::PriceDialog form;
    form.setupUi(dialog);
    form.otherPriceCoefSpinBox->setValue(m_priceCoef);
    form.otherRoundTypeBox->setCurrentIndex(m_roundType);
    if (dialog->exec() == QDialog::Accepted) {
        m_priceCoef = form.otherPriceCoefSpinBox->value();
        m_roundType = form.otherRoundTypeBox->currentIndex();
    }
    delete dialog;
}

// Alignment and height matter only when the shot is shown, so their widgets follow the check box.
void ReportTypeDialog::on_showShot_clicked(bool on)
{
    ui->shotAlignLabel->setEnabled(on);
    ui->shotAlign->setEnabled(on);
    ui->shotHeightLabel->setEnabled(on);
    ui->shotHeight->setEnabled(on);
}

void ReportTypeDialog::on_termsButton_clicked()
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("termsDialog"));
    dialog->setWindowTitle(tr("Таблица сроков выполнения"));
    auto* table = new QTableWidget(TermsRows, 2, dialog);
    table->setObjectName(QStringLiteral("termsTable"));
    // The arrows move between the cells; Tab goes on to the buttons.
    table->setTabKeyNavigation(false);
    table->setHorizontalHeaderLabels({ tr("Пометка позиции"), tr("Текст сноски") });
    QStringList rowLabels;
    for (int r = 0; r < TermsRows; ++r)
        rowLabels << QString::number(r + 1);
    table->setVerticalHeaderLabels(rowLabels);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);

    // value() gives "" past the end of the list, so a short m_terms is safe. Cells left empty get
    // no item, and item() returns null for them.
    for (int r = 0; r < TermsRows; ++r) {
        if (!m_terms.value(2 * r).isEmpty())
            table->setItem(r, 0, new QTableWidgetItem(m_terms.value(2 * r)));
        if (!m_terms.value(2 * r + 1).isEmpty())
            table->setItem(r, 1, new QTableWidgetItem(m_terms.value(2 * r + 1)));
    }
    // The fields are stored joined by "|": a "|" typed into a cell would shift every later field.
    connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, table]() {
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* cell = table->item(r, c);
                if (cell && cell->text().contains(QLatin1Char('|'))) {
                    QMessageBox::information(dialog, tr("Таблица сроков выполнения"),
                        tr("Символ \"|\" в таблице сроков недопустим (строка %1).").arg(r + 1), QMessageBox::Ok,
                        QMessageBox::Ok);
                    table->setCurrentCell(r, c);
                    return;
                }
            }
        }
        dialog->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    table->resizeColumnsToContents();
    dialog->resize(600, 400);
    // On OK the list is rebuilt as exactly twenty fields, mark then footnote row by row, and a
    // missing item gives "". Fields beyond twenty that SplitTermsTable kept are dropped here.
    // Cancel leaves m_terms unchanged.
    if (dialog->exec() == QDialog::Accepted) {
        m_terms.clear();
        for (int r = 0; r < TermsRows; ++r) {
            for (int c = 0; c < 2; ++c) {
                const QTableWidgetItem* cell = table->item(r, c);
                m_terms << (cell ? cell->text() : QString());
            }
        }
    }
    delete dialog;
    tvp::LogList(QStringLiteral("terms:"), m_terms);
}

// The suffix is uppercased before comparing, so letter case does not matter. Any other suffix
// gives a null QString.
QString ImageFormatFromFileName(const QString& path)
{
    QString dir, name, ext;
    tvp::SplitPath(dir, name, ext, path, '/');
    const QString suffix = ext.toUpper();
    if (suffix == QLatin1String("JPEG") || suffix == QLatin1String("JPG"))
        return QStringLiteral("JPEG");
    if (suffix == QLatin1String("PNG"))
        return QStringLiteral("PNG");
    if (suffix == QLatin1String("BMP") || suffix == QLatin1String("DIB"))
        return QStringLiteral("BMP");
    return QString();
}
