<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>Kaleon::WorkspaceWindow</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg)</source>
        <translation>Bilder (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The picture has changes that are not saved. Discard them?</source>
        <translation>Das Bild hat Änderungen, die nicht gespeichert sind. Sollen sie verworfen werden?</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: the file does not exist.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: it is not a PNG or JPEG picture that can be read.</source>
        <translation>„%1“ kann nicht geöffnet werden: Es ist kein lesbares PNG- oder JPEG-Bild.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its size cannot be read.</source>
        <translation>„%1“ kann nicht geöffnet werden: Die Bildgröße lässt sich nicht lesen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>There is no picture to save.</source>
        <translation>Es gibt kein Bild zum Speichern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be saved: choose a name ending in .png, .jpg or .jpeg.</source>
        <translation>„%1“ kann nicht gespeichert werden: Wählen Sie einen Namen, der auf .png, .jpg oder .jpeg endet.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be saved: %2</source>
        <translation>„%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>Upload online</source>
        <translation>Online hochladen</translation>
    </message>
    <message>
        <source>Uploading pictures is not available in this version.</source>
        <translation>Das Hochladen von Bildern ist in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
        <source>Kaleon</source>
        <translation>Kaleon</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its name holds bytes that cannot be represented as text in this system&apos;s encoding.</source>
        <translation>„%1“ kann nicht geöffnet werden: Der Dateiname enthält Bytes, die sich in der Zeichenkodierung dieses Systems nicht als Text darstellen lassen.</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>Die Datei ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>it is not a PNG or JPEG picture that can be read.</source>
        <translation>Es ist kein lesbares PNG- oder JPEG-Bild.</translation>
    </message>
    <message>
        <source>the picture in it is damaged or incomplete.</source>
        <translation>Das Bild darin ist beschädigt oder unvollständig.</translation>
    </message>
    <message>
        <source>the picture in it cannot be read.</source>
        <translation>Das Bild darin kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the file cannot be written.</source>
        <translation>Die Datei kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>choose a name ending in .png, .jpg or .jpeg.</source>
        <translation>Wählen Sie einen Namen, der auf .png, .jpg oder .jpeg endet.</translation>
    </message>
    <message>
        <source>the picture cannot be stored in this format.</source>
        <translation>Das Bild kann in diesem Format nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>the picture cannot be written.</source>
        <translation>Das Bild kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>the folder does not exist.</source>
        <translation>Der Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>the file is read-only.</source>
        <translation>Die Datei ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>you may not write into this folder.</source>
        <translation>Sie dürfen in diesen Ordner nicht schreiben.</translation>
    </message>
    <message>
        <source>the file cannot be created in this folder.</source>
        <translation>Die Datei kann in diesem Ordner nicht angelegt werden.</translation>
    </message>
    <message>
        <source>writing it failed; the disk may be full.</source>
        <translation>Das Schreiben ist fehlgeschlagen; der Datenträger ist möglicherweise voll.</translation>
    </message>
    <message>
        <source>the saved picture could not take the place of the old file.</source>
        <translation>Das gespeicherte Bild konnte die alte Datei nicht ersetzen.</translation>
    </message>
    <message>
        <source>the system has run out of resources.</source>
        <translation>Dem System sind die Ressourcen ausgegangen.</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>JPEG pictures (*.jpg *.jpeg)</source>
        <translation>JPEG-Bilder (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Saving %1…</source>
        <translation>%1 wird gespeichert…</translation>
    </message>
    <message>
        <source>at %1 × %2 pixels it is too large.</source>
        <translation>Mit %1 × %2 Pixeln ist das Bild zu groß.</translation>
    </message>
    <message>
        <source>the picture in it uses more scans than this editor reads.</source>
        <translation>Das Bild darin verwendet mehr Scans, als dieser Editor liest.</translation>
    </message>
    <message>
        <source>there is not enough memory to open it.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um sie zu öffnen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be shown at its actual size: %2</source>
        <translation>„%1“ kann nicht in Originalgröße angezeigt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be printed: %2</source>
        <translation>„%1“ kann nicht gedruckt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved, but the window cannot show it: %2</source>
        <translation>„%1“ ist gespeichert, doch das Fenster kann es nicht zeigen: %2</translation>
    </message>
    <message>
        <source>there is not enough memory to print it. Nothing was printed.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um es zu drucken. Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>there is not enough memory to save it.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um es zu speichern.</translation>
    </message>
    <message>
        <source>there is not enough memory to save it. Nothing was written: a file of that name is as it was.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um es zu speichern. Es wurde nichts geschrieben: Eine Datei dieses Namens ist unverändert.</translation>
    </message>
    <message>
        <source>there is not enough memory for all its pixels.</source>
        <translation>Es ist nicht genug Arbeitsspeicher für alle seine Pixel vorhanden.</translation>
    </message>
    <message>
        <source>A save or print asked for before it holds memory: try again once it is done.</source>
        <translation>Ein zuvor angefordertes Speichern oder Drucken belegt Arbeitsspeicher: Versuchen Sie es erneut, sobald es fertig ist.</translation>
    </message>
    <message>
        <source>Saving &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</source>
        <translation>Das zuvor angeforderte Speichern von „%1“ belegt Arbeitsspeicher: Versuchen Sie es erneut, sobald es fertig ist.</translation>
    </message>
    <message>
        <source>there is not enough memory to print it. The page may come out in part.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um es zu drucken. Die Seite kann unvollständig herauskommen.</translation>
    </message>
    <message>
        <source>there is not enough memory to show it.</source>
        <translation>Es ist nicht genug Arbeitsspeicher vorhanden, um sie anzuzeigen.</translation>
    </message>
    <message>
        <source>Printing &quot;%1&quot;, asked for before it, holds memory: try again once it is done.</source>
        <translation>Das zuvor angeforderte Drucken von „%1“ belegt Arbeitsspeicher: Versuchen Sie es erneut, sobald es fertig ist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; shown at its actual size holds memory: fit it to the window and try again.</source>
        <translation>„%1“ in Originalgröße belegt Arbeitsspeicher: Passen Sie das Bild an das Fenster an und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Opening another picture holds memory: try again once it is shown.</source>
        <translation>Das Öffnen eines anderen Bildes belegt Arbeitsspeicher: Versuchen Sie es erneut, sobald es angezeigt wird.</translation>
    </message>
    <message>
        <source>There is not enough memory to show &quot;%1&quot; now. It shows once memory is given back.</source>
        <translation>Es ist gerade nicht genug Arbeitsspeicher vorhanden, um „%1“ anzuzeigen. Es wird angezeigt, sobald Arbeitsspeicher frei wird.</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>menu_help</name>
    <message>
        <source>Remove the Background</source>
        <translation>Hintergrund entfernen</translation>
    </message>
    <message>
        <source>Replace the Background</source>
        <translation>Hintergrund ersetzen</translation>
    </message>
    <message>
        <source>Restore old Photo</source>
        <translation>Altes Foto restaurieren</translation>
    </message>
    <message>
        <source>Remove Objects</source>
        <translation>Objekte entfernen</translation>
    </message>
</context>
</TS>
