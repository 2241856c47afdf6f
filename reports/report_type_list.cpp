/*
 * Loads the report types of one folder once, in ListFiles order, pairing each parsed tree with its
 * file name and recording each unreadable file with its reason. The list owns the trees: the
 * destructor deletes those still held, and Take hands one over to the caller. Lookups by file name
 * are linear scans. FillComboBox, SkippedText and AddSkippedLabel present the loaded and skipped
 * files to the user.
 */
#include "report_type_list.h"

#include "report_type.h"
#include "valdir.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QFileInfo>

#include <algorithm>

ReportTypeList::ReportTypeList(const QString& folder)
{
    Load(folder);
}

ReportTypeList::~ReportTypeList()
{
    // Trees handed out by Take are no longer in m_types, so they are not deleted twice.
    for (const auto& type : m_types)
        delete type.second;
}

void ReportTypeList::Load(const QString& folder)
{
    m_folder = folder;
    for (const QFileInfo& file : ReportType::ListFiles(folder)) {
        QString reason;
        if (ValDir* type = ReportType::Load(file.filePath(), &reason))
            m_types.append({ file.fileName(), type });
        else
            m_skipped << tr("%1 — %2").arg(file.fileName(), reason);
    }
    // An unset setting gives an empty base name, so the result is ".tvr" alone and matches no
    // file.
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
    // The box is not cleared, so items are appended after any already present. A current index of
    // -1 (empty box) is saved as 0.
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

std::unique_ptr<ValDir> ReportTypeList::Take(const QString& fileName)
{
    for (int i = 0; i < m_types.size(); ++i) {
        // takeAt removes the pair, so the destructor no longer owns the tree.
        if (m_types.at(i).first == fileName)
            return std::unique_ptr<ValDir>(m_types.takeAt(i).second);
    }
    return nullptr;
}

QString ReportTypeList::SkippedText() const
{
    if (m_skipped.isEmpty())
        return QString();
    // With 13 skipped files, ten are named and one extra line gives the count 3.
    QStringList rows = m_skipped.mid(0, MaxListedSkipped);
    if (m_skipped.size() > MaxListedSkipped)
        rows << tr("и ещё файлов: %1").arg(m_skipped.size() - MaxListedSkipped);
    return tr("Эти файлы типов отчетов в папке %1 не прочитаны и в списке не показаны; восстановите или удалите "
              "их:\n%2")
        .arg(ReportType::FolderName, rows.join(QLatin1Char('\n')));
}

QLabel* ReportTypeList::AddSkippedLabel(QBoxLayout* layout, int index) const
{
    const QString text = SkippedText();
    if (text.isEmpty() || !layout)
        return nullptr;
    // Created without a parent; insertWidget reparents it to the layout's widget, which then owns
    // it.
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("skippedReportTypes"));
    // File names as they are, never mark-up.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->insertWidget(index, label);
    return label;
}

QStringList ReportTypeList::GetFileNames() const
{
    QStringList names;
    for (const auto& type : m_types)
        names << type.first;
    return names;
}
