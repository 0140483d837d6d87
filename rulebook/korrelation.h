#ifndef KORRELATION_H
#define KORRELATION_H

// How alike two judges marked one performance, per mark kind: near 1 for judges who
// marked alike, lower for judges who disagree.
struct Korrelation
{
    double x = 0.0;
    double w = 0.0;
    double s = 0.0;
    double o = 0.0;
    double p = 0.0;
};

// The likeness of two series of n marks: the absolute value of Pearson's coefficient;
// for a constant series, 1 less the difference of the means (1 for equal means, 0 from a
// difference of 1 on); 1 for empty series.
double correlationCoefficient(const double *a, const double *b, int n);

#endif // KORRELATION_H
