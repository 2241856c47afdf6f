#pragma once

#include <QString>

// Two report types in "ReportTypes/": one with the organisation's logo and details, one whose
// foot text holds fields and order placeholders; "install.ini" names the second the default.
extern const char* const DemoOfferReportType;
extern const char* const DemoOrderReportType;
bool WriteDemoReportTypes(const QString& outDir, QString* error);
