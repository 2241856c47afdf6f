#pragma once

#include <QByteArray>
#include <QString>

// The demo's shop directory "wheretobuy/": "shops.xbel" (Windows-1251, declared so) with made-up
// shops for every case the where-to-buy dialog handles, its two icons and the shop pictures.
QByteArray DemoShopsBytes();
bool WriteDemoShops(const QString& outDir, QString* error);
