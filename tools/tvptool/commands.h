#pragma once

#include <QStringList>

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
