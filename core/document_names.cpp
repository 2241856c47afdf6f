#include "document_names.h"

QString DocumentNames::Proposal(const QString& suffix, const QString& name) const
{
    if (stem.isEmpty())
        return QString();
    QString proposal = stem;
    if (!name.isEmpty())
        proposal = proposal.left(proposal.lastIndexOf(QLatin1Char('/')) + 1) + name;
    return proposal + QLatin1Char('.') + suffix;
}
