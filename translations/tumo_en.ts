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
    <name>AddressImport</name>
    <message>
        <source>keinen Verein gefunden</source>
        <translation>no club found</translation>
    </message>
    <message>
        <source>Geschlecht</source>
        <translation>Gender</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Sportart</source>
        <translation>Sport</translation>
    </message>
    <message>
        <source>Spielklasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <source>Kommissär</source>
        <translation>Commissaire</translation>
    </message>
    <message>
        <source>Verantwortlicher</source>
        <translation>Official</translation>
    </message>
    <message>
        <source>Fachwart</source>
        <translation>Sports officer</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Roles</translation>
    </message>
    <message>
        <source>Notfall Kontakt</source>
        <translation>Emergency contact</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vorgabewerte&lt;/b&gt; (falls nicht in den Daten enhalten)</source>
        <translation>&lt;b&gt;Default values&lt;/b&gt; (if not contained in the data)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Stammdaten&lt;/b&gt; neue Werte übernehmen</source>
        <translation>&lt;b&gt;Master data&lt;/b&gt;: take over new values</translation>
    </message>
</context>
<context>
    <name>AddressImportEngine</name>
    <message>
        <source>Die Sportlerdaten für&lt;br&gt;%1&lt;br&gt;sind nicht vollständig!</source>
        <translation>The athlete&apos;s data for&lt;br&gt;%1&lt;br&gt;are incomplete!</translation>
    </message>
    <message>
        <source>Das Format wird nicht unterstützt!</source>
        <translation>This format is not supported!</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Vereine übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Vereine ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; clubs taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; clubs ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Sportler übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Sportler ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; athletes taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; athletes ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 fehlerhafte&lt;/b&gt; Sportler ignoriert&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 faulty&lt;/b&gt; athletes ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>Die aktuelle Meldung enthäl &lt;b&gt;tÄnderungen&lt;/b&gt; in den Vereinsdaten:&lt;p&gt;%1&lt;p&gt;Sollen die neuen Daten übernommen werden?</source>
        <translation>The current registration contains &lt;b&gt;changes&lt;/b&gt; to the club data:&lt;p&gt;%1&lt;p&gt;Shall the new data be taken over?</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Nationen übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Nationen ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; nations taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; nations ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Verbände übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Verbände ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; federations taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; federations ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 fehlerhafte&lt;/b&gt; Zeilen ignoriert: Zeile %2&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 faulty&lt;/b&gt; lines ignored: line %2&lt;br&gt;</translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation>athletes</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 weitere&lt;/b&gt; Sportler ohne 11-stellige UCI-ID&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 more&lt;/b&gt; athletes without an 11-digit UCI ID&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 weitere&lt;/b&gt; Sportler ohne 11-stellige UCI-ID: Zeile %2&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 more&lt;/b&gt; athletes without an 11-digit UCI ID: line %2&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 unvollständige&lt;/b&gt; %2 nicht im Editor geöffnet&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 incomplete&lt;/b&gt; %2 not opened in the editor&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 unvollständige&lt;/b&gt; %2 nicht im Editor geöffnet: Zeile %3&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 incomplete&lt;/b&gt; %2 not opened in the editor: line %3&lt;br&gt;</translation>
    </message>
    <message>
        <source>Der Import wurde abgebrochen und hat nichts gespeichert, denn die gespeicherten Daten können nicht vollständig gelesen werden:&lt;br&gt;%1</source>
        <translation>The import was stopped and stored nothing, because the stored data cannot be read completely:&lt;br&gt;%1</translation>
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
    <name>CsvAddressExport</name>
    <message>
        <source>Bitte wählen Sie die zu exportierenden Personen aus.</source>
        <translation>Please choose the persons to export.</translation>
    </message>
    <message>
        <source>Der Adressenexport umfaßt &lt;b&gt;alle hinterlegten Informationen&lt;/b&gt; der ausgwählen Personen und Vereinsverantwortlichen.&lt;p&gt;&lt;b&gt;&lt;font color=&quot;red&quot;&gt;Beachten Sie bei der Weitergabe unbedingt die Datenschutzrichtlinien!&lt;/font&gt;&lt;/b&gt;&lt;p&gt;Wollen Sie die Daten exportieren?</source>
        <translation>The address export holds &lt;b&gt;all stored information&lt;/b&gt; of the chosen persons and club officials.&lt;p&gt;&lt;b&gt;&lt;font color=&quot;red&quot;&gt;Be sure to follow the data protection rules when passing it on!&lt;/font&gt;&lt;/b&gt;&lt;p&gt;Do you want to export the data?</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; konnte nicht geöffent werden.</source>
        <translation>The file &apos;%1&apos; could not be opened.</translation>
    </message>
    <message>
        <source>Es wurden %1 Adressen exportiert.</source>
        <translation>%1 addresses were exported.</translation>
    </message>
    <message>
        <source>Es ist jedoch ein Fehler aufgetreten. Bitte kontrollieren Sie die Daten!</source>
        <translation>An error occurred, though. Please check the data!</translation>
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
    <name>CycleballImport</name>
    <message>
        <source>Von &lt;b&gt;Vandor&lt;/b&gt; werden die &lt;b&gt;Vereine&lt;/b&gt; sowie die &lt;b&gt;Ansprechpartner&lt;/b&gt; importiert.</source>
        <translation>The &lt;b&gt;clubs&lt;/b&gt; and their &lt;b&gt;contact persons&lt;/b&gt; are imported from &lt;b&gt;Vandor&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Die Daten von Vandor enthalten keine Nation&lt;br&gt;Bitte geben Sie die &lt;b&gt;Nation ALLER Vereine&lt;/b&gt; an.</source>
        <translation>The data from Vandor contain no nation.&lt;br&gt;Please enter the &lt;b&gt;nation of ALL clubs&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Sollen noch &lt;b&gt;zusätzliche Daten&lt;/b&gt; importiert werden?</source>
        <translation>Import &lt;b&gt;additional data&lt;/b&gt; as well?</translation>
    </message>
    <message>
        <source>weitere Vereine einer Liga/Turnier</source>
        <translation>Further clubs of a league/tournament</translation>
    </message>
    <message>
        <source>Zuordnung der Sportstätte fehlgeschlagen.</source>
        <translation>The venue could not be assigned.</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht von Vandor gelesen werden:</source>
        <translation>The data could not be read from Vandor:</translation>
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
        <translation>No competition with these parameters exists on Vandor.&lt;br&gt;Please &lt;b&gt;check the options&lt;/b&gt; of your competition!</translation>
    </message>
    <message>
        <source>Der aktuelle Wettbewerb passt nicht zu den Daten auf &apos;Vandor&apos;!</source>
        <translation>The current competition does not match the data on &apos;Vandor&apos;!</translation>
    </message>
    <message>
        <source>Wollen Sie ihre Ergebnisse auf Vandor &lt;b&gt;bereitstellen&lt;/b&gt; (upload) oder die Ergebnisse &lt;b&gt;übernehmen&lt;/b&gt; (download) ?</source>
        <translation>Do you want to &lt;b&gt;provide&lt;/b&gt; your results on Vandor (upload) or &lt;b&gt;take over&lt;/b&gt; the results (download)?</translation>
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
        <translation>The match %1 - %2 has no number on Vandor and is skipped.</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor ist leer.</source>
        <translation>Vandor&apos;s answer is empty.</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor ist kein lesbares JSON:</source>
        <translation>Vandor&apos;s answer is not readable JSON:</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor enthält keine Liste der Ligen/Turniere.</source>
        <translation>Vandor&apos;s answer holds no list of leagues/tournaments.</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor enthält keine Liste der Mannschaften.</source>
        <translation>Vandor&apos;s answer holds no list of teams.</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor enthält keine Liste der Vereine.</source>
        <translation>Vandor&apos;s answer holds no list of clubs.</translation>
    </message>
    <message>
        <source>Die Antwort von Vandor enthält keinen Spieltag.</source>
        <translation>Vandor&apos;s answer holds no match day.</translation>
    </message>
</context>
<context>
    <name>DamagedRowNotice</name>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Die Datenbank enthält beschädigte Einträge. Sie werden in Listen und Auswahlen nicht angezeigt und in der Datenbank nicht verändert.</source>
        <translation>The database holds damaged entries. They are not shown in lists and choices, and are left unchanged in the database.</translation>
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
    <name>FederationsListing</name>
    <message>
        <source>Verbände</source>
        <translation>Federations</translation>
    </message>
</context>
<context>
    <name>FileHelpers</name>
    <message>
        <source>&apos;%1&apos; ist keine gewöhnliche Datei (sondern z.B. ein Ordner, eine Pipe oder ein Gerät) und wird nicht geöffnet.</source>
        <translation>&apos;%1&apos; is not a regular file (but, for example, a folder, a pipe or a device) and is not opened.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; existiert nicht.</source>
        <translation>The file &apos;%1&apos; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht geöffnet werden: %2</source>
        <translation>The file &apos;%1&apos; cannot be opened: %2</translation>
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
    <name>HttpCompetitionReader</name>
    <message>
        <source>Eine Antwort fehlt.</source>
        <translation>An answer is missing.</translation>
    </message>
    <message>
        <source>%1 konnte nicht gelesen werden: %2</source>
        <translation>%1 could not be read: %2</translation>
    </message>
    <message>
        <source>%1 hat nicht die erwartete Form; daraus wurden keine Wettbewerbe gelesen.</source>
        <translation>%1 does not have the expected form; no competitions were read from it.</translation>
    </message>
    <message>
        <source>Die Ersatzdatei %1 fehlt oder ist leer.</source>
        <translation>The replacement file %1 is missing or empty.</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Daten von &lt;b&gt;%1&lt;/b&gt; gelesen werden.</source>
        <translation>Not all data of &lt;b&gt;%1&lt;/b&gt; could be read.</translation>
    </message>
    <message>
        <source>nicht erneut informieren.</source>
        <translation>do not tell me again.</translation>
    </message>
</context>
<context>
    <name>HttpCompetitionWidget</name>
    <message>
        <source>Ausschreibungen</source>
        <translation>Announcements</translation>
    </message>
    <message>
        <source>Startlist</source>
        <translation>Start lists</translation>
    </message>
    <message>
        <source>Ergebnisse</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Es scheint Probleme mit der Internetverbindung zu geben.&lt;p&gt;Wolle Sie es trotzdem probieren?</source>
        <translation>There seem to be problems with the internet connection.&lt;p&gt;Do you want to try anyway?</translation>
    </message>
</context>
<context>
    <name>HttpEngine</name>
    <message>
        <source>Die sichere Verbindung zu %1 wurde abgelehnt, weil das Zertifikat des Servers nicht bestätigt werden konnte:&lt;br&gt;%2</source>
        <translation>The secure connection to %1 was refused because the server&apos;s certificate could not be verified:&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist unvollständig angekommen.</source>
        <translation>The file %1 arrived incomplete.</translation>
    </message>
    <message>
        <source>%1 existiert, ist aber keine Datei!</source>
        <translation>%1 exists but is not a file!</translation>
    </message>
    <message>
        <source>%1 existiert, kann aber nicht überschrieben werden!</source>
        <translation>%1 exists but cannot be overwritten!</translation>
    </message>
    <message>
        <source>Die Datei kann nicht heruntergeladen werden!</source>
        <translation>The file cannot be downloaded!</translation>
    </message>
    <message>
        <source>Internetzugriff</source>
        <translation>Internet access</translation>
    </message>
    <message>
        <source>Bei &lt;b&gt;neueren Linuxversionen&lt;/b&gt; kann es bei der Initialisierung der Internetverbindung zum &lt;b&gt;Programmabsturz&lt;/b&gt; kommen.&lt;p&gt;Sollte es zum Programmabsturz kommen, wird der Internetzugriff automatisch deaktiviert.&lt;p&gt;Wollen Sie den &lt;b&gt;Internetzugriff&lt;/b&gt; erlauben?</source>
        <translation>On &lt;b&gt;newer Linux versions&lt;/b&gt; setting up the internet connection may &lt;b&gt;crash the program&lt;/b&gt;.&lt;p&gt;Should the program crash, internet access is switched off automatically.&lt;p&gt;Do you want to &lt;b&gt;allow internet access&lt;/b&gt;?</translation>
    </message>
    <message>
        <source>Der Server antwortete auf die Anfrage an %1 mit %2.</source>
        <translation>The server answered the request to %1 with %2.</translation>
    </message>
    <message>
        <source>Der Server antwortete auf die Anfrage an %1 mit %2 und verweist auf %3; dieser Weiterleitung folgt das Programm nicht.</source>
        <translation>The server answered the request to %1 with %2 and points to %3; the program does not follow this redirect.</translation>
    </message>
    <message>
        <source>Antwort des Servers: „%1“</source>
        <translation>Server&apos;s answer: “%1”</translation>
    </message>
    <message>
        <source>Die Antwort von %1 ist größer als %2 und wurde abgebrochen.</source>
        <translation>The answer from %1 is larger than %2 and was aborted.</translation>
    </message>
    <message>
        <source>%1 Minuten</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>einer Sekunde</source>
        <translation>one second</translation>
    </message>
    <message>
        <source>%1 Sekunden</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Die Antwort von %1 kam nicht innerhalb von %2 vollständig an und wurde abgebrochen.</source>
        <translation>The answer from %1 did not arrive in full within %2 and was aborted.</translation>
    </message>
    <message>
        <source>Die Kopfzeilen der Antwort von %1 sind größer als %2; die Antwort wurde abgebrochen.</source>
        <translation>The headers of the answer from %1 are larger than %2; the answer was aborted.</translation>
    </message>
    <message>
        <source>Die Antwort von %1 ist mit „%2“ gepackt, was die Anfrage nicht zuließ, und wurde abgebrochen.</source>
        <translation>The answer from %1 is packed with “%2”, which the request did not allow, and was aborted.</translation>
    </message>
    <message>
        <source>Die Antwort von %1 kam innerhalb von %2 nicht voran und wurde abgebrochen.</source>
        <translation>The answer from %1 made no progress within %2 and was aborted.</translation>
    </message>
    <message>
        <source>Die Antwort von %1 kam langsamer als %2/s an und wurde abgebrochen.</source>
        <translation>The answer from %1 arrived at less than %2/s and was aborted.</translation>
    </message>
</context>
<context>
    <name>HttpUpdateChecker</name>
    <message>
        <source>Die Software bietet die Möglichkeit, regelmäßig auf Aktualisierungen zu prüfen.&lt;br&gt;&lt;br&gt;Möchten Sie die automatische Prüfung aktivieren?</source>
        <translation>The software can check for updates regularly.&lt;br&gt;&lt;br&gt;Do you want to switch on the automatic check?</translation>
    </message>
    <message>
        <source>Es steht keine neuere Version zur Verfügung. Die Software ist auf dem aktuellen Stand.</source>
        <translation>No newer version is available. The software is up to date.</translation>
    </message>
    <message>
        <source>Es steht die neue Software Version &lt;b&gt;%1&lt;/b&gt; zur Verfügung.&lt;br&gt;&lt;br&gt;Informationen zur neuen Version finden Sie unter:&lt;br&gt;%2&lt;br&gt;</source>
        <translation>The new software version &lt;b&gt;%1&lt;/b&gt; is available.&lt;br&gt;&lt;br&gt;Information on the new version:&lt;br&gt;%2&lt;br&gt;</translation>
    </message>
    <message>
        <source>Möchten Sie das &lt;b&gt;Update jetzt herunterladen und installieren?&lt;/b&gt;</source>
        <translation>Do you want to &lt;b&gt;download and install the update now?&lt;/b&gt;</translation>
    </message>
    <message>
        <source>über diese Version nicht mehr informieren.</source>
        <translation>do not tell me about this version again.</translation>
    </message>
    <message>
        <source>Die Prüfung auf Aktualisierungen ist mehrfach fehlgeschlagen.&lt;br&gt;&lt;br&gt;Informationen zu aktuellen updates finden Sie unter:&lt;br&gt;%1</source>
        <translation>The check for updates failed several times.&lt;br&gt;&lt;br&gt;Information on current updates:&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>Für dieses Betriebssystem ist keine Update bekannt.</source>
        <translation>No update is known for this operating system.</translation>
    </message>
    <message>
        <source>Das Herunterladen der benötigten Updatedatei ist fehlgeschlagen.</source>
        <translation>Downloading the update file failed.</translation>
    </message>
    <message>
        <source>Die nötige Datei wurde erfolgreich heruntergeladen.&lt;br&gt;&lt;br&gt;&lt;b&gt;%1 wird jetzt geschlossen, und die Aktualisierung gestartet.&lt;/b&gt;</source>
        <translation>The file was downloaded successfully.&lt;br&gt;&lt;br&gt;&lt;b&gt;%1 is closed now and the update started.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Beim Herunterladen der benötigten Updatedatei ist ein Fehler aufgetreten.</source>
        <translation>An error occurred while downloading the update file.</translation>
    </message>
</context>
<context>
    <name>IfManager</name>
    <message>
        <source>JA</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>NEIN</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>Internet Verbindungsübersicht</source>
        <translation>Internet connection overview</translation>
    </message>
    <message>
        <source>Namensauflösung: </source>
        <translation>Name resolution: </translation>
    </message>
    <message>
        <source>Internet erreichbar: </source>
        <translation>Internet reachable: </translation>
    </message>
    <message>
        <source>voll funktionsfähig: </source>
        <translation>fully working: </translation>
    </message>
    <message>
        <source>Verbindungsdetails:</source>
        <translation>Connection details:</translation>
    </message>
    <message>
        <source>Es scheint, der Internetzugang ist durch &lt;b&gt;firewall und proxy&lt;/b&gt; geschützt.</source>
        <translation>Internet access seems to be protected by a &lt;b&gt;firewall and proxy&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Es scheint, der &lt;b&gt;Nameserver (DNS)&lt;/b&gt; ist nicht oder falsch konfiguriert.</source>
        <translation>The &lt;b&gt;name server (DNS)&lt;/b&gt; seems to be missing or wrongly configured.</translation>
    </message>
    <message>
        <source>Die Verbindungstabelle wurde nicht gefunden!</source>
        <translation>The routing table was not found!</translation>
    </message>
    <message>
        <source>Es wurde kein &apos;default&apos; Eintrag gefunden!</source>
        <translation>No &apos;default&apos; entry was found!</translation>
    </message>
    <message>
        <source>router: </source>
        <translation>router: </translation>
    </message>
    <message>
        <source>interface: </source>
        <translation>interface: </translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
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
    <message>
        <source>Ein Eintrag der Tabelle %1 ist beschädigt: „%2“ in der Spalte %3 ist keine gültige Zahl.</source>
        <translation>An entry of the table %1 is damaged: “%2” in the column %3 is not a valid number.</translation>
    </message>
    <message>
        <source>Die Tabelle %1 vergibt keine Nummer mehr, die das Programm verwenden kann (höchstens %2). Der Eintrag wurde nicht gespeichert.</source>
        <translation>The table %1 gives out no more numbers the program can use (at most %2). The entry was not saved.</translation>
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
    <message>
        <source>Das Dokument konnte nicht gedruckt werden!</source>
        <translation>The document could not be printed!</translation>
    </message>
    <message>
        <source>Der Datensatz wurde in der Datenbank gelöscht!&lt;br&gt;Was sollen mit den hier angezeigten/eingegebenen Werten passieren? </source>
        <translation>The record was removed from the database!&lt;br&gt;What shall happen to the values shown/entered here? </translation>
    </message>
</context>
<context>
    <name>LeaguesListing</name>
    <message>
        <source>Spielklassen</source>
        <translation>Classes</translation>
    </message>
</context>
<context>
    <name>LogoInput</name>
    <message>
        <source>Die Daten sind kein lesbares Bild.</source>
        <translation>The data are not a readable image.</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß (%1 × %2 Pixel, höchstens %3 × %3).</source>
        <translation>The image is too large (%1 × %2 pixels, at most %3 × %3).</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß (mehr als %1 MiB).</source>
        <translation>The file is too large (more than %1 MiB).</translation>
    </message>
    <message>
        <source>Die Größe des Bildes lässt sich nicht bestimmen.</source>
        <translation>The size of the image cannot be determined.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht gelesen werden.</source>
        <translation>The file &apos;%1&apos; cannot be read.</translation>
    </message>
    <message>
        <source>Bild per Drag&amp;Drop oder über das Contextmenü einfügen</source>
        <translation>Insert an image by Drag&amp;Drop or through the context menu</translation>
    </message>
    <message>
        <source>Öffnet Dialog zur Dateiauswahl</source>
        <translation>Opens the file dialog</translation>
    </message>
    <message>
        <source>Löscht as Logo</source>
        <translation>Removes the logo</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg *.gif)</source>
        <translation>Images (*.png *.xpm *.jpg *.gif)</translation>
    </message>
    <message>
        <source>Das Bild wurde nicht übernommen.</source>
        <translation>The image was not taken over.</translation>
    </message>
    <message>
        <source>Das Bild ist zu aufwendig aufgebaut.</source>
        <translation>The image is too complex.</translation>
    </message>
    <message>
        <source>Das Bild wird geprüft …</source>
        <translation>Checking the picture …</translation>
    </message>
    <message>
        <source>Das Programm, das die Daten in die Zwischenablage gelegt hat, antwortet nicht.</source>
        <translation>The program that put the data on the clipboard does not answer.</translation>
    </message>
    <message>
        <source>Das Programm, aus dem die Daten gezogen wurden, antwortet nicht.</source>
        <translation>The program the data were dragged from does not answer.</translation>
    </message>
</context>
<context>
    <name>NameIconEdit</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>lange Bezeichnung:</source>
        <translation>Long name:</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>Logo:</translation>
    </message>
    <message>
        <source>Der Name MUSS eingetragen sein!</source>
        <translation>The name MUST be filled in!</translation>
    </message>
    <message>
        <source>Daten NEU aus der Datenbank übernommen !</source>
        <translation>Data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>NameIconListing</name>
    <message>
        <source>lange Bezeichnung</source>
        <translation>Long name</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
    </message>
</context>
<context>
    <name>NationsListing</name>
    <message>
        <source>Nationen</source>
        <translation>Nations</translation>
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
    <name>PictureWorker</name>
    <message>
        <source>Die Bilder können nicht geprüft werden, weil das Prüfprogramm für Bilder (%1) nicht läuft.</source>
        <translation>Pictures cannot be checked because the picture checker (%1) is not running.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht fertig geprüft werden. Bitte versuchen Sie es noch einmal.</source>
        <translation>The check of the picture did not finish. Please try again.</translation>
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
    <name>Prompter</name>
    <message>
        <source>Die Seite %1 konnte nicht geöffnet werden.&lt;br&gt;&lt;br&gt;Wahrscheinlich ist auf dem Computer &lt;b&gt;kein Web-Browser&lt;/b&gt; eingerichtet.</source>
        <translation>The page %1 could not be opened.&lt;br&gt;&lt;br&gt;Probably &lt;b&gt;no web browser&lt;/b&gt; is set up on this computer.</translation>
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
    <name>QNetworkReply</name>
    <message>
        <source>Internetzugriff ausgeschaltet!&lt;br&gt; siehe Menü - Einstellungen - Internetzugriff </source>
        <translation>Internet access is switched off!&lt;br&gt; see menu - Settings - Internet access </translation>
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
    <name>QWidget</name>
    <message>
        <source>Die benötigte Datei wird heruntergeladen.&lt;br&gt;Dies kann etwas dauern...</source>
        <translation>The file needed is being downloaded.&lt;br&gt;This may take a while...</translation>
    </message>
</context>
<context>
    <name>QXmlStream</name>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>Encountered incorrectly encoded content.</translation>
    </message>
</context>
<context>
    <name>SportlerEdit</name>
    <message>
        <source>%1 Person</source>
        <translation>%1 person</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Sportler</source>
        <translation>Athlete</translation>
    </message>
    <message>
        <source>Kommissär</source>
        <translation>Commissaire</translation>
    </message>
    <message>
        <source>Verantwortlicher</source>
        <translation>Official</translation>
    </message>
    <message>
        <source>Notfall</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>Kontaktperson</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Der Sportler MUSS einen Namen und Vornamen haben!</source>
        <translation>The athlete MUST have a name and first name!</translation>
    </message>
    <message>
        <source>Der Sportler MUSS einem Verein zugeordnet sein!</source>
        <translation>The athlete MUST belong to a club!</translation>
    </message>
    <message>
        <source>Der Sportler hat keinen gültigen Jahrgang!</source>
        <translation>The athlete has no valid year of birth!</translation>
    </message>
    <message>
        <source>Der Sportler hat kein gültiges Geschlecht!</source>
        <translation>The athlete has no valid gender!</translation>
    </message>
    <message>
        <source>Der Sportler hat keine gültige Nation!</source>
        <translation>The athlete has no valid nation!</translation>
    </message>
    <message>
        <source>Der Sportler hat keine gültige UCI-ID!</source>
        <translation>The athlete has no valid UCI ID!</translation>
    </message>
    <message>
        <source>Verantwortliche benötigen eine gültige email!</source>
        <translation>Officials need a valid e-mail address!</translation>
    </message>
    <message>
        <source>Die Person MUSS eine Funktion (Sportler/Kommissär/Verantwortlicher) haben!</source>
        <translation>The person MUST have a role (athlete/commissaire/official)!</translation>
    </message>
    <message>
        <source>Sind die Sportler identisch und können zusammengeführt werden ?</source>
        <translation>Are the athletes identical and can they be merged?</translation>
    </message>
    <message>
        <source>Die Sportler konnten nicht zusammengeführt werden:
</source>
        <translation>The athletes could not be merged:
</translation>
    </message>
    <message>
        <source>Sportlerdaten NEU aus der Datenbank übernommen !</source>
        <translation>Athlete data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>SportlerListing</name>
    <message>
        <source>Personen</source>
        <translation>Persons</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
    </message>
</context>
<context>
    <name>TemplateImport</name>
    <message>
        <source>Liga-Ergebnisseite</source>
        <translation>League results page</translation>
    </message>
    <message>
        <source>alle Vorlagen</source>
        <translation>all templates</translation>
    </message>
    <message>
        <source>Turniersysteme</source>
        <translation>Tournament systems</translation>
    </message>
    <message>
        <source>Ligasysteme</source>
        <translation>League systems</translation>
    </message>
    <message>
        <source>Vor- und Finalrunde</source>
        <translation>Preliminary and final round</translation>
    </message>
    <message>
        <source>Vorlagen Import</source>
        <translation>Template import</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1 ist in dieser Version noch nicht verfügbar.</source>
        <translation>%1 is not available in this version yet.</translation>
    </message>
    <message>
        <source>Der Spielplan konnte nicht gelesen werden.</source>
        <translation>The match schedule could not be read.</translation>
    </message>
    <message>
        <source>Auf der Seite wurden keine Spielpaarungen gefunden.&lt;br&gt;%1</source>
        <translation>No fixtures were found on the page.&lt;br&gt;%1</translation>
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
    <name>TuMoCardReasonAdmin</name>
    <message>
        <source>Karten Ursachen bearbeiten</source>
        <translation>Edit card reasons</translation>
    </message>
</context>
<context>
    <name>TuMoCardReasonEdit</name>
    <message>
        <source>Karten Ursache</source>
        <translation>Card reason</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Der Text darf nicht LEER sein.</source>
        <translation>The text must not be EMPTY.</translation>
    </message>
    <message>
        <source>Daten NEU aus der Datenbank übernommen !</source>
        <translation>Data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>TuMoCardReasonListing</name>
    <message>
        <source>Karten Ursache</source>
        <translation>Card reason</translation>
    </message>
    <message>
        <source>Kopie:</source>
        <translation>Copy:</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
    </message>
</context>
<context>
    <name>TuMoCertificateExport</name>
    <message>
        <source>Urkunden</source>
        <translation>Certificates</translation>
    </message>
    <message>
        <source>Kein Dateiname angegeben</source>
        <translation>No file name given</translation>
    </message>
    <message>
        <source>Ungültige Wettbewerbsdaten</source>
        <translation>Invalid competition data</translation>
    </message>
    <message>
        <source>Die Datei kann nicht verwendet werden</source>
        <translation>The file cannot be used</translation>
    </message>
</context>
<context>
    <name>TuMoClubDataAdmin</name>
    <message>
        <source>Vereinsdaten bearbeiten</source>
        <translation>Edit club data</translation>
    </message>
    <message>
        <source>nur Verein</source>
        <translation>club only</translation>
    </message>
    <message>
        <source>ermöglicht den Adress export</source>
        <translation>allows the address export</translation>
    </message>
    <message>
        <source>Meldung</source>
        <translation>Registration</translation>
    </message>
    <message>
        <source>Import ...</source>
        <translation>Import ...</translation>
    </message>
    <message>
        <source>Meldeverein</source>
        <translation>Registering club</translation>
    </message>
    <message>
        <source>Liga</source>
        <translation>League</translation>
    </message>
    <message>
        <source>Saison:</source>
        <translation>Season:</translation>
    </message>
    <message>
        <source>Spielstätte:</source>
        <translation>Venue:</translation>
    </message>
    <message>
        <source>Meldungsart</source>
        <translation>Kind of registration</translation>
    </message>
    <message>
        <source>ermöglicht den Export</source>
        <translation>allows the export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Bitte schliessen Sie die Fenster&lt;/b&gt; mit bearbeiteten Daten.</source>
        <translation>&lt;b&gt;Please close the windows&lt;/b&gt; with edited data.</translation>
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
    <message>
        <source>Die Datei ist größer als %1 KiB und wird nicht als Vorlage gelesen.</source>
        <translation>The file is larger than %1 KiB and is not read as a template.</translation>
    </message>
    <message>
        <source>Die Zeile ist länger als %1 Bytes.</source>
        <translation>The line is longer than %1 bytes.</translation>
    </message>
    <message>
        <source>Die Vorlage enthält mehr als %1 Spiele.</source>
        <translation>The template contains more than %1 matches.</translation>
    </message>
    <message>
        <source>Die Vorlage legt mehr als %1 Gruppen an (jeder Spieltag erhält alle Gruppen bis zur höchsten genannten Nummer).</source>
        <translation>The template creates more than %1 groups (every match day gets all groups up to the highest number named).</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionAdmin</name>
    <message>
        <source>Wettbewerbe bearbeiten</source>
        <translation>Edit competitions</translation>
    </message>
    <message>
        <source>erstellt die Stammdaten der ausgewählten Wettbewerbe für Vandor</source>
        <translation>creates the master data of the chosen competitions for Vandor</translation>
    </message>
    <message>
        <source>New competition</source>
        <translation>New competition</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Vorbereitung: </source>
        <translation>Preparation: </translation>
    </message>
    <message>
        <source>Die Übergabe an Vandor</source>
        <translation>The hand-over to Vandor</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionAdmin_DialogNew</name>
    <message>
        <source>Bitte wählen Sie, wie der neue Wettbewerb angelegt werden soll. </source>
        <translation>Please choose how the new competition is to be created. </translation>
    </message>
    <message>
        <source>basiered auf &lt;b&gt;Vorlage&lt;/b&gt;:</source>
        <translation>based on a &lt;b&gt;template&lt;/b&gt;:</translation>
    </message>
    <message>
        <source>basiered auf &lt;b&gt;Import&lt;/b&gt; einer CSV, LIG oder TUMO Datei</source>
        <translation>based on the &lt;b&gt;import&lt;/b&gt; of a CSV, LIG or TUMO file</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionEdit</name>
    <message>
        <source>Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?</source>
        <translation>Do you want to send the competition file to all officials now?</translation>
    </message>
    <message>
        <source>TuMo Wettkampfdaten %1</source>
        <translation>TuMo competition data %1</translation>
    </message>
    <message>
        <source>tagesaktuelle Ergebnisse auf </source>
        <translation>current results on </translation>
    </message>
    <message>
        <source>Mannschaften</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>,  dd.MM.yyyy</source>
        <translation>,  dd.MM.yyyy</translation>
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
        <translation>Short name</translation>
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
        <translation>ignores the out-of-competition mark and treats all teams as regular</translation>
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
        <translation>The data were edited!&lt;br&gt;Please save them before printing.</translation>
    </message>
    <message>
        <source>Die Daten wurden bearbeitet!</source>
        <translation>The data were edited!</translation>
    </message>
    <message>
        <source>Bitte speichern Sie diese vor dem Export ab.</source>
        <translation>Please save them before the export.</translation>
    </message>
    <message>
        <source>Homepage export</source>
        <translation>Homepage export</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden:&lt;br&gt;%2</source>
        <translation>The file %1 could not be written:&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>Cycleball export</source>
        <translation>Cycleball export</translation>
    </message>
    <message>
        <source>XML export</source>
        <translation>XML export</translation>
    </message>
    <message>
        <source>update</source>
        <translation>update</translation>
    </message>
    <message>
        <source>Die Anzahl der Tage passt nicht zum Wettkampf!</source>
        <translation>The number of days does not match the competition!</translation>
    </message>
    <message>
        <source>Die Daten sind identisch oder es wurden keine Unterschiede übernommen.</source>
        <translation>The data are identical or no differences were taken over.</translation>
    </message>
    <message>
        <source>Der Wettkampf kann nicht überführt werden!&lt;br&gt;&lt;p&gt;%1</source>
        <translation>The competition cannot be moved on!&lt;br&gt;&lt;p&gt;%1</translation>
    </message>
    <message>
        <source>Der Wettkampf wird jetzt in den neuen Zustand überführt !&lt;br&gt;&lt;p&gt;Die Daten werden gespeichert und dieser Dialog geschlossen.&lt;br&gt;Der Wettkampf steht dann in der entsprechenden Liste zur weiteren Bearbeitung zur Verfügung.</source>
        <translation>The competition is now moved to its new state!&lt;br&gt;&lt;p&gt;The data are saved and this dialog is closed.&lt;br&gt;The competition is then available in the corresponding list for further work.</translation>
    </message>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitutes</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionListing</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:</source>
        <translation>Cannot remove:</translation>
    </message>
    <message>
        <source>Das Erstellen neuer %1 ist z.Z. noch nicht implementiert!&lt;br&gt;Bitte verwenden Sie den Import.</source>
        <translation>Creating new %1 is not implemented yet!&lt;br&gt;Please use the import.</translation>
    </message>
</context>
<context>
    <name>TuMoCompetitionTemplateAdmin</name>
    <message>
        <source>Spielsysteme bearbeiten</source>
        <translation>Edit match systems</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Der Import von Liga-Ergebnisseiten</source>
        <translation>The import of league results pages</translation>
    </message>
    <message>
        <source>Bitte geben Sie den Link zur entsprechenden Ergebnisseite auf %1 ein.&lt;p&gt;Nicht nur &apos;%2&apos; !</source>
        <translation>Please enter the link to the results page on %1.&lt;p&gt;Not just &apos;%2&apos;!</translation>
    </message>
    <message>
        <source>Der Spielplan-Import von Vandor</source>
        <translation>The match-plan import from Vandor</translation>
    </message>
</context>
<context>
    <name>TuMoCsvImport</name>
    <message>
        <source>Zuordnung des Vereins fehlgeschlagen.</source>
        <translation>Assigning the club failed.</translation>
    </message>
    <message>
        <source>Zuordnung der Sportler fehlgeschlagen.</source>
        <translation>Assigning the athletes failed.</translation>
    </message>
    <message>
        <source>Die Zeile %1 der Datei enthält ein Feld mit mehr als %2 Zeichen. Die Datei wird nicht gelesen.</source>
        <translation>Line %1 of the file holds a field of more than %2 characters. The file is not read.</translation>
    </message>
    <message>
        <source>Die Kopfzeile der Datei hat %1 Spalten, eine Adressliste höchstens %2. Die Datei wird nicht gelesen.</source>
        <translation>The file&apos;s header line has %1 columns, an address list at most %2. The file is not read.</translation>
    </message>
    <message>
        <source>Die Zeile %1 der Datei ist länger als %2. Die Datei wird nicht gelesen.</source>
        <translation>Line %1 of the file is longer than %2. The file is not read.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; ist größer als %2 und wird nicht gelesen.</source>
        <translation>The file &apos;%1&apos; is larger than %2 and is not read.</translation>
    </message>
    <message>
        <source>Mehr als %1 Zeilen der Datei ergeben keine Person (zuletzt Zeile %2). Ist die Zuordnung der Spalten richtig? Die Datei wird nicht gelesen.</source>
        <translation>More than %1 lines of the file give no person (the last line %2). Are the columns assigned correctly? The file is not read.</translation>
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
    <name>TuMoDocCreator</name>
    <message>
        <source>Spielplan</source>
        <translation>Match plan</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>Layout:</translation>
    </message>
    <message>
        <source>Mannschaftsübersicht</source>
        <translation>Team overview</translation>
    </message>
    <message>
        <source>Gesamtrangliste</source>
        <translation>Overall ranking</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>alle</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Mannschaften</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Rangliste</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Regelungen</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>am:</source>
        <translation>on:</translation>
    </message>
    <message>
        <source>Spielort:</source>
        <translation>Venue:</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>erstellt mit TuMo %1</source>
        <translation>made with TuMo %1</translation>
    </message>
    <message>
        <source>Gruppe %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>Spieltag:</source>
        <translation>Match day:</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <translation>dd.MM.yyyy</translation>
    </message>
    <message>
        <source>Nenngeld</source>
        <translation>Entry fee</translation>
    </message>
    <message>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>alle Vereine</source>
        <translation>all clubs</translation>
    </message>
    <message>
        <source>Verein</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Porto</source>
        <translation>Postage</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>gezahlt</source>
        <translation>paid</translation>
    </message>
    <message>
        <source>Gesamt:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Nenngeldquittung</source>
        <translation>Entry-fee receipt</translation>
    </message>
    <message>
        <source>+ Porto</source>
        <translation>+ postage</translation>
    </message>
    <message>
        <source>Unterschrift Empfänger</source>
        <translation>Signature of recipient</translation>
    </message>
    <message>
        <source>Lizenzkontrolle</source>
        <translation>Licence control</translation>
    </message>
    <message>
        <source>Nur zur internen Verwendung</source>
        <translation>For internal use only</translation>
    </message>
    <message>
        <source>Spielort</source>
        <translation>Venue</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Beginn</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>o&apos;clock</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Mannschaft</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Name, Vorname</source>
        <translation>Name, first name</translation>
    </message>
    <message>
        <source>Geb-Jahr</source>
        <translation>Year of birth</translation>
    </message>
    <message>
        <source>Ersatzspieler/in</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Ersatzspieler</source>
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Spieler Details</source>
        <translation>Player details</translation>
    </message>
    <message>
        <source>Termine</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Spielstätte</source>
        <translation>Venue</translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation>hh:mm</translation>
    </message>
</context>
<context>
    <name>TuMoHttpImport</name>
    <message>
        <source>Die Adresse &quot;%1&quot; ist keine http- oder https-Adresse.</source>
        <translation>The address &quot;%1&quot; is not an http or https address.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>hole Daten von</source>
        <translation>fetching data from</translation>
    </message>
    <message>
        <source>Die Anfrage an %1 konnte nicht gestellt werden.</source>
        <translation>The request to %1 could not be made.</translation>
    </message>
    <message>
        <source>Keine Antwort von %1 (Zeitüberschreitung).</source>
        <translation>No answer from %1 (timeout).</translation>
    </message>
</context>
<context>
    <name>TuMoImportDialog</name>
    <message>
        <source>WETTBEWERB</source>
        <translation>COMPETITION</translation>
    </message>
    <message>
        <source>Meldedaten</source>
        <translation>Registration data</translation>
    </message>
    <message>
        <source>Der Wettbewerb existiert bereits - es handelt sich wahrscheinlich um ein Update!</source>
        <translation>The competition already exists - this is probably an update!</translation>
    </message>
    <message>
        <source>Wollen Sie die Daten &lt;b&gt;importieren&lt;/b&gt;?</source>
        <translation>Do you want to &lt;b&gt;import&lt;/b&gt; the data?</translation>
    </message>
    <message>
        <source>Wollen Sie den Wettbewerb jetzt &lt;b&gt;durchführen&lt;/b&gt;?</source>
        <translation>Do you want to &lt;b&gt;run&lt;/b&gt; the competition now?</translation>
    </message>
    <message>
        <source>Der Import wurde abgebrochen</source>
        <translation>The import was cancelled</translation>
    </message>
    <message>
        <source>Der Import konnte nicht beginnen: %1</source>
        <translation>The import could not start: %1</translation>
    </message>
    <message>
        <source>Import ...</source>
        <translation>Import ...</translation>
    </message>
    <message>
        <source>Der Import konnte nicht gespeichert werden: %1</source>
        <translation>The import could not be saved: %1</translation>
    </message>
    <message>
        <source>Die Datenbank &lt;b&gt;%1&lt;/b&gt; ist bereits in Gebrauch und wird für den Wettbewerb nicht verwendet.</source>
        <translation>The database &lt;b&gt;%1&lt;/b&gt; is already in use and is not used for the competition.</translation>
    </message>
    <message>
        <source>Es existiert bereits &lt;b&gt;gleichnamiger Wettkampf&lt;/b&gt;!&lt;p&gt;zuletzt bearbeitet: &lt;b&gt;%1&lt;/b&gt;&lt;p&gt;Wollen Sie den existierenden Wettkampf &lt;b&gt;fortsetzen?&lt;/b&gt;</source>
        <translation>A &lt;b&gt;competition of the same name&lt;/b&gt; already exists!&lt;p&gt;last edited: &lt;b&gt;%1&lt;/b&gt;&lt;p&gt;Do you want to &lt;b&gt;continue&lt;/b&gt; the existing competition?</translation>
    </message>
    <message>
        <source>Die Kennung (uuid) des Wettbewerbs in der Datei ist ungültig und wurde durch eine neue ersetzt: der Wettbewerb wird als neuer Wettbewerb übernommen.</source>
        <translation>The competition&apos;s identifier (uuid) in the file is invalid and was replaced by a new one: the competition is taken over as a new competition.</translation>
    </message>
    <message>
        <source>Logo %1 von %2 …</source>
        <translation>Logo %1 of %2 …</translation>
    </message>
</context>
<context>
    <name>TuMoImportEngine</name>
    <message>
        <source>&lt;br&gt;&lt;b&gt;keine Teams&lt;/b&gt; gefunden</source>
        <translation>&lt;br&gt;&lt;b&gt;no teams&lt;/b&gt; found</translation>
    </message>
    <message>
        <source>Der Import wurde abgebrochen</source>
        <translation>The import was cancelled</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Teams übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Teams ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; teams taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; teams ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;keine Spielstätten&lt;/b&gt; gefunden</source>
        <translation>&lt;br&gt;&lt;b&gt;no venues&lt;/b&gt; found</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Spielstätten übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Spielstätten ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; venues taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; venues ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>Spielstätten</source>
        <translation>Venues</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 nicht gespeicherte&lt;/b&gt; %2 ignoriert&lt;br&gt;</source>
        <translation>&lt;b&gt;%1 not stored&lt;/b&gt; %2 ignored&lt;br&gt;</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;b&gt;%1 neue&lt;/b&gt; Spielklassen übernommen&lt;br&gt;&lt;b&gt;%2 identische&lt;/b&gt; Spielklassen ignoriert&lt;br&gt;</source>
        <translation>&lt;br&gt;&lt;b&gt;%1 new&lt;/b&gt; classes taken over&lt;br&gt;&lt;b&gt;%2 identical&lt;/b&gt; classes ignored&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>TuMoLocationAdmin</name>
    <message>
        <source>Spielstätten bearbeiten</source>
        <translation>Edit venues</translation>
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
    <name>TuMoLocationEdit</name>
    <message>
        <source>Spielstätte bearbeiten</source>
        <translation>Edit venue</translation>
    </message>
    <message>
        <source>Hallenname</source>
        <translation>Hall name</translation>
    </message>
    <message>
        <source>Verein</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Die Location MUSS einen Namen haben!</source>
        <translation>The venue MUST have a name!</translation>
    </message>
    <message>
        <source>Die Location MUSS ein Strasse haben!</source>
        <translation>The venue MUST have a street!</translation>
    </message>
    <message>
        <source>Die Location MUSS einen Ort haben!</source>
        <translation>The venue MUST have a city!</translation>
    </message>
    <message>
        <source>Die Location MUSS einem Verein zugeordnet sein!</source>
        <translation>The venue MUST belong to a club!</translation>
    </message>
    <message>
        <source>Daten NEU aus der Datenbank übernommen !</source>
        <translation>Data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>TuMoLocationListing</name>
    <message>
        <source>Spielstätten</source>
        <translation>Venues</translation>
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
        <source>Ort</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Hallenname</source>
        <translation>Hall name</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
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
        <translation>The number of groups does not match the match day</translation>
    </message>
    <message>
        <source>Wollen Sie jetzt die &lt;b&gt;Daten abspeichern&lt;/b&gt; und alle &lt;b&gt;Spielergebnisse&lt;/b&gt; von &apos;&lt;b&gt;%1&lt;/b&gt;&apos; vor Veränderung schützen?</source>
        <translation>Do you want to &lt;b&gt;save the data&lt;/b&gt; now and protect all &lt;b&gt;match results&lt;/b&gt; of &apos;&lt;b&gt;%1&lt;/b&gt;&apos; against changes?</translation>
    </message>
    <message>
        <source>ACHTUNG:&lt;br&gt;Es sind noch nicht alle Spiele abgeschlossen!</source>
        <translation>ATTENTION:&lt;br&gt;Not all matches are finished yet!</translation>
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
        <translation>Result of match </translation>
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
        <translation>Substitute</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Matches</translation>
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
        <translation>Sports venue</translation>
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
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Jury</source>
        <translation>Jury</translation>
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
        <source>Das Spiel enthält noch &lt;b&gt;symbolische Mannschaften&lt;/b&gt; (Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet werden!&lt;p&gt;Bitte die Mannschaften aktualisieren.</source>
        <translation>The match still holds &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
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
        <translation>The next match still holds &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
    </message>
    <message>
        <source>Die Vorrundenspiele sind noch nicht beendet&lt;br&gt;und die &lt;b&gt;Vorrunde noch nicht geschützt&lt;/b&gt;</source>
        <translation>The preliminary round matches are not finished yet&lt;br&gt;and the &lt;b&gt;preliminary round is not protected yet&lt;/b&gt;</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>open</translation>
    </message>
    <message>
        <source>Der Wettkampf ist noch nicht gespeichert.&lt;br&gt;Ergebnisse aus diesem Dialog werden sofort gespeichert, das geht erst mit einem gespeicherten Wettkampf.</source>
        <translation>The competition has not been saved yet.&lt;br&gt;Results from this dialog are saved at once, which needs a saved competition.</translation>
    </message>
    <message>
        <source>Bitte speichern Sie zuerst den Wettkampf.</source>
        <translation>Please save the competition first.</translation>
    </message>
    <message>
        <source>Wollen Sie den Wettkampf jetzt speichern?</source>
        <translation>Do you want to save the competition now?</translation>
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
        <translation>Scoreboard</translation>
    </message>
    <message>
        <source>Ergebnis Spiel: </source>
        <translation>Result of match </translation>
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
        <translation>The entry &apos;&lt;b&gt;%1&lt;/b&gt;&apos; is not a valid result.&lt;br&gt;Please enter the goals of both teams separated by a colon, e.g. 3:2.</translation>
    </message>
    <message>
        <source>Das Spiel enthält noch &lt;b&gt;symbolische Mannschaften&lt;/b&gt; (Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet werden!&lt;p&gt;Bitte die Mannschaften aktualisieren.</source>
        <translation>The match still holds &lt;b&gt;symbolic teams&lt;/b&gt; (winner/loser/place of the preliminary round) and cannot be scored!&lt;p&gt;Please update the teams.</translation>
    </message>
    <message>
        <source>Neues Spiel</source>
        <translation>New match</translation>
    </message>
    <message>
        <source>Der Wettkampf hat schon die höchste Spielnummer %1.</source>
        <translation>The competition already has the highest match number %1.</translation>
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
    <name>TuMoMeldeExport</name>
    <message>
        <source>Datei existiert</source>
        <translation>File exists</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; konnte nicht geschrieben werden.</source>
        <translation>The file &apos;%1&apos; could not be written.</translation>
    </message>
</context>
<context>
    <name>TuMoMeldung</name>
    <message>
        <source>Meldebogen Radball</source>
        <translation>Registration form cycle-ball</translation>
    </message>
    <message>
        <source>Meldebogen Radpolo</source>
        <translation>Registration form bike polo</translation>
    </message>
    <message>
        <source>Meldebogen 5er Radball</source>
        <translation>Registration form 5-a-side cycle-ball</translation>
    </message>
    <message>
        <source>Verein:</source>
        <translation>Club:</translation>
    </message>
    <message>
        <source>Landesverband:</source>
        <translation>Regional federation:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Straße:</source>
        <translation>Street:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>PLZ, Ort:</source>
        <translation>Postcode, city:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Saison:</source>
        <translation>Season:</translation>
    </message>
    <message>
        <source>Altersklassen:</source>
        <translation>Age classes:</translation>
    </message>
    <message>
        <source>Sporthalle:</source>
        <translation>Sports hall:</translation>
    </message>
    <message>
        <source>private:</source>
        <translation>private:</translation>
    </message>
    <message>
        <source>dienstl.:</source>
        <translation>work:</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Spiel- bzw.&lt;br&gt;Altersklasse</source>
        <translation>Class or&lt;br&gt;age class</translation>
    </message>
    <message>
        <source>Mannschaft /&lt;br&gt;Altersklasse</source>
        <translation>Team /&lt;br&gt;age class</translation>
    </message>
    <message>
        <source>Name, Vorname</source>
        <translation>Name, first name</translation>
    </message>
    <message>
        <source>UCI ID</source>
        <translation>UCI ID</translation>
    </message>
    <message>
        <source>Geb.-Datum</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <source>Datum, Unterschrift</source>
        <translation>Date, signature</translation>
    </message>
    <message>
        <source>Vereinstempel</source>
        <translation>Club stamp</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Print Document</translation>
    </message>
    <message>
        <source>Das Dokument konnte nicht gedruckt werden!</source>
        <translation>The document could not be printed!</translation>
    </message>
</context>
<context>
    <name>TuMoNationFederationAdmin</name>
    <message>
        <source>Stammdaten bearbeiten</source>
        <translation>Edit master data</translation>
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
        <translation>A team cannot play against itself</translation>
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
    <name>TuMoRankingPointsAdmin</name>
    <message>
        <source>Rangpunkte bearbeiten</source>
        <translation>Edit ranking points</translation>
    </message>
</context>
<context>
    <name>TuMoRankingPointsEdit</name>
    <message>
        <source>Ranglistenpunkte bearbeiten</source>
        <translation>Edit ranking-list points</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Rangpunkte</source>
        <translation>Ranking points</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>extra Punktesystem</source>
        <translation>extra points system</translation>
    </message>
    <message>
        <source>Bonus Spielpunkte</source>
        <translation>Bonus match points</translation>
    </message>
    <message>
        <source>Das System MUSS einen Namen und Werte haben</source>
        <translation>The system MUST have a name and values</translation>
    </message>
    <message>
        <source>Daten NEU aus der Datenbank übernommen !</source>
        <translation>Data taken over ANEW from the database!</translation>
    </message>
    <message>
        <source>Der Eintrag &apos;%1&apos; ist keine gültige Zahl!&lt;br&gt;Die Rangpunkte sind ganze Zahlen, getrennt durch &apos;;&apos;, zum Beispiel 3;2;1;</source>
        <translation>The entry &apos;%1&apos; is not a valid number!&lt;br&gt;Ranking points are whole numbers separated by &apos;;&apos;, for example 3;2;1;</translation>
    </message>
</context>
<context>
    <name>TuMoRankingPointsListing</name>
    <message>
        <source>Rangpunkte</source>
        <translation>Ranking points</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:</source>
        <translation>Cannot remove:</translation>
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
        <translation>Scoreboard %1</translation>
    </message>
    <message>
        <source>zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Fläche tauschen</source>
        <translation>Swap sides</translation>
    </message>
    <message>
        <source>Logos mit Rahmen</source>
        <translation>Framed logos</translation>
    </message>
    <message>
        <source>Teamnamen mehrzeilig</source>
        <translation>Team names on several lines</translation>
    </message>
    <message>
        <source>Anzeige Inhalt</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Spiel + Rangliste</source>
        <translation>Match + ranking</translation>
    </message>
    <message>
        <source>nur akt. Spiel</source>
        <translation>Current match only</translation>
    </message>
    <message>
        <source>nur Rangliste</source>
        <translation>Ranking only</translation>
    </message>
    <message>
        <source>Gesamtrangliste</source>
        <translation>Overall ranking</translation>
    </message>
    <message>
        <source>Tages-/Gruppenrangliste</source>
        <translation>Day/group ranking</translation>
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
        <translation>New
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
    <name>TuMoTeamEdit</name>
    <message>
        <source>Disziplin</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Altersklasse</source>
        <translation>Age class</translation>
    </message>
    <message>
        <source>Spielklasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Verein</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Stammspieler:</source>
        <translation>Regular players:</translation>
    </message>
    <message>
        <source>Ersatzspieler (optional):</source>
        <translation>Substitutes (optional):</translation>
    </message>
    <message>
        <source>Die Daten sind fehlerfrei</source>
        <translation>The data are free of faults</translation>
    </message>
    <message>
        <source>Stammspieler sind fehlerhaft</source>
        <translation>The regular players are faulty</translation>
    </message>
    <message>
        <source>Das Team MUSS einen Namen haben</source>
        <translation>The team MUST have a name</translation>
    </message>
    <message>
        <source>Keine/ungültige Altersklasse</source>
        <translation>No/invalid age class</translation>
    </message>
    <message>
        <source>Keine/ungültige Disziplin</source>
        <translation>No/invalid discipline</translation>
    </message>
    <message>
        <source>Ersatzspieler sind fehlerhaft</source>
        <translation>The substitutes are faulty</translation>
    </message>
    <message>
        <source>Die Mannschaft ist in &lt;b&gt;%1 Wettbewerben&lt;/b&gt; enthalten.&lt;p&gt;Hinweis:&lt;br&gt;Der Mannschaftname kann individuell in jedem Wettbewerb angepasst werden und sollte deshalb nicht zentral geändert werden.&lt;p&gt; Wollen Sie die &lt;b&gt;Mannschaft für alle Wettbewerbe ändern&lt;/b&gt;?</source>
        <translation>The team is part of &lt;b&gt;%1 competitions&lt;/b&gt;.&lt;p&gt;Note:&lt;br&gt;The team name can be adjusted in each competition on its own and should therefore not be changed centrally.&lt;p&gt; Do you want to &lt;b&gt;change the team for all competitions&lt;/b&gt;?</translation>
    </message>
    <message>
        <source>Sollen die Teams zusammengeführt werden </source>
        <translation>Shall the teams be merged </translation>
    </message>
    <message>
        <source>Teamdaten NEU aus der Datenbank übernommen !</source>
        <translation>Team data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>TuMoTeamListing</name>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Disziplin</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Spielklasse</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>Das Team ist in &lt;b&gt;%1 Wettbewerben&lt;/b&gt; enthalten.&lt;p&gt; Wollen Sie das Team in all diesen Wettbewerben löschen?</source>
        <translation>The team is part of &lt;b&gt;%1 competitions&lt;/b&gt;.&lt;p&gt; Do you want to remove the team from all these competitions?</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
    </message>
</context>
<context>
    <name>TuMoXmlConverter</name>
    <message>
        <source>Der Vorname des Verantwortlichen ist zu kurz</source>
        <translation>The official&apos;s first name is too short</translation>
    </message>
    <message>
        <source>Der Nachname des Verantwortlichen ist zu kurz</source>
        <translation>The official&apos;s family name is too short</translation>
    </message>
    <message>
        <source>Die email Adresse des Verantwortlichen ist ungültig.</source>
        <translation>The official&apos;s e-mail address is invalid.</translation>
    </message>
    <message>
        <source>Ungültiger Index &apos;%1&apos; einer Option.</source>
        <translation>Invalid index &apos;%1&apos; of an option.</translation>
    </message>
    <message>
        <source>Spiel %1</source>
        <translation>Match %1</translation>
    </message>
    <message>
        <source>Ungültiger Wert &apos;%1&apos; für &apos;%2&apos; in %3.</source>
        <translation>Invalid value &apos;%1&apos; for &apos;%2&apos; in %3.</translation>
    </message>
    <message>
        <source>Ungültige Spielnummer &apos;%1&apos;.</source>
        <translation>Invalid match number &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Kein vollständiger Wettbewerb!</source>
        <translation>Not a complete competition!</translation>
    </message>
    <message>
        <source>Kein gültige Datenbank!</source>
        <translation>Not a valid database!</translation>
    </message>
    <message>
        <source>Kein Wettbewerbsdaten enthalten!</source>
        <translation>No competition data contained!</translation>
    </message>
    <message>
        <source>Das Bild im Element &apos;%1&apos; in Zeile %2 ist zu groß (%3 × %4 Pixel, höchstens %5 × %5). Die Datei wird nicht gelesen.</source>
        <translation>The picture in the element &apos;%1&apos; in line %2 is too large (%3 × %4 pixels, at most %5 × %5). The file is not read.</translation>
    </message>
    <message>
        <source>Das Bild im Element &apos;%1&apos; in Zeile %2 ist zu groß (mehr als %3 MiB). Die Datei wird nicht gelesen.</source>
        <translation>The picture in the element &apos;%1&apos; in line %2 is too large (more than %3 MiB). The file is not read.</translation>
    </message>
    <message>
        <source>Das Bild im Element &apos;%1&apos; in Zeile %2 ist zu aufwendig aufgebaut. Die Datei wird nicht gelesen.</source>
        <translation>The picture in the element &apos;%1&apos; in line %2 is too complex. The file is not read.</translation>
    </message>
    <message>
        <source>Das Bild im Element &apos;%1&apos; in Zeile %2 wurde nicht geprüft. %3 Die Datei wird nicht gelesen.</source>
        <translation>The picture in the element &apos;%1&apos; in line %2 was not checked. %3 The file is not read.</translation>
    </message>
    <message>
        <source>Die Bilder der Datei brauchen zusammen zu lange, um geprüft zu werden (mehr als %1 Sekunden). Die Datei wird nicht gelesen.</source>
        <translation>The pictures of the file together take too long to be checked (more than %1 seconds). The file is not read.</translation>
    </message>
    <message>
        <source>Das Bild im Element &apos;%1&apos; in Zeile %2 konnte nicht fertig geprüft werden. Die Datei wird nicht gelesen; bitte versuchen Sie es noch einmal.</source>
        <translation>The check of the picture in the element &apos;%1&apos; in line %2 did not finish. The file is not read; please try again.</translation>
    </message>
</context>
<context>
    <name>TuMoXmlImport</name>
    <message>
        <source>file couldn&apos;t be opened</source>
        <translation>file couldn&apos;t be opened</translation>
    </message>
    <message>
        <source>Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Sollten im anschließendenImport &lt;b&gt;unerwartete Fehler&lt;/b&gt; auftreten, ist die &lt;b&gt;Datei beschädigt&lt;/b&gt;. Anderenfalls konnte die Meldung trotzdem gelesen werden.&lt;br&gt;</source>
        <translation>Reading the registration file gave the following warning:&lt;br&gt;%1&lt;br&gt;&lt;br&gt;Should &lt;b&gt;unexpected errors&lt;/b&gt; occur in the following import, the &lt;b&gt;file is damaged&lt;/b&gt;. Otherwise the registration could be read anyway.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Die Datei enthält nicht das erwartete Datenformat.</source>
        <translation>The file does not hold the expected data format.</translation>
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
        <translation>The data are being loaded.&lt;br&gt;Please wait..</translation>
    </message>
    <message>
        <source>Die Anfrage konnte nicht gestellt werden.</source>
        <translation>The request could not be made.</translation>
    </message>
    <message>
        <source>Einen Moment bitte, es werden die möglichen Verbände ermittelt ...</source>
        <translation>One moment please, the possible federations are being determined ...</translation>
    </message>
    <message>
        <source>manuell abgebrochen</source>
        <translation>cancelled by hand</translation>
    </message>
    <message>
        <source>Einen Moment bitte, es werden die möglichen Ligen/Turniere ermittelt ...</source>
        <translation>One moment please, the possible leagues/tournaments are being determined ...</translation>
    </message>
    <message>
        <source>Es konnten keine Verbände ermittelt werden!</source>
        <translation>No federations could be determined!</translation>
    </message>
    <message>
        <source>Die Cycleball &lt;b&gt;Parameter&lt;/b&gt; Domäne und Kürzel dürfen nur &lt;b&gt;Buchstaben, Ziffern und &quot;-&quot;&lt;/b&gt; enthalten.</source>
        <translation>The Cycleball &lt;b&gt;parameters&lt;/b&gt; domain and short name may only hold &lt;b&gt;letters, digits and &quot;-&quot;&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Einige &lt;b&gt;Teamnamen&lt;/b&gt; entsprechen nicht der &lt;b&gt;Namenskonvention von Vandor&lt;/b&gt;!&lt;br&gt;Der Teamname muß entweder &lt;b&gt;nummeriert&lt;/b&gt; werden oder &lt;b&gt;exakt dem Vereinsnamen&lt;/b&gt; entsprechen.</source>
        <translation>Some &lt;b&gt;team names&lt;/b&gt; do not follow the &lt;b&gt;naming convention of Vandor&lt;/b&gt;!&lt;br&gt;A team name must either be &lt;b&gt;numbered&lt;/b&gt; or be &lt;b&gt;exactly the club name&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Bei folgenden Wettbewerben sind die Cycleball &lt;b&gt;Parameter nicht vollständig&lt;/b&gt;!&lt;br&gt;</source>
        <translation>The Cycleball &lt;b&gt;parameters are incomplete&lt;/b&gt; for the following competitions!&lt;br&gt;</translation>
    </message>
    <message>
        <source>Bei folgenden Wettbewerben dürfen Domäne und Kürzel nur &lt;b&gt;Buchstaben, Ziffern und &quot;-&quot;&lt;/b&gt; enthalten:&lt;br&gt;</source>
        <translation>For the following competitions domain and short name may only hold &lt;b&gt;letters, digits and &quot;-&quot;&lt;/b&gt;:&lt;br&gt;</translation>
    </message>
    <message>
        <source>Folgende Wettbewerben verwenden das &lt;b&gt;gleiche Kürzel&lt;/b&gt;&lt;br&gt;</source>
        <translation>The following competitions use the &lt;b&gt;same short name&lt;/b&gt;&lt;br&gt;</translation>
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
        <translation>You seem to be creating a complete new season.&lt;p&gt;Do you also want to create the clubs and venues anew?&lt;p&gt;Creating them anew removes on Cycleball all clubs and venues that are not in the competitions chosen now.</translation>
    </message>
    <message>
        <source>Die ausgewählten Wettbewerbe enthalten neue Vereine und/oder Spielstätten.&lt;p&gt;Importieren Sie unbedingt die neue &lt;b&gt;rbodb_Verein und danach die rbodb_Hallen&lt;/b&gt; Datei!</source>
        <translation>The chosen competitions hold new clubs and/or venues.&lt;p&gt;Be sure to import the new &lt;b&gt;rbodb_Verein and then the rbodb_Hallen&lt;/b&gt; file!</translation>
    </message>
    <message>
        <source>Kein Wetbewerb angegeben</source>
        <translation>No competition given</translation>
    </message>
    <message>
        <source>Fehler bei der Kommunikation mit %1&lt;br&gt;%2&lt;p&gt;Bitte prüfen Sie die angegebene domän.&lt;p&gt;Wollen Sie trotzdem die Daten erstellen?</source>
        <translation>Error in the communication with %1&lt;br&gt;%2&lt;p&gt;Please check the given domain.&lt;p&gt;Do you want to create the data anyway?</translation>
    </message>
    <message>
        <source>Der Wettbewerb &lt;b&gt;%1&lt;/b&gt; besteht aus Vor- und Finalrunde.&lt;p&gt;Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:&lt;ul&gt;&lt;li&gt;Die Finalrunde kann nicht dargestellt werden!&lt;/li&gt;&lt;li&gt;Die Tabelle der Vorrunde ist nicht getrennt nach Gruppen!&lt;/li&gt;&lt;/ul&gt;Wollen Sie den Wettbewerb trotzdem hochladen?</source>
        <translation>The competition &lt;b&gt;%1&lt;/b&gt; has a preliminary and a final round.&lt;p&gt;Cycleball shows it with these limits:&lt;ul&gt;&lt;li&gt;The final round cannot be shown!&lt;/li&gt;&lt;li&gt;The table of the preliminary round is not split by groups!&lt;/li&gt;&lt;/ul&gt;Do you want to upload the competition anyway?</translation>
    </message>
    <message>
        <source>Der Wettbewerb &lt;b&gt;%1&lt;/b&gt; verwendet ein Bonuspunktsystem.&lt;p&gt;Die Darstellung auf Cycleball unterliegt folgenden Einschränkungen:&lt;ul&gt;&lt;li&gt;Die Tabelle wird &lt;b&gt;ohne Bonuspunkte&lt;/b&gt; dargestellt!&lt;/li&gt;&lt;/ul&gt;Wollen Sie den Wettbewerb trotzdem hochladen?</source>
        <translation>The competition &lt;b&gt;%1&lt;/b&gt; uses a bonus points system.&lt;p&gt;Cycleball shows it with these limits:&lt;ul&gt;&lt;li&gt;The table is shown &lt;b&gt;without bonus points&lt;/b&gt;!&lt;/li&gt;&lt;/ul&gt;Do you want to upload the competition anyway?</translation>
    </message>
    <message>
        <source>Ein Wettkampf mit dem Kürzel &lt;b&gt;%1&lt;/b&gt; exisiert bereits auf Vandor!&lt;p&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Saison: &lt;b&gt;%3&lt;/b&gt;&lt;br&gt;Verantwortlicher: &lt;b&gt;%4&lt;/b&gt;&lt;p&gt;Wollen Sie den Wettkampf überschreiben?</source>
        <translation>A competition with the short name &lt;b&gt;%1&lt;/b&gt; already exists on Vandor!&lt;p&gt;&lt;b&gt;%2&lt;/b&gt;&lt;br&gt;Season: &lt;b&gt;%3&lt;/b&gt;&lt;br&gt;Responsible: &lt;b&gt;%4&lt;/b&gt;&lt;p&gt;Do you want to overwrite the competition?</translation>
    </message>
    <message>
        <source>Das Verzeichnis %1 konnten icht angelegt werden</source>
        <translation>The folder %1 could not be created</translation>
    </message>
    <message>
        <source>Die Wettbewerbsdaten &lt;b&gt;%1 existieren&lt;/b&gt; bereits im lokalen Verzeichnis.&lt;p&gt;Sollen die Daten überschrieben werden?</source>
        <translation>The competition data &lt;b&gt;%1 already exist&lt;/b&gt; in the local folder.&lt;p&gt;Shall the data be overwritten?</translation>
    </message>
    <message>
        <source>Keine Daten erstellt.</source>
        <translation>No data created.</translation>
    </message>
    <message>
        <source>Folgende Dateien konnten nicht geschrieben werden:</source>
        <translation>The following files could not be written:</translation>
    </message>
    <message>
        <source>Es wurden %1 Wettbewerbe exportiert.&lt;p&gt;Wollen Sie die Daten jetzt hochladen?</source>
        <translation>%1 competitions were exported.&lt;p&gt;Do you want to upload the data now?</translation>
    </message>
    <message>
        <source>%1. Spieltag, %2 &lt;p&gt;ist &lt;b&gt;nicht vollständig geplant&lt;/b&gt; und wird nicht in Vandor imprtiert werden können.</source>
        <translation>Match day %1, %2 &lt;p&gt;is &lt;b&gt;not completely planned&lt;/b&gt; and cannot be imported into Vandor.</translation>
    </message>
    <message>
        <source>Es konnten keine Ligen/Turniere ermittelt werden!</source>
        <translation>No leagues/tournaments could be determined!</translation>
    </message>
    <message>
        <source>Auf Vandor wurde kein Spieltag gefunden.</source>
        <translation>No match day was found on Vandor.</translation>
    </message>
    <message>
        <source>Die Vereine und Spielstätten konnten nicht von Vandor gelesen werden:&lt;br&gt;%1&lt;p&gt;Die Dateien rbodb_Vereine und rbodb_Hallen werden deshalb nicht erstellt.</source>
        <translation>The clubs and venues could not be read from Vandor:&lt;br&gt;%1&lt;p&gt;The files rbodb_Vereine and rbodb_Hallen are therefore not created.</translation>
    </message>
    <message>
        <source>Folgende Wettbewerbe konnten nicht geladen werden:</source>
        <translation>The following competitions could not be loaded:</translation>
    </message>
</context>
<context>
    <name>VereinEdit</name>
    <message>
        <source>%1 Verein</source>
        <translation>%1 club</translation>
    </message>
    <message>
        <source>Der Verein MUSS einen Namen haben!</source>
        <translation>The club MUST have a name!</translation>
    </message>
    <message>
        <source>Der Verein MUSS eine Nationalität  haben!</source>
        <translation>The club MUST have a nationality!</translation>
    </message>
    <message>
        <source>&lt;html&gt;Sie haben die Nationalität geändert.&lt;br&gt;&lt;br&gt;Soll auch bei allen Sportlern dieses Vereins die Nationalität geändert werden?</source>
        <translation>&lt;html&gt;You changed the nationality.&lt;br&gt;&lt;br&gt;Shall the nationality of all athletes of this club be changed too?</translation>
    </message>
    <message>
        <source>Die Nationalität der Sportler konnte nicht geändert werden:
</source>
        <translation>The nationality of the athletes could not be changed:
</translation>
    </message>
    <message>
        <source>&lt;html&gt;Es werden jetzt die beiden Vereine zusammengeführt und:&lt;ul&gt;&lt;li&gt;die Sporler dem bestehenden Verein &apos;%1&apos; zugwiesen&lt;/li&gt;    &lt;li&gt;der aktuelle Verein gelöscht&lt;/li&gt;    &lt;li&gt;die Daten des Vereins &apos;%1&apos; übernommen&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;html&gt;The two clubs are now merged and:&lt;ul&gt;&lt;li&gt;the athletes assigned to the existing club &apos;%1&apos;&lt;/li&gt;    &lt;li&gt;the current club removed&lt;/li&gt;    &lt;li&gt;the data of the club &apos;%1&apos; taken over&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;Der Verein &apos;%1&apos; ist bereits gespeichert.&lt;br&gt;&lt;br&gt;Die hier eingegebenen Daten werden verworfen und die Daten des Vereins &apos;%1&apos; angezeigt.</source>
        <translation>&lt;html&gt;The club &apos;%1&apos; is already stored.&lt;br&gt;&lt;br&gt;The data entered here are discarded and the data of the club &apos;%1&apos; are shown.</translation>
    </message>
    <message>
        <source>Die Vereine konnten nicht zusammengeführt werden:
</source>
        <translation>The clubs could not be merged:
</translation>
    </message>
    <message>
        <source>Vereinsdaten NEU aus der Datenbank übernommen !</source>
        <translation>Club data taken over ANEW from the database!</translation>
    </message>
</context>
<context>
    <name>VereinListing</name>
    <message>
        <source>Vereine</source>
        <translation>Clubs</translation>
    </message>
    <message>
        <source>Vereinsname</source>
        <translation>Club name</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Löschen nicht möglich:
</source>
        <translation>Cannot remove:
</translation>
    </message>
</context>
<context>
    <name>VereinView</name>
    <message>
        <source>Nummer:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>nur dieser Verein</source>
        <translation>this club only</translation>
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
    <message>
        <source>Trainingsbogen</source>
        <translation>Training sheet</translation>
    </message>
    <message>
        <source>Wertungsblatt</source>
        <translation>Score sheet</translation>
    </message>
    <message>
        <source>für Dedivorisport-Wettbewerbe</source>
        <translation>for Dedivorisport competitions</translation>
    </message>
    <message>
        <source>UCI-ID</source>
        <translation>UCI ID</translation>
    </message>
    <message>
        <source>Wettbewerber</source>
        <translation>Competitor</translation>
    </message>
    <message>
        <source>Pers. Bestl:</source>
        <translation>Pers. best:</translation>
    </message>
    <message>
        <source>Pkt.</source>
        <translation>Pts.</translation>
    </message>
    <message>
        <source>am:</source>
        <translation>on:</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>Verband:</source>
        <translation>Federation:</translation>
    </message>
    <message>
        <source>Datum/Ort:</source>
        <translation>Date/place:</translation>
    </message>
    <message>
        <source>Veranstalter:</source>
        <translation>Organiser:</translation>
    </message>
    <message>
        <source>Disziplin:</source>
        <translation>Discipline:</translation>
    </message>
    <message>
        <source>Startnummer</source>
        <translation>Start number</translation>
    </message>
    <message>
        <source>Lfd.
Nr.</source>
        <translation>Seq.
No.</translation>
    </message>
    <message>
        <source>Übungstext</source>
        <translation>Exercise text</translation>
    </message>
    <message>
        <source>Punkt-
Wert</source>
        <translation>Point
value</translation>
    </message>
    <message>
        <source>Takt-
Punkte</source>
        <translation>Tactic
points</translation>
    </message>
    <message>
        <source>Schwierigkeit</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Ausführung
Zeichen</source>
        <translation>Execution
marks</translation>
    </message>
    <message>
        <source>Ausführung</source>
        <translation>Execution</translation>
    </message>
    <message>
        <source>Wertungsbogen geprüft von:</source>
        <translation>Score sheet checked by:</translation>
    </message>
    <message>
        <source>Unterschrift</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>Ansager:</source>
        <translation>Announcer:</translation>
    </message>
    <message>
        <source>Schreiber:</source>
        <translation>Recorder:</translation>
    </message>
    <message>
        <source>SCHWIERIGKEITS-PUNKTE:</source>
        <translation>DIFFICULTY POINTS:</translation>
    </message>
    <message>
        <source>+ Taktische Punkte:</source>
        <translation>+ Tactical points:</translation>
    </message>
    <message>
        <source>GESAMTPUNKTE:</source>
        <translation>TOTAL POINTS:</translation>
    </message>
    <message>
        <source>ERGEBNIS:</source>
        <translation>RESULT:</translation>
    </message>
    <message>
        <source>+ Ergebnis Jury 2</source>
        <translation>+ Result jury 2</translation>
    </message>
    <message>
        <source>+ Ergebnis Jury 3</source>
        <translation>+ Result jury 3</translation>
    </message>
    <message>
        <source>Jury 1 + 2 (+ 3)</source>
        <translation>Jury 1 + 2 (+ 3)</translation>
    </message>
    <message>
        <source>Abzug Ausführung:</source>
        <translation>Deduction execution:</translation>
    </message>
    <message>
        <source>Abzug Schwierigkeit:</source>
        <translation>Deduction difficulty:</translation>
    </message>
    <message>
        <source>ausgefahren:</source>
        <translation>performed:</translation>
    </message>
    <message>
        <source>Gesamtabzug:</source>
        <translation>Total deduction:</translation>
    </message>
    <message>
        <source>: 2 oder 3 =</source>
        <translation>: 2 or 3 =</translation>
    </message>
    <message>
        <source>aufgestellt:</source>
        <translation>submitted:</translation>
    </message>
    <message>
        <source>WB Name:</source>
        <translation>Competition name:</translation>
    </message>
    <message>
        <source>Prüfsumme:</source>
        <translation>Checksum:</translation>
    </message>
    <message>
        <source>Sportler Nummer %1 nicht in der Datenbank!</source>
        <translation>Athlete number %1 not in the database!</translation>
    </message>
    <message>
        <source>mehrfach enthalten</source>
        <translation>contained more than once</translation>
    </message>
    <message>
        <source>hat falsches Geschlecht</source>
        <translation>has the wrong gender</translation>
    </message>
    <message>
        <source>ist von anderem Verein</source>
        <translation>is from another club</translation>
    </message>
    <message>
        <source>zu wenig Sportler</source>
        <translation>too few athletes</translation>
    </message>
    <message>
        <source>zu viele Sportler</source>
        <translation>too many athletes</translation>
    </message>
    <message>
        <source>kein/falscher Jahrgang (Alter=%1)</source>
        <translation>no/wrong year of birth (age=%1)</translation>
    </message>
    <message>
        <source>Altersklasse nicht getestet --- no Reglement-Database</source>
        <translation>Age class not checked --- no rules database</translation>
    </message>
    <message>
        <source>Keine gemeinsame Altersklasse</source>
        <translation>No common age class</translation>
    </message>
    <message>
        <source>Altersklasse korrigiert auf &apos;%1&apos;</source>
        <translation>Age class corrected to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Übung %1 bis %2 nicht definiert</source>
        <translation>Exercise %1 to %2 not defined</translation>
    </message>
    <message>
        <source>Übung &apos;%1&apos; von anderer Disziplin</source>
        <translation>Exercise &apos;%1&apos; of another discipline</translation>
    </message>
    <message>
        <source>Übung %1 auf zwei Rädern &apos;%2&apos; nach Übung auf einem Rad.</source>
        <translation>Exercise %1 on two wheels &apos;%2&apos; after an exercise on one wheel.</translation>
    </message>
    <message>
        <source>Übung %1 auf einem Rad &apos;%2&apos; nach Übung auf zwei Rädern.</source>
        <translation>Exercise %1 on one wheel &apos;%2&apos; after an exercise on two wheels.</translation>
    </message>
    <message>
        <source>Übung %1 auf einem Rad &apos;%2&apos; vor Übung auf zwei Rädern.</source>
        <translation>Exercise %1 on one wheel &apos;%2&apos; before an exercise on two wheels.</translation>
    </message>
    <message>
        <source>Übungsgruppe &apos;%1&apos; mehrfach enthalten (%2 + %3)</source>
        <translation>Exercise group &apos;%1&apos; contained more than once (%2 + %3)</translation>
    </message>
    <message>
        <source>Übung %1 nach der Schlußübung!</source>
        <translation>Exercise %1 after the final exercise!</translation>
    </message>
    <message>
        <source>Übungen nicht getestet --- no Reglement-Database</source>
        <translation>Exercises not checked --- no rules database</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Übungen definiert</source>
        <translation>more than the allowed %1 exercises defined</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Übungen auf einem Rad</source>
        <translation>more than the allowed %1 exercises on one wheel</translation>
    </message>
    <message>
        <source>weniger als die erforderlichen %1 Übungen auf einem Rad</source>
        <translation>fewer than the required %1 exercises on one wheel</translation>
    </message>
    <message>
        <source>keine Übung auf zwei Rädern</source>
        <translation>no exercise on two wheels</translation>
    </message>
    <message>
        <source>Nr %1: Übung &apos;%2&apos; nicht im Reglement</source>
        <translation>No %1: exercise &apos;%2&apos; not in the rules</translation>
    </message>
    <message>
        <source>Übergänge nicht getestet --- no Reglement-Database</source>
        <translation>Transitions not checked --- no rules database</translation>
    </message>
    <message>
        <source>Reglement-Database Fehler</source>
        <translation>Rules database error</translation>
    </message>
    <message>
        <source>Übung %1 &apos;%2&apos; --- keine/falsche Folgeübung</source>
        <translation>Exercise %1 &apos;%2&apos; --- no/wrong following exercise</translation>
    </message>
    <message>
        <source>Einzeln nicht getestet --- no Reglement-Database</source>
        <translation>Singles not checked --- no rules database</translation>
    </message>
    <message>
        <source>Standdrehungen nicht getestet --- no Reglement-Database</source>
        <translation>Standing turns not checked --- no rules database</translation>
    </message>
    <message>
        <source>&apos;Einzeln&apos; gibt es erst ab 2008</source>
        <translation>&apos;Singles&apos; exist only from 2008 on</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Einzel Übungen</source>
        <translation>more than the allowed %1 single exercises</translation>
    </message>
    <message>
        <source>mehr als die erlaubten %1 Standdrehungen</source>
        <translation>more than the allowed %1 standing turns</translation>
    </message>
</context>
<context>
    <name>WettkampfEdit</name>
    <message>
        <source>Wettbewerb</source>
        <translation>Competition</translation>
    </message>
    <message>
        <source>Sucht im &lt;b&gt;Internet&lt;/b&gt; nach &lt;b&gt;Ausschreibungen&lt;/b&gt; &lt;br&gt;für das angegebenen Datum</source>
        <translation>Searches the &lt;b&gt;internet&lt;/b&gt; for &lt;b&gt;announcements&lt;/b&gt; &lt;br&gt;for the given date</translation>
    </message>
    <message>
        <source>Tag:</source>
        <translation>Day:</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>Veranstalter:</source>
        <translation>Organiser:</translation>
    </message>
    <message>
        <source>der &lt;b&gt;Ort&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation>the &lt;b&gt;place&lt;/b&gt; was changed&lt;br&gt;</translation>
    </message>
    <message>
        <source>der &lt;b&gt;Veranstalter&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation>the &lt;b&gt;organiser&lt;/b&gt; was changed&lt;br&gt;</translation>
    </message>
    <message>
        <source>das &lt;b&gt;Datum&lt;/b&gt; wurde geändert&lt;br&gt;</source>
        <translation>the &lt;b&gt;date&lt;/b&gt; was changed&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>XmlDocument</name>
    <message>
        <source>Die Datei ist größer als %1 MiB und wird nicht gelesen.</source>
        <translation>The file is larger than %1 MiB and is not read.</translation>
    </message>
    <message>
        <source>Die Datei enthält eine DOCTYPE- oder ENTITY-Deklaration und wird aus Sicherheitsgründen nicht gelesen.</source>
        <translation>The file holds a DOCTYPE or ENTITY declaration and is not read for safety.</translation>
    </message>
    <message>
        <source>Die Datei ist zu tief verschachtelt oder enthält zu viele Elemente und wird nicht gelesen.</source>
        <translation>The file is nested too deeply or holds too many elements and is not read.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht geöffnet werden: %2</source>
        <translation>The file &apos;%1&apos; cannot be opened: %2</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; ist größer als %2 MiB und wird nicht gelesen.</source>
        <translation>The file &apos;%1&apos; is larger than %2 MiB and is not read.</translation>
    </message>
    <message>
        <source>Das Element &apos;%1&apos; in Zeile %2 hat mehr als %3 Attribute. Die Datei wird nicht gelesen.</source>
        <translation>The element &apos;%1&apos; in line %2 has more than %3 attributes. The file is not read.</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: Zeile %1 enthält das Zeichen U+%2, das XML nicht erlaubt. Die Datei wird nicht gelesen.</source>
        <translation>The file is faulty: line %1 holds the character U+%2, which XML does not allow. The file is not read.</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: Die XML-Deklaration am Anfang ist in Zeile %1 nach %2 Zeichen noch nicht zu Ende. Die Datei wird nicht gelesen.</source>
        <translation>The file is faulty: the XML declaration at its start has not ended after %2 characters, in line %1. The file is not read.</translation>
    </message>
</context>
<context>
    <name>XmlTextLimits</name>
    <message>
        <source>Das Element &apos;%1&apos; in Zeile %2 enthält mehr als %3 Zeichen. Die Datei wird nicht gelesen.</source>
        <translation>The element &apos;%1&apos; in line %2 holds more than %3 characters. The file is not read.</translation>
    </message>
    <message>
        <source>Das Attribut &apos;%1&apos; des Elements &apos;%2&apos; in Zeile %3 enthält mehr als %4 Zeichen. Die Datei wird nicht gelesen.</source>
        <translation>The attribute &apos;%1&apos; of the element &apos;%2&apos; in line %3 holds more than %4 characters. The file is not read.</translation>
    </message>
</context>
<context>
    <name>mysave</name>
    <message>
        <source>Speichert den ausgewählten Wettkampf</source>
        <translation>Saves the chosen competition</translation>
    </message>
    <message>
        <source>Löscht den ausgewählten Wettkampf</source>
        <translation>Removes the chosen competition</translation>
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
