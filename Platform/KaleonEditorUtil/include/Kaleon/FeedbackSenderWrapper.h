#pragma once

#include "KaleonEditorUtilExport.h"

#include <functional>

namespace Kaleon {

// Asks the user, now and then, how satisfied they are (the satisfaction survey). This version
// collects nothing: the survey, when due, goes to the callback, which by default only logs.
class KALEON_EDITOR_UTIL_EXPORT FeedbackSenderWrapper
{
public:
    // Saves after which the survey is due once in a run.
    static constexpr int SAVES_BEFORE_SURVEY = 5;

    FeedbackSenderWrapper();

    void ProcessSaveSuccess();
    // With userAsked the survey is shown at once; otherwise only when due and not shown yet.
    void OnNpsRequested(bool userAsked);

    void SetSurveyCallback(std::function<void()> showSurvey);
    int GetSaveCount() const { return m_saves; }
    bool WasSurveyShown() const { return m_shown; }

private:
    std::function<void()> m_showSurvey;
    int m_saves = 0;
    bool m_shown = false;
};

} // namespace Kaleon
