/*
 * Defaults: no alignment bits, no border, wrapping on.
 */
#include "excelformat.h"

ExcelFormat::ExcelFormat()
    : alignment(0)
    , border(0)
    , wrap(true)
{
}
