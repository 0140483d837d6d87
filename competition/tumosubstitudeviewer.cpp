/*
 * Read-only view of a substitute list, rendered as HTML with the database given at construction.
 */
#include "tumosubstitudeviewer.h"

#include "tumosubstitudelist.h"

TuMoSubstitudeViewer::TuMoSubstitudeViewer(TuMoDB *db, QWidget *parent)
    : QTextEdit(parent), database(db)
{
    setReadOnly(true);
}

void TuMoSubstitudeViewer::setList(TuMoSubstitudeList &list)
{
    setHtml(list.toHtml(database));
}
