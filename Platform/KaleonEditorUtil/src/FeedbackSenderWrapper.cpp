/*
 * Counts successful saves and shows the satisfaction survey through a replaceable callback, which
 * by default only logs.
 */
#include "Kaleon/FeedbackSenderWrapper.h"

#include <glog/logging.h>

namespace Kaleon {

FeedbackSenderWrapper::FeedbackSenderWrapper()
    : m_showSurvey([] { LOG(INFO) << "The satisfaction survey is not offered in this version"; })
{
}

void FeedbackSenderWrapper::ProcessSaveSuccess()
{
    ++m_saves;
}

void FeedbackSenderWrapper::OnNpsRequested(bool userAsked)
{
    // A user's request always shows it; otherwise only the first request once SAVES_BEFORE_SURVEY
    // saves are reached does.
    if (!userAsked && (m_shown || m_saves < SAVES_BEFORE_SURVEY))
        return;
    m_shown = true;
    if (m_showSurvey)
        m_showSurvey();
}

void FeedbackSenderWrapper::SetSurveyCallback(std::function<void()> showSurvey)
{
    m_showSurvey = std::move(showSurvey);
}

} // namespace Kaleon
