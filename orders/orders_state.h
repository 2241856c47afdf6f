#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Where tests and the developer tool stand in for the user and the network in the orders
// library. Default-made, everything asks the user. The upload's limits are given by whoever
// starts it (transfer.h).
struct OrdersTestSeams
{
    // The order servers' certificate authority, unless the settings name one.
    QString uploadCaFile;
    // The picture dialog's file: the chosen file, or "" when cancelled. Unset, the platform's
    // file dialog asks.
    std::function<QString(QWidget* parent, const QString& caption)> chooseFile;
    // The picture dialog's print question: whether to print on the prepared printer. Unset, the
    // platform's print dialog asks.
    std::function<bool(QPrinter* printer, QWidget* parent, const QString& title)> askPrint;
};

OrdersTestSeams& GetOrdersTestSeams();

// Empties what the orders library holds for the run: its test seams go back to the program's
// defaults. For tests; the program never changes them.
void ResetOrdersState();
