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
    m_waiting.clear();
}

void ListingPictures::show(QTreeWidgetItem *row, int id, const QByteArray &data)
{
    QByteArray later;
    // A row keeps its picture no larger than the club view keeps a logo: one stored at
    // 4096 x 4096 pixels would take 64 MiB a row.
    set(row, m_fill.picture(data, ImageReader::Form::fittedInto(), m_what, &later));
    if (later.isEmpty()) {
        m_later.remove(id);
        return;
    }
    m_later.insert(id, later);
    if (!m_waiting.contains(later, id))
        m_waiting.insert(later, id);
}

void ListingPictures::showArrived()
{
    for (const PictureFill::Arrival &arrival : m_fill.arrivals()) {
        for (const int id : m_waiting.values(arrival.key)) {
            // A row shown since with another picture waits for that one.
            if (m_later.value(id) != arrival.key)
                continue;
            m_later.remove(id);
            if (QTreeWidgetItem *row = m_listing->findItem(id))
                set(row, arrival.image);
        }
        m_waiting.remove(arrival.key);
    }
}

void ListingPictures::set(QTreeWidgetItem *row, const QImage &picture)
{
    row->setText(m_column, picture.isNull() ? QStringLiteral(" ") : QString());
    row->setIcon(m_column, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}
