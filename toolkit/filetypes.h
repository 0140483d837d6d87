#ifndef FILETYPES_H
#define FILETYPES_H

#include <QFileInfo>
#include <QString>

// The kinds of import and export files, numbered as the whole program numbers them
// (0 = not recognised): their suffixes, display names, and the recognition of an existing
// file's kind from its suffix and, for some suffixes, its first bytes.

// The suffix of the kind, without the dot; "" for kinds without suffix.
const char *fileTypeSuffix(int type);
// The display name of the kind; "unknown" for 0, 6 and numbers outside 1 to 15.
QString fileTypeName(int type);
// The kind of an existing file; 0 when it is not recognised. Never 3, 4, 6, 9 or 16.
int fileTypeOf(const QFileInfo &file);

#endif // FILETYPES_H
