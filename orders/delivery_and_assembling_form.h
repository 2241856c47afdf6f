#pragma once

#include "delivery_costs.h"
#include "input_storage.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QScrollArea;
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

// The order's date and time as the form shows, stores and prints it.
extern const QString g_orderDateTimeFormat;

// The delivery-and-assembling order sheet over the project root: order, customer, delivery with
// its address and route map, lifting, assembling with extra services, and notes. It prices the
// services from the project's copy of the dealer data as the salesperson goes, and makes the
// printed order. Nothing reaches the project before SaveData.
class DeliveryAndAssemblingForm : public QWidget
{
    Q_OBJECT

public:
    // The gross cost is that of the room's furniture, priced as the documents price it.
    DeliveryAndAssemblingForm(QWidget* parent, ValDir* project);
    // The same with the gross cost given (an order priced elsewhere: tools, tests).
    DeliveryAndAssemblingForm(QWidget* parent, ValDir* project, double grossCost);
    ~DeliveryAndAssemblingForm() override;

    Ui::DeliveryAndAssemblingForm* GetUi() const { return ui.get(); }

    // The services table shows at most this many of the dealer's services (a dealer has tens).
    static constexpr int MaxServices = 1000;

    // True when no shown required field is empty; otherwise scrolls the first one into view in
    // area (when given), focuses it and returns false.
    bool CheckRequiredFields(QScrollArea* area);
    // The names of the shown required fields that are empty, in the form's order, as their labels
    // give them.
    QStringList MissingRequiredFields() const;

    // What MakeDaoDocument gives when its template cannot be read.
    static constexpr QLatin1String CantLoadTemplate { "cant load template file" };
    // The filled "templates/DAO.template.html" (or the one named), or CantLoadTemplate.
    QString MakeDaoDocument(const QString& templatePath = QString()) const;
    // The chosen services as an HTML table; empty when none is chosen.
    QString ServicesHtml() const;

    double GetGrossCost() const { return m_grossCost; }
    // The furniture's amount to pay: the gross cost less the project's discount, priced as the
    // specification prices it (the gross cost itself when the form was given one).
    double GetFurnitureCost() const { return m_furnitureCost; }
    // What the customer pays in all: the furniture and the services.
    double GetOrderTotal() const { return m_furnitureCost + m_costs.totalCost; }
    // A combo box's text, "" while it still shows its first item, which only asks for a choice.
    static QString ChosenText(const QComboBox* box);
    const orders::OrderCosts& GetCosts() const { return m_costs; }
    double GetServicesTotal() const { return m_servicesTotal; }
    bool HasServices() const { return m_hasServices; }
    const QByteArray& GetMapFileData() const { return m_mapFileData; }

public slots:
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
    void Build(const std::optional<double>& grossCost);
    void BindCombo(const QString& key, QComboBox* box, bool required, bool byIndex);

    void GetOrderGrossCost();
    void PriceConstantNames();
    void ReadDealerConstants();
    void RecalcCosts();
    void UpdateCostLabels();

    void FillServicesTable();
    void LoadServices();
    void RecalcServices();
    void SaveServices();

    void EnableFrames();
    void UpdateOutCityAssemblingFrame();
    void ClearAddress();
    void ShowShopAddress();
    void ShowStockAddress();
    void ShowDealerAddress(bool shop);

    const ValDir* Dealer() const;
    QString DeliveryAddress() const;
    QString CustomerCredentials() const;
    QString DealerCredentials() const;

    InputStorage m_inputStorage;
    ValDir* m_project = nullptr;
    QMap<QString, QLabel*> m_priceLabels;
    QByteArray m_mapFileData;
    QStringList m_designerNames;
    QList<QWidget*> MissingRequiredWidgets() const;
    QString FieldName(QWidget* field) const;

    WheelEventFilter* m_wheelFilter = nullptr;
    bool m_hasServices = false;
    // Zero until the dealer data are read: loading the bindings recomputes before that.
    orders::DeliveryConstants m_constants;
    orders::OrderCosts m_costs;
    double m_servicesTotal = 0;
    double m_grossCost = 0;
    double m_furnitureCost = 0;
    double m_discount = 0;
    bool m_constantsRead = false;
    std::unique_ptr<Ui::DeliveryAndAssemblingForm> ui;
};
