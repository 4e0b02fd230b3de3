#pragma once

#include <QCoreApplication>
#include <QString>

// A text to translate, with its translation context; calling it gives the text in the language
// whose translators are installed at that moment.
struct TranslatableString
{
    const char* context;
    const char* source;

    QString operator()() const { return QCoreApplication::translate(context, source); }
};
