#pragma once

#include "AppSupportExport.h"

#include <QString>

// Rewrites a united style sheet in place (placeholders the themes leave open, for example);
// created by the executable and handed to the look-and-feel manager.
class APP_SUPPORT_EXPORT IQssPreprocessor
{
public:
    virtual ~IQssPreprocessor();
    virtual void Process(QString& styleSheet) = 0;
};
