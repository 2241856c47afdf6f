#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace orders_test {

// Runs the action on the next modal dialog of the given type once it is shown, then makes sure
// that it is closed, so that a failing check cannot hang the test.
template <typename Dialog>
void OnModal(std::function<void(Dialog*)> action)
{
    QTimer::singleShot(0, [action]() {
        Dialog* dialog = nullptr;
        (void)QTest::qWaitFor([&dialog]() {
            dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!dialog)
            return;
        action(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

inline void Click(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Presses the dialog's OK where it refuses what it holds: the text of the message box it shows,
// which is answered.
inline QString RefusedOk(QDialog* dialog)
{
    QString told;
    OnModal<QMessageBox>([&told](QMessageBox* box) {
        told = box->text();
        box->accept();
    });
    Click(dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")), QDialogButtonBox::Ok);
    return told;
}

inline QStringList Items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

inline QString Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

inline void SetCell(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace orders_test
