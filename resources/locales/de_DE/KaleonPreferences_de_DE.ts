<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>EnableStatisticsDialog</name>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
</context>
<context>
    <name>KaleonAlertBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
</context>
<context>
    <name>Tarsel::Kaleon::EnableStatisticsDialog</name>
    <message>
        <source>Help us improve!</source>
        <translation>Helfen Sie uns, besser zu werden!</translation>
    </message>
    <message>
        <source>Allow %1 to send us anonymous data about how you use the program. This data does not contain any personally identifiable information and is only used for improving our software.</source>
        <translation>Erlauben Sie %1, uns anonyme Daten darüber zu senden, wie Sie das Programm nutzen. Diese Daten enthalten keine Angaben, die Sie persönlich erkennbar machen, und dienen allein der Verbesserung unserer Software.</translation>
    </message>
</context>
<context>
    <name>dialog_preferences</name>
    <message>
        <source>Reset folder</source>
        <translation>Ordner zurücksetzen</translation>
    </message>
    <message>
        <source>Save last session</source>
        <translation>Letzte Sitzung speichern</translation>
    </message>
    <message>
        <source>Choose destination directory</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Invalid temp directory path</source>
        <translation>Ungültiger Pfad für den temporären Ordner</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>Download updates in the background</source>
        <translation>Updates im Hintergrund herunterladen</translation>
    </message>
    <message>
        <source>Show last session</source>
        <translation>Letzte Sitzung anzeigen</translation>
    </message>
    <message>
        <source>Save extended logs for technical support</source>
        <translation>Erweiterte Protokolle für den technischen Support speichern</translation>
    </message>
    <message>
        <source>Send anonymous data to Tarsel about the work of the program</source>
        <translation>Anonyme Daten über die Arbeit des Programms an Tarsel senden</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>menu_settings</name>
    <message>
        <source>Place for storing temporary files</source>
        <translation>Speicherort für temporäre Dateien</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Sprache der Oberfläche</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
</TS>
