#pragma once

#include "delivery_costs.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class OrderRecord;
class ProgramDocument;
class QImage;
class ValDir;

// The printed delivery-and-assembling order, made from the order record, what the order costs
// and the dealer's copy of the dealer data. Knows no widgets: the order form hands over what it
// shows, tools and tests what they hold.
class OrderDocument
{
    Q_DECLARE_TR_FUNCTIONS(OrderDocument)

public:
    // The names of the order's numbered choices, item by item as the order form lists them; the
    // first item of each only asks for a choice and is never printed.
    struct ChoiceNames
    {
        QStringList delivery;
        QStringList citySector;
        QStringList rise;
        QStringList lift;
        QStringList assembling;
    };

    // An amount with its currency, joined by a no-break space: "1 200,50 руб.".
    static QString MoneyText(double amount);
    // What a count of the order counts, for the word that follows it.
    enum class Counted { Elements, Floors };
    // The word after a count in the language's plural form: "элемента" for 3, "floors" for 2.
    static QString CountWord(Counted what, int count);
    // The count and its word, joined by a no-break space: "3 элемента".
    static QString CountText(Counted what, int count);

    // The filled "templates/DAO.template.html" (or the one named), or "cant load template file"
    // with the cause in refusal.
    static QString MakeDaoDocument(const OrderRecord& order, const orders::OrderPricing& pricing,
        const ChoiceNames& names, const ValDir* dealer, const QString& templatePath = QString(),
        QString* refusal = nullptr);
    // The chosen services as an HTML table, priced from the dealer's list; empty when none is
    // chosen. A service whose price is not set shows a dash and, for its cost, what unpriced
    // gives for its name (by default the notice naming it).
    static QString ServicesHtml(const OrderRecord& order, const ValDir* dealer);
    static QString ServicesHtml(const OrderRecord& order, const ValDir* dealer,
        const std::function<QString(const QString& name)>& unpriced);
    // The delivery address on one line, escaped.
    static QString DeliveryAddress(const OrderRecord& order, const ChoiceNames& names);
    // The dealer's name and properties, escaped.
    static QString DealerCredentials(const ValDir* dealer);

    // The order of the project (its dealer data and logo) with the sizes of the dealer's logo and
    // of the shot; a null string, with the cause in refusal, when the template is refused.
    static QString MakeOrderHtml(const OrderRecord& order, const orders::OrderPricing& pricing,
        const ChoiceNames& names, const ValDir* project, const QImage& shot, const QString& templatePath = QString(),
        QString* refusal = nullptr);
    // The same as a document with its pictures; null when the template is refused.
    static std::shared_ptr<ProgramDocument> MakeOrderDocument(const OrderRecord& order,
        const orders::OrderPricing& pricing, const ChoiceNames& names, const ValDir* project, const QImage& shot,
        const QString& templatePath = QString(), QString* refusal = nullptr);
};
