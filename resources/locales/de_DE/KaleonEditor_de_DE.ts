<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Kaleon::LinksProxy</name>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>This version of the program has no web page for this item.</source>
        <translation>Diese Version des Programms hat für diesen Eintrag keine Webseite.</translation>
    </message>
</context>
<context>
    <name>Kaleon::Mediator</name>
    <message>
        <source>Version %1 is available; this is version %2.</source>
        <translation>Version %1 ist verfügbar; dies ist Version %2.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Dies ist die neueste Version.</translation>
    </message>
    <message>
        <source>The check for updates failed: the update server could not be reached.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen: Der Update-Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: there is no connection to the internet.</source>
        <translation>Updates können nicht gesucht werden: Es besteht keine Verbindung zum Internet.</translation>
    </message>
    <message>
        <source>This version of the program has no address to check for updates.</source>
        <translation>Diese Version des Programms hat keine Adresse, um nach Updates zu suchen.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Sending feedback is not available in this version of the program.</source>
        <translation>Feedback senden ist in dieser Version des Programms nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>Kaleon::WorkspaceWindow</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>Tarsel::Kaleon::Mediator</name>
    <message>
        <source>Allowed options</source>
        <translation>Zulässige Optionen</translation>
    </message>
    <message>
        <source>show this message</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>input file</source>
        <translation>zu öffnende Datei</translation>
    </message>
    <message>
        <source>filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>another program holds it and does not let go.</source>
        <translation>Ein anderes Programm hält sie fest und gibt sie nicht frei.</translation>
    </message>
</context>
<context>
    <name>dialog_programRestart</name>
    <message>
        <source>The program needs to restart to apply this change.</source>
        <translation>Das Programm muss neu gestartet werden, damit die Änderung wirksam wird.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
