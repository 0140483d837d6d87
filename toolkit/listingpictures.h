#ifndef LISTINGPICTURES_H
#define LISTINGPICTURES_H

#include "picturefill.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

class KesuDBListing;
class QTreeWidgetItem;

// The pictures a listing shows in a column of its rows (club logos, icons of nations and
// federations), read through a PictureFill: the listing's thread waits for them at most
// the fill's allowance, shared by the listing's fill and the rows refreshed after it, and
// a row whose picture was still being read gets it when it arrives. A row without a
// picture holds a blank in that column, so that sorting by it puts the rows with one
// first.
class ListingPictures : public QObject
{
    Q_OBJECT

public:
    ListingPictures(KesuDBListing *listing, int column, const char *what);

    // The listing is filled anew.
    void begin();
    // Shows the picture of the stored bytes in the row of that record, now or once it has
    // been read.
    void show(QTreeWidgetItem *row, int id, const QByteArray &data);

private:
    void showArrived();
    void set(QTreeWidgetItem *row, const QImage &picture);

    KesuDBListing *m_listing;
    int m_column;
    const char *m_what;
    PictureFill m_fill;
    // The pictures still being read, by the record whose row waits for them, and those
    // records by the picture: an arrival is found by its key, not by hashing every
    // waiting row's bytes again.
    QHash<int, QByteArray> m_later;
    QMultiHash<QByteArray, int> m_waiting;
};

#endif // LISTINGPICTURES_H
