/*
 * Collects what reading a project replaced and turns it into one message for the user: modules put
 * at the origin are counted per name in the order first seen, and other lines are kept as given.
 */
#include "read_repairs.h"

void ReadRepairs::PlacedAtOrigin(const QString& module)
{
    // The count is tested before it is incremented, so only a module's first call lists it, which
    // keeps the first-seen order.
    if (m_counts[module]++ == 0)
        m_modules << module;
}

void ReadRepairs::Add(const QString& line)
{
    m_lines << line;
}

void ReadRepairs::Clear()
{
    m_modules.clear();
    m_counts.clear();
    m_lines.clear();
}

QString ReadRepairs::Text() const
{
    if (IsEmpty())
        return QString();
    QStringList parts;
    if (!m_modules.isEmpty()) {
        QStringList rows;
        // With 25 modules, 20 rows are named and a last row reports the other 5.
        for (int i = 0; i < m_modules.size() && i < MaxListedModules; ++i)
            rows << tr("%1 — %2 шт.").arg(m_modules.at(i), QString::number(m_counts.value(m_modules.at(i))));
        if (m_modules.size() > MaxListedModules)
            rows << tr("и ещё модулей: %1").arg(m_modules.size() - MaxListedModules);
        parts << tr("Положение этой мебели в файле повреждено, она поставлена без поворота в начало координат:\n\n%1")
                     .arg(rows.join(QLatin1Char('\n')));
    }
    parts << m_lines;
    parts << tr("При сохранении проект будет записан так, как он показан.");
    return parts.join(QStringLiteral("\n\n"));
}
