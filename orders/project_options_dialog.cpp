/*
 * Runs the project options dialog, which shows the project's order fields, identity values and
 * organisation data and hands edits out through orderEdited and optionsEdited instead of writing
 * the project. The constructor fills lists and presets, binds the project root when the options
 * have a parent, loads the chosen report type and snapshots the shown values as m_shownAtOpen.
 * AsShown builds a value tree of the shown order keys and options; comparing it with that snapshot
 * tells whether the user edited anything, and NoteEdit fixes that answer before the first value is
 * emitted.
 */
#include "project_options_dialog.h"

#include "ui_project_options_dialog.h"

#include "ddval_file.h"
#include "log.h"
#include "module_instance.h"
#include "order_fields_widget.h"
#include "order_keys.h"
#include "order_record.h"
#include "program_globals.h"
#include "project_file_chooser.h"
#include "report_type.h"
#include "settings_keys.h"
#include "tvp_check.h"
#include "tvp_utils.h"
#include "valdir.h"
#include "value_field_widget.h"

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

// The customer's part of the order, which the paste button copies from another project; each of
// these keys is filled or emptied.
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

} // namespace

ProjectOptionsDialog::ProjectOptionsDialog(QWidget* parent, const ValDir* projectOptions, ProjectFileChooser* chooser)
    : QDialog(parent)
    , m_projectOptions(projectOptions)
    , m_chooser(chooser)
    , m_reportTypes(ReportType::Folder())
    , ui(std::make_unique<Ui::ProjectOptionsDialog>())
{
    InitOrdersResources();
    ui->setupUi(this);
    orders::PrepareOrderFields(OrderFields());
    ui->pasteFromOtherProjectButton->setEnabled(m_chooser != nullptr);
    FillCityAndMetroLists();
    // The city preset comes before the project is bound, so a project that stores no city keeps
    // it.
    SetComboText(ui->city, DefaultCity());
    m_designerNames = tvp::ReadSetting(tvp::keys::DesignerNames).toStringList();

    // Without options the identity fields stay empty, no project root is bound and the
    // organisation data is not loaded from the project.
    TVP_CHECK(m_projectOptions);
    if (m_projectOptions) {
        tvp::ShowValue(ui->uuidEdit, m_projectOptions->GetUnicodeString(QStringLiteral("uuid"), QString()));
        tvp::ShowValue(
            ui->programVersionEdit, m_projectOptions->GetUnicodeString(QStringLiteral("programVersion"), QString()));
    }

    // The settings' default designer fills only an empty designer; a bound project that stores one
    // overrides it.
    if (ui->designer->currentText().isEmpty())
        SetComboText(ui->designer, tvp::ReadSetting(tvp::keys::DefDesigner).toString());
    if (m_projectOptions && m_projectOptions->GetParentDir())
        BindProjectRoot(m_projectOptions->GetParentDir());
    if (ui->designer->lineEdit())
        ui->designer->lineEdit()->selectAll();

    // With organisation data already in the options, a first item without a file name is added,
    // which loads that data from the project itself.
    if (m_projectOptions && m_projectOptions->GetBool(QStringLiteral("orgDataFilled"), false)) {
        ui->reportTypeBox->addItem(tr("<Данные из файла>"), QString());
        m_reportTypes.FillComboBox(ui->reportTypeBox, tr("Тип отчета: %1"), false);
    } else {
        m_reportTypes.FillComboBox(ui->reportTypeBox, tr("Тип отчета: %1"), true);
    }
    // Loads the organisation fields for the current type now, before the snapshot is taken.
    on_reportTypeBox_activated(ui->reportTypeBox->currentIndex());
    // Under the row of the type box.
    m_reportTypes.AddSkippedLabel(ui->vboxLayout1, 1);

    // The pointer is cleared with the deletion, so no later code reaches the freed label.
    delete ui->priceCoefLabel;
    ui->priceCoefLabel = nullptr;
    ui->showThisWindowAtCreatingNewProject->setChecked(IsShownAtNewProject());
    // Whatever the fields above did, the dialog opens on its first page.
    ui->tabWidget->setCurrentIndex(0);
    // Taken last, after every preset and load, so merely opening the dialog never counts as an
    // edit.
    m_shownAtOpen = AsShown();
}

ProjectOptionsDialog::~ProjectOptionsDialog() = default;

void ProjectOptionsDialog::BindProjectRoot(const ValDir* root)
{
    m_projectRoot = root;
    // A value the project does not have yet leaves the preset (city, designer) in place.
    ShowOrder(OrderRecord::Read(root), OrderRecord::StoredKeys(root), false);
    // Remembered so OrderAsShown can tell whether the user changed them; an unchanged one keeps
    // its stored text or code.
    m_loadedEntrance = ui->entranceNumber->value();
    m_loadedLift = ui->liftType->currentIndex();
    // The order is emitted only when the dialog is accepted through the button box.
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ProjectOptionsDialog::SaveOrder);
}

orders::OrderFieldWidgets ProjectOptionsDialog::OrderFields() const
{
    // The texts in the dialog's order; the entrance, the floor and the lift are numbers here.
    return { { order_keys::OrderNumber, ui->orderNumber }, { order_keys::Designer, ui->designer },
        { order_keys::Notes, ui->notes }, { order_keys::Customer, ui->customer },
        { order_keys::MobilePhone, ui->phoneNumber }, { order_keys::Email, ui->email }, { order_keys::City, ui->city },
        { order_keys::Street, ui->street }, { order_keys::Metro, ui->metro }, { order_keys::House, ui->house },
        { order_keys::Building, ui->building }, { order_keys::Apartment, ui->apartment },
        { order_keys::EntranceCipher, ui->entranceCipher },
        { order_keys::CustomerAdditionalInfo, ui->customerAdditionalInfo } };
}

void ProjectOptionsDialog::ShowOrder(const OrderRecord& order, const QList<QLatin1String>& stored, bool liftAsShown)
{
    const auto has = [&stored](QLatin1String key) { return stored.contains(key); };
    orders::ShowOrderFields(OrderFields(), order, &stored);
    if (has(order_keys::EntranceNumber))
        ui->entranceNumber->setValue(order.entranceNumber.trimmed().toInt());
    if (has(order_keys::FloorNumber))
        ui->floorNumber->setValue(order.floorNumber);
    if (has(order_keys::LiftType)) {
        const int lift = order.liftType;
        // With liftAsShown the value is an item index, and one out of range falls back to the
        // first item; otherwise it is an order code mapped by LiftIndexFromOrderCode.
        ui->liftType->setCurrentIndex(
            liftAsShown ? (lift >= 0 && lift < ui->liftType->count() ? lift : 0) : LiftIndexFromOrderCode(lift));
    }
}

void ProjectOptionsDialog::SaveOrder()
{
    // Without a bound root there is no record to read, so nothing is emitted.
    if (!m_projectRoot)
        return;
    // Runs before the order leaves, while the project still holds what it held at opening.
    NoteEdit();
    QList<QLatin1String> shown;
    const OrderRecord order = OrderAsShown(&shown);
    emit orderEdited(order, shown);
}

OrderRecord ProjectOptionsDialog::OrderAsShown(QList<QLatin1String>* keys) const
{
    // The fields this dialog shows; an unchanged lift or entrance keeps its stored coding and text.
    const orders::OrderFieldWidgets fields = OrderFields();
    QList<QLatin1String> shown = orders::KeysOf(fields);
    shown << order_keys::FloorNumber;
    const QList<QLatin1String> stored = OrderRecord::StoredKeys(m_projectRoot);
    // Starting from the stored record keeps every value this dialog does not show.
    OrderRecord order = OrderRecord::Read(m_projectRoot);
    orders::ReadOrderFields(fields, &order);
    order.floorNumber = ui->floorNumber->value();
    // Example: a stored entrance " 3" shows as 3; left at 3, the text " 3" stays and the key is
    // not listed, while 4 writes "4". An entrance not stored yet is always written.
    if (!stored.contains(order_keys::EntranceNumber) || m_loadedEntrance != ui->entranceNumber->value()) {
        order.entranceNumber = QString::number(ui->entranceNumber->value());
        shown << order_keys::EntranceNumber;
    }
    // Likewise a lift stored as code 4 shows as item 1, and code 4 stays unless the user picks
    // another item.
    if (!stored.contains(order_keys::LiftType) || m_loadedLift != ui->liftType->currentIndex()) {
        order.liftType = OrderCodeFromLiftIndex(ui->liftType->currentIndex());
        shown << order_keys::LiftType;
    }
    *keys = shown;
    return order;
}

void ProjectOptionsDialog::OptionValuesAsShown(ValDir* values) const
{
    // The identity fields are read-only: written back as they were read, as always.
    values->SetUnicodeString(QStringLiteral("uuid"), tvp::ValueOf(ui->uuidEdit));
    values->SetUnicodeString(QStringLiteral("programVersion"), tvp::ValueOf(ui->programVersionEdit));
    // Marks the organisation data as held by the project, so the next opening offers the project's
    // own data as the first report type.
    values->SetBool(QStringLiteral("orgDataFilled"), true);
    // Without a loaded logo no image bytes are written; only the flag is written, as false.
    if (m_hasOrgLogoImage)
        values->SetBinary(ReportType::orgLogoImage, m_orgLogoImage);
    values->SetBool(ReportType::hasOrgLogoImage, m_hasOrgLogoImage);
    values->SetUnicodeString(ReportType::orgName, tvp::ValueOf(ui->orgName));
    // Rich properties are saved as the edit's HTML unless they were shown cut, and then ValueOf
    // gives them back as read.
    values->SetUnicodeString(ReportType::orgProperties,
        m_orgPropertiesRich && !tvp::ShowsCutValue(ui->orgProperties) ? ui->orgProperties->toHtml()
                                                                     : tvp::ValueOf(ui->orgProperties));
    // Stored as the 8 bytes of a little-endian double: 1.0 becomes 00 00 00 00 00 00 F0 3F.
    QByteArray coef(8, '\0');
    qToLittleEndian<double>(m_priceCoef, coef.data());
    values->SetBinary(QStringLiteral("priceCoef"), coef);
}

OrderRecord ProjectOptionsDialog::OrderShown(QList<QLatin1String>* keys) const
{
    return OrderAsShown(keys);
}

void ProjectOptionsDialog::OptionValuesShown(ValDir* values) const
{
    OptionValuesAsShown(values);
}

std::unique_ptr<ValDir> ProjectOptionsDialog::AsShown() const
{
    // Mirrors a project, with order keys in the root and options under "Options", so the two trees
    // can be compared as a whole.
    auto shown = std::make_unique<ValDir>(nullptr, QStringLiteral("/"));
    if (m_projectRoot) {
        QList<QLatin1String> keys;
        OrderAsShown(&keys).Write(shown.get(), keys);
    }
    if (m_projectOptions)
        OptionValuesAsShown(new ValDir(shown.get(), QStringLiteral("Options")));
    return shown;
}

bool ProjectOptionsDialog::IsEditedByUser() const
{
    // Once NoteEdit has fixed the answer it no longer changes; before that it is computed from
    // what the widgets show now.
    return m_editedByUser.value_or(DiffersFromOpen());
}

bool ProjectOptionsDialog::DiffersFromOpen() const
{
    const std::unique_ptr<ValDir> now = AsShown();
    // ValDir_Compare is called with the trees in both orders; a missing snapshot counts as
    // different.
    return !m_shownAtOpen || !ValDir_Compare(now.get(), m_shownAtOpen.get())
        || !ValDir_Compare(m_shownAtOpen.get(), now.get());
}

void ProjectOptionsDialog::NoteEdit()
{
    // Before the first value reaches the project: what is stored then decides the keys shown.
    if (!m_editedByUser)
        m_editedByUser = DiffersFromOpen();
}

bool ProjectOptionsDialog::IsShownAtNewProject()
{
    return tvp::ReadSetting(tvp::keys::ShowProjectOptions).toBool();
}

void ProjectOptionsDialog::SetComboText(QComboBox* box, const QString& text)
{
    tvp::ShowValue(box, text);
}

void ProjectOptionsDialog::RememberDesigner(const QComboBox* box, QStringList* names)
{
    // A name too long to show came from the project, not from the user: the settings keep it out.
    if (tvp::ShowsCutValue(box))
        return;
    const QString name = box->currentText();
    // A new, non-empty name is appended and saved; the check is case-sensitive, so a name in other
    // case counts as new.
    if (!name.isEmpty() && !names->contains(name, Qt::CaseSensitive)) {
        names->append(name);
        tvp::WriteSetting(tvp::keys::DesignerNames, *names);
    }
    // Written even when empty, so an emptied field clears the default designer.
    tvp::WriteSetting(tvp::keys::DefDesigner, name);
}

int ProjectOptionsDialog::LiftIndexFromOrderCode(int code)
{
    // Example: codes 2 and 4 both show as item 1, code 3 as item 2, and 1 or any other code as
    // item 0.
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
    // Items 0 and 1 give codes 1 and 2 and any other item gives 3, so code 4 is never produced
    // here.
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

QString ProjectOptionsDialog::DefaultCity()
{
    return tr("Москва");
}

void ProjectOptionsDialog::FillCityAndMetroLists()
{
    const QString cities = QStringLiteral("tables/cities_ru.txt");
    // Each list loads only if its file exists under the working directory; without the city list
    // the box holds just the preset.
    if (QFile::exists(cities)) {
        ui->city->addItems(tvp::ReadLines(cities));
        SetComboText(ui->city, DefaultCity());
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
    // A logo that fails to load clears the flag, so OptionValuesAsShown neither writes its bytes
    // nor claims a logo.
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
    tvp::ShowValue(ui->orgName, source->GetUnicodeString(ReportType::orgName, QString()));
    const QString properties = source->GetUnicodeString(ReportType::orgProperties, QString());
    // setText takes what looks like markup as rich text; it is stored back the same way. One too
    // long to show whole shows as plain text, cut, and is stored back as it was read.
    m_orgPropertiesRich = Qt::mightBeRichText(properties);
    tvp::ShowValue(ui->orgProperties, properties);
    if (m_orgPropertiesRich && !tvp::ShowsCutValue(ui->orgProperties))
        ui->orgProperties->setText(properties);
}

void ProjectOptionsDialog::on_reportTypeBox_activated(int index)
{
    // An item without a file name, or no item at all, loads the project's own options.
    const QString fileName = index >= 0 ? ui->reportTypeBox->itemData(index).toString() : QString();
    if (fileName.isEmpty()) {
        LoadOrganisationData(m_projectOptions);
        return;
    }
    // A type whose file is not found leaves the fields as they were.
    if (const ValDir* type = m_reportTypes.Find(fileName))
        LoadOrganisationData(type);
}

void ProjectOptionsDialog::accept()
{
    // Fixed before anything is emitted, so what the receivers then change in the project cannot
    // alter the answer.
    NoteEdit();
    RememberDesigner(ui->designer, &m_designerNames);

    // Emitted as a fresh folder named "Options" holding only what the dialog shows.
    if (m_projectOptions) {
        ValDir values(nullptr, QStringLiteral("Options"));
        OptionValuesAsShown(&values);
        emit optionsEdited(values);
    }
    tvp::WriteSetting(tvp::keys::ShowProjectOptions, ui->showThisWindowAtCreatingNewProject->isChecked());
    QDialog::accept();
}

void ProjectOptionsDialog::on_copyUuidButton_clicked()
{
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(tvp::ValueOf(ui->uuidEdit), QClipboard::Clipboard);
}

void ProjectOptionsDialog::on_copyProgramVersionButton_clicked()
{
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setText(tvp::ValueOf(ui->programVersionEdit), QClipboard::Clipboard);
}

void ProjectOptionsDialog::on_pasteFromOtherProjectButton_clicked()
{
    // Without a chooser the paste button is disabled, and the path stays empty.
    const QString path = m_chooser ? m_chooser->ChooseProjectFile(
                             this, tvp::folders::UserProjects.toString(), tr("Выберите проект для импорта данных"))
                                   : QString();
    if (path.isEmpty())
        return;
    const std::unique_ptr<ValDir> project(DDValFile::Load(path, QStringLiteral("scene")));
    if (!project)
        return;
    // Of a folder given twice, the one the program shows when it opens the project.
    DDValFile::KeepFirstFolders(project.get(), path, nullptr, { QStringLiteral("Instances") });
    // The order form keeps these values in the project root; older projects kept them in
    // "Options", where the lift is coded by this dialog's items.
    const ValDir* options = project->FindDir(QStringLiteral("Options"));
    const QList<QLatin1String> inRoot = OrderRecord::StoredKeys(project.get());
    // A project with an "Options" folder or any customer key in its root is used; one with neither
    // leaves the dialog unchanged.
    bool any = options != nullptr;
    for (QLatin1String key : CustomerKeys)
        any = any || inRoot.contains(key);
    if (!any)
        return;

    const OrderRecord fromRoot = OrderRecord::Read(project.get());
    const OrderRecord fromOptions = OrderRecord::Read(options);
    // Every customer field is filled, emptied when neither place has it.
    OrderRecord order;
    const QList<QLatin1String> every(std::begin(CustomerKeys), std::end(CustomerKeys));
    const auto from = [&](QLatin1String key) -> const OrderRecord& {
        // Each key is taken from the root when the root stores it, otherwise from "Options".
        return inRoot.contains(key) ? fromRoot : fromOptions;
    };
    for (QLatin1String key : every) {
        if (const OrderField* field = OrderRecord::Field(key))
            order.*field->text = from(key).*field->text;
    }
    order.floorNumber = from(order_keys::FloorNumber).floorNumber;
    order.liftType = from(order_keys::LiftType).liftType;
    // Every customer key is shown; the lift is read as an item index only when it came from
    // "Options", as older projects coded it.
    ShowOrder(order, every, !inRoot.contains(order_keys::LiftType));
}
