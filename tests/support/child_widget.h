#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace tvp_test {

// A window's widget found as the user names it, by its object name among the window's children.
// A missing one ends the run at once, naming it, rather than crashing later on a null pointer.
template <class Widget>
Widget* Child(const QObject* window, const char* name)
{
    Widget* found = window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("No %s named \"%s\" in the window", Widget::staticMetaObject.className(), name);
    return found;
}

} // namespace tvp_test
