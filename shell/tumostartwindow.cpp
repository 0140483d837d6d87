/*
 * Builds the start menu: a title over a grid whose outer rows and columns stretch, centring a
 * raised frame. The frame holds the logo, the three choice buttons, the version and a Quit button.
 * The choices only report their IDs to the parent's setMainWindow(int); this window switches
 * nothing itself.
 */
#include "tumostartwindow.h"

#include "applicationwindow.h"
#include "kesuicon.h"
#include "peltotitle.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TuMoStartWindow::TuMoStartWindow(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PeltoTitle(tr("TuMo-Qt Startmenü"), this));
    auto *grid = new QGridLayout;
    // Only rows and columns 0 and 2 stretch, so the frame in cell (1, 1) keeps its natural size in
    // the middle.
    for (int i : {0, 2}) {
        grid->setRowStretch(i, 10);
        grid->setColumnStretch(i, 10);
    }
    layout->addLayout(grid);

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame->setLineWidth(3);
    frame->setMidLineWidth(3);
    grid->addWidget(frame, 1, 1);
    auto *content = new QVBoxLayout(frame);
    content->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    auto *logo = new QLabel(frame);
    logo->setPixmap(kesuIconPixmap(KesuIconBall, false, QSize(160, 160)));
    top->addWidget(logo);
    auto *buttons = new QVBoxLayout;
    auto *clubs = new QPushButton(tr("Vereinsdaten"), frame);
    auto *master = new QPushButton(tr("Stammdaten"), frame);
    auto *running = new QPushButton(tr("Durchführung"), frame);
    buttons->addWidget(clubs);
    buttons->addSpacing(10);
    buttons->addWidget(new QLabel(tr("Wettkämpfe"), frame));
    buttons->addWidget(master);
    buttons->addWidget(running);
    top->addLayout(buttons);
    content->addLayout(top);

    content->addWidget(new QLabel(QStringLiteral("<html><hr></html>"), frame));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Version: ") + QStringLiteral("1.2.4.3"), frame));
    bottom->addStretch(5);
    auto *quit = new QPushButton(kesuIcon(KesuIconClose), ApplicationWindow::actionText(KesuActionQuit), frame);
    // Closes every top-level window of the application, not only this widget.
    connect(quit, &QPushButton::clicked, qApp, &QApplication::closeAllWindows);
    bottom->addWidget(quit);
    content->addLayout(bottom);

    // IDs 1, 2 and 4 are what the parent receives for club data, master data and running a
    // competition.
    group = new QButtonGroup(this);
    group->addButton(clubs, 1);
    group->addButton(master, 2);
    group->addButton(running, 4);
    // String-based, so it binds by name at run time; a parent without setMainWindow(int) gets no
    // connection.
    if (parent)
        connect(group, SIGNAL(buttonClicked(int)), parent, SLOT(setMainWindow(int)));
}
