#ifndef BENCHSTATS_H
#define BENCHSTATS_H

// What the benchmarks report: medians of their runs, with two decimals.

#include <QString>
#include <QVector>

#include <algorithm>

namespace bench {

// Of a QVector or a QList of doubles.
template <class Values>
double median(Values values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

inline QString fixed(double value, int decimals = 2)
{
    return QString::number(value, 'f', decimals);
}

} // namespace bench

#endif // BENCHSTATS_H
