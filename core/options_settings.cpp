#include "options_settings.h"

#include <QSettings>

namespace tvp {

namespace {
const char* const ShadowQualityKey = "options/shadowQuality";
const char* const ShowDefRoomDialogKey = "options/showDefRoomDialogAtCreatingNewProject";
} // namespace

int GetShadowQualitySetting()
{
    return QSettings().value(QLatin1String(ShadowQualityKey), 3).toInt();
}

bool GetShowDefRoomDialogSetting()
{
    return QSettings().value(QLatin1String(ShowDefRoomDialogKey), true).toBool();
}

void SetShowDefRoomDialogSetting(bool show)
{
    QSettings().setValue(QLatin1String(ShowDefRoomDialogKey), show);
}

} // namespace tvp
