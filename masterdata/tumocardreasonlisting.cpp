/*
 * Lists the card reasons of one card type in a single checkable column, and each row carries its
 * reason's ID as user data in column 0. The rows are read from the database when the list is
 * initialised. After that, change and removal signals update them one row at a time. The listing
 * opens the reason editor for new, stored or copied reasons, deletes through the database with a
 * warning on failure, and draws the card icon of its type.
 */
#include "tumocardreasonlisting.h"

#include "kesulistingitem.h"
#include "prompter.h"
#include "texthelpers.h"
#include "tumocardreasonedit.h"
#include "tumodb.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTreeWidget>

TuMoCardReasonListing::TuMoCardReasonListing(QWidget *parent, TuMoDB *db, int type)
    : KesuDBListing(parent, db), tumoDb(db), type(type)
{
    tree->setRootIsDecorated(false);
    setUpList(1, 0, {0});
    if (db) {
        connect(db, &TuMoDB::signalCardReasonChanged, this, &TuMoCardReasonListing::updateItem);
        connect(db, &TuMoDB::signalCardReasonRemoved, this, &TuMoCardReasonListing::removeItem);
    }
}

TuMoCardReasonListing::~TuMoCardReasonListing() = default;

QString TuMoCardReasonListing::title()
{
    return TuMoCardReason(type).typeName();
}

QIcon TuMoCardReasonListing::cardIcon(int type)
{
    const QColor yellow(255, 215, 0);
    const QColor red(220, 20, 20);
    // Any type outside Yellow to Red gets an empty icon.
    if (type < TuMoCardReason::Yellow || type > TuMoCardReason::Red)
        return QIcon();
    // The pixmap is 25 by 32 pixels, and the 23 by 30 card face starts one pixel in from the top
    // left.
    QPixmap card(25, 32);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect face(1, 1, 23, 30);
    painter.fillRect(face, type == TuMoCardReason::Red ? red : yellow);
    if (type == TuMoCardReason::YellowRed) {
        // Red above a slanted border, yellow below it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(red);
        // The red part covers the top edge and reaches down to y 11 at the right and y 21 at the
        // left, which leaves the lower part yellow.
        painter.drawPolygon(QPolygon({QPoint(1, 1), QPoint(24, 1), QPoint(24, 11), QPoint(1, 21)}));
    }
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(face);
    painter.end();
    return QIcon(card);
}

QIcon TuMoCardReasonListing::icon()
{
    return cardIcon(type);
}

void TuMoCardReasonListing::initList()
{
    tree->setHeaderLabels({tr("Karten Ursache")});
    KesuDBListing::initList();
    fillList();
}

void TuMoCardReasonListing::fillList()
{
    // The list is cleared first so a refill never doubles rows. If the database delivers nothing,
    // the list stays empty.
    tree->clear();
    KesuDBList<TuMoCardReason> reasons;
    if (!tumoDb || !tumoDb->getCardReasonsOfType(reasons, type))
        return;
    // Sorting is off while rows are added, so the tree sorts once when it is turned back on rather
    // than after every insertion.
    tree->setSortingEnabled(false);
    for (const TuMoCardReason &reason : qAsConst(reasons))
        addItem(reason);
    tree->setSortingEnabled(true);
    itemClicked();
}

QTreeWidgetItem *TuMoCardReasonListing::addItem(const TuMoCardReason &item)
{
    // The ID stored in UserRole of column 0 is what ties a row back to its record.
    QTreeWidgetItem *row = new KesuListingItem({item.text()});
    row->setCheckState(0, Qt::Unchecked);
    row->setData(0, Qt::UserRole, item.id());
    tree->addTopLevelItem(row);
    return row;
}

void TuMoCardReasonListing::removeItem(int ID)
{
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete findItem(ID);
}

void TuMoCardReasonListing::updateItem(const TuMoCardReason &item)
{
    // addItem already puts the new row into the tree before replaceRow receives it. A reason newly
    // given this list's type therefore gains a row even when it had none before.
    QTreeWidgetItem *old = findItem(item.id());
    // A reason given another kind of card leaves this list.
    replaceRow(old, item.type() == type ? addItem(item) : nullptr);
}

void TuMoCardReasonListing::neu()
{
    openEntry(0, false);
}

KesuDialog *TuMoCardReasonListing::openEntry(int id, bool copy)
{
    // A new reason starts with this list's type, and a stored reason is read over it.
    TuMoCardReason reason(type);
    if (id != 0 && tumoDb) {
        tumoDb->getCardReason(reason, id);
        // A copy keeps only the list's type and the stored text with the copy mark in front. The
        // stored reason's ID is not carried over, so the copy is built as a fresh record.
        if (copy) {
            TuMoCardReason duplicate(type);
            duplicate.setText(tr("Kopie:") + reason.text());
            reason = duplicate;
        }
    }
    return TuMoCardReasonEdit::open(tumoDb, reason);
}

void TuMoCardReasonListing::deleteEntry(int id)
{
    // Nothing happens without a database or when the removal succeeds.
    if (!tumoDb || tumoDb->removeCardReason(id))
        return;
    // The database states why (a failed write); cards keep the reason's text, not its ID.
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + tumoDb->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
