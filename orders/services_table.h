#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QTableWidget;
class ValDir;

// The order form's table of the dealer's services: name, price, the count the salesperson types
// and the row's cost. It fills the rows from the dealer data, shows the counts
// the order keeps and gives back those typed, and sums what is chosen. The form owns the widget.
class ServicesTable
{
    Q_DECLARE_TR_FUNCTIONS(ServicesTable)

public:
    // The table shows at most this many of the dealer's services (a dealer has tens).
    static constexpr int MaxServices = 1000;

    // Counts are typed as whole numbers from 0 up.
    explicit ServicesTable(QTableWidget* table);

    // One row for each of the dealer's services, each counted 0.
    void Fill(const ValDir* dealer);
    // The counts the order keeps by service name; a row it does not name counts 0.
    void Load(const QList<QPair<QString, int>>& counts);
    // The costs and their total again, the chosen rows in bold.
    void Recalc();
    // Every row's service with its count, in the table's order.
    QList<QPair<QString, int>> GetCounts() const;
    // The chosen services' total; NaN where the price of one chosen is not set.
    double GetTotal() const { return m_total; }
    bool HasChosen() const { return m_hasChosen; }
    // The chosen services whose price is not set in the dealer data, by name.
    const QStringList& GetUnpriced() const { return m_unpriced; }

private:
    QTableWidget* m_table;
    double m_total = 0;
    bool m_hasChosen = false;
    QStringList m_unpriced;
};
