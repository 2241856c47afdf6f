#pragma once

#include <QStringList>
#include <QTextStream>

// Shared by the subcommands: standard output and error as text streams, and option parsing.
QTextStream& Out();
QTextStream& Err();
// Takes "--name VALUE" out of the arguments; false when the option is there without a value.
bool TakeOption(QStringList& args, const QString& name, QString* value);
// Takes a bare "--name" flag out of the arguments; true when it was there.
bool TakeFlag(QStringList& args, const QString& name);
// For subcommands whose subsystem is not built yet.
int NotAvailable(const char* what);
