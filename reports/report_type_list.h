#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class ValDir;

// The report types of one folder, loaded once and never reloaded: newest file first, files of
// the same time by name. The list owns the trees; pointers from Find live as long as the list.
class ReportTypeList
{
public:
    ReportTypeList() = default;
    // folder ends with "/"; a missing or empty folder gives an empty list.
    explicit ReportTypeList(const QString& folder);
    ~ReportTypeList();

    ReportTypeList(const ReportTypeList&) = delete;
    ReportTypeList& operator=(const ReportTypeList&) = delete;

    // The tree of exactly that file name (with ".tvr", case-sensitive), or null.
    ValDir* Find(const QString& fileName) const;
    // Appends one item per type in the list's order: the text itemFormat with the type's name
    // for %1 (and the file name for a second placeholder), the file name as user data. With
    // keepIndex the index current before (0 when none) is current again afterwards.
    void FillComboBox(QComboBox* box, const QString& itemFormat, bool keepIndex) const;

    // File names in the list's order.
    QStringList GetFileNames() const;
    int GetCount() const { return int(m_types.size()); }
    QString GetFolder() const { return m_folder; }
    // The default type's file name: the setting with ".tvr" (".tvr" alone when unset).
    QString GetDefaultFileName() const { return m_defaultFileName; }

private:
    void Load(const QString& folder);

    QString m_folder;
    QString m_defaultFileName;
    QList<QPair<QString, ValDir*>> m_types;
};
