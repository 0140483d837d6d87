<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AddressDB</name>
    <message>
        <source>Dem Verein sind noch Sportler zugeordnet!</source>
        <translation>Athletes are still assigned to this club!</translation>
    </message>
    <message>
        <source>Anprechpartner:</source>
        <translation>Contact person:</translation>
    </message>
    <message>
        <source>Fachwart:</source>
        <translation>Sports officer:</translation>
    </message>
    <message>
        <source>Str.:</source>
        <translation>Street:</translation>
    </message>
    <message>
        <source>PLZ:</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Town:</translation>
    </message>
    <message>
        <source>Tel.:</source>
        <translation>Tel.:</translation>
    </message>
    <message>
        <source>Fax.:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Starter</source>
        <translation>Competitor</translation>
    </message>
    <message>
        <source>Nachname:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>geboren:</source>
        <translation>born:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>w</source>
        <translation>f</translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <source>Jahrgang</source>
        <translation>Year of birth</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Nation</translation>
    </message>
</context>
<context>
    <name>ApplicationWindow</name>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>Verbinden...</source>
        <translation>Connect...</translation>
    </message>
    <message>
        <source>Vergleichen...</source>
        <translation>Compare...</translation>
    </message>
    <message>
        <source>Schützen...</source>
        <translation>Protect...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Schrift</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Vordergrund</source>
        <translation>Foreground</translation>
    </message>
    <message>
        <source>Hintergrund</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Tastenbelegung</source>
        <translation>Key assignment</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Namen Format</source>
        <translation>Name format</translation>
    </message>
    <message>
        <source>Dezimal Trennzeichen</source>
        <translation>Decimal separator</translation>
    </message>
    <message>
        <source>,  (Komma)</source>
        <translation>,  (comma)</translation>
    </message>
    <message>
        <source>.  (Punkt)</source>
        <translation>.  (full stop)</translation>
    </message>
    <message>
        <source>Startgemeinschaften ...</source>
        <translation>Combined teams ...</translation>
    </message>
    <message>
        <source>Mannschaften U13/U11</source>
        <translation>Teams U13/U11</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Jury</source>
        <translation>Jury</translation>
    </message>
    <message>
        <source>aktuelle Übung</source>
        <translation>Current routine</translation>
    </message>
    <message>
        <source>Ende Signal</source>
        <translation>End signal</translation>
    </message>
    <message>
        <source>Netzwerkwarnungen</source>
        <translation>Network warnings</translation>
    </message>
    <message>
        <source>Aktualisierung</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Stammverein</source>
        <translation>Home club</translation>
    </message>
    <message>
        <source>Internetzugriff</source>
        <translation>Internet access</translation>
    </message>
    <message>
        <source>Windows Bugfix</source>
        <translation>Windows bug fix</translation>
    </message>
    <message>
        <source>Werkzeuge</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Formulare</source>
        <translation>Forms</translation>
    </message>
    <message>
        <source>alle WB prüfen</source>
        <translation>Check all competitions</translation>
    </message>
    <message>
        <source>Teams melden</source>
        <translation>Register teams</translation>
    </message>
    <message>
        <source>Netzwerk rücksetzen</source>
        <translation>Reset network</translation>
    </message>
    <message>
        <source>InternetAdapter</source>
        <translation>Internet adapter</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>Korrigieren</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>WB Senden</source>
        <translation>Send competition</translation>
    </message>
    <message>
        <source>Sync Dialog</source>
        <translation>Sync dialog</translation>
    </message>
    <message>
        <source>über DaGi</source>
        <translation>About DaGi</translation>
    </message>
    <message>
        <source>über Pelto</source>
        <translation>About Pelto</translation>
    </message>
    <message>
        <source>überTuMo</source>
        <translation>About TuMo</translation>
    </message>
    <message>
        <source>Tutorials</source>
        <translation>Tutorials</translation>
    </message>
    <message>
        <source>Tooltipps</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Wenn Sie die &lt;b&gt;online-Hilfe&lt;/b&gt; oder die &lt;b&gt;Reglementtexte&lt;/b&gt; geöffnet haben, kann es etwas dauern, bis die Dokumente gelesen werden.&lt;br&gt;&lt;br&gt;Bei einigen wenigen Programmen z.B. &lt;b&gt;DaGi und Pelto&lt;/b&gt; müssen Sie das &lt;b&gt;Programm neu starten&lt;/b&gt; damit auch das &lt;b&gt;Hauptfenster die neue Einstellung übernimmt&lt;/b&gt;!</source>
        <translation>If you have opened the &lt;b&gt;online help&lt;/b&gt; or the &lt;b&gt;rulebook texts&lt;/b&gt;, it may take a moment until the documents have been read again.&lt;br&gt;&lt;br&gt;With a few programs, e.g. &lt;b&gt;DaGi and Pelto&lt;/b&gt;, you have to &lt;b&gt;restart the program&lt;/b&gt; so that the &lt;b&gt;main window takes on the new setting too&lt;/b&gt;!</translation>
    </message>
    <message>
        <source>Programm Version</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>Bug-Reports bitte an</source>
        <translation>Please send bug reports to</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>&lt;b&gt;Bitte schliessen Sie die Fenster&lt;/b&gt; mit bearbeiteten Daten.</source>
        <translation>&lt;b&gt;Please close the windows&lt;/b&gt; that hold edited data.</translation>
    </message>
    <message>
        <source>Wechsel der Datenbank nicht möglich!&lt;p&gt;Schließen Sie alle offenen Dialoge und führen danach den Datenbankwechsel aus.</source>
        <translation>The database cannot be changed now!&lt;p&gt;Close all open dialogs, then change the database.</translation>
    </message>
    <message>
        <source>Hinweis:&lt;p&gt;Sie verwenden die &lt;b&gt;alternative Datenbank&lt;/b&gt;&lt;br&gt;&apos;%1&apos;</source>
        <translation>Note:&lt;p&gt;You are using the &lt;b&gt;alternative database&lt;/b&gt;&lt;br&gt;&apos;%1&apos;</translation>
    </message>
    <message>
        <source>Die angegebenen Datei kann nicht verwendet werden!&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>The file given cannot be used!&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Datenbank öffnen</source>
        <translation>Open database</translation>
    </message>
    <message>
        <source>Datenbank (*.ldb)</source>
        <translation>Database (*.ldb)</translation>
    </message>
    <message>
        <source>Sie haben keine Datei ausgewählt.&lt;p&gt;Wollen Sie auf die &lt;b&gt;Standard Datenbank&lt;/b&gt; wechseln?</source>
        <translation>You have not chosen a file.&lt;p&gt;Do you want to switch to the &lt;b&gt;standard database&lt;/b&gt;?</translation>
    </message>
    <message>
        <source>Wie wollen Sie die Datenbank verwenden?&lt;ul&gt;&lt;li&gt;&lt;b&gt;Alternative Datenbank:&lt;/b&gt;&lt;br&gt;Die Datenbank wird anstelle der Standard Datenbank verwendet.&lt;br&gt;Die alternative Datenbank sollte sich &lt;b&gt;niemals auf einem Wechseldatenträger&lt;/b&gt; befinden!&lt;br&gt;&lt;/li&gt;&lt;li&gt;&lt;b&gt;Standard Datenbank:&lt;/b&gt;&lt;br&gt;Die Standard Datenbank wird ersetzt. Dabei werden &lt;b&gt;die derzeitigen Daten überschrieben!&lt;/b&gt;&lt;br&gt;(z.B. Einspielen Datensicherung oder Export)&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>How do you want to use the database?&lt;ul&gt;&lt;li&gt;&lt;b&gt;Alternative database:&lt;/b&gt;&lt;br&gt;The database is used in place of the standard database.&lt;br&gt;The alternative database should &lt;b&gt;never be kept on a removable drive&lt;/b&gt;!&lt;br&gt;&lt;/li&gt;&lt;li&gt;&lt;b&gt;Standard database:&lt;/b&gt;&lt;br&gt;The standard database is replaced, and &lt;b&gt;the current data are overwritten!&lt;/b&gt;&lt;br&gt;(e.g. to restore a backup or an export)&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>alternativ</source>
        <translation>alternative</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; existiert nicht.&lt;p&gt;&lt;b&gt;Soll sie neu angelegt und verwendet werden?&lt;/b&gt;</source>
        <translation>The file &apos;%1&apos; does not exist.&lt;p&gt;&lt;b&gt;Shall it be created and used?&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Die Sicherung ist fehlgeschlagen!&lt;br&gt;&lt;br&gt;&lt;b&gt;</source>
        <translation>The backup has failed!&lt;br&gt;&lt;br&gt;&lt;b&gt;</translation>
    </message>
    <message>
        <source>Möchten Sie diese Einstellung in Zukunft immer verwenden?</source>
        <translation>Do you want to keep this setting from now on?</translation>
    </message>
    <message>
        <source>Toucheingabe</source>
        <translation>Touch input</translation>
    </message>
    <message>
        <source>Ihr PC verfügt über einen Touchbildschirm.&lt;br&gt;&lt;br&gt; Jedoch konnte das benötigte plugin für die &lt;b&gt;virturelle Tastatur nicht gefunden&lt;/b&gt; werden!&lt;br&gt;Entweder die &lt;b&gt;Installation war unvollständig&lt;/b&gt;, oder auf dem PC befindet sich noch eine &lt;b&gt;andere QT Installation&lt;/b&gt; (die irrtümlicher Weise verwendet wird).&lt;br&gt;&lt;br&gt;Die Toucheingabe ist somit leider nicht möglich.</source>
        <translation>Your PC has a touch screen.&lt;br&gt;&lt;br&gt; However, the plugin needed for the &lt;b&gt;virtual keyboard could not be found&lt;/b&gt;!&lt;br&gt;Either the &lt;b&gt;installation was incomplete&lt;/b&gt;, or there is &lt;b&gt;another Qt installation&lt;/b&gt; on the PC (which is being used by mistake).&lt;br&gt;&lt;br&gt;Unfortunately, touch input is therefore not possible.</translation>
    </message>
</context>
<context>
    <name>Athlete</name>
    <message>
        <source>Das Datenfeld &lt;b&gt;Sportler&lt;/b&gt; wurde verallgemeinert und wird als &lt;b&gt;Personen&lt;/b&gt; auch für Kommissäre und Verantwortliche genutzt.&lt;p&gt;Alle bisher gespeicherten Personen werden jetzt als &lt;b&gt;Sportler&lt;/b&gt; gekennzeichnet.&lt;p&gt;Bitte ergänzen Sie selbständig die Kennzeichnung als Kommissär und/oder Verantworlicher.&lt;br&gt;Weitere Hinweise finden Sie in der Hilfe.</source>
        <translation>The data field &lt;b&gt;athlete&lt;/b&gt; has been generalised: as &lt;b&gt;persons&lt;/b&gt; it now also holds commissaires and officials.&lt;p&gt;All persons stored so far are now marked as &lt;b&gt;athletes&lt;/b&gt;.&lt;p&gt;Please mark commissaires and officials as such yourself.&lt;br&gt;You will find more about this in the help.</translation>
    </message>
</context>
<context>
    <name>AthleteSelectionTable</name>
    <message>
        <source>UCI-ID</source>
        <translation>UCI ID</translation>
    </message>
</context>
<context>
    <name>CycleballDialog</name>
    <message>
        <source>Bitte wählen Sie aus.</source>
        <translation>Please choose.</translation>
    </message>
</context>
<context>
    <name>CycleballLive</name>
    <message>
        <source>Die Spielgruppe konnte nicht gefunden werden.&lt;p&gt;Evtl. haben sie bereits Änderungen vorgenommen, aber nocht nicht gespeichert.</source>
        <translation>The match group could not be found.&lt;p&gt;You may have made changes that are not saved yet.</translation>
    </message>
    <message>
        <source>Die Verbindung zum Server ist fehlgeschlagen.</source>
        <translation>The connection to the server failed.</translation>
    </message>
    <message>
        <source>Unter den angegebenen Parametern existiert kein Wettbewerb auf Vandor.&lt;br&gt;Bitte &lt;b&gt;überprüfen Sie die Optionen&lt;/b&gt; ihres Wettbewerbs!</source>
        <translation>There is no competition on Vandor for the given parameters.&lt;br&gt;Please &lt;b&gt;check the options&lt;/b&gt; of your competition!</translation>
    </message>
    <message>
        <source>Der aktuelle Wettbewerb passt nicht zu den Daten auf &apos;Vandor&apos;!</source>
        <translation>The current competition does not match the data on &apos;Vandor&apos;!</translation>
    </message>
    <message>
        <source>Wollen Sie ihre Ergebnisse auf Vandor &lt;b&gt;bereitstellen&lt;/b&gt; (upload) oder die Ergebnisse &lt;b&gt;übernehmen&lt;/b&gt; (download) ?</source>
        <translation>Do you want to &lt;b&gt;provide&lt;/b&gt; your results on Vandor (upload) or &lt;b&gt;take over&lt;/b&gt; its results (download)?</translation>
    </message>
    <message>
        <source>Bitte geben Sie die PIN ein:</source>
        <translation>Please enter the PIN:</translation>
    </message>
    <message>
        <source>Wollen Sie Ihre Ergebnisse online auf Vandor aktualisieren?</source>
        <translation>Do you want to update your results online on Vandor?</translation>
    </message>
    <message>
        <source>Wollen Sie die Ergebnisse auf Vandor monitoren und periodisch übernehmen?</source>
        <translation>Do you want to monitor the results on Vandor and take them over periodically?</translation>
    </message>
</context>
<context>
    <name>CycleballPages</name>
    <message>
        <source>Das Spiel %1 - %2 hat auf Vandor keine Nummer und wird übergangen.</source>
        <translation>The game %1 - %2 has no number on Vandor and is skipped.</translation>
    </message>
</context>
<context>
    <name>DateiDialog</name>
    <message>
        <source>Wählen Sie bitte Format und Name der Datei aus.</source>
        <translation>Please choose the format and the name of the file.</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>interactive</source>
        <translation>interactive</translation>
    </message>
    <message>
        <source>Auswahl der Importdatei</source>
        <translation>Choose the import file</translation>
    </message>
    <message>
        <source>Auswahl der Exportdatei</source>
        <translation>Choose the export file</translation>
    </message>
    <message>
        <source>keine Datei ausgewählt</source>
        <translation>no file chosen</translation>
    </message>
    <message>
        <source>die Datei ist nicht lesebar</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>die angegebene Datei existiert nicht</source>
        <translation>the file given does not exist</translation>
    </message>
    <message>
        <source>Die Datei &lt;b&gt;%1 kann nicht überschrieben werden&lt;/b&gt;!&lt;br&gt;&lt;br&gt;Entweder es fehlen die benötigten &lt;b&gt;Rechte&lt;/b&gt;, oder die Datei wird von einem &lt;b&gt;anderen Programm verwendet&lt;/b&gt;.</source>
        <translation>The file &lt;b&gt;%1 cannot be overwritten&lt;/b&gt;!&lt;br&gt;&lt;br&gt;Either the &lt;b&gt;permissions&lt;/b&gt; needed are missing, or the file is &lt;b&gt;in use by another program&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Der Dateiname wurde korrigiert: &lt;br&gt;%1 --&gt; &lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;Wollen Sie diesen Namen verwenden?</source>
        <translation>The file name has been corrected: &lt;br&gt;%1 --&gt; &lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;Do you want to use this name?</translation>
    </message>
</context>
<context>
    <name>DocCreator</name>
    <message>
        <source>Print Document</source>
        <translation>Print Document</translation>
    </message>
    <message>
        <source>Das Dokument konnte nicht gedruckt werden!</source>
        <translation>The document could not be printed!</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Export Word</source>
        <translation>Export Word</translation>
    </message>
    <message>
        <source>Die Daten %1 konnten nicht erstellt werden!</source>
        <translation>The data %1 could not be created!</translation>
    </message>
    <message>
        <source>Das Verzeichnis ist &lt;b&gt;schreibgeschützt&lt;/b&gt;.&lt;br&gt;Die Datei kann nicht angelegt werden!</source>
        <translation>The folder is &lt;b&gt;write-protected&lt;/b&gt;.&lt;br&gt;The file cannot be created!</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Suchtext:  </source>
        <translation>Search:  </translation>
    </message>
</context>
<context>
    <name>KesuBaseText</name>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Reglement</source>
        <translation>Rulebook</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Tauschen</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>DE</source>
        <translation>GB</translation>
    </message>
</context>
<context>
    <name>KesuDB</name>
    <message>
        <source>Keine Datenbank geöffnet.</source>
        <translation>No database is open.</translation>
    </message>
    <message>
        <source>Die Datenbank ist Zugriffgeschützt.</source>
        <translation>Access to the database is denied.</translation>
    </message>
    <message>
        <source>Die Datenbank ist lesegeschützt.</source>
        <translation>The database is read-protected.</translation>
    </message>
    <message>
        <source>Die Datenbank ist schreibgeschützt.</source>
        <translation>The database is write-protected.</translation>
    </message>
    <message>
        <source>Das Layout konnte nicht gelesen werden.</source>
        <translation>The layout could not be read.</translation>
    </message>
    <message>
        <source>Die Ergebnisse konnten nicht gelesen werden.</source>
        <translation>The results could not be read.</translation>
    </message>
    <message>
        <source>Dies ist keine Datenbank vom erforderlichen Typ!</source>
        <translation>This is not a database of the required type!</translation>
    </message>
    <message>
        <source>Der angegebene Index ist ungültig (&lt;=0).</source>
        <translation>The index given is invalid (&lt;=0).</translation>
    </message>
</context>
<context>
    <name>KesuDBList</name>
    <message>
        <source>Die %1 &lt;b&gt;%2&lt;/b&gt; und &lt;b&gt;%3&lt;/b&gt; sind sehr ähnlich.&lt;p&gt;Handelt es sich um den gleichen %1 ?</source>
        <translation>The %1 entries &lt;b&gt;%2&lt;/b&gt; and &lt;b&gt;%3&lt;/b&gt; are very similar.&lt;p&gt;Are they the same %1?</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; existiert bereits!
</source>
        <translation>%1 &apos;%2&apos; already exists!
</translation>
    </message>
</context>
<context>
    <name>KesuDBListing</name>
    <message>
        <source>Volltextsuche in der Liste</source>
        <translation>Full-text search in the list</translation>
    </message>
    <message>
        <source>Suchtext</source>
        <translation>Search text</translation>
    </message>
    <message>
        <source>child(ren)</source>
        <translation>child(ren)</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Sollen die ausgewählten Einträge gelöscht werden ?</source>
        <translation>Delete the selected entries?</translation>
    </message>
    <message>
        <source>Zeilen</source>
        <translation>rows</translation>
    </message>
    <message>
        <source>ausgewählt</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>Soll dieser Eintrag gelöscht werden ?</source>
        <translation>Delete this entry?</translation>
    </message>
</context>
<context>
    <name>KesuDBSelector</name>
    <message>
        <source>ermöglicht die Bearbeitung des ausgewählten Eintrags</source>
        <translation>lets you edit the selected entry</translation>
    </message>
    <message>
        <source>speichert den ausgewählten Eintrag in der Datenbank</source>
        <translation>saves the selected entry in the database</translation>
    </message>
    <message>
        <source>löscht den ausgewählten Eintrag aus der Datenbank</source>
        <translation>deletes the selected entry from the database</translation>
    </message>
    <message>
        <source>Ein leerer Eintrag kann nicht gespeichert werden!</source>
        <translation>An empty entry cannot be saved!</translation>
    </message>
    <message>
        <source>Der Eintrag ist unbekannt!</source>
        <translation>The entry is unknown!</translation>
    </message>
    <message>
        <source>&lt;html&gt;Sie haben den Eintrag&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; geändert in &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation>&lt;html&gt;You have changed the entry&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; to &lt;b&gt;%2&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Was wollen Sie tun?</source>
        <translation>What do you want to do?</translation>
    </message>
    <message>
        <source>überschreiben</source>
        <translation>overwrite</translation>
    </message>
    <message>
        <source>neu anlegen</source>
        <translation>create new</translation>
    </message>
    <message>
        <source>Der Eintrag befindet sich noch nicht in der Datenbank</source>
        <translation>The entry is not in the database yet</translation>
    </message>
</context>
<context>
    <name>KesuDialog</name>
    <message>
        <source>Die Daten wurden bearbeitet, aber noch nicht gespeichert.&lt;br&gt;&lt;br&gt;Was wollen Sie tun?</source>
        <translation>The data have been edited but not saved yet.&lt;br&gt;&lt;br&gt;What do you want to do?</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht gespeichert werden!</source>
        <translation>The data could not be saved!</translation>
    </message>
    <message>
        <source>Sollen alle Eingaben seit dem letzten &apos;Speichern&apos; gelöscht werden ?</source>
        <translation>Discard everything entered since the last &apos;Save&apos;?</translation>
    </message>
</context>
<context>
    <name>PeltoClock</name>
    <message>
        <source>Umschalten Uhr hoch-/herunter zählen</source>
        <translation>Switch the clock between counting up and counting down</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>PeltoClockConfig</name>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Set + Start</source>
        <translation>Set + Start</translation>
    </message>
    <message>
        <source>Minutenton</source>
        <translation>Minute signal</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>Beep</translation>
    </message>
    <message>
        <source>.wav</source>
        <translation>.wav</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Ausgabe</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Das Dokument konnte nicht gedruckt werden!</source>
        <translation>The document could not be printed!</translation>
    </message>
    <message>
        <source>Die Daten %1 konnten nicht erstellt werden!</source>
        <translation>The data %1 could not be created!</translation>
    </message>
</context>
<context>
    <name>PrinterDialog</name>
    <message>
        <source>Der Druckerdialog konnte nicht geöffnet werden.&lt;br&gt;&lt;br&gt;Wahrscheinlich ist auf dem Computer &lt;b&gt;kein oder kein Standarddrucker&lt;/b&gt; eingerichtet.</source>
        <translation>The printer dialog could not be opened.&lt;br&gt;&lt;br&gt;Probably &lt;b&gt;no printer, or no default printer,&lt;/b&gt; is set up on this computer.</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Are sure you want to delete &apos;%1&apos;?</source>
        <translation>Are you sure you want to delete &apos;%1&apos;?</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>About Qt</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Print Preview</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
</context>
<context>
    <name>TextEditCompletion</name>
    <message>
        <source>ab %1 Zeichen steht pro Wort die Autovervollständigung zur Verfügung</source>
        <translation>auto-completion is offered for each word from %1 characters on</translation>
    </message>
</context>
<context>
    <name>TuMoAdminBase</name>
    <message>
        <source>&lt;b&gt;Bitte schliessen Sie die Fenster&lt;/b&gt; mit bearbeiteten Daten.</source>
        <translation>&lt;b&gt;Please close the windows&lt;/b&gt; that hold edited data.</translation>
    </message>
</context>
<context>
    <name>TuMoApplication</name>
    <message>
        <source>Spielzeit</source>
        <translation>Playing time</translation>
    </message>
    <message>
        <source>Verletzung</source>
        <translation>Injury</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Die alternative Datenbank &apos;%1&apos; kann nicht geöffnet werden.&lt;br&gt;Es wird die Standard Datenbank verwendet.</source>
        <translation>The alternative database &apos;%1&apos; cannot be opened.&lt;br&gt;The standard database is used instead.</translation>
    </message>
    <message>
        <source>Die Datenbank &apos;%1&apos; kann nicht geöffnet werden:&lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Programm wird beendet.</source>
        <translation>The database &apos;%1&apos; cannot be opened:&lt;br&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;&lt;br&gt;The program will now close.</translation>
    </message>
    <message>
        <source>Ende Signal</source>
        <translation>End signal</translation>
    </message>
    <message>
        <source>Dieses Programm ermöglicht sowohl die Verwaltung der Vereinsdaten, als auch die Durchführung von Wettkämpfen im Radball und Radpolo</source>
        <translation>This program manages your club&apos;s data and runs cycle-ball and bike-polo competitions</translation>
    </message>
    <message>
        <source>alternative Datenbank</source>
        <translation>alternative database</translation>
    </message>
    <message>
        <source>Sie verwenden gerade eine alternative Datenbank.&lt;p&gt; Wollen jetzt auf ihre Standard Daten wechseln?</source>
        <translation>You are using an alternative database.&lt;p&gt; Do you want to switch back to your standard data now?</translation>
    </message>
    <message>
        <source>Wettkampf</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>Sie scheinen gerade den zentral verwalteten Wettkampf &lt;b&gt;%1&lt;/b&gt; durchzuführen.&lt;p&gt;Haben Sie den Wettkampf beendet und wollen jetzt auf ihre eigenen Daten wechseln?</source>
        <translation>You seem to be running the centrally managed competition &lt;b&gt;%1&lt;/b&gt;.&lt;p&gt;Have you finished the competition, and do you want to switch back to your own data now?</translation>
    </message>
    <message>
        <source>Bitte schliessen Sie alle Editorfenster und versuche es danach noch einmal.</source>
        <translation>Please close all editor windows and then try again.</translation>
    </message>
    <message>
        <source>Bitte exportieren Sie die Daten jetzt und senden diese an den Verantwortlichen.&lt;p&gt;Nach erfolgreicher Speicherung wird auf ihre Daten zurückgeschaltet.</source>
        <translation>Please export the data now and send them to the person in charge.&lt;p&gt;Once they have been saved, the program switches back to your own data.</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich zurückgeschaltet es stehen ihnen wieder ihre eigenen Daten zur Verfügung</source>
        <translation>The database has been switched back: your own data are available again</translation>
    </message>
    <message>
        <source>Bei der Sicherung der Daten scheint etwas schiefgegangen zu sein.&lt;p&gt;Bitte versuchen Sie es erneut.</source>
        <translation>Something seems to have gone wrong while saving the data.&lt;p&gt;Please try again.</translation>
    </message>
</context>
<context>
    <name>TuMoCardInput</name>
    <message>
        <source>Grund</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>TuMoCardReason</name>
    <message>
        <source>gelbe Karte</source>
        <translation>yellow card</translation>
    </message>
    <message>
        <source>gelb-rote Karte</source>
        <translation>yellow-red card</translation>
    </message>
    <message>
        <source>rote Karte</source>
        <translation>red card</translation>
    </message>
</context>
<context>
    <name>TuMoClubDataWindow</name>
    <message>
        <source>Vereinsdaten</source>
        <translation>Club data</translation>
    </message>
</context>
<context>
    <name>TuMoCompetition</name>
    <message>
        <source>Liga</source>
        <translation>League</translation>
    </message>
    <message>
        <source>Turnier</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Vor- und Finalrunde</source>
        <translation>Preliminary and final round</translation>
    </message>
    <message>
        <source>WorldCup</source>
        <translation>World Cup</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Vorlage</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Vorbereitung</source>
        <translation>Preparation</translation>
    </message>
    <message>
        <source>aktuell</source>
        <translation>current</translation>
    </message>
    <message>
        <source>beendet</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>Mannschaft %1 wurde nicht zugewiesen</source>
        <translation>Team %1 has not been assigned</translation>
    </message>
    <message>
        <source>Die Mannschaft %1 existiert nicht</source>
        <translation>The team %1 does not exist</translation>
    </message>
    <message>
        <source>Mannschaft &apos;%1&apos; ist mehrfach enthalten (%2)</source>
        <translation>Team &apos;%1&apos; is entered more than once (%2)</translation>
    </message>
    <message>
        <source>Der Mannschaftsname &apos;%1&apos; ist mehrfach enthalten</source>
        <translation>The team name &apos;%1&apos; occurs more than once</translation>
    </message>
    <message>
        <source>Es sind &lt;b&gt;Vandor Parameter&lt;/b&gt; hinterlegt, aber</source>
        <translation>&lt;b&gt;Vandor parameters&lt;/b&gt; are stored, but</translation>
    </message>
    <message>
        <source>Es liegen bereits Ergebnisse vor.</source>
        <translation>Results have been entered already.</translation>
    </message>
    <message>
        <source>normale Wettbewerbe können nciht als Template abgelegt werden</source>
        <translation>ordinary competitions cannot be stored as a template</translation>
    </message>
    <message>
        <source>Spiel %1 ist unvollständig und kann nicht gespeichert werden.</source>
        <translation>Match %1 is incomplete and cannot be saved.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden!</source>
        <translation>The file cannot be read!</translation>
    </message>
    <message>
        <source>falsches Dateiformat</source>
        <translation>wrong file format</translation>
    </message>
    <message>
        <source>fehlerhafter Eintrag auf Zeile %1</source>
        <translation>faulty entry in line %1</translation>
    </message>
    <message>
        <source>%1. Spieltag</source>
        <translation>Match day %1</translation>
    </message>
    <message>
        <source>Vorrunde</source>
        <translation>Preliminary round</translation>
    </message>
    <message>
        <source>Finale</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Ranglisten definition müssen am Ende stehen!</source>
        <translation>Ranking definitions must come at the end!</translation>
    </message>
    <message>
        <source>Fehler Rang</source>
        <translation>Ranking error</translation>
    </message>
    <message>
        <source>Eine Einstellung des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Eintrag %3).</source>
        <translation>A setting of the competition is damaged (match day %1, group %2, entry %3).</translation>
    </message>
    <message>
        <source>Ein Spiel des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Spiel %3).</source>
        <translation>A match of the competition is damaged (match day %1, group %2, match %3).</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionEdit</name>
    <message>
        <source>noch nicht verfügbar</source>
        <translation>not available yet</translation>
    </message>
    <message>
        <source>Wettkampf</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Homepage</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Urkunden</source>
        <translation>Certificates</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Disziplin</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Altersklasse</source>
        <translation>Age class</translation>
    </message>
    <message>
        <source>strikt</source>
        <translation>strict</translation>
    </message>
    <message>
        <source>Rangpunkte</source>
        <translation>Ranking points</translation>
    </message>
    <message>
        <source>Zeiten [min]</source>
        <translation>Times [min]</translation>
    </message>
    <message>
        <source>Spiel</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Verletzung</source>
        <translation>Injury</translation>
    </message>
    <message>
        <source>Anzeigename</source>
        <translation>Display name</translation>
    </message>
    <message>
        <source>Team Logo</source>
        <translation>Team logo</translation>
    </message>
    <message>
        <source>Verantwortlich</source>
        <translation>Responsible</translation>
    </message>
    <message>
        <source>Bemerkungen</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Fußzeile</source>
        <translation>Footer</translation>
    </message>
    <message>
        <source>Nenngeld</source>
        <translation>Entry fee</translation>
    </message>
    <message>
        <source>Domäne</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>Kürzel</source>
        <translation>Abbreviation</translation>
    </message>
    <message>
        <source>Saison</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Teamname</source>
        <translation>Team name</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Nation</translation>
    </message>
    <message>
        <source>Nation lang</source>
        <translation>Nation (long)</translation>
    </message>
    <message>
        <source>Verein</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Verband</source>
        <translation>Federation</translation>
    </message>
    <message>
        <source>kein Logo</source>
        <translation>no logo</translation>
    </message>
    <message>
        <source>ignoriere &apos;außer Konkurrenz&apos;</source>
        <translation>ignore &apos;out of competition&apos;</translation>
    </message>
    <message>
        <source>ignoriert die AK Markierung und behandelt alle Teams als regulaer</source>
        <translation>ignores the out-of-competition mark and treats every team as regular</translation>
    </message>
    <message>
        <source>Der Wettkampf konnte nicht geladen werden.&lt;p&gt;%1</source>
        <translation>The competition could not be loaded.&lt;p&gt;%1</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht gespeichert werden!</source>
        <translation>The data could not be saved!</translation>
    </message>
    <message>
        <source>Die Daten wurden bearbeitet!&lt;br&gt;Bitte speichern Sie diese vor dem Drucken ab.</source>
        <translation>The data has been edited!&lt;br&gt;Please save it before printing.</translation>
    </message>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitutes</translation>
    </message>
    <message>
        <source>Der Datensatz wurde in der Datenbank gelöscht!&lt;br&gt;Was sollen mit den hier angezeigten/eingegebenen Werten passieren? </source>
        <translation>The record was deleted in the database!&lt;br&gt;What should happen to the values shown and entered here? </translation>
    </message>
    <message>
        <source>Der Wettkampf kann nicht überführt werden!&lt;br&gt;&lt;p&gt;%1</source>
        <translation>The competition cannot be moved to the new state!&lt;br&gt;&lt;p&gt;%1</translation>
    </message>
    <message>
        <source>Der Wettkampf wird jetzt in den neuen Zustand überführt !&lt;br&gt;&lt;p&gt;Die Daten werden gespeichert und dieser Dialog geschlossen.&lt;br&gt;Der Wettkampf steht dann in der entsprechenden Liste zur weiteren Bearbeitung zur Verfügung.</source>
        <translation>The competition is now moved to the new state!&lt;br&gt;&lt;p&gt;The data is saved and this dialog is closed.&lt;br&gt;The competition is then available for further editing in the corresponding list.</translation>
    </message>
</context>
<context>
    <name>TuMoDB</name>
    <message>
        <source>2er Radball</source>
        <translation>Cycle-ball, 2 players</translation>
    </message>
    <message>
        <source>2er Radpolo</source>
        <translation>Bike polo, 2 players</translation>
    </message>
    <message>
        <source>5er Radball</source>
        <translation>Cycle-ball, 5 players</translation>
    </message>
    <message>
        <source>Schüler U13</source>
        <translation>Under 13</translation>
    </message>
    <message>
        <source>Schüler U15</source>
        <translation>Under 15</translation>
    </message>
    <message>
        <source>Jugend U17</source>
        <translation>Youth U17</translation>
    </message>
    <message>
        <source>Junioren U19</source>
        <translation>Juniors U19</translation>
    </message>
    <message>
        <source>Elite U23</source>
        <translation>Elite U23</translation>
    </message>
    <message>
        <source>Elite</source>
        <translation>Elite</translation>
    </message>
    <message>
        <source>Schüler U11</source>
        <translation>Under 11</translation>
    </message>
    <message>
        <source>Der Sportler ist noch in Teams enthalten!</source>
        <translation>The athlete is still a member of teams!</translation>
    </message>
    <message>
        <source>Der Verein ist in Wettbewerben enthalten.</source>
        <translation>The club takes part in competitions.</translation>
    </message>
    <message>
        <source>Das Team ist in aktiven Wettbewerben enthalten.</source>
        <translation>The team takes part in active competitions.</translation>
    </message>
    <message>
        <source>Die Person ist in Wettbewerben enthalten.</source>
        <translation>The person takes part in competitions.</translation>
    </message>
    <message>
        <source>Der Verein ist einer Spielstätte zugeordnet.</source>
        <translation>The club is assigned to a venue.</translation>
    </message>
</context>
<context>
    <name>TuMoLocationData</name>
    <message>
        <source>Die Spielstätte ist in Wettbewerben enthalten.</source>
        <translation>The venue is used in competitions.</translation>
    </message>
    <message>
        <source>Spielstätte</source>
        <translation>Venue</translation>
    </message>
</context>
<context>
    <name>TuMoMainWindow</name>
    <message>
        <source>Die aktuelle Aktion kann nicht unterbrochen werden!&lt;br&gt;&lt;br&gt;&lt;b&gt;Sie müssen die laufende Aktion erst abschließen bevor Sie zum Hauptmenü wechseln können!&lt;/b&gt;</source>
        <translation>The current action cannot be interrupted!&lt;br&gt;&lt;br&gt;&lt;b&gt;You have to finish the running action before you can go to the main menu!&lt;/b&gt;</translation>
    </message>
</context>
<context>
    <name>TuMoMasterDataWindow</name>
    <message>
        <source>TuMo-Qt</source>
        <translation>TuMo-Qt</translation>
    </message>
    <message>
        <source>Vereinsdaten</source>
        <translation>Club data</translation>
    </message>
    <message>
        <source>Spielklassen</source>
        <translation>Divisions</translation>
    </message>
    <message>
        <source>Verbände</source>
        <translation>Federations</translation>
    </message>
    <message>
        <source>Nationen</source>
        <translation>Nations</translation>
    </message>
    <message>
        <source>Spielstätten</source>
        <translation>Venues</translation>
    </message>
    <message>
        <source>Karten-Ursachen</source>
        <translation>Card reasons</translation>
    </message>
    <message>
        <source>Rangpunkte-
Systeme</source>
        <translation>Ranking point
systems</translation>
    </message>
    <message>
        <source>Turnier-Systeme</source>
        <translation>Tournament systems</translation>
    </message>
    <message>
        <source>Liga-Systeme</source>
        <translation>League systems</translation>
    </message>
    <message>
        <source>Wettbewerbe</source>
        <translation>Competitions</translation>
    </message>
</context>
<context>
    <name>TuMoMatch</name>
    <message>
        <source>AK</source>
        <translation>guest</translation>
    </message>
    <message>
        <source>Halbzeit</source>
        <translation>half</translation>
    </message>
    <message>
        <source>Verlängerung</source>
        <translation>Extra time</translation>
    </message>
    <message>
        <source>4m Schießen</source>
        <translation>4 m shoot-out</translation>
    </message>
    <message>
        <source>Endergebnis</source>
        <translation>Final result</translation>
    </message>
    <message>
        <source>Verlierer Spiel</source>
        <translation>Loser of match</translation>
    </message>
    <message>
        <source>Gewinner Spiel</source>
        <translation>Winner of match</translation>
    </message>
    <message>
        <source>Gruppe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>TuMoMatchDayEdit</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>%1 Gruppen, </source>
        <translation>%1 groups, </translation>
    </message>
    <message>
        <source>Mannschaften</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Die Anzahl der Gruppen passt nicht zum Spieltag</source>
        <translation>The number of groups does not fit the match day</translation>
    </message>
    <message>
        <source>Wollen Sie jetzt die &lt;b&gt;Daten abspeichern&lt;/b&gt; und alle &lt;b&gt;Spielergebnisse&lt;/b&gt; von &apos;&lt;b&gt;%1&lt;/b&gt;&apos; vor Veränderung schützen?</source>
        <translation>Do you want to &lt;b&gt;save the data&lt;/b&gt; now and protect all &lt;b&gt;match results&lt;/b&gt; of &apos;&lt;b&gt;%1&lt;/b&gt;&apos; against changes?</translation>
    </message>
    <message>
        <source>ACHTUNG:&lt;br&gt;Es sind noch nicht alle Spiele abgeschlossen!</source>
        <translation>ATTENTION:&lt;br&gt;Not all matches have been completed yet!</translation>
    </message>
    <message>
        <source>Ergebnisse schützen</source>
        <translation>Protect results</translation>
    </message>
</context>
<context>
    <name>TuMoMatchEdit</name>
    <message>
        <source>Ergebnis Spiel: </source>
        <translation>Result of match: </translation>
    </message>
</context>
<context>
    <name>TuMoMatchEditBase</name>
    <message>
        <source>Die Daten wurden bearbeitet, aber noch nicht gespeichert.&lt;br&gt;&lt;br&gt;Was wollen Sie tun?</source>
        <translation>The data has been edited but not saved yet.&lt;br&gt;&lt;br&gt;What do you want to do?</translation>
    </message>
</context>
<context>
    <name>TuMoMatchGroupEdit</name>
    <message>
        <source>Mannschaften</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitutes</translation>
    </message>
    <message>
        <source>Termin</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ausrichter</source>
        <translation>Organiser</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Sportstätte</source>
        <translation>Venue</translation>
    </message>
    <message>
        <source>Chief</source>
        <translation>Chief</translation>
    </message>
    <message>
        <source>Kommissäre</source>
        <translation>Commissaires</translation>
    </message>
    <message>
        <source>Das Spiel enthält noch &lt;b&gt;symbolische Mannschaften&lt;/b&gt; (Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet werden!&lt;p&gt;Bitte die Mannschaften aktualisieren.</source>
        <translation>The match still contains &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Das Ergebnis von Spiel %1 konnte nicht gespeichert werden.</source>
        <translation>The result of match %1 could not be saved.</translation>
    </message>
    <message>
        <source>Das nächste Spiel enthält noch &lt;b&gt;symbolische Mannschaften&lt;/b&gt; (Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet werden!&lt;p&gt;Bitte die Mannschaften aktualisieren.</source>
        <translation>The next match still contains &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
    </message>
    <message>
        <source>Der Datenaustausch mit dem Ergebnisdienst ist in dieser Version &lt;b&gt;nicht verfügbar&lt;/b&gt;.</source>
        <translation>The data exchange with the results service is &lt;b&gt;not available&lt;/b&gt; in this version.</translation>
    </message>
    <message>
        <source>Die Vorrundenspiele sind noch nicht beendet&lt;br&gt;und die &lt;b&gt;Vorrunde noch nicht geschützt&lt;/b&gt;</source>
        <translation>The preliminary matches are not finished yet&lt;br&gt;and the &lt;b&gt;preliminary round is not protected yet&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Jury</source>
        <translation>Jury</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Vorkommnisse</source>
        <translation>Incidents</translation>
    </message>
    <message>
        <source>Ersatz</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Wollen Sie die Unterschiede &lt;b&gt;übernehmen?</source>
        <translation>Do you want to &lt;b&gt;take over the differences?</translation>
    </message>
    <message>
        <source>Liveeingabe mit Publikumsanzeige</source>
        <translation>Live entry with audience display</translation>
    </message>
    <message>
        <source>Datenaustausch mit Vandor</source>
        <translation>Data exchange with Vandor</translation>
    </message>
    <message>
        <source>Teams aktualisieren</source>
        <translation>Update teams</translation>
    </message>
</context>
<context>
    <name>TuMoMatchLiveEdit</name>
    <message>
        <source>Spielzeit</source>
        <translation>Playing time</translation>
    </message>
    <message>
        <source>Verletzung</source>
        <translation>Injury</translation>
    </message>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitutes</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Ergebnis Spiel: </source>
        <translation>Result of match: </translation>
    </message>
</context>
<context>
    <name>TuMoMatchTable</name>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Die Eingabe &apos;&lt;b&gt;%1&lt;/b&gt;&apos; ist kein gültiges Ergebnis.&lt;br&gt;Bitte geben Sie die Tore beider Mannschaften mit einem Doppelpunkt getrennt ein, z.B. 3:2.</source>
        <translation>The input &apos;&lt;b&gt;%1&lt;/b&gt;&apos; is not a valid result.&lt;br&gt;Please enter the goals of both teams separated by a colon, e.g. 3:2.</translation>
    </message>
    <message>
        <source>Das Spiel enthält noch &lt;b&gt;symbolische Mannschaften&lt;/b&gt; (Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet werden!&lt;p&gt;Bitte die Mannschaften aktualisieren.</source>
        <translation>The match still contains &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
    </message>
    <message>
        <source>Spielname</source>
        <translation>Match name</translation>
    </message>
    <message>
        <source>neues Spiel</source>
        <translation>new match</translation>
    </message>
</context>
<context>
    <name>TuMoNewMatch</name>
    <message>
        <source>Rundenspiel</source>
        <translation>Round match</translation>
    </message>
    <message>
        <source>Entscheidungsspiel</source>
        <translation>Deciding match</translation>
    </message>
    <message>
        <source>Ein Spiel gegen sich selbst ist nicht möglich</source>
        <translation>A match against itself is not possible</translation>
    </message>
</context>
<context>
    <name>TuMoRankingPoints</name>
    <message>
        <source>Das Punktesystem ist in Wettbewerben enthalten.</source>
        <translation>The points system is used in competitions.</translation>
    </message>
</context>
<context>
    <name>TuMoRankingTable</name>
    <message>
        <source>Außer Konkurrenz</source>
        <translation>Out of competition</translation>
    </message>
    <message>
        <source>reguläres Team</source>
        <translation>regular team</translation>
    </message>
    <message>
        <source>Teamname</source>
        <translation>Team name</translation>
    </message>
    <message>
        <source>Teamname für</source>
        <translation>Team name for</translation>
    </message>
</context>
<context>
    <name>TuMoScoreBoard</name>
    <message>
        <source>Anzeige %1</source>
        <translation>Display %1</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>reset</translation>
    </message>
    <message>
        <source>Fläche tauschen</source>
        <translation>swap sides</translation>
    </message>
    <message>
        <source>Logos mit Rahmen</source>
        <translation>logos with frame</translation>
    </message>
    <message>
        <source>Teamnamen mehrzeilig</source>
        <translation>team names on several lines</translation>
    </message>
    <message>
        <source>Anzeige Inhalt</source>
        <translation>display content</translation>
    </message>
    <message>
        <source>Spiel + Rangliste</source>
        <translation>match + ranking</translation>
    </message>
    <message>
        <source>nur akt. Spiel</source>
        <translation>current match only</translation>
    </message>
    <message>
        <source>nur Rangliste</source>
        <translation>ranking only</translation>
    </message>
    <message>
        <source>Gesamtrangliste</source>
        <translation>overall ranking</translation>
    </message>
    <message>
        <source>Tages-/Gruppenrangliste</source>
        <translation>day/group ranking</translation>
    </message>
    <message>
        <source>Spielname</source>
        <translation>Match name</translation>
    </message>
</context>
<context>
    <name>TuMoStartWindow</name>
    <message>
        <source>TuMo-Qt Startmenü</source>
        <translation>TuMo-Qt start menu</translation>
    </message>
    <message>
        <source>Vereinsdaten</source>
        <translation>Club data</translation>
    </message>
    <message>
        <source>Stammdaten</source>
        <translation>Master data</translation>
    </message>
    <message>
        <source>Durchführung</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Wettkämpfe</source>
        <translation>Competitions</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
</context>
<context>
    <name>TuMoSubstitudeDialog</name>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitutes</translation>
    </message>
    <message>
        <source>neuer
Sportler</source>
        <translation>new
athlete</translation>
    </message>
</context>
<context>
    <name>TuMoSubstitudeEdit</name>
    <message>
        <source>Mannschaft</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Spieler</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Ersatz</source>
        <translation>Substitute</translation>
    </message>
</context>
<context>
    <name>UciLicence</name>
    <message>
        <source>Für den Sportler &lt;b&gt;%1&lt;/b&gt; ist nicht die &lt;b&gt;11-stellige UCI-ID&lt;/b&gt; als Lizenz hinterlegt!&lt;br&gt;&lt;br&gt;Bitte korrigieren Sie dies!</source>
        <translation>The licence stored for the athlete &lt;b&gt;%1&lt;/b&gt; is not the &lt;b&gt;11-digit UCI ID&lt;/b&gt;!&lt;br&gt;&lt;br&gt;Please correct this!</translation>
    </message>
</context>
<context>
    <name>Vandor</name>
    <message>
        <source>Cycleball export</source>
        <translation>Cycleball export</translation>
    </message>
    <message>
        <source>Die Cycleball &lt;b&gt;Parameter&lt;/b&gt; sind &lt;b&gt;nicht vollständig&lt;/b&gt;!&lt;p&gt;Bitte geben Sie alle Parameter an.</source>
        <translation>The Cycleball &lt;b&gt;parameters&lt;/b&gt; are &lt;b&gt;incomplete&lt;/b&gt;!&lt;p&gt;Please give all parameters.</translation>
    </message>
    <message>
        <source>%1 (Vorschlag: %2)</source>
        <translation>%1 (suggestion: %2)</translation>
    </message>
    <message>
        <source>Einige Mannschaftsnamen folgen nicht der Namenskonvention des Ergebnisdienstes: ein Name endet mit einer Nummer (auch römisch) oder ist genau der Vereinsname.</source>
        <translation>Some team names do not follow the results service&apos;s naming rule: a name ends in a number (Roman numerals too) or is exactly the club&apos;s name.</translation>
    </message>
    <message>
        <source>Die Daten werden geladen.&lt;br&gt;Bitte warten..</source>
        <translation>Loading the data.&lt;br&gt;Please wait..</translation>
    </message>
    <message>
        <source>Die Anfrage konnte nicht gestellt werden.</source>
        <translation>The request could not be made.</translation>
    </message>
    <message>
        <source>Einen Moment bitte, es werden die möglichen Verbände ermittelt ...</source>
        <translation>One moment please, looking up the federations ...</translation>
    </message>
    <message>
        <source>manuell abgebrochen</source>
        <translation>cancelled by the user</translation>
    </message>
    <message>
        <source>Einen Moment bitte, es werden die möglichen Ligen/Turniere ermittelt ...</source>
        <translation>One moment please, looking up the leagues and tournaments ...</translation>
    </message>
    <message>
        <source>Es konnten keine Verbände ermittelt werden!</source>
        <translation>No federation could be found!</translation>
    </message>
    <message>
        <source>Die Cycleball &lt;b&gt;Parameter&lt;/b&gt; Domäne und Kürzel dürfen nur &lt;b&gt;Buchstaben, Ziffern und &quot;-&quot;&lt;/b&gt; enthalten.</source>
        <translation>The Cycleball &lt;b&gt;parameters&lt;/b&gt; domain and short name may only hold &lt;b&gt;letters, digits and &quot;-&quot;&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Einige &lt;b&gt;Teamnamen&lt;/b&gt; entsprechen nicht der &lt;b&gt;Namenskonvention von Vandor&lt;/b&gt;!&lt;br&gt;Der Teamname muß entweder &lt;b&gt;nummeriert&lt;/b&gt; werden oder &lt;b&gt;exakt dem Vereinsnamen&lt;/b&gt; entsprechen.</source>
        <translation>Some &lt;b&gt;team names&lt;/b&gt; do not follow the &lt;b&gt;naming rule of Vandor&lt;/b&gt;!&lt;br&gt;A team name must either be &lt;b&gt;numbered&lt;/b&gt; or be &lt;b&gt;exactly the club name&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Bei folgenden Wettbewerben sind die Cycleball &lt;b&gt;Parameter nicht vollständig&lt;/b&gt;!&lt;br&gt;</source>
        <translation>The Cycleball &lt;b&gt;parameters are incomplete&lt;/b&gt; for these competitions!&lt;br&gt;</translation>
    </message>
    <message>
        <source>Bei folgenden Wettbewerben dürfen Domäne und Kürzel nur &lt;b&gt;Buchstaben, Ziffern und &quot;-&quot;&lt;/b&gt; enthalten:&lt;br&gt;</source>
        <translation>In these competitions domain and short name may only hold &lt;b&gt;letters, digits and &quot;-&quot;&lt;/b&gt;:&lt;br&gt;</translation>
    </message>
    <message>
        <source>Folgende Wettbewerben verwenden das &lt;b&gt;gleiche Kürzel&lt;/b&gt;&lt;br&gt;</source>
        <translation>These competitions use the &lt;b&gt;same short name&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Die Wettbewerben sind &lt;b&gt;verschiedenen Domänen&lt;/b&gt; zugeordnet&lt;br&gt;</source>
        <translation>The competitions belong to &lt;b&gt;different domains&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Die Wettbewerben sind &lt;b&gt;verschiedenen Saisons&lt;/b&gt; zugeordnet&lt;br&gt;</source>
        <translation>The competitions belong to &lt;b&gt;different seasons&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Sie scheinen ein komplette neue Saison zu erstellen.&lt;p&gt;Wollen Sie auch die Vereine und Spielstätten neu erstellen?&lt;p&gt;Beim Neuerstellen werden alle nicht in den aktuell ausgewählten Wettbewerben enthaltenen Vereine und Spielstätten auf Cycleball gelöscht.</source>
        <translation>You seem to create a complete new season.&lt;p&gt;Do you want to create the clubs and venues anew as well?&lt;p&gt;Creating them anew deletes on Cycleball every club and venue that is not in the selected competitions.</translation>
    </message>
    <message>
        <source>Die ausgewählten Wettbewerbe enthalten neue Vereine und/oder Spielstätten.&lt;p&gt;Importieren Sie unbedingt die neue &lt;b&gt;rbodb_Verein und danach die rbodb_Hallen&lt;/b&gt; Datei!</source>
        <translation>The selected competitions hold new clubs and/or venues.&lt;p&gt;Be sure to import the new &lt;b&gt;rbodb_Verein and then the rbodb_Hallen&lt;/b&gt; file!</translation>
    </message>
    <message>
        <source>Kein Wetbewerb angegeben</source>
        <translation>No competition given</translation>
    </message>
    <message>
        <source>Fehler bei der Kommunikation mit %1&lt;br&gt;%2&lt;p&gt;Bitte prüfen Sie die angegebene domän.&lt;p&gt;Wollen Sie trotzdem die Daten erstellen?</source>
        <translation>Error communicating with %1&lt;br&gt;%2&lt;p&gt;Please check the given domain.&lt;p&gt;Do you want to create the data anyway?</translation>
    </message>
    <message>
        <source>Der Wettbewerb &lt;b&gt;%1&lt;/b&gt; besteht aus Vor- und Finalrunde.&lt;p&gt;Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:&lt;ul&gt;&lt;li&gt;Die Finalrunde kann nicht dargestellt werden!&lt;/li&gt;&lt;li&gt;Die Tabelle der Vorrunde ist nicht getrennt nach Gruppen!&lt;/li&gt;&lt;/ul&gt;Wollen Sie den Wettbewerb trotzdem hochladen?</source>
        <translation>The competition &lt;b&gt;%1&lt;/b&gt; has a preliminary and a final round.&lt;p&gt;Cycleball shows it with these limits:&lt;ul&gt;&lt;li&gt;The final round cannot be shown!&lt;/li&gt;&lt;li&gt;The table of the preliminary round is not split by groups!&lt;/li&gt;&lt;/ul&gt;Do you want to upload the competition anyway?</translation>
    </message>
    <message>
        <source>Der Wettbewerb &lt;b&gt;%1&lt;/b&gt; verwendet ein Bonuspunktsystem.&lt;p&gt;Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:&lt;ul&gt;&lt;li&gt;Die Tabelle wird &lt;b&gt;ohne Bonuspunkte&lt;/b&gt; dargestellt!&lt;/li&gt;&lt;/ul&gt;Wollen Sie den Wettbewerb trotzdem hochladen?</source>
        <translation>The competition &lt;b&gt;%1&lt;/b&gt; uses bonus points.&lt;p&gt;Cycleball shows it with these limits:&lt;ul&gt;&lt;li&gt;The table is shown &lt;b&gt;without bonus points&lt;/b&gt;!&lt;/li&gt;&lt;/ul&gt;Do you want to upload the competition anyway?</translation>
    </message>
    <message>
        <source>Ein Wettkampf mit dem Kürzel &lt;b&gt;%1&lt;/b&gt; exisiert bereits auf Vandor!&lt;p&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Saison: &lt;b&gt;%3&lt;/b&gt;&lt;br&gt;Verantwortlicher: &lt;b&gt;%4&lt;/b&gt;&lt;p&gt;Wollen Sie den Wettkampf überschreiben?</source>
        <translation>A competition with the short name &lt;b&gt;%1&lt;/b&gt; already exists on Vandor!&lt;p&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Season: &lt;b&gt;%3&lt;/b&gt;&lt;br&gt;Responsible: &lt;b&gt;%4&lt;/b&gt;&lt;p&gt;Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Das Verzeichnis %1 konnten icht angelegt werden</source>
        <translation>The folder %1 could not be created</translation>
    </message>
    <message>
        <source>Die Wettbewerbsdaten &lt;b&gt;%1 existieren&lt;/b&gt; bereits im lokalen Verzeichnis.&lt;p&gt;Sollen die Daten überschrieben werden?</source>
        <translation>The competition data &lt;b&gt;%1 exist&lt;/b&gt; in the local folder already.&lt;p&gt;Shall they be overwritten?</translation>
    </message>
    <message>
        <source>Keine Daten erstellt.</source>
        <translation>No data created.</translation>
    </message>
    <message>
        <source>Folgende Dateien konnten nicht geschrieben werden:</source>
        <translation>These files could not be written:</translation>
    </message>
    <message>
        <source>Es wurden %1 Wettbewerbe exportiert.&lt;p&gt;Wollen Sie die Daten jetzt hochladen?</source>
        <translation>%1 competitions were exported.&lt;p&gt;Do you want to upload the data now?</translation>
    </message>
    <message>
        <source>%1. Spieltag, %2 &lt;p&gt;ist &lt;b&gt;nicht vollständig geplant&lt;/b&gt; und wird nicht in Vandor imprtiert werden können.</source>
        <translation>Match day %1, %2 &lt;p&gt;is &lt;b&gt;not fully planned&lt;/b&gt; and cannot be imported into Vandor.</translation>
    </message>
    <message>
        <source>Es konnten keine Ligen/Turniere ermittelt werden!</source>
        <translation>No league or tournament could be found!</translation>
    </message>
    <message>
        <source>Auf Vandor wurde kein Spieltag gefunden.</source>
        <translation>No match day was found on Vandor.</translation>
    </message>
</context>
<context>
    <name>Wertungsbogen</name>
    <message>
        <source>Wertungsbogen</source>
        <translation>Score sheet</translation>
    </message>
    <message>
        <source>Verein:</source>
        <translation>Club:</translation>
    </message>
    <message>
        <source>Wettbewerb:</source>
        <translation>Competition:</translation>
    </message>
    <message>
        <source>Übungs
Nr.</source>
        <translation>Routine
No.</translation>
    </message>
    <message>
        <source>Chief:</source>
        <translation>Chief:</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>singleInstance</name>
    <message>
        <source>Programmstart</source>
        <translation>Program start</translation>
    </message>
    <message>
        <source>Das Programm &lt;b&gt;%1&lt;/b&gt; scheint &lt;b&gt;schon einmal gestartet&lt;/b&gt; zu sein.&lt;br&gt;Wenn das Programm mehrfach gestartet wird, kann es zu &lt;b&gt;Datenverlusten&lt;/b&gt; kommen! &lt;br&gt;&lt;br&gt;Wollen Sie das Programm &lt;b&gt;trotzdem (noch einmal) starten&lt;/b&gt;?</source>
        <translation>The program &lt;b&gt;%1&lt;/b&gt; seems to be &lt;b&gt;running already&lt;/b&gt;.&lt;br&gt;Running the program more than once can lead to &lt;b&gt;loss of data&lt;/b&gt;! &lt;br&gt;&lt;br&gt;Do you want to &lt;b&gt;start the program (once more) anyway&lt;/b&gt;?</translation>
    </message>
</context>
</TS>
