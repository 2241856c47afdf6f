#pragma once

#include <QString>

// The document templates of the demo content, "templates/Specification.template.html",
// "templates/1CExport.template.txt" and "templates/DAO.template.html", and the English
// specification and order under "templates/en/", in UTF-8: our own layouts over the keys the
// program fills.
bool WriteDemoTemplates(const QString& outDir, QString* error);
