/*
 * Answers every resource request with an empty variant.
 */
#include "noresourcedocument.h"

NoResourceDocument::NoResourceDocument(QObject *parent) : QTextDocument(parent)
{
}

QVariant NoResourceDocument::loadResource(int, const QUrl &)
{
    return QVariant();
}
