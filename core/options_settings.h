#pragma once

// Settings of group "options" that the room and the main window read. They live in the platform
// settings store; the options dialog and the room dialog write them.
namespace tvp {

// "shadowQuality": 0 no room shadows, 1 small, 2 and 3 large shadow buffers; 3 when unset.
int GetShadowQualitySetting();
// "showDefRoomDialogAtCreatingNewProject": a new project offers the room dialog; true when unset.
bool GetShowDefRoomDialogSetting();
void SetShowDefRoomDialogSetting(bool show);

} // namespace tvp
