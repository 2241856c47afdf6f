#pragma once

#include "order_fields_widget.h"
#include "report_type_list.h"

#include <QByteArray>
#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>

class OrderRecord;
class ProjectFileChooser;
class QComboBox;
class ValDir;

namespace Ui {
class ProjectOptionsDialog;
}

// The project's options: the organisation data its documents print, taken from the project or
// from a report type; its identity; the order and customer data, kept in the project root where
// the order form keeps them; and the designer's name in the settings.
class ProjectOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // projectOptions is the project's "Options"; the order and customer fields are bound to its
    // parent, the project root, when it has one.
    // chooser: where "paste from another project" chooses the project; none offers none.
    ProjectOptionsDialog(QWidget* parent, const ValDir* projectOptions, ProjectFileChooser* chooser = nullptr);
    ~ProjectOptionsDialog() override;

    // "options/showProjectOptionsAtCreatingNewProject", true when unset.
    static bool IsShownAtNewProject();
    // Selects the item of that text, else puts the text into an editable box's field, else
    // renames the current item.
    static void SetComboText(QComboBox* box, const QString& text);
    // The designer the box shows as the settings' default, and in their list of names (names) when
    // new there; nothing for a name the box shows cut.
    static void RememberDesigner(const QComboBox* box, QStringList* names);
    // The city a project without one shows; the order form starts a new order's address with it
    // too when no order has been saved yet.
    static QString DefaultCity();
    // "liftType" as the order form keeps it (0 not chosen, 1 none, 2 passenger, 3 goods,
    // 4 between floors) to this dialog's items (0 none, 1 passenger, 2 goods, 3 goods and
    // passenger), and back.
    static int LiftIndexFromOrderCode(int code);
    static int OrderCodeFromLiftIndex(int index);

    // What OK writes differs from what the dialog showed as it opened: a change of the user's.
    // What it fills in by itself (the dealer's data, the defaults) is none.
    bool IsEditedByUser() const;
    // Values typed and not confirmed: the dialog shows other values than it did as it opened.
    bool HasTypedValues() const { return DiffersFromOpen(); }
    // What OK gives the project: the order (the values of keys) and the values of "Options".
    OrderRecord OrderShown(QList<QLatin1String>* keys) const;
    void OptionValuesShown(ValDir* values) const;

    void LoadOrganisationData(const ValDir* source);
    void FillCityAndMetroLists();

signals:
    // Confirmed: the project's order as the dialog shows it (the values of keys), and the values
    // of its "Options" the dialog sets. The project's tree is only read here.
    void orderEdited(const OrderRecord& order, const QList<QLatin1String>& keys);
    void optionsEdited(const ValDir& values);

public slots:
    void accept() override;

private slots:
    void on_copyUuidButton_clicked();
    void on_copyProgramVersionButton_clicked();
    void on_pasteFromOtherProjectButton_clicked();
    void on_reportTypeBox_activated(int index);

private:
    void BindProjectRoot(const ValDir* root);
    // The fields of the order's texts.
    orders::OrderFieldWidgets OrderFields() const;
    // The order's fields of the stored keys; the lift coded by the order form, or as this
    // dialog's items when liftAsShown (older projects' "Options").
    void ShowOrder(const OrderRecord& order, const QList<QLatin1String>& stored, bool liftAsShown);
    // The order and customer fields into the project root, through OrderRecord.
    void SaveOrder();
    // The order as the fields show it, and the keys it writes.
    OrderRecord OrderAsShown(QList<QLatin1String>* keys) const;
    // The values of "Options" the dialog sets.
    void OptionValuesAsShown(ValDir* values) const;
    // Both, as OK would write them: the order into the folder's values, the options into its
    // "Options".
    std::unique_ptr<ValDir> AsShown() const;
    bool DiffersFromOpen() const;
    // Whether OK writes anything the dialog did not show as it opened, taken as OK is pressed.
    void NoteEdit();

    // The project root, where the order form keeps the order and customer values; null without one.
    const ValDir* m_projectRoot = nullptr;
    // The entrance and the lift as shown at the start: unchanged, they keep their stored values.
    int m_loadedEntrance = -1;
    int m_loadedLift = -1;
    QStringList m_designerNames;
    QByteArray m_orgLogoImage;
    const ValDir* m_projectOptions = nullptr;
    ProjectFileChooser* m_chooser = nullptr;
    QString m_orgLogoImageFormat;
    bool m_hasOrgLogoImage = false;
    bool m_orgPropertiesRich = false;
    // Written as it always was; nothing reads it.
    double m_priceCoef = -1.0;
    ReportTypeList m_reportTypes;
    std::unique_ptr<Ui::ProjectOptionsDialog> ui;
    // AsShown as the dialog opened.
    std::unique_ptr<ValDir> m_shownAtOpen;
    std::optional<bool> m_editedByUser;
};
