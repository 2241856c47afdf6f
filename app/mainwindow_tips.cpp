#include "mainwindow.h"

#include "settings_keys.h"
#include "tips_dialog.h"

void MainWindow::callTipsDialog(bool forced)
{
    TipsDialog tips(this);
    if (forced || !m_tipsShown) {
        // Fresh tips ask for the viewer again, even when the user had switched it off.
        if (tips.HasFreshTips())
            tvp::WriteSetting(tvp::keys::ShowTips, true);
        if ((tvp::ReadSetting(tvp::keys::ShowTips).toBool() || forced) && tips.GetTipCount() > 0) {
            tips.ShowFirstTip();
            tips.exec();
        }
    }
    // The dialog saves the reading position as it goes.
}
