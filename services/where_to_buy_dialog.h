#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class XbelTree;

// Where the furniture can be bought: a city on the left, its shops on the right and the card of
// the chosen shop below them. Reads "shops.xbel" of the current folder ("wheretobuy") each time
// it is made. Links open in the system's browser, web addresses only.
class WhereToBuyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WhereToBuyDialog(QWidget* parent);

    XbelTree* GetTree() const { return m_tree; }
    QComboBox* GetCityCombo() const { return m_cityCombo; }
    QLabel* GetPartnerLabel() const { return m_partnerLabel; }
    QLabel* GetWebShopLabel() const { return m_webShopLabel; }
    QLabel* GetShopInfoLabel() const { return m_shopInfoLabel; }

    // The online shop the box links to.
    static QString WebShopAddress();

public slots:
    void showShopInfo(const QString& card);
    // Opens http and https links in the browser; anything else is refused.
    void linkActivate(const QString& link);
    void displayPartnerSearch(const QString& city);

private:
    XbelTree* m_tree = nullptr;
    QComboBox* m_cityCombo = nullptr;
    QLabel* m_partnerLabel = nullptr;
    QLabel* m_webShopLabel = nullptr;
    QLabel* m_shopInfoLabel = nullptr;
};
