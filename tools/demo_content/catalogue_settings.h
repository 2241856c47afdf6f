#pragma once

#include "vec3.h"

#include <QString>

class ValDir;

namespace demo {

// The catalogue-wide values: the root's "version" and "_rootName", and the folder "global".
struct CatalogueSettings
{
    QString version;
    QString rootName;
    QString priceCoef = QStringLiteral("1.0");
    QString entourageLine;
    QString lampModule;
    Vec3 ambientLight { 0.25f, 0.25f, 0.25f };
};

void WriteCatalogueSettings(ValDir* root, const CatalogueSettings& settings);

} // namespace demo
