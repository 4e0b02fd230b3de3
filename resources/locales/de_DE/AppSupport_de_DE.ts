<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Stay in touch</source>
        <translation>Bleiben Sie in Kontakt</translation>
    </message>
    <message>
        <source>Your e-mail address:</source>
        <translation>Ihre E-Mail-Adresse:</translation>
    </message>
    <message>
        <source>I agree to receive news about the product</source>
        <translation>Ich möchte Neuigkeiten zum Produkt erhalten</translation>
    </message>
</context>
</TS>
