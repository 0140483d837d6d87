/*
 * Shows one match day of a competition. Except for tournaments, a header holds a fold button, a
 * lock button once the competition is past preparation, a name field and a summary of teams and
 * matches per group. Below it a details area receives one TuMoMatchGroupEdit per group. These
 * editors are built once and lazily by buildGroups: after the first paint of the opened details,
 * or when groupEditors or mergeUpdate need them. Until then getMatchDay and the summary work from
 * the stored day, afterwards from the editors. freeze protects the day after confirmation and
 * passes the lock to every group editor through frozen.
 */
#include "tumomatchdayedit.h"

#include "detailtogglebutton.h"
#include "kesuicon.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumomatchgroupedit.h"
#include "tumorankingpoints.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TuMoMatchDayEdit::TuMoMatchDayEdit(QWidget *parent, const TuMoMatchDay &source, int type, int state)
    : QWidget(parent), day(source), competitionType(type), competitionState(state)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);

    // A tournament day has no header, so detailButton, protect, nameEdit and summary stay null and
    // the details are never folded.
    if (competitionType != TuMoCompetition::Tournament) {
        QHBoxLayout *header = new QHBoxLayout;
        detailButton = new DetailToggleButton(this, true);
        connect(detailButton, &QToolButton::toggled, this, &TuMoMatchDayEdit::toggleDetails);
        header->addWidget(detailButton);
        if (competitionState > TuMoCompetition::Preparation) {
            protect = new QToolButton(this);
            protect->setCheckable(true);
            protect->setIcon(kesuIcon(KesuIconLock));
            // Checked before the connection, so the stored lock does not start freeze.
            protect->setChecked(day.isProtected);
            connect(protect, &QToolButton::toggled, this, &TuMoMatchDayEdit::freeze);
            header->addWidget(protect);
        }
        header->addWidget(new QLabel(QStringLiteral(" ") + tr("Name:"), this));
        nameEdit = new QLineEdit(this);
        connect(nameEdit, &QLineEdit::textChanged, this, &TuMoMatchDayEdit::slotName);
        header->addWidget(nameEdit);
        summary = new QLabel(this);
        header->addWidget(summary);
        header->addStretch(10);
        layout->addLayout(header);
    }

    details = new QWidget(this);
    QHBoxLayout *row = new QHBoxLayout(details);
    row->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(details);
    // Until its groups are built the day keeps about the room they will take, so that
    // the days below it stay out of sight.
    details->setMinimumHeight(4 * (fontMetrics().height() + 12));
    details->installEventFilter(this);

    // Nothing is built yet, so the name and summary come from the stored day.
    updateAll();

    if (detailButton) {
        // The day folds 100 ms from now; being painted open until then does not build its
        // groups, only being opened afterwards (or asked for them) does.
        foldPending = true;
        QPointer<DetailToggleButton> button = detailButton;
        // The timer has this widget as context and is dropped if the widget goes first; the
        // QPointer covers a button deleted in the meantime.
        QTimer::singleShot(100, this, [this, button]() {
            foldPending = false;
            if (button)
                button->click();
        });
    }
}

TuMoMatchDayEdit::~TuMoMatchDayEdit() = default;

bool TuMoMatchDayEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Building widgets while painting is not allowed: the build follows right after.
    if (watched == details && event->type() == QEvent::Paint && !built && !buildQueued
        && !foldPending) {
        buildQueued = true;
        // If groupEditors builds the groups before this queued call runs, the built check makes
        // the call do nothing.
        QTimer::singleShot(0, this, &TuMoMatchDayEdit::buildGroups);
    }
    return QWidget::eventFilter(watched, event);
}

const QList<TuMoMatchGroupEdit *> &TuMoMatchDayEdit::groupEditors()
{
    buildGroups();
    return groups;
}

void TuMoMatchDayEdit::buildGroups()
{
    if (built)
        return;
    // Set first, so a second call, queued or direct, returns at once.
    built = true;
    const TuMoMatchDay before = getMatchDay();
    QHBoxLayout *row = static_cast<QHBoxLayout *>(details->layout());
    for (const TuMoMatchGroup &group : qAsConst(day.m_groups)) {
        // The editors are children of details and therefore fold with it.
        TuMoMatchGroupEdit *editor = new TuMoMatchGroupEdit(details, group, competitionType, competitionState);
        groups << editor;
        row->addWidget(editor, 0, Qt::AlignTop);
        connect(editor, &TuMoMatchGroupEdit::matchesChanged, this, &TuMoMatchDayEdit::matchesChanged);
        connect(editor, &TuMoMatchGroupEdit::matchStored, this, &TuMoMatchDayEdit::matchStored);
        connect(this, &TuMoMatchDayEdit::newCompetitionRanking, editor, &TuMoMatchGroupEdit::newCompetitionRanking);
        connect(this, &TuMoMatchDayEdit::frozen, editor, &TuMoMatchGroupEdit::freeze);
        // On an already protected day every new group editor starts frozen.
        if (day.isProtected)
            editor->freeze();
        // Widgets added to a parent that is already shown stay hidden until shown explicitly.
        if (details->isVisible())
            editor->show();
    }
    // The placeholder height is dropped now that the real group editors take the room.
    details->setMinimumHeight(0);
    const TuMoMatchDay after = getMatchDay();
    if (!(after == before))
        emit groupsBuilt(before, after);
}

TuMoMatchDay TuMoMatchDayEdit::getMatchDay() const
{
    // Before the build the stored day is returned as it is; afterwards name and lock come from
    // this widget and the groups from the editors.
    if (!built)
        return day;
    TuMoMatchDay out;
    out.name = day.name;
    out.isProtected = day.isProtected;
    out.m_groups.reserve(groups.size());
    for (const TuMoMatchGroupEdit *editor : groups)
        out.m_groups.append(editor->matchGroup());
    return out;
}

void TuMoMatchDayEdit::ranking(TuMoRankingList &list) const
{
    getMatchDay().ranking(list);
}

void TuMoMatchDayEdit::updateAll()
{
    if (nameEdit)
        nameEdit->setText(day.name);
    if (!summary)
        return;
    // For example, two groups of 4 and 5 teams with 6 and 10 matches give " 2 Gruppen, 4/5
    // Mannschaften, 6/10 Spiele"; a single group gets no group count.
    const int n = day.m_groups.size();
    QString text;
    if (n >= 2)
        text += QStringLiteral(" ") + tr("%1 Gruppen, ").arg(n);
    QString teams;
    QString matches;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            teams += QLatin1Char('/');
            matches += QLatin1Char('/');
        }
        if (built) {
            teams += QString::number(groups.at(i)->teamCount());
            matches += QString::number(groups.at(i)->matchCount());
        } else {
            // Before the build a group's team count is the size of its ranking list.
            TuMoRankingList list;
            day.m_groups.at(i).ranking(list);
            teams += QString::number(list.size());
            matches += QString::number(day.m_groups.at(i).m_matchList.size());
        }
    }
    text += teams + QStringLiteral(" ") + tr("Mannschaften") + QStringLiteral(", ") + matches + QStringLiteral(" ")
            + tr("Spiele");
    summary->setText(text);
}

void TuMoMatchDayEdit::toggleDetails()
{
    // Only the fold button's toggled signal calls this, so tournament days never get here.
    details->setVisible(detailButton && detailButton->isChecked());
}

void TuMoMatchDayEdit::slotName(QString text)
{
    // simplified() collapses runs of whitespace, and getMatchDay reports this cleaned name.
    day.name = text.simplified();
    qDebug() << "TuMoMatchDayEdit::Name" << text;
}

void TuMoMatchDayEdit::updateMatches()
{
    // Before the build there are no group editors, so nothing is updated.
    for (TuMoMatchGroupEdit *editor : qAsConst(groups))
        editor->updateMatches();
}

void TuMoMatchDayEdit::updateRankings()
{
    for (TuMoMatchGroupEdit *editor : qAsConst(groups))
        editor->updateRanking();
}

bool TuMoMatchDayEdit::mergeUpdate(const TuMoMatchDay &other)
{
    // A protected day takes no merged results.
    if (day.isProtected)
        return false;
    // Groups are merged by position, so both days must have the same number of groups.
    if (other.m_groups.size() != day.m_groups.size()) {
        Prompter::instance()->message(this, QMessageBox::Critical, QStringLiteral("update"),
                                      tr("Die Anzahl der Gruppen passt nicht zum Spieltag") + QStringLiteral("<br>")
                                          + day.name.toHtmlEscaped());
        return false;
    }
    // The merge works through the group editors, so they must exist first.
    buildGroups();
    // Each group asks about its differences; the editor may close meanwhile.
    QPointer<TuMoMatchDayEdit> alive(this);
    bool any = false;
    for (int i = 0; i < groups.size(); ++i) {
        const bool taken = groups.at(i)->mergeUpdate(other.m_groups.at(i));
        if (!alive)
            return false;
        any = any || taken;
    }
    return any;
}

void TuMoMatchDayEdit::freeze()
{
    // A protected day cannot be unlocked here: the button is checked again with its signals
    // blocked, so this slot does not run a second time.
    if (day.isProtected) {
        if (protect) {
            const QSignalBlocker blocker(protect);
            protect->setChecked(true);
        }
        return;
    }
    QString text = tr("Wollen Sie jetzt die <b>Daten abspeichern</b> und alle <b>Spielergebnisse</b> von "
                      "'<b>%1</b>' vor Veränderung schützen?")
                       .arg(day.name.toHtmlEscaped());
    TuMoRankingList list;
    ranking(list);
    const TuMoRankingPoints noPoints;
    list.toHtml(text, -1, -1, &noPoints);
    // The question also warns when the ranking shows that not every match is finished.
    if (!list.isComplete())
        text += QStringLiteral("<p><b><font color=\"red\">") + tr("ACHTUNG:<br>Es sind noch nicht alle Spiele abgeschlossen!")
                + QStringLiteral("</font></b>");
    if (Prompter::instance()->message(this, QMessageBox::Question, tr("Ergebnisse schützen"), text,
                                      QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        // The lock is set before saving so that the saved data includes it; frozen then freezes
        // every group editor.
        day.isProtected = true;
        if (TuMoCompetitionEdit *editor = TuMoCompetitionEdit::ofWidget(this))
            editor->saveAndReport();
        emit frozen();
    } else if (protect) {
        const QSignalBlocker blocker(protect);
        protect->setChecked(false);
    }
}
