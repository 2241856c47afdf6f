#include "choose_strings_dialog.h"

#include <QListWidget>

namespace {

// The source list's current item goes to the end of the target list.
void MoveCurrent(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* item = from->currentItem();
    if (!item)
        return;
    to->addItem(item->text());
    delete item;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

ChooseStringsDialog::ChooseStringsDialog(QWidget* parent, const QStringList& left, const QStringList& right,
    const QString& leftTitle, const QString& rightTitle)
    : QDialog(parent)
{
    setupUi(this);
    leftColumnsList->addItems(left);
    rightColumnsList->addItems(right);
    leftGroupBox->setTitle(leftTitle);
    rightGroupBox->setTitle(rightTitle);
}

ChooseStringsDialog::~ChooseStringsDialog() = default;

QStringList ChooseStringsDialog::GetLeftStrings() const
{
    return Texts(leftColumnsList);
}

QStringList ChooseStringsDialog::GetRightStrings() const
{
    return Texts(rightColumnsList);
}

void ChooseStringsDialog::on_leftButton_clicked()
{
    MoveCurrent(rightColumnsList, leftColumnsList);
}

void ChooseStringsDialog::on_rightButton_clicked()
{
    MoveCurrent(leftColumnsList, rightColumnsList);
}

void ChooseStringsDialog::on_leftColumnsList_itemActivated(QListWidgetItem*)
{
    on_rightButton_clicked();
}

void ChooseStringsDialog::on_rightColumnsList_itemActivated(QListWidgetItem*)
{
    on_leftButton_clicked();
}
