<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Kaleon::LinksProxy</name>
    <message>
        <source>Web page</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>This version of the program has no web page for this item.</source>
        <translation>This version of the program has no web page for this item.</translation>
    </message>
</context>
<context>
    <name>Kaleon::Mediator</name>
    <message>
        <source>Version %1 is available; this is version %2.</source>
        <translation>Version %1 is available; this is version %2.</translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>This is the latest version.</translation>
    </message>
    <message>
        <source>The check for updates failed: the update server could not be reached.</source>
        <translation>The check for updates failed: the update server could not be reached.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: there is no connection to the internet.</source>
        <translation>Updates cannot be checked: there is no connection to the internet.</translation>
    </message>
    <message>
        <source>This version of the program has no address to check for updates.</source>
        <translation>This version of the program has no address to check for updates.</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Sending feedback is not available in this version of the program.</source>
        <translation>Sending feedback is not available in this version of the program.</translation>
    </message>
</context>
<context>
    <name>Kaleon::WorkspaceWindow</name>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>&quot;%1&quot; cannot be opened: %2</translation>
    </message>
</context>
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
    <message>
        <source>another program holds it and does not let go.</source>
        <translation>another program holds it and does not let go.</translation>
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
