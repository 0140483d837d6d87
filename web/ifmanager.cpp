/*
 * Keeps records of the machine's network interfaces, owned by the manager, and re-reads them
 * through rescan(). rescan() matches what the source reports against the records by interface
 * index, then signals new interfaces, then those that came up or went down, then the end of the
 * scan. Records are updated in place and never removed, so pointers handed out in signals stay
 * valid until the manager is deleted. lookedUp() stores each name look-up answer and releases the
 * overview's wait only for the look-up it awaits.
 */
#include "ifmanager.h"

#include "webwait.h"

#include <QDebug>
#include <QNetworkInterface>

IfManager::IfManager()
    : m_hostInfo(-1)
{
    connect(&m_timer, &QTimer::timeout, this, &IfManager::rescan);
    // The first scan runs when the timer first fires, 5000 ms after construction, unless rescan()
    // is called directly before then.
    m_timer.start(5000);
}

IfManager::~IfManager()
{
    qDeleteAll(m_interfaces);
}

void IfManager::setInterfaceSource(const InterfaceSource &source)
{
    m_source = source;
}

void IfManager::lookedUp(const QHostInfo &info)
{
    m_hostInfo = info;
    if (m_lookupWait && info.lookupId() == m_lookupId)
        m_lookupWait->answer();
}

void IfManager::rescan()
{
    QList<ExtendedNetworkInterface> system;
    if (m_source) {
        system = m_source();
    } else {
        const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &iface : all)
            system.append(ExtendedNetworkInterface::describe(iface));
    }

    QList<ExtendedNetworkInterface *> changed;
    for (const ExtendedNetworkInterface &iface : qAsConst(system)) {
        ExtendedNetworkInterface *old = nullptr;
        for (ExtendedNetworkInterface *record : qAsConst(m_interfaces)) {
            if (record->index() == iface.index()) {
                old = record;
                break;
            }
        }
        if (old) {
            bool isChanged = old->isUp() != iface.isUp();
            // An IPv4 change is checked only for a record that already had an address. The signal
            // sent then follows the interface's current state, so the change shows as ifUp or
            // ifDown.
            if (!isChanged && old->hasIPv4() && iface.ipv4() != old->ipv4()) {
                qDebug("IfManager:: rescan:  IPv4 changed during rescan!!");
                isChanged = true;
            }
            // The existing record takes the new description rather than being replaced, so its
            // address stays the same.
            old->takeDescription(iface);
            if (isChanged)
                changed.append(old);
        } else {
            auto *record = new ExtendedNetworkInterface(iface);
            if (record->linkType() == ExtendedNetworkInterface::NotTested)
                record->classify();
            m_interfaces.append(record);
            // A new interface that is down gets only newIface; one that is up also gets ifUp after
            // this loop.
            if (record->isUp())
                changed.append(record);
            qDebug().noquote() << "append new interface " << record->humanReadableName() << record->index();
            emit newIface(record);
        }
    }
    for (ExtendedNetworkInterface *record : qAsConst(changed)) {
        qDebug().noquote() << "interface state changed " << record->humanReadableName()
                           << (record->isUp() ? "true" : "false");
        if (record->isUp())
            emit ifUp(record);
        else
            emit ifDown(record);
    }
    emit rescaned();
}
