#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QBoxLayout;
class QComboBox;
class QLabel;
class ValDir;

// The report types of one folder, loaded once and never reloaded: newest file first, files of
// the same time by name. The list owns the trees; pointers from Find live as long as the list.
// The files that could not be read are left out, and named for the user by SkippedText.
class ReportTypeList
{
    Q_DECLARE_TR_FUNCTIONS(ReportTypeList)

public:
    // The most left-out files SkippedText names one by one; the rest are counted.
    static constexpr int MaxListedSkipped = 10;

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

    // The tree of that file name handed over and its file taken out of the list; null when none.
    std::unique_ptr<ValDir> Take(const QString& fileName);
    // File names in the list's order.
    QStringList GetFileNames() const;
    // For the user where the list is shown: the type files of the folder that are not in the
    // list, each with why; empty when every one was read.
    QString SkippedText() const;
    // A line of SkippedText put into layout at index, where the list is shown: told each time, no
    // box to answer. Null when nothing was left out.
    QLabel* AddSkippedLabel(QBoxLayout* layout, int index) const;
    int GetCount() const { return int(m_types.size()); }
    QString GetFolder() const { return m_folder; }
    // The default type's file name: the setting with ".tvr" (".tvr" alone when unset).
    QString GetDefaultFileName() const { return m_defaultFileName; }

private:
    void Load(const QString& folder);

    QString m_folder;
    QString m_defaultFileName;
    QList<QPair<QString, ValDir*>> m_types;
    // "file — why", in the folder's order.
    QStringList m_skipped;
};
