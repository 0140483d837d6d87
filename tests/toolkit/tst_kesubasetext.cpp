#include "faketranslator.h"
#include "kesubasetext.h"
#include "tumotest.h"

class TestKesuBaseText : public QObject
{
    Q_OBJECT

private slots:
    void sourceTexts_data();
    void sourceTexts();
    void translatedInTheirContextAtEveryCall();
};

void TestKesuBaseText::sourceTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // The array order must match the ids, because row id reads texts[id]. It holds 24 texts, and
    // the "above" row uses 24, the first id past them.
    const char *texts[] = {"Save", "Open", "Close", "Delete", "Cancel", "&Copy", "Cu&t", "&Paste",
                           "Discard", "Ok", "Duplizieren", "Bearbeiten", "Help", "Print", "Printer",
                           "Print Preview", "Reglement", "Browse...", "Prüfen", "Abort", "Tauschen",
                           "%1 already exists.\nDo you want to replace it?",
                           "Are sure you want to delete '%1'?", "DE"};
    for (int id = 0; id < KesuBaseTextCount; ++id)
        QTest::addRow("%d", id) << id << QString::fromUtf8(texts[id]);
    QTest::newRow("below") << -1 << QStringLiteral("????");
    QTest::newRow("above") << 24 << QStringLiteral("????");
    QTest::newRow("far") << 1000 << QStringLiteral("????");
}

void TestKesuBaseText::sourceTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(kesuBaseText(id), text);
}

void TestKesuBaseText::translatedInTheirContextAtEveryCall()
{
    FakeTranslator english;
    english.add("KesuBaseText", "DE", QStringLiteral("GB"));
    // Ok is translated in the QPlatformTheme context, not in KesuBaseText. The QLineEdit entry for
    // the same word must not be used.
    english.add("QPlatformTheme", "Ok", QStringLiteral("OK"));
    english.add("KesuBaseText", "Prüfen", QStringLiteral("Check"));
    english.add("QLineEdit", "Ok", QStringLiteral("wrong context"));
    // Before the translator is installed the language code is DE; afterwards it is GB, with no
    // reset in between.
    QCOMPARE(kesuBaseText(KesuTextLanguageCode), QStringLiteral("DE"));
    QCoreApplication::installTranslator(&english);
    QCOMPARE(kesuBaseText(KesuTextLanguageCode), QStringLiteral("GB"));
    QCOMPARE(kesuBaseText(KesuTextOk), QStringLiteral("OK"));
    QCOMPARE(kesuBaseText(KesuTextCheck), QStringLiteral("Check"));
    QCoreApplication::removeTranslator(&english);
    // Once the translator is removed, the source text comes back on the next call.
    QCOMPARE(kesuBaseText(KesuTextOk), QStringLiteral("Ok"));
}

TUMO_TEST_MAIN(TestKesuBaseText)
#include "tst_kesubasetext.moc"
