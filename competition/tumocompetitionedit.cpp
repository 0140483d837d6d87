/*
 * Edits one competition in a scrollable dialog: name and state buttons on top, the ranking table
 * with optional substitutes and the options beside it, one TuMoMatchDayEdit per match day, and
 * export and save buttons below. Each control's slot writes into working, while saved stands for
 * what is stored. The day editors hold the match days, and buildCompetition() joins them into a
 * copy of working. isModified() compares that copy with saved, save() writes it, refresh() shows
 * working with signals blocked, and undoAll() rebuilds everything from saved. Steps that wait on a
 * dialog check afterwards that the editor still exists.
 */
#include "tumocompetitionedit.h"

#include "athlete.h"
#include "detailtogglebutton.h"
#include "kesubasetext.h"
#include "kesucombobox.h"
#include "kesudbselector.h"
#include "kesuicon.h"
#include "keptmenu.h"
#include "kesutoucharea.h"
#include "personselector.h"
#include "prompter.h"
#include "recordeditor.h"
#include "dateidialog.h"
#include "homepagepage.h"
#include "tumocertificateexport.h"
#include "serviceclient.h"
#include "tumomeldeexport.h"
#include "vandor.h"
#include "tumodb.h"
#include "tumodoccreator.h"
#include "tumomatchdayedit.h"
#include "tumoprintdialog.h"
#include "tumorankingpoints.h"
#include "tumorankingtable.h"
#include "tumosubstitudeviewer.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopWidget>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <vector>

namespace {

// The property on each transition button holds its target state; transitSate() reads it back.
const char transitProperty[] = "transit";

} // namespace

TuMoCompetitionEdit::TuMoCompetitionEdit(TuMoDB *db, const TuMoCompetition &competition)
    : KesuDialog(nullptr, db, 0), tumoDb(db), working(competition), saved(nullptr, QString())
{
    // saved gets a first copy here and is replaced at the end of the constructor, once the
    // controls have been filled.
    saved = working;
    setSizeGripEnabled(false);
    // The title names the state, so it shows which stage the competition is in.
    setWindowTitle(tr("Wettkampf") + QStringLiteral(" ") + working.stateText());

    // The touch area lays itself into the dialog, edge to edge.
    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *page = new QWidget(area);
    QVBoxLayout *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);

    QHBoxLayout *header = new QHBoxLayout;
    DetailToggleButton *contentButton = new DetailToggleButton(page, true);
    connect(contentButton, &QToolButton::toggled, this, &TuMoCompetitionEdit::toggleContent);
    header->addWidget(contentButton);
    header->addWidget(new QLabel(QStringLiteral(" ") + tr("Name:"), page));
    nameEdit = new QLineEdit(page);
    // The name field is at least twice its suggested width.
    nameEdit->setMinimumWidth(2 * nameEdit->sizeHint().width());
    connect(nameEdit, &QLineEdit::textChanged, this, &TuMoCompetitionEdit::slotName);
    header->addWidget(nameEdit, 100);
    header->addStretch(60);
    // Only competitions past the template stage get state buttons. The lists hold state numbers:
    // the button equal to the current state is shown large and does nothing, and each other one
    // carries its number and moves the competition there.
    if (working.state > TuMoCompetition::Template) {
        QList<int> states;
        switch (working.state) {
        case TuMoCompetition::Preparation:
            states = {2, 3};
            break;
        case TuMoCompetition::Current:
            states = {2, 3, 4};
            break;
        case TuMoCompetition::Finished:
            states = {3, 4};
            break;
        default:
            break;
        }
        for (int state : qAsConst(states)) {
            QToolButton *button = new QToolButton(page);
            button->setIcon(QIcon(QPixmap::fromImage(TuMoCompetition::stateIcon(state))));
            if (state == working.state) {
                button->setIconSize(QSize(40, 40));
            } else {
                button->setProperty(transitProperty, state);
                connect(button, &QToolButton::clicked, this, &TuMoCompetitionEdit::transitSate);
            }
            header->addWidget(button);
            stateButtonList << button;
        }
        header->addSpacing(50);
    }
    layout->addLayout(header);

    content = new QWidget(page);
    QHBoxLayout *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *left = new QVBoxLayout;
    ranking = new TuMoRankingTable(content, 1);
    // Teams can be mapped and renamed only while the competition is not yet current.
    ranking->setEditable(working.state < TuMoCompetition::Current);
    connect(ranking, &TuMoRankingTable::map, this, &TuMoCompetitionEdit::mapTeam);
    connect(ranking, &TuMoRankingTable::markOOC, this, &TuMoCompetitionEdit::setOOC);
    connect(ranking, &TuMoRankingTable::unmarkOOC, this, &TuMoCompetitionEdit::unsetOOC);
    connect(ranking, &TuMoRankingTable::teamName, this, &TuMoCompetitionEdit::setTeamname);
    // Team logos still being read when the rankings were filled are shown as they come.
    connect(PictureArrivals::instance(), &PictureArrivals::arrived, this, [this] {
        // Nothing is redrawn unless the model took logos that arrived; the rankings are then
        // computed from the days as the editors hold them.
        if (!working.takeArrivedLogos())
            return;
        TuMoCompetition competition = buildCompetition();
        updateRankings(competition);
        for (TuMoMatchDayEdit *editor : qAsConst(days))
            editor->updateRankings();
    });
    left->addWidget(ranking);
    // The substitutes panel is built only for a current competition; updateMatches() and
    // toggleSubstitudes() check whether it exists.
    if (working.state == TuMoCompetition::Current)
        left->addWidget(substitutesPanel(content));
    left->addStretch(10);
    columns->addLayout(left, 100);
    columns->addSpacing(20);
    columns->addWidget(optionsPanel(), 50, Qt::AlignTop);
    layout->addWidget(content);

    pageLayout = layout;
    // Day editors go in at this layout index, after the header and content and before the stretch
    // and bottom row added below; undoAll() uses the same place.
    firstDayIndex = layout->count();
    createDays();

    // refresh() runs after the days exist, so that updateMatches() sees them.
    refresh();

    layout->addStretch(10);
    layout->addSpacing(10);
    layout->addWidget(bottomRow());
    layout->addSpacing(10);
    area->setWidget(page);

    if (tumoDb) {
        connect(tumoDb, &TuMoDB::signalCompetitionChanged, this, &TuMoCompetitionEdit::slotCompetitionChanged);
        connect(tumoDb, &TuMoDB::signalCompetitionRemoved, this, &TuMoCompetitionEdit::slotCompetitionRemoved);
    }

    // An available height of 1040 pixels, for example, caps the dialog at 900.
    const int limit = availableArea(parentWidget() ? parentWidget() : this).height() - 140;
    if (height() > limit)
        resize(width(), limit);

    // The saved copy is what the editors show once they are filled (a discipline taken
    // for a competition without one included), so an untouched competition opens
    // unmodified.
    working = buildCompetition();
    saved = working;
}

TuMoCompetitionEdit::~TuMoCompetitionEdit()
{
    // QDialog hides the window after this destructor has run; a result cell still being
    // typed in then hands its text on, and the day would report into what is already gone.
    for (TuMoMatchDayEdit *day : qAsConst(days))
        day->disconnect(this);
}

QWidget *TuMoCompetitionEdit::bottomRow()
{
    QWidget *row = new QWidget(this);
    QHBoxLayout *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    QPushButton *homepage = new QPushButton(kesuIcon(KesuIconInternet), tr("Homepage"), row);
    connect(homepage, &QPushButton::clicked, this, &TuMoCompetitionEdit::createHtml);
    layout->addWidget(homepage);
    layout->addStretch(1);
    QPushButton *exportButton = new QPushButton(kesuIcon(KesuIconExport), tr("Exportieren"), row);
    // The exports ask for a file or wait for the results service inside the menu, and the
    // editor may close meanwhile.
    QMenu *menu = KeptMenu::create(this);
    KeptMenu::connectEntry(menu, menu->addAction(kesuIcon(KesuIconExport), QStringLiteral("TuMo XML")), this,
                           [this] { createXML(); });
    QAction *vandor = menu->addAction(kesuIcon(KesuIconMast, true), QStringLiteral("Vandor"));
    KeptMenu::connectEntry(menu, vandor, this, [this] { createCycleball(); });
    exportButton->setMenu(menu);
    layout->addWidget(exportButton);
    // Certificates are offered only once the competition is past preparation.
    if (working.state > TuMoCompetition::Preparation) {
        layout->addStretch(1);
        QPushButton *certificates = new QPushButton(kesuIcon(KesuIconTrophy), tr("Urkunden"), row);
        connect(certificates, &QPushButton::clicked, this, &TuMoCompetitionEdit::createCertificate);
        layout->addWidget(certificates);
    }
    layout->addStretch(1);
    // The base adds print, help and save; the last item in the row then gets stretch 10.
    buttonRow(layout, PrintButton | HelpButton | SaveButton);
    layout->setStretch(layout->count() - 1, 10);

    // The save button reports a failed save; the base's button would stay silent.
    if (QPushButton *button = saveButton()) {
        disconnect(button, &QPushButton::clicked, this, &KesuDialog::save);
        connect(button, &QPushButton::clicked, this, &TuMoCompetitionEdit::saveAndReport);
    }
    return row;
}

// Finds the base's button by its label text; nullptr when no button carries it.
QPushButton *TuMoCompetitionEdit::printButton() const
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->text() == kesuBaseText(KesuTextPrint))
            return button;
    }
    return nullptr;
}

QPushButton *TuMoCompetitionEdit::saveButton() const
{
    // Found by label like printButton(); bottomRow() rewires it only when it exists.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->text() == kesuBaseText(KesuTextSave))
            return button;
    }
    return nullptr;
}

QWidget *TuMoCompetitionEdit::optionsPanel()
{
    QWidget *panel = new QWidget(this);
    QVBoxLayout *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);
    QHBoxLayout *header = new QHBoxLayout;
    optionsButton = new DetailToggleButton(panel, true);
    connect(optionsButton, &QToolButton::toggled, this, &TuMoCompetitionEdit::toggleOptions);
    header->addWidget(optionsButton);
    header->addWidget(new QLabel(QStringLiteral(" ") + tr("Optionen"), panel));
    header->addStretch(1);
    layout->addLayout(header);

    options = new QWidget(panel);
    QGridLayout *grid = new QGridLayout(options);
    grid->setContentsMargins(10, 0, 10, 0);
    grid->setSpacing(5);
    // Builds a field label with a trailing colon inside the options grid.
    const auto label = [this](const QString &word) { return new QLabel(word + QStringLiteral(":"), options); };

    // Lists first, connections after: filling a list must not write into the competition.
    grid->addWidget(label(tr("Disziplin")), 0, 0);
    disciSelector = new KesuDBSelector(options, 0, -1);
    grid->addWidget(disciSelector, 0, 1);
    classCombo = new QComboBox(options);
    grid->addWidget(classCombo, 0, 2);
    grid->addWidget(label(tr("Altersklasse")), 1, 0);
    ageSelector = new KesuDBSelector(options, 0, -1);
    grid->addWidget(ageSelector, 1, 1);
    strict = new QCheckBox(tr("strikt"), options);
    grid->addWidget(strict, 1, 2);
    grid->addWidget(label(tr("Rangpunkte")), 2, 0);
    pointsSelector = new KesuDBSelector(options, 0, -1);
    grid->addWidget(pointsSelector, 2, 1, 1, 2);

    grid->addWidget(label(tr("Zeiten [min]")), 3, 0);
    QWidget *times = new QWidget(options);
    QHBoxLayout *timesRow = new QHBoxLayout(times);
    timesRow->setContentsMargins(0, 0, 0, 0);
    timesRow->addWidget(new QLabel(tr("Spiel") + QStringLiteral(": 2x"), times));
    regularTime = new QSpinBox(times);
    regularTime->setRange(2, 20);
    // These defaults stand only until refresh() shows the competition's own times.
    regularTime->setValue(5);
    timesRow->addWidget(regularTime);
    timesRow->addSpacing(20);
    timesRow->addWidget(new QLabel(tr("Pause"), times));
    breakTime = new QSpinBox(times);
    breakTime->setRange(0, 5);
    breakTime->setValue(2);
    timesRow->addWidget(breakTime);
    timesRow->addSpacing(20);
    timesRow->addWidget(new QLabel(tr("Verletzung"), times));
    injuryTime = new QSpinBox(times);
    injuryTime->setRange(2, 10);
    injuryTime->setValue(5);
    timesRow->addWidget(injuryTime);
    timesRow->addStretch(10);
    grid->addWidget(times, 3, 1, 1, 2);
    grid->setRowMinimumHeight(4, 20);

    grid->addWidget(label(tr("Anzeigename")), 5, 0);
    nameKindSelector = new KesuDBSelector(options, 0, -1);
    grid->addWidget(nameKindSelector, 5, 1);
    grid->addWidget(label(tr("Team Logo")), 6, 0);
    logoKindSelector = new KesuDBSelector(options, 0, -1);
    grid->addWidget(logoKindSelector, 6, 1);
    grid->setRowMinimumHeight(7, 20);

    grid->addWidget(label(tr("Verantwortlich")), 8, 0);
    responsible = new PersonSelector(options, tumoDb, PersonSelector::Responsibles);
    grid->addWidget(responsible, 8, 1);
    grid->addWidget(label(tr("Bemerkungen")), 9, 0, Qt::AlignTop);
    remark = new QTextEdit(options);
    remark->setAcceptRichText(false);
    remark->setMaximumHeight(remark->sizeHint().height() / 2);
    grid->addWidget(remark, 9, 1, 1, 2);
    grid->addWidget(label(tr("Fußzeile")), 10, 0, Qt::AlignTop);
    footer = new QTextEdit(options);
    footer->setAcceptRichText(false);
    footer->setMaximumHeight(footer->sizeHint().height() / 3);
    grid->addWidget(footer, 10, 1, 1, 2);

    grid->addWidget(label(tr("Nenngeld")), 11, 0, Qt::AlignTop);
    QWidget *fee = new QWidget(options);
    QHBoxLayout *feeRow = new QHBoxLayout(fee);
    feeRow->setContentsMargins(0, 0, 0, 0);
    entryFee = new QDoubleSpinBox(fee);
    entryFee->setDecimals(2);
    entryFee->setRange(0, 1000);
    entryFee->setSingleStep(0.1);
    entryFee->setAlignment(Qt::AlignRight);
    feeRow->addWidget(entryFee);
    currency = new QComboBox(fee);
    currency->setEditable(true);
    // Editable so that a currency not in this list can be typed; refresh() also appends a stored
    // one that is missing.
    currency->addItems({QStringLiteral("EUR"), QStringLiteral("CHF"), QStringLiteral("CZK"), QStringLiteral("HKD"),
                        QStringLiteral("USD"), QStringLiteral("GBP")});
    feeRow->addWidget(currency);
    feeRow->addStretch(1);
    grid->addWidget(fee, 11, 1);

    grid->addWidget(new QLabel(QStringLiteral("Vandor:"), options), 12, 0);
    QWidget *service = new QWidget(options);
    QHBoxLayout *serviceRow = new QHBoxLayout(service);
    serviceRow->setContentsMargins(0, 0, 0, 0);
    serviceRow->addWidget(new QLabel(tr("Domäne"), service));
    subdomain = new QLineEdit(service);
    serviceRow->addWidget(subdomain);
    // The field names the federation's part in front of the service's configured domain.
    const QString domain = QStringLiteral("<b>.%1</b>").arg(Vandor::serviceDomain().toHtmlEscaped());
    serviceRow->addWidget(new QLabel(domain, service));
    serviceRow->addSpacing(10);
    serviceRow->addWidget(new QLabel(tr("Kürzel"), service));
    oid = new QLineEdit(service);
    // Accepts only a non-empty run of the digits 0 to 7 and ASCII letters.
    oid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-7a-zA-Z]{1,}")), oid));
    serviceRow->addWidget(oid);
    grid->addWidget(service, 12, 1, 1, 2);
    QWidget *seasonBox = new QWidget(options);
    QHBoxLayout *seasonRow = new QHBoxLayout(seasonBox);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    seasonRow->addWidget(new QLabel(tr("Saison"), seasonBox));
    season = new QLineEdit(seasonBox);
    seasonRow->addWidget(season);
    grid->addWidget(seasonBox, 13, 1);
    grid->setRowMinimumHeight(14, 20);
    layout->addWidget(options);
    layout->addStretch(10);

    // The empty entry with ID 0 stands for no ranking-points system; rankingPointsSelected()
    // stores 0 for a missing entry too.
    QList<KesuDBString> points{KesuDBString(QString(), 0)};
    KesuDBList<TuMoRankingPoints> systems;
    if (tumoDb && TuMoRankingPoints::select(tumoDb, systems, nullptr)) {
        for (const TuMoRankingPoints &system : qAsConst(systems))
            points << KesuDBString(system.name(), system.id());
    }
    pointsSelector->setList(points);
    // Entry IDs are the values stored in displayNameKind and logoKind.
    nameKindSelector->setList({KesuDBString(tr("Teamname"), 0), KesuDBString(tr("Nation"), 1),
                               KesuDBString(tr("Nation lang"), 2), KesuDBString(tr("Verein"), 3),
                               KesuDBString(tr("Verband"), 4)});
    logoKindSelector->setList({KesuDBString(tr("kein Logo"), 0), KesuDBString(tr("Verein"), 1),
                               KesuDBString(tr("Verband"), 2), KesuDBString(tr("Nation"), 3)});
    // The empty first item stands for no class.
    classCombo->addItem(QString());
    QStringList leagues;
    if (tumoDb && tumoDb->getLeagueNames(leagues))
        classCombo->addItems(leagues);
    if (tumoDb) {
        if (const QList<KesuDBString> *disciplines = tumoDb->getDisciplines())
            disciSelector->setList(*disciplines);
    }

    connect(disciSelector, &KesuDBSelector::entrySelected, this, &TuMoCompetitionEdit::disciSelected);
    connect(classCombo, &QComboBox::currentTextChanged, this, &TuMoCompetitionEdit::classSelected);
    connect(ageSelector, &KesuDBSelector::entrySelected, this, &TuMoCompetitionEdit::ageSelected);
    connect(strict, &QCheckBox::stateChanged, this, &TuMoCompetitionEdit::toggleStrict);
    connect(pointsSelector, &KesuDBSelector::entrySelected, this, &TuMoCompetitionEdit::rankingPointsSelected);
    connect(regularTime, qOverload<int>(&QSpinBox::valueChanged), this, &TuMoCompetitionEdit::regularTimeSelected);
    connect(breakTime, qOverload<int>(&QSpinBox::valueChanged), this, &TuMoCompetitionEdit::breakTimeSelected);
    connect(injuryTime, qOverload<int>(&QSpinBox::valueChanged), this, &TuMoCompetitionEdit::injuryTimeSelected);
    connect(nameKindSelector, &KesuDBSelector::entrySelected, this, &TuMoCompetitionEdit::displayNameSelected);
    connect(logoKindSelector, &KesuDBSelector::entrySelected, this, &TuMoCompetitionEdit::logoTypeSelected);
    connect(responsible, &KesuDBSelector::idSelected, this, &TuMoCompetitionEdit::responsibleSelected);
    connect(remark, &QTextEdit::textChanged, this, &TuMoCompetitionEdit::remarkChanged);
    connect(footer, &QTextEdit::textChanged, this, &TuMoCompetitionEdit::footerChanged);
    connect(entryFee, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &TuMoCompetitionEdit::entryFeeChanged);
    connect(currency, &QComboBox::currentTextChanged, this, &TuMoCompetitionEdit::currencyChanged);
    connect(subdomain, &QLineEdit::textChanged, this, &TuMoCompetitionEdit::subdomainChanged);
    connect(oid, &QLineEdit::textChanged, this, &TuMoCompetitionEdit::oidChanged);
    connect(season, &QLineEdit::textChanged, this, &TuMoCompetitionEdit::saisonChanged);

    // Offered only for a current competition that has teams marked out of competition.
    if (working.state == TuMoCompetition::Current && !working.outOfCompetition.isEmpty()) {
        ignoreOOC = new QCheckBox(tr("ignoriere 'außer Konkurrenz'"), panel);
        ignoreOOC->setToolTip(tr("ignoriert die AK Markierung und behandelt alle Teams als regulaer"));
        connect(ignoreOOC, &QCheckBox::toggled, this, &TuMoCompetitionEdit::toggleIgnoreOOC);
        layout->addWidget(ignoreOOC);
    }
    // Running and finished competitions toggle the options panel once, 100 ms after opening, and
    // the guard skips the click if the button is gone; their discipline, age class, strictness and
    // class stay locked.
    if (working.state == TuMoCompetition::Current || working.state == TuMoCompetition::Finished) {
        QPointer<DetailToggleButton> button = optionsButton;
        QTimer::singleShot(100, this, [button]() {
            if (button)
                button->click();
        });
        for (QWidget *control : {static_cast<QWidget *>(disciSelector), static_cast<QWidget *>(ageSelector),
                                 static_cast<QWidget *>(strict), static_cast<QWidget *>(classCombo)})
            control->setEnabled(false);
    }
    return panel;
}

void TuMoCompetitionEdit::refresh()
{
    // Showing the competition must not change it: the controls are filled quietly, and
    // what their slots would do besides storing the value is done here.
    {
        const QList<QObject *> controls{nameEdit, classCombo, disciSelector, strict, ageSelector, pointsSelector,
                                        nameKindSelector, logoKindSelector, regularTime, breakTime, injuryTime,
                                        responsible, remark, footer, entryFee, currency, subdomain, oid, season};
        // One blocker per control; all of them release at the closing brace, before
        // showResponsible() and the updates run.
        std::vector<QSignalBlocker> quiet;
        quiet.reserve(controls.size());
        for (QObject *control : controls)
            quiet.emplace_back(control);

        nameEdit->setText(working.name);
        nameEdit->setCursorPosition(0);
        // A class that is no longer among the leagues stays stored, and is shown as none.
        classCombo->setCurrentIndex(classCombo->findText(working.competitionClass, Qt::MatchExactly));
        disciSelector->setCurrentID(working.discipline);
        // A competition made from a template has no discipline yet; the selector shows
        // its first one, and that is the competition's until the user picks another.
        if (disciSelector->currentID() != working.discipline && !disciSelector->list().isEmpty()) {
            disciSelector->setCurrentID(disciSelector->list().constFirst().id);
            // Stored by hand, because the blocked selector reports nothing.
            working.discipline = disciSelector->currentID();
        }
        // The age classes depend on the discipline just set, so this must come after it.
        fillAgeClasses();
        // The sign of ageClass carries strictness: 3 is class 3 strict, -3 the same class not
        // strict, and 0 is none.
        strict->setChecked(working.ageClass > 0);
        ageSelector->setCurrentID(qAbs(working.ageClass));
        // An age class the discipline does not list stays stored, and is shown as none.
        if (ageSelector->currentID() != qAbs(working.ageClass))
            ageSelector->comboBox()->setCurrentIndex(-1);
        pointsSelector->setCurrentID(working.rankingPointsId);
        nameKindSelector->setCurrentID(working.displayNameKind);
        logoKindSelector->setCurrentID(working.logoKind);
        regularTime->setValue(working.regularTime);
        breakTime->setValue(working.breakTime);
        injuryTime->setValue(working.injuryTime);
        responsible->setCurrentID(working.responsible);
        // Set only when the text differs, since setPlainText() resets the cursor and the undo
        // history.
        if (remark->toPlainText() != working.remark)
            remark->setPlainText(working.remark);
        if (footer->toPlainText() != working.footer)
            footer->setPlainText(working.footer);
        entryFee->setValue(working.entryFee());
        // A currency missing from the list, such as "SEK", is appended and selected so that it
        // stays shown.
        int index = currency->findText(working.currency(), Qt::MatchExactly);
        if (index < 0) {
            currency->addItem(working.currency());
            index = currency->count() - 1;
        }
        currency->setCurrentIndex(index);
        subdomain->setText(working.cycleball.subdomain);
        oid->setText(working.cycleball.leagueOid);
        season->setText(working.cycleball.season);
    }
    // These run with signals back on: the footer placeholder, the team choice during preparation,
    // and the rankings from the days.
    showResponsible();
    updateTeamChoice();
    updateMatches();
}

void TuMoCompetitionEdit::fillAgeClasses()
{
    QList<KesuDBString> classes;
    TuMoDB::getAgeClassStrings(classes, working.discipline);
    ageSelector->setList(classes);
}

void TuMoCompetitionEdit::showResponsible()
{
    QString line;
    Athlete person;
    // No responsible person, no database or a failed lookup leaves the placeholder empty.
    if (working.responsible != 0 && tumoDb && tumoDb->getPerson(person, working.responsible))
        line = QTextDocumentFragment::fromHtml(TuMoDocCreator::contactLine(person)).toPlainText();
    footer->setPlaceholderText(line);
}

TuMoCompetitionEdit *TuMoCompetitionEdit::open(TuMoDB *db, const TuMoCompetition &competition)
{
    TuMoCompetitionEdit *editor = nullptr;
    // Only a stored competition is looked up among the open editors; an unsaved one (ID 0) always
    // gets a new window.
    if (competition.ID != 0)
        editor = qobject_cast<TuMoCompetitionEdit *>(KesuDialog::findOpen("TuMoCompetitionEdit", competition.ID));
    if (!editor)
        editor = new TuMoCompetitionEdit(db, competition);
    editor->activate();
    return editor;
}

TuMoCompetitionEdit *TuMoCompetitionEdit::openStored(TuMoDB *db, int id)
{
    // An open editor for the ID is brought forward instead of loading the competition again.
    if (KesuDialog *open = KesuDialog::findOpen("TuMoCompetitionEdit", id)) {
        open->activate();
        return qobject_cast<TuMoCompetitionEdit *>(open);
    }
    TuMoCompetition competition(db);
    if (!loadStored(db, id, competition))
        return nullptr;
    return open(db, competition);
}

bool TuMoCompetitionEdit::loadStored(TuMoDB *db, int id, TuMoCompetition &out)
{
    if (TuMoCompetition::load(db, out, id))
        return true;
    // The model's reason is escaped because the message is shown as rich text.
    Prompter::instance()->message(nullptr, QMessageBox::Warning, tr("Wettkampf"),
                                  tr("Der Wettkampf konnte nicht geladen werden.<p>%1").arg(out.message.toHtmlEscaped()));
    return false;
}

TuMoCompetitionEdit *TuMoCompetitionEdit::ofWidget(QWidget *widget)
{
    return widget ? qobject_cast<TuMoCompetitionEdit *>(widget->window()) : nullptr;
}

TuMoCompetition TuMoCompetitionEdit::buildCompetition() const
{
    // The day editors, not working, hold the current days; the result is a copy of working with
    // those days in place.
    QVector<TuMoMatchDay> current;
    current.reserve(days.size());
    for (const TuMoMatchDayEdit *editor : days)
        current.append(editor->getMatchDay());
    return working.withMatchDays(current);
}

int TuMoCompetitionEdit::nextMatchNumber() const
{
    return buildCompetition().nextMatchNumber();
}

int TuMoCompetitionEdit::currentID()
{
    return working.ID;
}

bool TuMoCompetitionEdit::isModified()
{
    // As a side effect, working takes the editors' days before the comparison.
    working = buildCompetition();
    const bool equal = working == saved;
    qDebug("TuMoCompetitionEdit equal=%d", equal);
    // A competition that was never stored (ID 0) counts as modified, so save() always writes it.
    return !equal || working.ID == 0;
}

bool TuMoCompetitionEdit::save()
{
    bool ok = true;
    // Nothing to write counts as success; saved follows working only after a successful write.
    if (isModified()) {
        ok = working.save();
        if (ok)
            saved = working;
    }
    qDebug("TuMoCompetitionEdit ok=%d equal=%d", ok, working == saved);
    return ok;
}

void TuMoCompetitionEdit::reportSaveFailure()
{
    // Shows the reason the model left in working.message, escaped for the rich-text message.
    Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                  tr("Die Daten konnten nicht gespeichert werden!") + QStringLiteral("<p>")
                                      + working.message.toHtmlEscaped());
}

bool TuMoCompetitionEdit::saveAndReport()
{
    if (save())
        return true;
    reportSaveFailure();
    return false;
}

void TuMoCompetitionEdit::createDays()
{
    int at = firstDayIndex;
    QWidget *page = pageLayout->parentWidget();
    // One editor per day of working, inserted in order from firstDayIndex. Each reports changed
    // matches, built groups and stored matches back, and receives every new ranking.
    for (const TuMoMatchDay &day : qAsConst(working.m_matchDays)) {
        TuMoMatchDayEdit *editor = new TuMoMatchDayEdit(page, day, working.type, working.state);
        pageLayout->insertWidget(at++, editor);
        days << editor;
        connect(editor, &TuMoMatchDayEdit::matchesChanged, this, &TuMoCompetitionEdit::updateMatches);
        connect(editor, &TuMoMatchDayEdit::groupsBuilt, this, &TuMoCompetitionEdit::dayBuilt);
        connect(editor, &TuMoMatchDayEdit::matchStored, this, &TuMoCompetitionEdit::matchStored);
        connect(this, &TuMoCompetitionEdit::newCompetitionRanking, editor, &TuMoMatchDayEdit::newCompetitionRanking);
    }
}

void TuMoCompetitionEdit::dayBuilt(const TuMoMatchDay &before, const TuMoMatchDay &after)
{
    // Filling a day's group editors feeds their values back through the same slots as at
    // opening; where the saved copy still holds the day as it was, it takes that form too,
    // so that opening a day does not count as a change.
    const int index = days.indexOf(qobject_cast<TuMoMatchDayEdit *>(sender()));
    // Skipped when the sender is no known day, the saved copy lacks that day, or its day already
    // differs, so that real changes still show.
    if (index < 0 || index >= saved.m_matchDays.size() || !(saved.m_matchDays.at(index) == before))
        return;
    QVector<TuMoMatchDay> savedDays = saved.m_matchDays;
    savedDays[index] = after;
    saved = saved.withMatchDays(savedDays);
}

void TuMoCompetitionEdit::matchStored(const TuMoMatch &match)
{
    // The file holds the match as the dialog wrote it, so the copy that stands for the
    // file takes it too: it is no unsaved change, undo keeps it and no later save writes
    // the old result back. The file finds a match by its number, wherever it is shown.
    for (TuMoMatchDay &day : saved.m_matchDays) {
        for (TuMoMatchGroup &group : day.m_groups) {
            for (TuMoMatch &stored : group.m_matchList) {
                // The first match with the same number takes the dialog's version and is pointed
                // at the saved copy.
                if (stored.number() == match.number()) {
                    stored = match;
                    stored.setCompetition(&saved);
                    return;
                }
            }
        }
    }
}

void TuMoCompetitionEdit::undoAll()
{
    // Everything returns to the saved copy, the days, groups and results included; the
    // choice to ignore the out-of-competition marks belongs to the open window and stays.
    const bool ignoring = working.ignoreOutOfCompetition;
    working = saved;
    working.ignoreOutOfCompetition = ignoring;
    // Deleting the editors takes them off the page; createDays() rebuilds them from the restored
    // days at the same place.
    qDeleteAll(days);
    days.clear();
    createDays();
    refresh();
}

void TuMoCompetitionEdit::print()
{
    // Printing needs a stored competition without unsaved changes.
    if (working.ID != 0 && !isModified()) {
        TuMoPrintDialog::run(this, tumoDb, working);
        return;
    }
    Prompter::instance()->message(this, QMessageBox::Information, windowTitle(),
                                  tr("Die Daten wurden bearbeitet!<br>Bitte speichern Sie diese vor dem Drucken ab."));
}

void TuMoCompetitionEdit::updateMatches()
{
    // One built copy feeds both the rankings and the substitutes; each day editor refreshes its
    // own matches.
    TuMoCompetition competition = buildCompetition();
    updateRankings(competition);
    for (TuMoMatchDayEdit *editor : qAsConst(days))
        editor->updateMatches();
    if (substitutes) {
        TuMoSubstitudeList all = competition.getSubstitudes();
        substitutes->setList(all);
    }
}

void TuMoCompetitionEdit::updateRankings(TuMoCompetition &competition)
{
    TuMoRankingList list;
    competition.ranking(list);
    // Sorted before both the table and the day editors receive it.
    list.sort();
    ranking->update(list);
    emit newCompetitionRanking(list);
}

QWidget *TuMoCompetitionEdit::substitutesPanel(QWidget *parent)
{
    QWidget *panel = new QWidget(parent);
    QVBoxLayout *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QHBoxLayout *header = new QHBoxLayout;
    DetailToggleButton *button = new DetailToggleButton(panel, true);
    connect(button, &QToolButton::toggled, this, &TuMoCompetitionEdit::toggleSubstitudes);
    header->addWidget(button);
    header->addWidget(new QLabel(QStringLiteral(" ") + tr("Ersatzspieler"), panel));
    header->addStretch(10);
    layout->addLayout(header);
    substitutes = new TuMoSubstitudeViewer(tumoDb, panel);
    layout->addWidget(substitutes);
    QPointer<DetailToggleButton> guard = button;
    // Toggles the substitutes section once, 100 ms after opening; the click is skipped if the
    // button is gone.
    QTimer::singleShot(100, this, [guard]() {
        if (guard)
            guard->click();
    });
    return panel;
}

void TuMoCompetitionEdit::toggleSubstitudes(bool open)
{
    if (substitutes)
        substitutes->setVisible(open);
}

void TuMoCompetitionEdit::slotName(QString text)
{
    working.setName(text);
}

void TuMoCompetitionEdit::slotCompetitionChanged(TuMoCompetitionHeader)
{
}

void TuMoCompetitionEdit::slotCompetitionRemoved(int ID)
{
    // Only the removal of this editor's own stored competition matters.
    if (ID != working.ID || ID == 0)
        return;
    // The question runs its own event loop, during which the editor may be closed.
    QPointer<TuMoCompetitionEdit> alive(this);
    const bool keep = askToKeepRemovedRecord(this);
    if (!alive)
        return;
    if (keep) {
        working = buildCompetition();
        // With ID 0, save() takes the competition as modified and stores it as a new record.
        working.ID = 0;
        saveAndReport();
        return;
    }
    working = buildCompetition();
    // With saved equal to working, isModified() reports no change when the window closes.
    saved = working;
    // Closing from inside the database's signal would delete the editor under the
    // caller's feet; the close waits for the event loop.
    QTimer::singleShot(0, this, &QWidget::close);
}

void TuMoCompetitionEdit::toggleContent(bool open)
{
    content->setVisible(open);
}

void TuMoCompetitionEdit::toggleOptions(bool open)
{
    options->setVisible(open);
}

void TuMoCompetitionEdit::disciSelected(const KesuDBString *entry)
{
    // A missing entry clears the discipline and leaves the age list as it is.
    if (!entry) {
        working.discipline = 0;
        return;
    }
    working.discipline = entry->id;
    // The list reports the class it keeps or falls back to, which stores it.
    fillAgeClasses();
}

void TuMoCompetitionEdit::ageSelected(const KesuDBString *entry)
{
    if (!entry) {
        working.ageClass = 0;
        return;
    }
    // A class that is not strict is stored negated: ID 4 without strict, for example, becomes -4.
    working.ageClass = strict->isChecked() ? entry->id : -entry->id;
    updateTeamChoice();
}

void TuMoCompetitionEdit::toggleStrict(int state)
{
    // Keeps the class and flips only the sign; 0 stays 0.
    working.ageClass = state == Qt::Checked ? qAbs(working.ageClass) : -qAbs(working.ageClass);
    updateTeamChoice();
}

void TuMoCompetitionEdit::classSelected(QString text)
{
    working.competitionClass = text;
    updateTeamChoice();
}

void TuMoCompetitionEdit::rankingPointsSelected(const KesuDBString *entry)
{
    // A missing entry stores 0; the rankings depend on the points system, so they are recomputed.
    working.rankingPointsId = entry ? entry->id : 0;
    updateMatches();
}

void TuMoCompetitionEdit::displayNameSelected(const KesuDBString *entry)
{
    working.displayNameKind = entry ? entry->id : 0;
    updateMatches();
}

void TuMoCompetitionEdit::logoTypeSelected(const KesuDBString *entry)
{
    working.logoKind = entry ? entry->id : 0;
    updateMatches();
}

void TuMoCompetitionEdit::regularTimeSelected(int minutes)
{
    working.regularTime = minutes;
}

void TuMoCompetitionEdit::breakTimeSelected(int minutes)
{
    working.breakTime = minutes;
}

void TuMoCompetitionEdit::injuryTimeSelected(int minutes)
{
    working.injuryTime = minutes;
}

void TuMoCompetitionEdit::updateTeamChoice()
{
    // The team choice is offered only during preparation, and only with a ranking table and a
    // database.
    if (!ranking || working.state != TuMoCompetition::Preparation || !tumoDb)
        return;
    TuMoTeamData filter;
    // A negative discipline filters as 0.
    filter.discipline = qMax(0, working.discipline);
    filter.ageClass = working.ageClass;
    filter.storedClass = working.competitionClass;
    KesuDBList<TuMoTeamData> teams;
    tumoDb->getTeams(teams, &filter);
    ranking->setTeams(teams);
}

void TuMoCompetitionEdit::mapTeam(int index, int ID)
{
    // Placeholder teams are numbered from -1 downwards: row 0 maps placeholder -1, and row 2
    // placeholder -3. Clearing a mapping (ID 0) also drops the out-of-competition mark of row
    // number index + 1.
    working.mapTeam(-(index + 1), ID);
    if (ID == 0)
        working.unsetOutOfCompetition({index + 1});
    updateMatches();
}

void TuMoCompetitionEdit::setTeamname(int row, QString name)
{
    working.setTeamName(row, name);
    updateMatches();
}

void TuMoCompetitionEdit::setOOC(QList<int> rows)
{
    working.setOutOfCompetition(rows);
    updateMatches();
}

void TuMoCompetitionEdit::unsetOOC(QList<int> rows)
{
    working.unsetOutOfCompetition(rows);
    updateMatches();
}

void TuMoCompetitionEdit::createCertificate()
{
    // A copy: the editor may close while the file dialog is open.
    const TuMoCompetition competition = working;
    TuMoCertificateExport::exportCertificates(competition);
}

bool TuMoCompetitionEdit::refuseUnsaved(const QString &title, const QString &lineBreak)
{
    // Returns true when it refuses, that is, when the competition is unsaved or was never stored;
    // lineBreak separates the two sentences of the notice.
    if (working.ID != 0 && !isModified())
        return false;
    Prompter::instance()->message(this, QMessageBox::Information, title,
                                  tr("Die Daten wurden bearbeitet!") + lineBreak
                                      + tr("Bitte speichern Sie diese vor dem Export ab."));
    return true;
}

void TuMoCompetitionEdit::createHtml()
{
    if (refuseUnsaved(tr("Homepage export"), QStringLiteral("<br>")))
        return;
    const QString defaultName = DateiDialog::checkFilename(working.name, false) + QStringLiteral(".html");
    QPointer<TuMoCompetitionEdit> alive(this);
    const QString fileName = Prompter::instance()->saveFileName(nullptr, tr("Homepage export"), defaultName,
                                                                QStringLiteral("HTML document ( *.html  )"));
    // The file dialog runs its own event loop; a closed editor or a cancelled choice writes
    // nothing.
    if (!alive || fileName.isEmpty())
        return;
    QString error;
    // The page gets the league address, which is empty when the service parameters fail the check,
    // and today's date.
    if (!writeHomepagePage(fileName, homepagePage(working, resultsServiceUrl(), QDate::currentDate()), &error)) {
        Prompter::instance()->message(this, QMessageBox::Warning, tr("Homepage export"),
                                      tr("Die Datei %1 konnte nicht geschrieben werden:<br>%2")
                                          .arg(fileName.toHtmlEscaped(), error.toHtmlEscaped()));
        return;
    }
    // Once written, the page is opened for viewing.
    Prompter::instance()->openUrl(QUrl::fromLocalFile(fileName));
}

void TuMoCompetitionEdit::createCycleball()
{
    if (refuseUnsaved(tr("Cycleball export"), QStringLiteral("<p>")))
        return;
    // The client takes what it needs of the competition before it waits; the editor may
    // close while it waits or asks, and is not looked at afterwards.
    ServiceClient client(this);
    client->exportCompetition(working);
}

QString TuMoCompetitionEdit::resultsServiceUrl() const
{
    // Empty when the results-service parameters do not pass the check.
    if (!Vandor::checkParameters(working.cycleball, nullptr, true))
        return QString();
    return Vandor::leagueUrl(working.cycleball);
}

bool TuMoCompetitionEdit::createXML()
{
    if (refuseUnsaved(tr("XML export"), QStringLiteral("<p>")))
        return false;
    // A copy: the editor may close while the file dialog is open.
    const TuMoCompetition competition = working;
    QPointer<TuMoCompetitionEdit> alive(this);
    TuMoMeldeExport exporter(tumoDb);
    // A failed or cancelled export offers no mail.
    if (!exporter.exportCompetition(competition))
        return false;
    // The mail is offered only while the editor still exists.
    if (alive)
        exporter.offerMail(competition);
    return true;
}

bool TuMoCompetitionEdit::merge(const TuMoCompetition &update)
{
    // Days are merged by position, so the counts must match.
    if (update.m_matchDays.size() != days.size()) {
        Prompter::instance()->message(this, QMessageBox::Critical, tr("update"),
                                      tr("Die Anzahl der Tage passt nicht zum Wettkampf!"));
        return false;
    }
    // Each day asks about its differences; the editor may close meanwhile.
    QPointer<TuMoCompetitionEdit> alive(this);
    bool any = false;
    for (int i = 0; i < days.size(); ++i) {
        const bool taken = days.at(i)->mergeUpdate(update.m_matchDays.at(i));
        if (!alive)
            return false;
        // Every day is asked, even after an earlier one has taken changes.
        any = any || taken;
    }
    if (!any) {
        Prompter::instance()->message(this, QMessageBox::Information, tr("update"),
                                      tr("Die Daten sind identisch oder es wurden keine Unterschiede übernommen."));
        return false;
    }
    // working takes the merged days, and refresh() shows them.
    working = buildCompetition();
    refresh();
    return true;
}

void TuMoCompetitionEdit::toggleIgnoreOOC(bool checked)
{
    working.ignoreOutOfCompetition = checked;
    // refresh() ends in updateMatches(), so the rankings are recomputed with or without the marks.
    refresh();
}

void TuMoCompetitionEdit::responsibleSelected(int ID)
{
    working.responsible = ID;
    // The footer placeholder follows the responsible person.
    showResponsible();
}

void TuMoCompetitionEdit::remarkChanged()
{
    working.remark = remark->toPlainText();
}

void TuMoCompetitionEdit::footerChanged()
{
    working.footer = footer->toPlainText();
}

void TuMoCompetitionEdit::entryFeeChanged(double fee)
{
    // Fee and currency are stored as one pair; each slot keeps the other half as it is.
    working.setEntryFee(fee, working.currency());
}

void TuMoCompetitionEdit::currencyChanged(QString text)
{
    working.setEntryFee(working.entryFee(), text);
}

void TuMoCompetitionEdit::subdomainChanged(QString text)
{
    working.cycleball.subdomain = text;
}

void TuMoCompetitionEdit::oidChanged(QString text)
{
    working.cycleball.leagueOid = text;
}

void TuMoCompetitionEdit::saisonChanged(QString text)
{
    working.cycleball.season = text;
}

void TuMoCompetitionEdit::transitSate()
{
    QObject *button = sender();
    if (!button)
        return;
    // Only the buttons of other states carry the property; anything else is ignored.
    const QVariant target = button->property(transitProperty);
    if (!target.isValid())
        return;
    transitTo(target.toInt());
}

bool TuMoCompetitionEdit::transitTo(int target)
{
    // The check looks at the results and teams as the editors hold them.
    working = buildCompetition();
    const int before = working.state;
    // setState() may refuse, leaving its reason in working.message.
    if (!working.setState(target)) {
        Prompter::instance()->message(this, QMessageBox::Information, windowTitle(),
                                      tr("Der Wettkampf kann nicht überführt werden!<br><p>%1").arg(working.message));
        return false;
    }
    QPointer<TuMoCompetitionEdit> alive(this);
    Prompter::instance()->message(
        this, QMessageBox::Information, windowTitle(),
        tr("Der Wettkampf wird jetzt in den neuen Zustand überführt !<br><p>Die Daten werden gespeichert und dieser "
           "Dialog geschlossen.<br>Der Wettkampf steht dann in der entsprechenden Liste zur weiteren Bearbeitung zur "
           "Verfügung."));
    // An editor closed meanwhile moves nothing.
    if (!alive)
        return false;
    if (!save()) {
        // The state moves only with a stored competition; the old one stays in force.
        const QString failure = working.message;
        working.state = before;
        working.message = failure;
        reportSaveFailure();
        return false;
    }
    // After a successful save the editor closes, and the competition is then found in the listing
    // of its new state.
    close();
    return true;
}
