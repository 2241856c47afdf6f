#pragma once

#include <QStringList>

// Verbs of "tvptool scene" that live in files of their own; each gets the arguments after the
// verb and returns the exit code.
int RunSceneRender(const QStringList& args);
int RunScenePick(const QStringList& args);
int RunSceneReport(const QStringList& args);
int RunSceneUndoDemo(const QStringList& args);
int RunSceneMount(const QStringList& args);
int RunSceneColour(const QStringList& args);
int RunSceneDrag(const QStringList& args);
int RunSceneAnimate(const QStringList& args);
