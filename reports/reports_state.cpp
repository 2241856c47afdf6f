#include "reports_state.h"

#include "assembling_shots_widget.h"
#include "print_jobs.h"

void ResetReportsState()
{
    MakeAssemblingShotsWidget::DeleteOpen();
    // No job of one test is handed over or followed into the next.
    tvp::PrintJobs::Program().End(0);
}
