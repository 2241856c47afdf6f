#include "report_type_list.h"

#include "report_type.h"
#include "valdir.h"

#include <QComboBox>
#include <QFileInfo>

#include <algorithm>

ReportTypeList::ReportTypeList(const QString& folder)
{
    Load(folder);
}

ReportTypeList::~ReportTypeList()
{
    for (const auto& type : m_types)
        delete type.second;
}

void ReportTypeList::Load(const QString& folder)
{
    m_folder = folder;
    for (const QFileInfo& file : ReportType::ListFiles(folder)) {
        if (ValDir* type = ReportType::Load(file.filePath()))
            m_types.append({ file.fileName(), type });
    }
    m_defaultFileName = ReportType::DefaultBaseName() + ReportType::Extension;
}

ValDir* ReportTypeList::Find(const QString& fileName) const
{
    for (const auto& type : m_types) {
        if (type.first == fileName)
            return type.second;
    }
    return nullptr;
}

void ReportTypeList::FillComboBox(QComboBox* box, const QString& itemFormat, bool keepIndex) const
{
    if (!box)
        return;
    const int saved = std::max(box->currentIndex(), 0);
    for (const auto& type : m_types) {
        QString text = itemFormat;
        // Only as many arguments as the format has placeholders, so that a format with %1 alone
        // gives no "argument missing" warning.
        if (text.contains(QLatin1String("%2")))
            text = text.arg(type.second->GetUnicodeString(ReportType::name, QString()), type.first);
        else
            text = text.arg(type.second->GetUnicodeString(ReportType::name, QString()));
        box->addItem(text, type.first);
    }
    if (keepIndex)
        box->setCurrentIndex(saved);
}

QStringList ReportTypeList::GetFileNames() const
{
    QStringList names;
    for (const auto& type : m_types)
        names << type.first;
    return names;
}
