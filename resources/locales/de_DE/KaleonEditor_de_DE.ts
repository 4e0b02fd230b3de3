<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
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
