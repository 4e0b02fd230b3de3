<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Kaleon::MainWindow</name>
    <message>
        <source>A photo editor: adjust and retouch photographs, add shapes and text.</source>
        <translation>Ein Fotoeditor: Fotos anpassen und retuschieren, Formen und Text hinzufügen.</translation>
    </message>
    <message>
        <source>There is no photo to save: open one first.</source>
        <translation>Es gibt kein Foto zum Speichern: Öffnen Sie zuerst eines.</translation>
    </message>
    <message>
        <source>There is no photo to show information about: open one first.</source>
        <translation>Es gibt kein Foto, über das Informationen angezeigt werden können: Öffnen Sie zuerst eines.</translation>
    </message>
    <message>
        <source>There is no photo to print: open one first.</source>
        <translation>Es gibt kein Foto zum Drucken: Öffnen Sie zuerst eines.</translation>
    </message>
    <message>
        <source>The photo is still being opened: save it once it shows.</source>
        <translation>Das Foto wird noch geöffnet: Speichern Sie es, sobald es angezeigt wird.</translation>
    </message>
    <message>
        <source>The photo is still being opened: its information shows once it is open.</source>
        <translation>Das Foto wird noch geöffnet: Seine Informationen werden angezeigt, sobald es geöffnet ist.</translation>
    </message>
    <message>
        <source>The photo is still being opened: print it once it shows.</source>
        <translation>Das Foto wird noch geöffnet: Drucken Sie es, sobald es angezeigt wird.</translation>
    </message>
    <message>
        <source>Finishing the save or print under way: the editor ends once it is done. Exit again not to wait for it.</source>
        <translation>Das laufende Speichern oder Drucken wird abgeschlossen; danach wird der Editor beendet. Wählen Sie erneut „Beenden“, um nicht darauf zu warten.</translation>
    </message>
</context>
<context>
    <name>KaleonAlertBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Get More Tarsel Software</source>
        <translation>Weitere Software von Tarsel</translation>
    </message>
    <message>
        <source>Video lessons</source>
        <translation>Videokurse</translation>
    </message>
</context>
<context>
    <name>Tarsel::Kaleon::MainWindow</name>
    <message>
        <source>&lt;b&gt;This will restart the application.&lt;/b&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>&lt;b&gt;Die Anwendung wird neu gestartet.&lt;/b&gt;&lt;br&gt;Möchten Sie fortfahren?</translation>
    </message>
</context>
<context>
    <name>dialog_fileInfo</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>menu_about</name>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Leave feedback</source>
        <translation>Feedback geben</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Vkontakte</source>
        <translation>VKontakte</translation>
    </message>
    <message>
        <source>Odnoklassniki</source>
        <translation>Odnoklassniki</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Tarsel social</source>
        <translation>Tarsel in sozialen Netzwerken</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
</context>
<context>
    <name>menu_edit</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
</context>
<context>
    <name>menu_file</name>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Upload online</source>
        <translation>Online hochladen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>menu_help</name>
    <message>
        <source>Help Topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>Contact support</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>Häufige Fragen</translation>
    </message>
</context>
<context>
    <name>menu_mac</name>
    <message>
        <source>About product</source>
        <translation>Über das Produkt</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Andere ausblenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>%1 ausblenden</translation>
    </message>
</context>
<context>
    <name>menu_settings</name>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
</TS>
