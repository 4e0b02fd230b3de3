<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Kaleon::WorkspaceWindow</name>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg)</source>
        <translation>Pictures (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <source>The picture has changes that are not saved. Discard them?</source>
        <translation>The picture has changes that are not saved. Discard them?</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>File Information</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file does not exist.</source>
        <translation>&quot;%1&quot; cannot be opened: the file does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it is not a PNG or JPEG picture that can be read.</source>
        <translation>&quot;%1&quot; cannot be opened: it is not a PNG or JPEG picture that can be read.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its size cannot be read.</source>
        <translation>&quot;%1&quot; cannot be opened: its size cannot be read.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: at %2 × %3 pixels it is too large.</source>
        <translation>&quot;%1&quot; cannot be opened: at %2 × %3 pixels it is too large.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>&quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>There is no picture to save.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be saved: choose a name ending in .png, .jpg or .jpeg.</source>
        <translation>&quot;%1&quot; cannot be saved: choose a name ending in .png, .jpg or .jpeg.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be saved: %2</source>
        <translation>&quot;%1&quot; cannot be saved: %2</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Upload online</source>
        <translation>Upload online</translation>
    </message>
    <message>
        <source>Uploading pictures is not available in this version.</source>
        <translation>Uploading pictures is not available in this version.</translation>
    </message>
    <message>
        <source>Kaleon</source>
        <translation>Kaleon</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its name holds bytes that cannot be represented as text in this system&apos;s encoding.</source>
        <translation>&quot;%1&quot; cannot be opened: its name holds bytes that cannot be represented as text in this system&apos;s encoding.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
</context>
</TS>
