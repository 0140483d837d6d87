#ifndef KESUVALUES_H
#define KESUVALUES_H

// All value helpers of the data store in one include.
#include "blobhelpers.h"
#include "datehelpers.h"
#include "filehelpers.h"
#include "rulebookcodes.h"
#include "texthelpers.h"

#endif // KESUVALUES_H
