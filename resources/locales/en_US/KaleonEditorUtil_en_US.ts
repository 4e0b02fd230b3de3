<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Kaleon::ShortcutDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>%1 is already the shortcut of &quot;%2&quot;. Give it to &quot;%3&quot; instead?</source>
        <translation>%1 is already the shortcut of &quot;%2&quot;. Give it to &quot;%3&quot; instead?</translation>
    </message>
</context>
</TS>
