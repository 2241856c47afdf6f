/*
 * Fills a form's two lists and group titles from the caller, and moves one item at a time between
 * the lists, by a button or by activating an item in either list. Each move takes the source
 * list's current item to the end of the other list. The getters read back each list's texts top to
 * bottom, in whatever order the lists hold them when called.
 */
#include "choose_strings_dialog.h"

#include "ui_choose_strings_dialog.h"

#include <QListWidget>

namespace {

// The source list's current item goes to the end of the target list.
void MoveCurrent(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* item = from->currentItem();
    // With no current item, for example in an empty list, nothing moves.
    if (!item)
        return;
    to->addItem(item->text());
    // Deleting the item also takes it out of the source list, so only its text survives the move.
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
    , ui(std::make_unique<Ui::ChooseStringsDialog>())
{
    ui->setupUi(this);
    ui->leftColumnsList->addItems(left);
    ui->rightColumnsList->addItems(right);
    ui->leftGroupBox->setTitle(leftTitle);
    ui->rightGroupBox->setTitle(rightTitle);
}

ChooseStringsDialog::~ChooseStringsDialog() = default;

QStringList ChooseStringsDialog::GetLeftStrings() const
{
    return Texts(ui->leftColumnsList);
}

QStringList ChooseStringsDialog::GetRightStrings() const
{
    return Texts(ui->rightColumnsList);
}

void ChooseStringsDialog::on_leftButton_clicked()
{
    MoveCurrent(ui->rightColumnsList, ui->leftColumnsList);
}

void ChooseStringsDialog::on_rightButton_clicked()
{
    MoveCurrent(ui->leftColumnsList, ui->rightColumnsList);
}

void ChooseStringsDialog::on_leftColumnsList_itemActivated(QListWidgetItem*)
{
    // The left list's current item moves, not the one passed in.
    on_rightButton_clicked();
}

void ChooseStringsDialog::on_rightColumnsList_itemActivated(QListWidgetItem*)
{
    on_leftButton_clicked();
}
