#pragma once

#include <QDialog>

#include <memory>

class ValDir;

namespace Ui {
class LinePricesDialog;
}

// The dealer's own price coefficient of each furniture line of the loaded catalogue, kept in
// the dealer tree's "line_prices": shown with a decimal point, stored with a decimal comma.
class LinePricesDialog : public QDialog
{
    Q_OBJECT

public:
    LinePricesDialog(QWidget* parent, ValDir* dealer);
    ~LinePricesDialog() override;

    // Keeps the coefficients when each is one (DealerData::IsPrice); else shows the first that is
    // not, says so and stays open.
    void accept() override;

private:
    void Save();

    ValDir* m_dealer = nullptr;
    ValDir* m_linePrices = nullptr;
    std::unique_ptr<Ui::LinePricesDialog> ui;
};
