/*
 * Moves and reads the start-up progress dialog through the global pointer, checking it for null
 * each time, so without a dialog only the counter moves.
 */
#include "program_globals.h"

#include <QCoreApplication>
#include <QProgressDialog>

void StepInitProgress()
{
    ++g_initProgressValue;
    if (g_initProgressDialog) {
        g_initProgressDialog->setValue(g_initProgressValue);
        QCoreApplication::processEvents();
    }
}

int GetInitProgressDialogValue()
{
    return g_initProgressDialog ? g_initProgressDialog->value() : 0;
}

void SetInitProgressDialogValue(int value)
{
    if (g_initProgressDialog)
        g_initProgressDialog->setValue(value);
}
