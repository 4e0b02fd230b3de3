<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Kaleon::MainWindow</name>
    <message>
        <source>A photo editor: adjust and retouch photographs, add shapes and text.</source>
        <translation>A photo editor: adjust and retouch photographs, add shapes and text.</translation>
    </message>
    <message>
        <source>There is no photo to save: open one first.</source>
        <translation>There is no photo to save: open one first.</translation>
    </message>
    <message>
        <source>There is no photo to show information about: open one first.</source>
        <translation>There is no photo to show information about: open one first.</translation>
    </message>
    <message>
        <source>There is no photo to print: open one first.</source>
        <translation>There is no photo to print: open one first.</translation>
    </message>
    <message>
        <source>The photo is still being opened: save it once it shows.</source>
        <translation>The photo is still being opened: save it once it shows.</translation>
    </message>
    <message>
        <source>The photo is still being opened: its information shows once it is open.</source>
        <translation>The photo is still being opened: its information shows once it is open.</translation>
    </message>
    <message>
        <source>The photo is still being opened: print it once it shows.</source>
        <translation>The photo is still being opened: print it once it shows.</translation>
    </message>
    <message>
        <source>Finishing the save or print under way: the editor ends once it is done. Exit again not to wait for it.</source>
        <translation>Finishing the save or print under way: the editor ends once it is done. Exit again not to wait for it.</translation>
    </message>
</context>
<context>
    <name>KaleonAlertBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Get More Tarsel Software</source>
        <translation>Get More Tarsel Software</translation>
    </message>
    <message>
        <source>Video lessons</source>
        <translation>Video lessons</translation>
    </message>
</context>
<context>
    <name>Tarsel::Kaleon::MainWindow</name>
    <message>
        <source>&lt;b&gt;This will restart the application.&lt;/b&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>&lt;b&gt;This will restart the application.&lt;/b&gt;&lt;br&gt;Do you want to continue?</translation>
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
        <translation>Check for Updates...</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Leave feedback</source>
        <translation>Leave feedback</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Vkontakte</source>
        <translation>Vkontakte</translation>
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
        <translation>Tarsel social</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>menu_edit</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>menu_file</name>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>File Information</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Upload online</source>
        <translation>Upload online</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>menu_help</name>
    <message>
        <source>Help Topics</source>
        <translation>Help Topics</translation>
    </message>
    <message>
        <source>Contact support</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>FAQ</source>
        <translation>FAQ</translation>
    </message>
</context>
<context>
    <name>menu_mac</name>
    <message>
        <source>About product</source>
        <translation>About product</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Check for Updates...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>Hide Others</source>
        <translation>Hide Others</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>Hide %1</translation>
    </message>
</context>
<context>
    <name>menu_settings</name>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
</context>
</TS>
