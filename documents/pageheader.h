#ifndef PAGEHEADER_H
#define PAGEHEADER_H

#include <QString>

class Competition;

// The HTML of a competition document's page header, as the header settings of the open
// database arrange it: a table with the left and right logos beside the texts, or a
// banner logo above a chosen set of texts. The logos in use are written as PNG files
// into the working directory, where the header's image tags find them. Heading and
// competition texts are plain text and escaped here.
QString pageHeaderHtml(const QString &heading, const Competition &competition);

#endif // PAGEHEADER_H
