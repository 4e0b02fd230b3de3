<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>EnableStatisticsDialog</name>
    <message>
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
</context>
<context>
    <name>KaleonAlertBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>Tarsel::Kaleon::EnableStatisticsDialog</name>
    <message>
        <source>Help us improve!</source>
        <translation>Help us improve!</translation>
    </message>
    <message>
        <source>Allow %1 to send us anonymous data about how you use the program. This data does not contain any personally identifiable information and is only used for improving our software.</source>
        <translation>Allow %1 to send us anonymous data about how you use the program. This data does not contain any personally identifiable information and is only used for improving our software.</translation>
    </message>
</context>
<context>
    <name>dialog_preferences</name>
    <message>
        <source>Reset folder</source>
        <translation>Reset folder</translation>
    </message>
    <message>
        <source>Save last session</source>
        <translation>Save last session</translation>
    </message>
    <message>
        <source>Choose destination directory</source>
        <translation>Choose destination directory</translation>
    </message>
    <message>
        <source>Invalid temp directory path</source>
        <translation>Invalid temp directory path</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatically check for updates</translation>
    </message>
    <message>
        <source>Download updates in the background</source>
        <translation>Download updates in the background</translation>
    </message>
    <message>
        <source>Show last session</source>
        <translation>Show last session</translation>
    </message>
    <message>
        <source>Save extended logs for technical support</source>
        <translation>Save extended logs for technical support</translation>
    </message>
    <message>
        <source>Send anonymous data to Tarsel about the work of the program</source>
        <translation>Send anonymous data to Tarsel about the work of the program</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Learn more</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>menu_settings</name>
    <message>
        <source>Place for storing temporary files</source>
        <translation>Place for storing temporary files</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
</TS>
