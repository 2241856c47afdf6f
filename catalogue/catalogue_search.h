#pragma once

#include <QList>
#include <QString>

#include <memory>

class Module;

// What the catalogue browser's search asks for; an empty text or a zero limit asks nothing.
struct CatalogueQuery
{
    QString code;
    // Words that must all be in the name.
    QString keywords;
    // Words of which one must be in the furniture line.
    QString line;
    // A colour configuration name: only basic items with it, or with one headed by it.
    QString colour;
    // Limits in whole millimetres.
    int widthMin = 0;
    int widthMax = 0;
    int heightMin = 0;
    int heightMax = 0;
    int depthMin = 0;
    int depthMax = 0;

    bool IsEmpty() const;
};

// The registered modules that answer the query, in registry order; each is loaded on the way.
QList<std::shared_ptr<Module>> Search(const CatalogueQuery& query);
