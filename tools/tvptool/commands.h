#pragma once

#include <QStringList>

class QWidget;

// Each subcommand takes the arguments after its own name and returns the exit code:
// 0 done, 1 refused or failed, 2 usage error.
int RunDdvalCommand(const QStringList& args);
int RunMathCommand(const QStringList& args);
int RunTvgCommand(const QStringList& args);
int RunCatalogueCommand(const QStringList& args);
int RunDemoCommand(const QStringList& args);
int RunRenderCommand(const QStringList& args);
int RunObjCommand(const QStringList& args);
int RunSceneCommand(const QStringList& args);
int RunReportCommand(const QStringList& args);
// "report types" and "report typed": the report types of a folder and a report laid out by one.
int RunReportTypesCommand(const QStringList& args);
int RunTipsCommand(const QStringList& args);
int RunDealerCommand(const QStringList& args);
int RunDialogShotCommand(const QStringList& args);
// The widget as shown into a PNG at path, the path printed; false after a message.
bool SaveShot(QWidget* widget, const QString& path);
int RunOrderCommand(const QStringList& args);
// "order send" and "order document": the order upload and the printed order.
int RunOrderSendCommand(const QStringList& args);
int RunOrderDocumentCommand(const QStringList& args);
void PrintOrderSendUsage();
void PrintOrderDocumentUsage();
// The order form over the project as the order dialog shows it, whole, into a PNG.
int ShotOrderForm(const QString& basePath, const QString& projectPath, const QString& outPath);
int RunPricesCommand(const QStringList& args);
int RunShopsCommand(const QStringList& args);
