#ifndef ICONPROVIDER_H
#define ICONPROVIDER_H

#include <QFileIconProvider>

// The file icons of the import and export file dialogs: the program's own pictures for
// the file kinds it reads and writes and for its data and download folders.
class IconProvider : public QFileIconProvider
{
public:
    IconProvider();
    ~IconProvider() override;

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo &info) const override;
};

#endif // ICONPROVIDER_H
