#pragma once

#include <QByteArray>
#include <QString>

// The demo's tips file "tips_c.txt" (Windows-1251) and the start-up window's picture "logo.jpg".
QByteArray DemoTipsBytes();
bool WriteDemoTips(const QString& outDir, QString* error);
bool WriteDemoLogo(const QString& outDir, QString* error);
