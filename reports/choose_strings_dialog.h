#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QListWidgetItem;

namespace Ui {
class ChooseStringsDialog;
}

// Splits strings into two ordered lists: the chosen ones on the left, in the order the caller
// gets back, the others on the right. Items are reordered by dragging inside a list and moved
// between the lists with the buttons or by activating them.
class ChooseStringsDialog : public QDialog
{
    Q_OBJECT

public:
    ChooseStringsDialog(QWidget* parent, const QStringList& left, const QStringList& right,
        const QString& leftTitle, const QString& rightTitle);
    ~ChooseStringsDialog() override;

    QStringList GetLeftStrings() const;
    QStringList GetRightStrings() const;

private slots:
    void on_leftButton_clicked();
    void on_rightButton_clicked();
    void on_leftColumnsList_itemActivated(QListWidgetItem* item);
    void on_rightColumnsList_itemActivated(QListWidgetItem* item);

private:
    std::unique_ptr<Ui::ChooseStringsDialog> ui;
};
