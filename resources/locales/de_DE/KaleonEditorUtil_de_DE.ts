<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Kaleon::ShortcutDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>%1 is already the shortcut of &quot;%2&quot;. Give it to &quot;%3&quot; instead?</source>
        <translation>%1 ist schon das Tastenkürzel von „%2“. Soll es stattdessen „%3“ auslösen?</translation>
    </message>
</context>
</TS>
