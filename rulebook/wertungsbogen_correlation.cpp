// The comparison of the marks of several judges of one performance.

#include "wertungsbogen.h"

#include <QDebug>

#include <array>

// For each unordered pair of judges (first < second) one Korrelation is appended, holding one
// coefficient per mark kind. Three judges give the pairs (0,1), (0,2), (1,2), in that order. A
// pair in which either judge entry is null adds no entry.
void Wertungsbogen::correlation(QList<Korrelation> &out)
{
    out.clear();
    const int judges = wertungen.count();
    for (int first = 0; first < judges; ++first) {
        for (int second = first + 1; second < judges; ++second) {
            const WertungData *a = wertungen.at(first);
            const WertungData *b = wertungen.at(second);
            if (!a || !b)
                continue;
            std::array<double, MarkKinds> values{};
            for (int kind = 0; kind < MarkKinds; ++kind) {
                // One element per exercise; empty rows are left out, not counted as zero.
                std::array<double, WertungsbogenData::exerciseSlots> seriesA{};
                std::array<double, WertungsbogenData::exerciseSlots> seriesB{};
                // n counts filled exercises only, so the series are packed: with slot 1 empty and
                // slots 0 and 2 filled, slot 2's marks land at index 1.
                int n = 0;
                for (int slot = 0; slot < WertungsbogenData::exerciseSlots; ++slot) {
                    if (data->uebungen[slot].isEmpty())
                        continue;
                    seriesA[n] = a->marks[slot][kind];
                    seriesB[n] = b->marks[slot][kind];
                    ++n;
                }
                // Whether a slot is filled depends only on data, not on the pair or the kind. So
                // this case is met at the first pair checked, before any append, and out stays
                // empty.
                if (n == 0) {
                    qDebug("keine Uebungen --> keine Korrelation");
                    return;
                }
                // The extra rows before and after the routine count with its first
                // exercise; they hold no percentage.
                if (kind != MarkP) {
                    for (int extra = 0; extra < WertungData::extraRows; ++extra) {
                        seriesA[0] += a->extraMarks[extra][kind];
                        seriesB[0] += b->extraMarks[extra][kind];
                    }
                }
                // Only the first n packed values go in, so the zero-filled tail of each array is
                // not part of the series.
                values[kind] = correlationCoefficient(seriesA.data(), seriesB.data(), n);
            }
            qDebug("Korrelation (%d): X=%.5f  W=%.5f S=%.5f O=%.5f P=%.5f", data->startNumber, values[MarkX],
                   values[MarkW], values[MarkS], values[MarkO], values[MarkP]);
            Korrelation result;
            result.x = values[MarkX];
            result.w = values[MarkW];
            result.s = values[MarkS];
            result.o = values[MarkO];
            result.p = values[MarkP];
            out.append(result);
        }
    }
}
