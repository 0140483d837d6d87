#include "tumorankingpoints.h"

#include "texthelpers.h"

#include <QStringList>

TuMoRankingPoints::TuMoRankingPoints()
{
    TuMoRankingPoints::clear();
}

TuMoRankingPoints::~TuMoRankingPoints() = default;

void TuMoRankingPoints::clear()
{
    m_name.clear();
    m_points.clear();
    m_id = 0;
    m_type = ExtraPointsByPlace;
}

bool TuMoRankingPoints::isValid() const
{
    return !m_name.isEmpty() && !m_points.isEmpty();
}

void TuMoRankingPoints::setName(const QString &name)
{
    m_name = name.simplified();
}

void TuMoRankingPoints::setPoints(const QString &text)
{
    m_points.clear();
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        m_points.append(stringToInt(part));
}

QString TuMoRankingPoints::pointsText() const
{
    QString text;
    for (int value : m_points)
        text += QString::number(value) + QLatin1Char(';');
    return text;
}

bool TuMoRankingPoints::operator==(const TuMoRankingPoints &other) const
{
    return m_id == other.m_id && m_type == other.m_type && m_points == other.m_points
        && m_name == other.m_name;
}
