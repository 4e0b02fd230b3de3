<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>App::ConfirmationAlertBox</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>ApplicationRestarter</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>&lt;b&gt;This will restart the application.&lt;/b&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>&lt;b&gt;Die Anwendung wird neu gestartet.&lt;/b&gt;&lt;br&gt;Möchten Sie fortfahren?</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>Help improve Tarsel software by automatically sending anonymous usage stats</source>
        <translation>Helfen Sie, die Software von Tarsel zu verbessern, indem anonyme Nutzungsstatistiken automatisch gesendet werden</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Zustimmen</translation>
    </message>
    <message>
        <source>Disagree</source>
        <translation>Ablehnen</translation>
    </message>
</context>
<context>
    <name>SharedMessages</name>
    <message>
        <source>NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; CUDA&amp;#8482; acceleration has been disabled in NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; Control Panel. To enable CUDA&amp;#8482; acceleration for Tarsel Glintway, select &lt;b&gt;High-performance NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; processor&lt;/b&gt; as your preferred graphics processor in NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; Control Panel.&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;%2&quot;&gt;Detailed Instructions&lt;/a&gt;</source>
        <translation>Die CUDA&amp;#8482;-Beschleunigung wurde in der NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt;-Systemsteuerung deaktiviert. Um die CUDA&amp;#8482;-Beschleunigung für Tarsel Glintway einzuschalten, wählen Sie in der NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt;-Systemsteuerung &lt;b&gt;Hochleistungsfähiger NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt;-Prozessor&lt;/b&gt; als bevorzugten Grafikprozessor.&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;%2&quot;&gt;Ausführliche Anleitung&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Unfortunately, the currently installed graphics card driver does not support NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; CUDA&amp;#8482; acceleration.&lt;br&gt;&lt;br&gt;You can install an earlier version of the NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; graphics card driver to enable CUDA&amp;#8482; acceleration. To do that, simply download the installation package and follow the manufacturer&apos;s instructions to install the driver.&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;%2&quot;&gt;Download Driver&lt;/a&gt;</source>
        <translation>Leider unterstützt der installierte Grafikkartentreiber die NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt; CUDA&amp;#8482;-Beschleunigung nicht.&lt;br&gt;&lt;br&gt;Mit einer früheren Version des NVIDIA&lt;sup&gt;&amp;reg;&lt;/sup&gt;-Grafikkartentreibers können Sie die CUDA&amp;#8482;-Beschleunigung einschalten. Laden Sie dazu das Installationspaket herunter und installieren Sie den Treiber nach den Anweisungen des Herstellers.&lt;br&gt;&lt;br&gt;&lt;a href=&quot;%1&quot; style=&quot;%2&quot;&gt;Treiber herunterladen&lt;/a&gt;</translation>
    </message>
</context>
</TS>
