// Shows a record listing of clubs and an editor of one club, so that the editing
// framework can be looked at. The register is a throw-away file in a temporary folder.
#include "addressdb.h"
#include "kesudblisting.h"
#include "kesudialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Reads the club with the given id once, at construction, and shows its name, city and contact in
// line edits. buttonRow then adds the buttons chosen by the bits in buttons below the form.
class ClubEditor : public KesuDialog
{
public:
    ClubEditor(AddressDB *db, int id, int buttons = SaveButton | HelpButton) : KesuDialog(nullptr, db, 0), id(id)
    {
        Club club;
        db->getVerein(club, id);
        setWindowTitle(QStringLiteral("Verein: %1").arg(club.name()));
        QVBoxLayout *layout = new QVBoxLayout(this);
        QFormLayout *form = new QFormLayout;
        form->addRow(QStringLiteral("Name"), new QLineEdit(club.name(), this));
        form->addRow(QStringLiteral("Ort"), new QLineEdit(club.contact().city(), this));
        form->addRow(QStringLiteral("Ansprechpartner"), new QLineEdit(club.contact().name(), this));
        layout->addLayout(form);
        layout->addStretch();
        buttonRow(layout, buttons);
    }
    // Tells the base dialog which record it edits: always the id given at construction.
    int currentID() override { return id; }

private:
    int id;
};

class ClubListing : public KesuDBListing
{
public:
    // initList is called here and not by the base constructor, because only from this constructor
    // does the call reach the override.
    explicit ClubListing(AddressDB *db) : KesuDBListing(nullptr, db) { initList(); }

    QString title() override { return QStringLiteral("Vereine"); }
    QString childName() override { return QStringLiteral("Sportler"); }

    // Rebuilds the tree from scratch on each call. Column 0 keeps the club id under UserRole, and
    // every row starts unchecked; the base class's initList then runs on the finished tree.
    void initList() override
    {
        tree->clear();
        tree->setHeaderLabels({QStringLiteral("Verein"), QStringLiteral("Ort")});
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        for (const Club &club : qAsConst(clubs)) {
            QTreeWidgetItem *row = new QTreeWidgetItem(tree, {club.name(), club.contact().city()});
            row->setData(0, Qt::UserRole, club.id());
            row->setCheckState(0, Qt::Unchecked);
        }
        tree->sortItems(0, Qt::AscendingOrder);
        tree->resizeColumnToContents(0);
        KesuDBListing::initList();
    }

    // The second argument is ignored; the editor is made on the heap without a parent and handed
    // to the caller.
    KesuDialog *openEntry(int id, bool) override
    {
        KesuDialog *editor = new ClubEditor(db, id);
        editor->activate();
        return editor;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    AddressDB db;
    // The register file lies in the temporary folder and goes with it when main returns; a failed
    // open ends with exit code 1.
    if (!db.open(folder.filePath(QStringLiteral("demo.ldb"))))
        return 1;
    const QList<QStringList> clubs{{"RV Adler Aachen", "Aachen", "Anna Alt"},
                                   {"RSV Blitz", "Bremen", "Ben Berg"},
                                   {"SC Comet", "Celle", "Carl Clausen"},
                                   {"RMSV Dynamo", "Dresden", "Dora Dahl"}};
    // An id of 0 counts as not yet set, so first takes the first non-zero id that addVerein
    // returns.
    int first = 0;
    for (const QStringList &c : clubs) {
        Club club;
        club.setName(c.at(0));
        club.contact().setCity(c.at(1));
        club.contact().setFullName(c.at(2));
        const int id = db.addVerein(club);
        if (!first)
            first = id;
    }

    ClubListing listing(&db);
    listing.setWindowTitle(QStringLiteral("Vereinsverwaltung"));
    // Rows count after sorting by name: RMSV Dynamo, RSV Blitz, RV Adler Aachen, SC Comet. So rows
    // 1 and 2 are RSV Blitz and RV Adler Aachen, and itemClicked then lets the listing react to
    // these checks as if they had been clicked.
    listing.treeWidget()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    listing.treeWidget()->topLevelItem(2)->setCheckState(0, Qt::Checked);
    listing.itemClicked();
    listing.resize(560, 320);
    listing.move(40, 40);
    listing.show();

    KesuDialog *editor = listing.openEntry(first, false);
    editor->move(660, 40);
    // Every button of the row, with the help button moved up by the undo button.
    ClubEditor all(&db, first + 1, 63);
    // This editor lives on the stack, so closing it must not delete it.
    all.setAttribute(Qt::WA_DeleteOnClose, false);
    all.move(660, 260);
    all.show();
    return app.exec();
}
