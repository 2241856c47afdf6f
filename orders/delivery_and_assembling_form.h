#pragma once

#include "delivery_costs.h"
#include "document_names.h"
#include "order_document.h"
#include "order_fields_widget.h"
#include "order_record.h"
#include "services_table.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class SceneManager;
class ValDir;

namespace Ui {
class DeliveryAndAssemblingForm;
}

// Keeps the mouse wheel from changing a combo box's choice while the order sheet is scrolled.
class WheelEventFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The delivery-and-assembling order sheet over the project root: order, customer, delivery with
// its address and route map, lifting, assembling with extra services, and notes. It prices the
// services from the project's copy of the dealer data as the salesperson goes (the rules in
// delivery_costs.h, the services in ServicesTable), and hands what it shows to OrderDocument for
// the printed order. The project's tree is only read: SaveData hands what the form shows to whoever
// keeps the project, through orderEdited.
class DeliveryAndAssemblingForm : public QWidget
{
    Q_OBJECT

public:
    // The gross cost is that of the scene's furniture, priced as the documents price it.
    DeliveryAndAssemblingForm(QWidget* parent, const SceneManager& scene, const ValDir* project);
    // The same with the furniture priced elsewhere (tools, tests): its gross cost alone, without a
    // discount, or its whole pricing.
    DeliveryAndAssemblingForm(QWidget* parent, const ValDir* project, double grossCost);
    DeliveryAndAssemblingForm(QWidget* parent, const ValDir* project, const orders::OrderPricing& pricing);
    ~DeliveryAndAssemblingForm() override;

    // The project the order is for, which the map's print job is named after.
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }

    // The services table shows at most this many of the dealer's services (a dealer has tens).
    static constexpr int MaxServices = ServicesTable::MaxServices;

    // True when no shown required field is empty; otherwise scrolls the first one into view in
    // area (when given), focuses it and returns false.
    bool CheckRequiredFields(QScrollArea* area);
    // The names of the shown required fields that are empty, in the form's order, as their labels
    // give them.
    QStringList MissingRequiredFields() const;

    // The order as the form shows it, saved or not.
    OrderRecord GetRecord() const;
    // The record as OK gives it to the project, and the keys it writes.
    OrderRecord AsShown(QList<QLatin1String>* keys) const;
    // The names of the form's numbered choices, as its lists show them.
    OrderDocument::ChoiceNames GetChoiceNames() const;
    // OrderDocument's order and services table for what the form shows.
    QString MakeDaoDocument(const QString& templatePath = QString()) const;
    QString ServicesHtml() const;

    double GetGrossCost() const { return m_pricing.grossCost; }
    // The furniture's amount to pay: the gross cost less the project's discount, priced as the
    // specification prices it (the gross cost itself when the form was given one).
    double GetFurnitureCost() const { return m_pricing.furnitureCost; }
    // What the customer pays in all: the furniture and the services.
    double GetOrderTotal() const { return m_pricing.OrderTotal(); }
    const orders::OrderPricing& GetPricing() const { return m_pricing; }
    // A combo box's text, "" while it still shows its first item, which only asks for a choice.
    static QString ChosenText(const QComboBox* box);
    const orders::OrderCosts& GetCosts() const { return m_pricing.costs; }
    double GetServicesTotal() const;
    bool HasServices() const;
    const QByteArray& GetMapFileData() const { return m_mapFileData; }

signals:
    // What the form shows, for the project's order: the values of keys, the rest as it was.
    void orderEdited(const OrderRecord& order, const QList<QLatin1String>& keys);

public slots:
    // Tells orderEdited, and remembers the designer and the city for the next form.
    void SaveData();

private slots:
    void on_deliveryFromCarToEntranceBox_currentIndexChanged(int index);
    void on_deliveryBox_currentIndexChanged(int index);
    void on_riseBox_currentIndexChanged(int index);
    void on_assemblingBox_currentIndexChanged(int index);
    void on_elevatorTypeBox_currentIndexChanged(int index);
    void on_floorBox_valueChanged(int value);
    void on_boxNumberBox_valueChanged(int value);
    void on_kilometersBox_valueChanged(double value);
    void on_attachMapButton_clicked();
    void on_dateButton_clicked();
    void servicesCellChanged(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build(const orders::OrderPricing& pricing);
    void ShowRecord(const OrderRecord& order);
    // The fields of the order's texts.
    orders::OrderFieldWidgets OrderFields() const;
    // The order's date on its button, whatever the project holds there.
    void ShowDate(const QString& date);
    // The room a price label gives the dealer's constant.
    int PriceWidth() const;

    void PriceConstantNames();
    void ReadDealerConstants();
    // An amount on its label: money, or a dash where constants (or services' prices) it needs are
    // not set, the notice naming them in its tooltip.
    static void ShowCost(
        QLabel* label, double amount, DealerData::ConstantSet unset, const QStringList& services = {},
        const QStringList& lines = {});
    // Names above the form the prices not set that an amount charged is made from; hidden when
    // there are none.
    void ShowUnsetPrices();
    // Once the form is laid out again after the line above the fields changed, scrolls the scroll
    // area the form lies in so that the fields in view stay where they were.
    void KeepViewOnFields();
    void RecalcCosts();
    void UpdateCostLabels();

    void EnableFrames();
    void UpdateOutCityAssemblingFrame();
    // The address the order was opened with (or the new order's city) for delivery to the
    // customer, in place of a dealer's address a pick-up showed.
    void ShowCustomerAddress();
    void ShowShopAddress();
    void ShowStockAddress();
    void ShowDealerAddress(bool shop);

    const ValDir* Dealer() const;

    const ValDir* m_project = nullptr;
    QList<QWidget*> m_requiredFields;
    QMap<QString, QLabel*> m_priceLabels;
    // Above the form: which of the dealer's constants are not set, and so not priced.
    QLabel* m_unsetConstantsLabel = nullptr;
    QString m_unsetText;
    QMetaObject::Connection m_keepView;
    QByteArray m_mapFileData;
    DocumentNames m_names;
    OrderRecord m_customerAddress;
    QStringList m_designerNames;
    QList<QWidget*> MissingRequiredWidgets() const;
    QString FieldName(QWidget* field) const;

    WheelEventFilter* m_wheelFilter = nullptr;
    // Zero until the dealer data are read: loading the bindings recomputes before that.
    orders::DeliveryConstants m_constants;
    orders::OrderPricing m_pricing;
    bool m_constantsRead = false;
    std::unique_ptr<Ui::DeliveryAndAssemblingForm> ui;
    std::unique_ptr<ServicesTable> m_services;
};
