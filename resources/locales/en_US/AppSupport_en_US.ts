<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>QDialog</name>
    <message>
        <source>Stay in touch</source>
        <translation>Stay in touch</translation>
    </message>
    <message>
        <source>Your e-mail address:</source>
        <translation>Your e-mail address:</translation>
    </message>
    <message>
        <source>I agree to receive news about the product</source>
        <translation>I agree to receive news about the product</translation>
    </message>
</context>
</TS>
