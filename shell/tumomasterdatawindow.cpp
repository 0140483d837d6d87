/*
 * Fills the base window's button panel with one button per kind of administration. Each slot
 * passes a dialog name to runAdmin, so a button does nothing until that name is registered.
 */
#include "tumomasterdatawindow.h"

#include <QPushButton>
#include <QVBoxLayout>

TuMoMasterDataWindow::TuMoMasterDataWindow(QWidget *parent, TuMoDB *db)
    : TuMoMainWindow(tr("TuMo-Qt"), parent, db)
{
    auto *layout = new QVBoxLayout(buttonPanel);
    layout->setContentsMargins(0, 10, 0, 10);
    // Adds a button wired to the given slot, followed by that much space.
    auto add = [this, layout](const QString &text, void (TuMoMasterDataWindow::*slot)(), int spacing) {
        auto *button = new QPushButton(text, buttonPanel);
        connect(button, &QPushButton::clicked, this, slot);
        layout->addWidget(button);
        layout->addSpacing(spacing);
    };
    const QString nl = QStringLiteral("\n");
    // The wider gap after the club button, and the extra 50 before the competition button, set
    // those two apart from the master-data group.
    add(tr("Vereinsdaten"), &TuMoMasterDataWindow::clubAdmin, 60);
    add(tr("Spielklassen") + nl + tr("Verbände") + nl + tr("Nationen"), &TuMoMasterDataWindow::NationAdmin, 10);
    add(tr("Spielstätten"), &TuMoMasterDataWindow::LocationAdmin, 10);
    add(tr("Karten-Ursachen"), &TuMoMasterDataWindow::CardReasonAdmin, 10);
    add(tr("Rangpunkte-\nSysteme"), &TuMoMasterDataWindow::RankingPointsAdmin, 10);
    add(tr("Turnier-Systeme") + nl + tr("Liga-Systeme"), &TuMoMasterDataWindow::TemplateAdmin, 10);
    layout->addSpacing(50);
    add(tr("Wettbewerbe"), &TuMoMasterDataWindow::CompetitionAdmin, 10);
}

// Uses the same name as the club-data window, so both windows open the same registered dialog.
void TuMoMasterDataWindow::clubAdmin()
{
    runAdmin(QStringLiteral("TuMoClubDataAdmin"));
}

void TuMoMasterDataWindow::NationAdmin()
{
    runAdmin(QStringLiteral("TuMoNationFederationAdmin"));
}

void TuMoMasterDataWindow::LocationAdmin()
{
    runAdmin(QStringLiteral("TuMoLocationAdmin"));
}

void TuMoMasterDataWindow::CardReasonAdmin()
{
    runAdmin(QStringLiteral("TuMoCardReasonAdmin"));
}

void TuMoMasterDataWindow::RankingPointsAdmin()
{
    runAdmin(QStringLiteral("TuMoRankingPointsAdmin"));
}

void TuMoMasterDataWindow::TemplateAdmin()
{
    runAdmin(QStringLiteral("TuMoCompetitionTemplateAdmin"));
}

void TuMoMasterDataWindow::CompetitionAdmin()
{
    runAdmin(QStringLiteral("TuMoCompetitionAdmin"));
}
