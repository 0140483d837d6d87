#include "listingpictures.h"

#include "kesudblisting.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidgetItem>

ListingPictures::ListingPictures(KesuDBListing *listing, int column, const char *what)
    : QObject(listing), m_listing(listing), m_column(column), m_what(what)
{
    connect(PictureArrivals::instance(), &PictureArrivals::arrived, this, &ListingPictures::showArrived);
}

void ListingPictures::begin()
{
    m_fill.begin();
    m_later.clear();
}

void ListingPictures::show(QTreeWidgetItem *row, int id, const QByteArray &data)
{
    bool later = false;
    set(row, m_fill.picture(data, ImageReader::Form(), m_what, &later));
    if (later)
        m_later.insert(id, data);
    else
        m_later.remove(id);
}

void ListingPictures::showArrived()
{
    for (auto waiting = m_later.begin(); waiting != m_later.end();) {
        bool later = false;
        const QImage picture = m_fill.picture(waiting.value(), ImageReader::Form(), m_what, &later, PictureFill::NoWait);
        if (later) {
            ++waiting;
            continue;
        }
        if (QTreeWidgetItem *row = m_listing->findItem(waiting.key()))
            set(row, picture);
        waiting = m_later.erase(waiting);
    }
}

void ListingPictures::set(QTreeWidgetItem *row, const QImage &picture)
{
    row->setText(m_column, picture.isNull() ? QStringLiteral(" ") : QString());
    row->setIcon(m_column, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}
