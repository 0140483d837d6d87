/*
 * Measures how alike two series of marks are with the absolute Pearson coefficient. When either
 * series is nearly constant, the two means are compared instead.
 */
#include "korrelation.h"

#include <cmath>

double correlationCoefficient(const double *a, const double *b, int n)
{
    if (n < 1)
        return 1.0;
    double meanA = 0.0;
    double meanB = 0.0;
    for (int i = 0; i < n; ++i) {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= n;
    meanB /= n;
    double saa = 0.0;
    double sbb = 0.0;
    double sab = 0.0;
    for (int i = 0; i < n; ++i) {
        const double da = a[i] - meanA;
        const double db = b[i] - meanB;
        saa += da * da;
        sbb += db * db;
        sab += da * db;
    }
    const double d = std::sqrt(saa) * std::sqrt(sbb);
    if (d >= 0.00001)
        return std::fabs(sab / d);
    // A constant series has no spread to compare: judge the two by their means.
    const double delta = std::fabs(meanA - meanB);
    if (delta <= 0.00001)
        return 1.0;
    // Means 7.0 and 7.4 give 1 - 0.4 = 0.6.
    if (delta < 1.0)
        return 1.0 - delta;
    return 0.0;
}
