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
    <message>
        <source>the file does not exist.</source>
        <translation>the file does not exist.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>the file cannot be read.</translation>
    </message>
    <message>
        <source>it is not a PNG or JPEG picture that can be read.</source>
        <translation>it is not a PNG or JPEG picture that can be read.</translation>
    </message>
    <message>
        <source>the picture in it is damaged or incomplete.</source>
        <translation>the picture in it is damaged or incomplete.</translation>
    </message>
    <message>
        <source>the picture in it cannot be read.</source>
        <translation>the picture in it cannot be read.</translation>
    </message>
    <message>
        <source>the file cannot be written.</source>
        <translation>the file cannot be written.</translation>
    </message>
    <message>
        <source>choose a name ending in .png, .jpg or .jpeg.</source>
        <translation>choose a name ending in .png, .jpg or .jpeg.</translation>
    </message>
    <message>
        <source>the picture cannot be stored in this format.</source>
        <translation>the picture cannot be stored in this format.</translation>
    </message>
    <message>
        <source>the picture cannot be written.</source>
        <translation>the picture cannot be written.</translation>
    </message>
    <message>
        <source>the folder does not exist.</source>
        <translation>the folder does not exist.</translation>
    </message>
    <message>
        <source>the file is read-only.</source>
        <translation>the file is read-only.</translation>
    </message>
    <message>
        <source>you may not write into this folder.</source>
        <translation>you may not write into this folder.</translation>
    </message>
    <message>
        <source>the file cannot be created in this folder.</source>
        <translation>the file cannot be created in this folder.</translation>
    </message>
    <message>
        <source>writing it failed; the disk may be full.</source>
        <translation>writing it failed; the disk may be full.</translation>
    </message>
    <message>
        <source>the saved picture could not take the place of the old file.</source>
        <translation>the saved picture could not take the place of the old file.</translation>
    </message>
    <message>
        <source>the system has run out of resources.</source>
        <translation>the system has run out of resources.</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG pictures (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Saving %1…</source>
        <translation>Saving %1…</translation>
    </message>
    <message>
        <source>at %1 × %2 pixels it is too large.</source>
        <translation>at %1 × %2 pixels it is too large.</translation>
    </message>
    <message>
        <source>the picture in it uses more scans than this editor reads.</source>
        <translation>the picture in it uses more scans than this editor reads.</translation>
    </message>
    <message>
        <source>there is not enough memory to open it.</source>
        <translation>there is not enough memory to open it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown at its actual size: %2</source>
        <translation>&quot;%1&quot; cannot be shown at its actual size: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be printed: %2</source>
        <translation>&quot;%1&quot; cannot be printed: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved, but the window cannot show it: %2</source>
        <translation>&quot;%1&quot; is saved, but the window cannot show it: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to print it. Nothing was printed.</source>
        <translation>there is not enough memory to print it. Nothing was printed.</translation>
    </message>
    <message>
        <source>there is not enough memory to save it.</source>
        <translation>there is not enough memory to save it.</translation>
    </message>
    <message>
        <source>there is not enough memory to save it. Nothing was written: a file of that name is as it was.</source>
        <translation>there is not enough memory to save it. Nothing was written: a file of that name is as it was.</translation>
    </message>
    <message>
        <source>there is not enough memory for all its pixels.</source>
        <translation>there is not enough memory for all its pixels.</translation>
    </message>
    <message>
        <source>A save or print asked for before it holds memory: try again once it is done.</source>
        <translation>A save or print asked for before it holds memory: try again once it is done.</translation>
    </message>
    <message>
        <source>Saving &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</source>
        <translation>Saving &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</translation>
    </message>
    <message>
        <source>there is not enough memory to print it. The page may come out in part.</source>
        <translation>there is not enough memory to print it. The page may come out in part.</translation>
    </message>
    <message>
        <source>there is not enough memory to show it.</source>
        <translation>there is not enough memory to show it.</translation>
    </message>
    <message>
        <source>Printing &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</source>
        <translation>Printing &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; shown at its actual size holds memory: fit it to the window and try again.</source>
        <translation>&quot;%1&quot; shown at its actual size holds memory: fit it to the window and try again.</translation>
    </message>
    <message>
        <source>Opening another picture holds memory: try again once it is shown.</source>
        <translation>Opening another picture holds memory: try again once it is shown.</translation>
    </message>
    <message>
        <source>There is not enough memory to show &quot;%1&quot; now. It shows once memory is given back.</source>
        <translation>There is not enough memory to show &quot;%1&quot; now. It shows once memory is given back.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>menu_help</name>
    <message>
        <source>Remove the Background</source>
        <translation>Remove the Background</translation>
    </message>
    <message>
        <source>Replace the Background</source>
        <translation>Replace the Background</translation>
    </message>
    <message>
        <source>Restore old Photo</source>
        <translation>Restore old Photo</translation>
    </message>
    <message>
        <source>Remove Objects</source>
        <translation>Remove Objects</translation>
    </message>
</context>
</TS>
