// Shows the import/export file dialog and a title bar, so that they can be looked at.
#include "dateidialog.h"
#include "peltotitle.h"
#include "resizelabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Titel"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new PeltoTitle(QStringLiteral("Spielplan")));
    auto *score = new ResizeLabel(&window);
    // Stretch factor 10 gives the score label most of the window's spare height below the title.
    layout->addWidget(score, 10);
    score->setContentSize(QSize(90, 60));
    score->setText(QStringLiteral("<b>3 : 2</b>"));
    window.resize(500, 260);
    window.move(40, 40);
    window.show();

    bool interactive = false;
    // The flag stays false; its address is handed to the dialog together with the other arguments
    // as they stand.
    DateiDialog dialog(nullptr, true, nullptr, 5, &interactive);
    dialog.setFilename(QStringLiteral("meldungen/liga.xml"));
    dialog.move(600, 40);
    // The dialog is a separate top-level window, placed at x 600 so that both windows are visible
    // side by side.
    dialog.show();
    return app.exec();
}
