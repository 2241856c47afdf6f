#pragma once

#include <QStringList>

// The verbs of "tvptool catalogue", one file each; each gets the arguments after its verb.
int RunCatalogueDump(const QStringList& args);
int RunCataloguePrices(const QStringList& args);
int RunCatalogueDeepTest(const QStringList& args);
