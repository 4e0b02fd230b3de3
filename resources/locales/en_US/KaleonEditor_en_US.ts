<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Tarsel::Kaleon::Mediator</name>
    <message>
        <source>Allowed options</source>
        <translation>Allowed options</translation>
    </message>
    <message>
        <source>show this message</source>
        <translation>show this message</translation>
    </message>
    <message>
        <source>input file</source>
        <translation>input file</translation>
    </message>
    <message>
        <source>filename</source>
        <translation>filename</translation>
    </message>
</context>
<context>
    <name>dialog_programRestart</name>
    <message>
        <source>The program needs to restart to apply this change.</source>
        <translation>The program needs to restart to apply this change.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
