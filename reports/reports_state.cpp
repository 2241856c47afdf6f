#include "reports_state.h"

#include "assembling_shots_widget.h"

void ResetReportsState()
{
    MakeAssemblingShotsWidget::DeleteOpen();
}
