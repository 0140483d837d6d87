#include "prompter.h"
#include "tumotest.h"

#include <QDialog>
#include <QTimer>

// The real prompter's answers when a box is closed without a choice, and the prompter of
// a program that is ending, which answers everything that way without showing anything.
class TestPrompter : public QObject
{
    Q_OBJECT

private slots:
    void escapeAnswer_data();
    void escapeAnswer();
    void boxClosedFromOutsideIsCancelled_data();
    void boxClosedFromOutsideIsCancelled();
    void cancellingPrompterShowsNothing();
};

void TestPrompter::escapeAnswer_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("question") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("with cancel") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                 << int(QMessageBox::Cancel);
    QTest::newRow("replace or abort") << int(QMessageBox::Yes | QMessageBox::Abort) << int(QMessageBox::Abort);
    QTest::newRow("notice") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("ok or cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
    QTest::newRow("no way out") << int(QMessageBox::Save | QMessageBox::Discard) << int(QMessageBox::NoButton);
    QTest::newRow("no buttons") << int(QMessageBox::NoButton) << int(QMessageBox::NoButton);
}

void TestPrompter::escapeAnswer()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QCOMPARE(int(CancellingPrompter::escapeAnswer(QMessageBox::StandardButtons(buttons))), answer);
    CancellingPrompter cancelling;
    QCOMPARE(int(cancelling.message(nullptr, QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                                    QMessageBox::StandardButtons(buttons), QMessageBox::NoButton)),
             answer);
}

void TestPrompter::boxClosedFromOutsideIsCancelled_data()
{
    escapeAnswer_data();
}

void TestPrompter::boxClosedFromOutsideIsCancelled()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    // The way an ending program closes its open dialogs.
    bool rejected = false;
    QTimer::singleShot(0, this, [&rejected] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog) {
            dialog->reject();
            rejected = true;
        }
    });
    QtPrompter real;
    const QMessageBox::StandardButton got =
        real.message(nullptr, QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                     QMessageBox::StandardButtons(buttons), QMessageBox::NoButton);
    QVERIFY(rejected);
    QCOMPARE(int(got), answer);
}

void TestPrompter::cancellingPrompterShowsNothing()
{
    CancellingPrompter ending;
    Prompter &cancelling = ending;
    QDialog dialog;
    QCOMPARE(cancelling.exec(&dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(cancelling.choice(nullptr, QMessageBox::Question, QString(), QString(), {"a", "b", "c"}, 0, 2), 2);
    QString text = QStringLiteral("alt");
    QVERIFY(!cancelling.getText(nullptr, QString(), QString(), &text));
    QCOMPARE(text, QStringLiteral("alt"));
    QVERIFY(cancelling.openFileName(nullptr, QString(), QString(), QString()).isEmpty());
    QVERIFY(!cancelling.openUrl(QUrl(QStringLiteral("http://127.0.0.1/"))));
}

TUMO_TEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
