/*
 * Reads the shadow quality and the room-dialog flag from the settings store by key, and writes the
 * flag.
 */
#include "options_settings.h"

#include "settings_keys.h"

namespace tvp {

int GetShadowQualitySetting()
{
    return ReadSetting(keys::ShadowQuality).toInt();
}

bool GetShowDefRoomDialogSetting()
{
    return ReadSetting(keys::ShowDefRoomDialog).toBool();
}

void SetShowDefRoomDialogSetting(bool show)
{
    WriteSetting(keys::ShowDefRoomDialog, show);
}

} // namespace tvp
