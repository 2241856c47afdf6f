#pragma once

#include <QObject>
#include <QStringList>
#include <QTextStream>
#include <QtGlobal>

// Shared by the subcommands: standard output and error as text streams, and option parsing.
QTextStream& Out();
QTextStream& Err();
// Takes "--name VALUE" out of the arguments; false when the option is there without a value.
bool TakeOption(QStringList& args, const QString& name, QString* value);
// Takes a bare "--name" flag out of the arguments; true when it was there.
bool TakeFlag(QStringList& args, const QString& name);
// For subcommands whose subsystem is not built yet.
int NotAvailable(const char* what);

// A window's widget by its object name, as the tool reads what a dialog shows; a missing one is a
// fault of the tool, which ends naming it.
template <class Widget>
Widget* Child(const QObject* window, const char* name)
{
    Widget* found = window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("No %s named \"%s\" in the window", Widget::staticMetaObject.className(), name);
    return found;
}
