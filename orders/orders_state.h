#pragma once

#include <QString>

#include <functional>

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
};

OrdersTestSeams& GetOrdersTestSeams();

// Empties what the orders library holds for the run: its test seams go back to the program's
// defaults. For tests; the program never changes them.
void ResetOrdersState();
