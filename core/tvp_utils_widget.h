#pragma once

#include <functional>

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QTableWidget;
class QWidget;

namespace tvp {

// Where a window's position, size and maximized state are kept in the settings, and where it
// goes while nothing is stored.
struct WidgetPlacement
{
    // The dialogs' keys: "name/maximized", "name/pos" and "name/size".
    static WidgetPlacement OfDialog(const QString& widgetName);

    QString name; // for the log
    QString maximizedKey;
    QString posKey;
    QString sizeKey;
    // Nothing stored: the whole free area of the screen, or else most of it, centred.
    bool wholeArea = false;
};

// Restores and shows a window as placement says. Without a stored size the window takes its first
// place; a damaged size or position takes its default (400 x 400 at (200, 200)); stored values
// that no longer fit the screen (a smaller screen, a screen gone) are brought back onto it.
void LoadWidgetGeometry(const WidgetPlacement& placement, QWidget* widget);
// A dialog's position, size and maximized state in the settings, under its own name. Without
// stored values the window takes most of its screen.
void LoadWidgetGeometry(const QString& widgetName, QWidget* widget);
void SaveWidgetGeometry(const QString& widgetName, QWidget* widget);

// The free area of the screen a window opens on: the widget's own screen when it has a window,
// else the one under its parent, else the primary screen.
QRect AvailableScreenArea(const QWidget* widget);
// What a window frame adds around the widget; an estimate until the window manager has framed it.
QMargins FrameMargins(const QWidget* widget);
// The frame rectangle (outer) moved, and shrunk where it must, into the area.
QRect FitIntoArea(const QRect& frame, const QRect& area);
// Resizes and moves a top-level widget so that its frame lies within its screen's free area.
void KeepOnScreen(QWidget* widget);
// Moves and, where it must, shrinks a window that is not placed yet so that its frame sits in
// the given corner of the area: placed by the program, not left to the window manager, which may
// put part of it off a small screen.
void PlaceInCorner(QWidget* window, Qt::Corner corner, const QRect& area);
// Makes a window modal over its parent and, to the window system, a dialog with the title bar
// buttons of a window: X11 window managers keep a window above the one it blocks only when told
// that one (WM_TRANSIENT_FOR), which Qt tells for dialogs alone. Before the window is shown.
void MakeModalOverParent(QWidget* window, Qt::WindowModality modality);
// A minimum width at which the window manager shows the whole title beside its buttons.
void MakeRoomForTitle(QWidget* window);
// A document window's first size: most of its screen, centred on it.
void PlaceDocumentWindow(QWidget* widget);
// Keeps a window that is about to show out of sight until its first frame is drawn: where the
// desktop composes windows, one mapped before it has painted shows meanwhile as an empty
// see-through frame. Where it does not, the window shows as it always did. Before the window is
// shown.
void ShowWithContent(QWidget* window);
// Calls then once, just before the first key, click, wheel turn, drop or input method text that
// reaches the window or a widget in it: the last moment the window still shows what it opened with.
void OnFirstInput(QWidget* window, std::function<void()> then);
// The value of a table's cell (whole where it shows it cut, ValueOf); empty where the cell has no item.
QString CellText(const QTableWidget* table, int row, int column);

// A window's widget by its object name, for what drives a window from outside (tests, tvptool).
// A missing one is the caller's fault: the program ends naming it rather than crash later.
template <class Widget>
Widget* Child(const QObject* window, const char* name)
{
    Widget* found = window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
    if (!found)
        qFatal("No %s named \"%s\" in the window", Widget::staticMetaObject.className(), name);
    return found;
}

} // namespace tvp
