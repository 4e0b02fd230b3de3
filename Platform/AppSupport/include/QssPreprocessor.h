#pragma once

#include "AppSupportExport.h"
#include "IQssPreprocessor.h"

// The style-sheet preprocessor of the editor. The themes shipped with this system leave nothing
// open for it: the sheet passes unchanged.
class APP_SUPPORT_EXPORT QssPreprocessor : public IQssPreprocessor
{
public:
    ~QssPreprocessor() override;
    void Process(QString& styleSheet) override;
};
