#pragma once

#include "input_storage.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

class ValDir;

namespace Ui {
class DealerInfoDialog;
}

// The dealer's own data: organisation, addresses, price coefficient and rounding, delivery and
// assembling constants, services and category marks. Writes into the tree it is given on OK
// only; the caller loads and saves the file. Over a project's saved copy it only shows.
class DealerInfoDialog : public QDialog
{
    Q_OBJECT

public:
    DealerInfoDialog(QWidget* parent, ValDir* dealer, bool savedInProject);
    ~DealerInfoDialog() override;

    // Where the coefficient the dialog shows comes from.
    enum class CoefSource { PriceCoef2, PriceCoef, Default };
    // The coefficient the dialog starts with: an 8-byte "priceCoef2", else the number in
    // "priceCoef", else 1.
    static double LoadedPriceCoef(const ValDir* dealer, CoefSource* source = nullptr);

    // The working copies of the three pictures, as PNG bytes; empty for no picture.
    const QByteArray& GetDealerLogo() const { return m_dealerLogo; }
    const QByteArray& GetWayToShopImage() const { return m_wayToShopImage; }
    const QByteArray& GetWayToStockImage() const { return m_wayToStockImage; }

public slots:
    void accept() override;

private slots:
    void on_logoPixmapButton_clicked();
    void on_attachWayToShopButton_clicked();
    void on_attachWayToStockButton_clicked();
    void on_linePricesButton_clicked();

private:
    void LoadTables();
    void SaveTables();
    // True when every constant and every service's price is a price or empty; else shows the
    // first that is not, says so and returns false.
    bool ConstantsAreNumbers();
    void ChoosePicture(QByteArray& bytes);
    void MakeReadOnly();

    InputStorage m_storage;
    ValDir* m_dealer = nullptr;
    bool m_savedInProject = false;
    QByteArray m_dealerLogo;
    QByteArray m_wayToShopImage;
    QByteArray m_wayToStockImage;
    std::unique_ptr<Ui::DealerInfoDialog> ui;
};
