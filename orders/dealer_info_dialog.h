#pragma once

#include "document_names.h"
#include "input_storage.h"
#include "valdir.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <utility>
#include <vector>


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

    // The project open beside it, which a picture printed from it is named after.
    void SetDocumentNames(const DocumentNames& names) { m_names = names; }

    // Where the coefficient the dialog shows comes from.
    enum class CoefSource { PriceCoef2, PriceCoef, Default };
    // The coefficient the dialog starts with: an 8-byte "priceCoef2" (NaN, not set, when it is no
    // coefficient: DealerData::ReadPriceCoef2), else the number in "priceCoef", else 1.
    static double LoadedPriceCoef(const ValDir* dealer, CoefSource* source = nullptr);

    // The working copies of the three pictures, as PNG bytes; empty for no picture.
    const QByteArray& GetDealerLogo() const { return m_dealerLogo; }
    const QByteArray& GetWayToShopImage() const { return m_wayToShopImage; }
    const QByteArray& GetWayToStockImage() const { return m_wayToStockImage; }

    // A cell of the services table as the window holds it: what the cell shows or was typed into,
    // or for a stored service that has not scrolled into view yet, its stored text. The table's
    // rows get their cells as they come into view, so that a dealer's list of any length opens at
    // once: whatever reads the table reads it through this.
    QString ServiceText(int row, int column) const;

    // The window's values written into a dealer tree as OK writes them, prices not checked.
    void WriteShown(ValDir* dealer);
    // Whether the user has typed or chosen values that differ from those the window opened with
    // and has not confirmed them yet.
    bool HasTypedValues();

public slots:
    void accept() override;

private slots:
    void on_logoPixmapButton_clicked();
    void on_attachWayToShopButton_clicked();
    void on_attachWayToStockButton_clicked();
    void on_linePricesButton_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadTables();
    // Gives the stored services of rows first to last the cells they lack yet.
    void MakeServiceRows(int first, int last);
    // The rows in view and a page on either side.
    void MakeVisibleServiceRows();
    void SaveTables(ValDir* dealer);
    std::unique_ptr<ValDir> AsShown();
    // True when every constant and every service's price is a price or empty; else shows the
    // first that is not, says so and returns false.
    bool ConstantsAreNumbers();
    void ChoosePicture(QByteArray& bytes);
    void MakeReadOnly();

    InputStorage m_storage;
    ValDir* m_dealer = nullptr;
    bool m_savedInProject = false;
    DocumentNames m_names;
    QByteArray m_dealerLogo;
    QByteArray m_wayToShopImage;
    QByteArray m_wayToStockImage;
    // The values as shown before the user's first input; none until then.
    std::unique_ptr<ValDir> m_shownAtOpen;
    // The stored services as the window opened, each row's among them, and which rows have their
    // cells. The copy is never changed, so that its places stay.
    QMap<QString, Val> m_storedServices;
    std::vector<QMap<QString, Val>::const_iterator> m_services;
    std::vector<bool> m_serviceRowMade;
    size_t m_serviceRowsLeft = 0;
    std::unique_ptr<Ui::DealerInfoDialog> ui;
};
