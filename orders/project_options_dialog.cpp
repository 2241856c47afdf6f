#include "project_options_dialog.h"

#include "ui_project_options_dialog.h"

#include "ddval_file.h"
#include "log.h"
#include "order_keys.h"
#include "program_globals.h"
#include "qtgui_input_fields.h"
#include "report_type.h"
#include "settings_keys.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPixmap>
#include <QTextDocument>
#include <QtEndian>

#include <memory>

// Outside any namespace, as the resource macro requires; registering twice is harmless.
static void InitOrdersResources()
{
    Q_INIT_RESOURCE(orders);
}

namespace {

namespace order_keys = tvp::order_keys;

const QLatin1String CustomerKeys[] = {
    order_keys::Customer,
    order_keys::MobilePhone,
    order_keys::Email,
    order_keys::City,
    order_keys::Street,
    order_keys::Metro,
    order_keys::House,
    order_keys::Building,
    order_keys::EntranceNumber,
    order_keys::Apartment,
    order_keys::EntranceCipher,
    order_keys::FloorNumber,
    order_keys::LiftType,
    order_keys::CustomerAdditionalInfo,
};

// A number kept as text: the order form stores "entranceNumber" as the user typed it.
int NumberOf(const Val& value)
{
    if (value.type == ValInt)
        return value.GetInt(0);
    if (value.type == ValUnicodeString)
        return value.GetUnicodeString().trimmed().toInt();
    if (value.type == ValString)
        return value.GetString().trimmed().toInt();
    return 0;
}

// The entrance kept as text in the project root and edited in a spin box. A text that is not
// the number shown stays as it was unless the user changed the number.
class EntranceNumberField : public InputField
{
public:
    EntranceNumberField(ValDir* dir, const QString& key, QSpinBox* widget)
        : InputField(dir, key, widget)
        , m_widget(widget)
    {
    }
    void Load() override
    {
        if (!m_valDir || !m_widget)
            return;
        m_widget->setValue(NumberOf(m_valDir->GetValues().value(m_key)));
        m_loaded = m_widget->value();
    }
    void Save() override
    {
        if (!m_valDir || !m_widget)
            return;
        if (m_valDir->HasValue(m_key) && m_loaded == m_widget->value())
            return;
        m_valDir->SetUnicodeString(m_key, QString::number(m_widget->value()));
    }

private:
    QSpinBox* m_widget;
    int m_loaded = -1;
};

// The lift in the order form's coding. The dialog's four items map onto it; an unchanged item
// keeps the stored code, so that "not chosen" and "between floors" survive.
class LiftTypeField : public InputField
{
public:
    LiftTypeField(ValDir* dir, const QString& key, QComboBox* widget)
        : InputField(dir, key, widget)
        , m_widget(widget)
    {
    }
    void Load() override
    {
        if (!m_valDir || !m_widget)
            return;
        m_widget->setCurrentIndex(ProjectOptionsDialog::LiftIndexFromOrderCode(m_valDir->GetInt(m_key, 0)));
        m_loaded = m_widget->currentIndex();
    }
    void Save() override
    {
        if (!m_valDir || !m_widget)
            return;
        if (m_valDir->HasValue(m_key) && m_loaded == m_widget->currentIndex())
            return;
        m_valDir->SetInt(m_key, ProjectOptionsDialog::OrderCodeFromLiftIndex(m_widget->currentIndex()));
    }

private:
    QComboBox* m_widget;
    int m_loaded = -1;
};

} // namespace

ProjectOptionsDialog::ProjectOptionsDialog(QWidget* parent, ValDir* projectOptions)
    : QDialog(parent)
    , m_projectOptions(projectOptions)
    , m_reportTypes(ReportType::Folder())
    , ui(std::make_unique<Ui::ProjectOptionsDialog>())
{
    InitOrdersResources();
    ui->setupUi(this);
    FillCityAndMetroLists();
    SetComboText(ui->city, tr("Москва"));
    m_designerNames = tvp::ReadSetting(tvp::keys::DesignerNames).toStringList();

    TVP_CHECK(m_projectOptions);
    if (m_projectOptions) {
        m_inputStorage.AddField(new InputField_LineEdit(m_projectOptions, QStringLiteral("uuid"), ui->uuidEdit), false);
        m_inputStorage.AddField(
            new InputField_LineEdit(m_projectOptions, QStringLiteral("programVersion"), ui->programVersionEdit), false);
        m_inputStorage.Load();
        connect(ui->buttonBox, &QDialogButtonBox::accepted, &m_inputStorage, &InputStorage::Save);
    }

    if (ui->designer->currentText().isEmpty())
        SetComboText(ui->designer, tvp::ReadSetting(tvp::keys::DefDesigner).toString());
    if (m_projectOptions && m_projectOptions->GetParentDir())
        BindProjectRoot(m_projectOptions->GetParentDir());
    if (ui->designer->lineEdit())
        ui->designer->lineEdit()->selectAll();

    if (m_projectOptions && m_projectOptions->GetBool(QStringLiteral("orgDataFilled"), false)) {
        ui->reportTypeBox->addItem(tr("<Данные из файла>"), QString());
        m_reportTypes.FillComboBox(ui->reportTypeBox, tr("Тип отчета: %1"), false);
    } else {
        m_reportTypes.FillComboBox(ui->reportTypeBox, tr("Тип отчета: %1"), true);
    }
    on_reportTypeBox_activated(ui->reportTypeBox->currentIndex());

    delete ui->priceCoefLabel;
    ui->priceCoefLabel = nullptr;
    ui->showThisWindowAtCreatingNewProject->setChecked(IsShownAtNewProject());
    // Whatever the fields above did, the dialog opens on its first page.
    ui->tabWidget->setCurrentIndex(0);
}

ProjectOptionsDialog::~ProjectOptionsDialog() = default;

void ProjectOptionsDialog::BindProjectRoot(ValDir* root)
{
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::OrderNumber, ui->orderNumber), false);
    m_projectStorage.AddField(
        new InputField_ComboBox_currentText(root, order_keys::Designer, ui->designer), false);
    m_projectStorage.AddField(new InputField_TextEdit(root, order_keys::Notes, ui->notes), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::Customer, ui->customer), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::MobilePhone, ui->phoneNumber), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::Email, ui->email), false);
    m_projectStorage.AddField(new InputField_ComboBox_currentText(root, order_keys::City, ui->city), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::Street, ui->street), false);
    m_projectStorage.AddField(new InputField_ComboBox_currentText(root, order_keys::Metro, ui->metro), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::House, ui->house), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::Building, ui->building), false);
    m_projectStorage.AddField(
        new EntranceNumberField(root, order_keys::EntranceNumber, ui->entranceNumber), false);
    m_projectStorage.AddField(new InputField_LineEdit(root, order_keys::Apartment, ui->apartment), false);
    m_projectStorage.AddField(
        new InputField_LineEdit(root, order_keys::EntranceCipher, ui->entranceCipher), false);
    m_projectStorage.AddField(new InputField_SpinBox(root, order_keys::FloorNumber, ui->floorNumber), false);
    m_projectStorage.AddField(new LiftTypeField(root, order_keys::LiftType, ui->liftType), false);
    m_projectStorage.AddField(
        new InputField_TextEdit(root, order_keys::CustomerAdditionalInfo, ui->customerAdditionalInfo), false);
    // A value the project does not have yet leaves the preset (city, designer) in place.
    for (InputField* field : m_projectStorage.GetFields()) {
        if (root->HasValue(field->GetKey()))
            field->Load();
    }
    connect(ui->buttonBox, &QDialogButtonBox::accepted, &m_projectStorage, &InputStorage::Save);
}

bool ProjectOptionsDialog::IsShownAtNewProject()
{
    return tvp::ReadSetting(tvp::keys::ShowProjectOptions).toBool();
}

void ProjectOptionsDialog::SetComboText(QComboBox* box, const QString& text)
{
    if (!box)
        return;
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(text);
    else if (box->currentIndex() >= 0)
        box->setItemText(box->currentIndex(), text);
}

int ProjectOptionsDialog::LiftIndexFromOrderCode(int code)
{
    switch (code) {
    case 2:
    case 4:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

int ProjectOptionsDialog::OrderCodeFromLiftIndex(int index)
{
    switch (index) {
    case 0:
        return 1;
    case 1:
        return 2;
    default:
        // A goods lift takes passengers too: the order form has no separate code for both.
        return 3;
    }
}

void ProjectOptionsDialog::FillCityAndMetroLists()
{
    const QString cities = QStringLiteral("tables/cities_ru.txt");
    if (QFile::exists(cities)) {
        ui->city->addItems(tvp::ReadLines(cities));
        SetComboText(ui->city, tr("Москва"));
    }
    const QString stations = QStringLiteral("tables/stations_mos.txt");
    if (QFile::exists(stations)) {
        ui->metro->addItems(tvp::ReadLines(stations));
        SetComboText(ui->metro, QString());
    }
}

void ProjectOptionsDialog::LoadOrganisationData(const ValDir* source)
{
    if (!source)
        return;
    m_hasOrgLogoImage = source->GetBool(ReportType::hasOrgLogoImage, false);
    if (m_hasOrgLogoImage) {
        m_orgLogoImageFormat = source->GetUnicodeString(ReportType::orgLogoImageFormat, QString());
        m_orgLogoImage = source->GetBinary(ReportType::orgLogoImage);
        QPixmap logo;
        const QByteArray format = m_orgLogoImageFormat.toLatin1();
        if (logo.loadFromData(m_orgLogoImage, format.isEmpty() ? nullptr : format.constData())) {
            ui->orgLogoImageLabel->setPixmap(logo);
        } else {
            tvp::LogWarning(QStringLiteral("ReportTypeDialog::ReportTypeDialog: can't load org logo image!"));
            m_hasOrgLogoImage = false;
            ui->orgLogoImageLabel->setPixmap(QPixmap());
        }
    } else {
        ui->orgLogoImageLabel->setPixmap(QPixmap());
    }
    ui->orgName->setText(source->GetUnicodeString(ReportType::orgName, QString()));
    const QString properties = source->GetUnicodeString(ReportType::orgProperties, QString());
    // setText takes what looks like markup as rich text; it is stored back the same way.
    m_orgPropertiesRich = Qt::mightBeRichText(properties);
    ui->orgProperties->setText(properties);
}

void ProjectOptionsDialog::on_reportTypeBox_activated(int index)
{
    const QString fileName = index >= 0 ? ui->reportTypeBox->itemData(index).toString() : QString();
    if (fileName.isEmpty()) {
        LoadOrganisationData(m_projectOptions);
        return;
    }
    if (const ValDir* type = m_reportTypes.Find(fileName))
        LoadOrganisationData(type);
}

void ProjectOptionsDialog::accept()
{
    const QString designerText = ui->designer->currentText();
    if (!designerText.isEmpty()) {
        if (!m_designerNames.contains(designerText, Qt::CaseSensitive)) {
            m_designerNames.append(designerText);
            tvp::WriteSetting(tvp::keys::DesignerNames, m_designerNames);
        }
    }
    tvp::WriteSetting(tvp::keys::DefDesigner, designerText);

    if (m_projectOptions) {
        m_projectOptions->SetBool(QStringLiteral("orgDataFilled"), true);
        if (m_hasOrgLogoImage)
            m_projectOptions->SetBinary(ReportType::orgLogoImage, m_orgLogoImage);
        m_projectOptions->SetBool(ReportType::hasOrgLogoImage, m_hasOrgLogoImage);
        m_projectOptions->SetUnicodeString(ReportType::orgName, ui->orgName->text());
        m_projectOptions->SetUnicodeString(ReportType::orgProperties,
            m_orgPropertiesRich ? ui->orgProperties->toHtml() : ui->orgProperties->toPlainText());
        QByteArray coef(8, '\0');
        qToLittleEndian<double>(m_priceCoef, coef.data());
        m_projectOptions->SetBinary(QStringLiteral("priceCoef"), coef);
    }
    tvp::WriteSetting(tvp::keys::ShowProjectOptions, ui->showThisWindowAtCreatingNewProject->isChecked());
    tvp::SetModified();
    QDialog::accept();
}

void ProjectOptionsDialog::on_copyUuidButton_clicked()
{
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(ui->uuidEdit->text(), QClipboard::Clipboard);
}

void ProjectOptionsDialog::on_copyProgramVersionButton_clicked()
{
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(ui->programVersionEdit->text(), QClipboard::Clipboard);
}

void ProjectOptionsDialog::on_pasteFromOtherProjectButton_clicked()
{
    const QString path = tvp::ChooseProjectFile(this, tr("Мои проекты"), tr("Выберите проект для импорта данных"));
    if (path.isEmpty())
        return;
    const std::unique_ptr<ValDir> project(DDValFile::Load(path, QStringLiteral("scene")));
    if (!project)
        return;
    // The order form keeps these values in the project root; older projects kept them in
    // "Options", where the lift is coded by this dialog's items.
    const ValDir* options = project->FindDir(QStringLiteral("Options"));
    bool any = options != nullptr;
    for (QLatin1String key : CustomerKeys)
        any = any || project->HasValue(key);
    if (!any)
        return;

    const auto value = [&](const QString& key, bool* fromRoot) -> Val {
        if (project->HasValue(key)) {
            *fromRoot = true;
            return project->GetValues().value(key);
        }
        *fromRoot = false;
        return options ? options->GetValues().value(key) : Val();
    };
    const auto text = [&](const QString& key) {
        bool fromRoot = false;
        const Val v = value(key, &fromRoot);
        if (v.type == ValUnicodeString)
            return v.GetUnicodeString();
        if (v.type == ValString)
            return v.GetString();
        return QString();
    };
    const auto number = [&](const QString& key) {
        bool fromRoot = false;
        return NumberOf(value(key, &fromRoot));
    };

    ui->customer->setText(text(order_keys::Customer));
    ui->phoneNumber->setText(text(order_keys::MobilePhone));
    ui->email->setText(text(order_keys::Email));
    SetComboText(ui->city, text(order_keys::City));
    ui->street->setText(text(order_keys::Street));
    SetComboText(ui->metro, text(order_keys::Metro));
    ui->house->setText(text(order_keys::House));
    ui->building->setText(text(order_keys::Building));
    ui->entranceNumber->setValue(number(order_keys::EntranceNumber));
    ui->apartment->setText(text(order_keys::Apartment));
    ui->entranceCipher->setText(text(order_keys::EntranceCipher));
    ui->floorNumber->setValue(number(order_keys::FloorNumber));
    bool liftFromRoot = false;
    const int lift = NumberOf(value(order_keys::LiftType, &liftFromRoot));
    ui->liftType->setCurrentIndex(
        liftFromRoot ? LiftIndexFromOrderCode(lift) : (lift >= 0 && lift < ui->liftType->count() ? lift : 0));
    ui->customerAdditionalInfo->setText(text(order_keys::CustomerAdditionalInfo));
}
