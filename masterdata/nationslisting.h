#ifndef NATIONSLISTING_H
#define NATIONSLISTING_H

#include "nameiconlisting.h"

// The name-and-icon listing of the nations, with code, name and flag.
class NationsListing : public NameIconListing
{
    Q_OBJECT

public:
    NationsListing(QWidget *parent, AddressDB *db);
    ~NationsListing() override;
};

#endif // NATIONSLISTING_H
