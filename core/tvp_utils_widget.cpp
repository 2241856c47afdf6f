#include "tvp_utils_widget.h"

#include "log.h"
#include "settings_keys.h"
#include "tvp_check.h"

#include <QSettings>
#include <QWidget>

namespace tvp {

void LoadWidgetGeometry(const QString& widgetName, QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget)
        return;
    QSettings settings;
    QPoint pos(0, 0);
    QSize size(-1, -1);
    if (settings.value(widgetName + QLatin1String(keys::PlacementMaximized), false).toBool()) {
        widget->showMaximized();
    } else {
        pos = settings.value(widgetName + QLatin1String(keys::PlacementPos), QPoint(200, 200)).toPoint();
        size = settings.value(widgetName + QLatin1String(keys::PlacementSize), QSize(400, 400)).toSize();
        widget->move(pos);
        widget->resize(size);
        widget->showNormal();
    }
    LogList(QStringLiteral("tvp::LoadWidgetGeometry"),
            {QStringLiteral("widgetName = ") + widgetName,
             QStringLiteral("pos = (%1, %2)").arg(pos.x()).arg(pos.y()),
             QStringLiteral("size = (%1, %2)").arg(size.width()).arg(size.height())});
}

void SaveWidgetGeometry(const QString& widgetName, QWidget* widget)
{
    TVP_CHECK(widget);
    if (!widget)
        return;
    QSettings settings;
    settings.setValue(widgetName + QLatin1String(keys::PlacementMaximized), widget->isMaximized());
    const int dy = widget->frameGeometry().height() - widget->geometry().height();
    // The plain position: move() places the frame's top-left there, so it comes back unchanged.
    const QPoint pos = widget->pos();
    const QSize size = widget->size();
    if (!widget->isMaximized()) {
        settings.setValue(widgetName + QLatin1String(keys::PlacementPos), pos);
        settings.setValue(widgetName + QLatin1String(keys::PlacementSize), size);
    }
    LogList(QStringLiteral("tvp::SaveWidgetGeometry"),
            {QStringLiteral("widgetName = ") + widgetName,
             QStringLiteral("pos = (%1, %2)").arg(pos.x()).arg(pos.y()),
             QStringLiteral("size = (%1, %2)").arg(size.width()).arg(size.height()),
             QStringLiteral("dy = %1").arg(dy)});
}

} // namespace tvp
