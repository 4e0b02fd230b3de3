/*
 * Asks the user to allow sending usage statistics, in a frameless, translucent dialog.
 * ShowIfNeeded decides from the product settings whether to ask. It asks only when sending is off,
 * when GetDaysPassed is at least 28, when fewer than two questions have been asked and when the
 * last one was at least 28 days ago. It records the question before showing the modal dialog, and
 * turns sending on if the user accepts. Form builds the widgets; the constructor fills in the
 * message with the product name and connects Close to reject and Allow to accept.
 */
#include "EnableStatisticsDialog.h"

#include "FormBuilding_p.h"
#include "RunningApplication_p.h"

#include "App/ICustomizationManager.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kaleon {

using FormBuilding::NamedLayout;
using FormBuilding::NamedWidget;
using FormBuilding::Tr;

namespace {

// Keys in the product settings.
const char* const SEND_STATISTICS = "sendStatistics";
const char* const QUESTION_COUNT = "sendStatisticsCheckEnabledCounter";
const char* const QUESTION_TIME = "sendStatisticsCheckEnabledDate";
// Local time to the second, as stored under QUESTION_TIME and parsed back.
const char* const QUESTION_TIME_FORMAT = "yyyyMMddHHmmss";
constexpr int DAYS_BETWEEN_QUESTIONS = 28;
// With two questions, a user who declines twice is never asked again.
constexpr int MAX_QUESTIONS = 2;

} // namespace

// Child widgets built on the dialog; the dialog, as their Qt parent, deletes them.
struct EnableStatisticsDialog::Form
{
    explicit Form(QDialog* dialog);

    QLabel* labelHead;
    QPushButton* closeButton;
    QLabel* labelMessage;
    QPushButton* pushButtonOk;
};

EnableStatisticsDialog::Form::Form(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("EnableStatisticsDialog"));
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    dialog->resize(448, 238);

    auto* outer = NamedLayout<QVBoxLayout>("verticalLayout", 0, {0, 0, 0, 0}, dialog);
    auto* contentFrame = NamedWidget<QFrame>("contentFrame", dialog);
    contentFrame->setFrameShape(QFrame::NoFrame);
    contentFrame->setFrameShadow(QFrame::Plain);
    contentFrame->setLineWidth(0);
    outer->addWidget(contentFrame);

    auto* content = NamedLayout<QVBoxLayout>("verticalLayout_2", 24, {24, 24, 24, 24}, contentFrame);

    auto* frameHead = NamedWidget<QFrame>("frameHead", contentFrame);
    auto* head = NamedLayout<QHBoxLayout>("layoutHead", 0, {0, 0, 0, 0}, frameHead);
    labelHead = NamedWidget<QLabel>("labelHead", frameHead);
    QFont headFont(QStringLiteral("Verdana"));
    headFont.setPointSize(18);
    labelHead->setFont(headFont);
    labelHead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelHead->setWordWrap(false);
    closeButton = NamedWidget<QPushButton>("closeButton", frameHead);
    head->addWidget(labelHead, 0, Qt::AlignLeft | Qt::AlignTop);
    head->addWidget(closeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    content->addWidget(frameHead);

    labelMessage = NamedWidget<QLabel>("labelMessage", contentFrame);
    QFont messageFont(QStringLiteral("Verdana"));
    messageFont.setPointSize(10);
    messageFont.setKerning(true);
    labelMessage->setFont(messageFont);
    labelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelMessage->setWordWrap(true);
    content->addWidget(labelMessage);
    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Made without a parent and handed to the content layout by addLayout.
    auto* ok = NamedLayout<QHBoxLayout>("layoutOk", 0, {-1, 0, -1, 0});
    // The Allow row keeps its size hint instead of stretching across the dialog.
    ok->setSizeConstraint(QLayout::SetFixedSize);
    pushButtonOk = NamedWidget<QPushButton>("pushButtonOk", contentFrame);
    pushButtonOk->setProperty("styleHint", QStringLiteral("chipsButtonText"));
    pushButtonOk->setProperty("colorHint", QStringLiteral("levelOneChipsDialog"));
    ok->addWidget(pushButtonOk, 0, Qt::AlignRight);
    content->addLayout(ok);

    labelHead->setText(Tr("Tarsel::Kaleon::EnableStatisticsDialog", "Help us improve!"));
    pushButtonOk->setText(Tr("EnableStatisticsDialog", "Allow"));
}

EnableStatisticsDialog::EnableStatisticsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    // Used with the frameless, shadowless window flags above.
    setAttribute(Qt::WA_TranslucentBackground);
    m_form = std::make_unique<Form>(this);
    // Allow, not Close, has keyboard focus when the dialog opens.
    m_form->pushButtonOk->setFocus(Qt::OtherFocusReason);

    const std::shared_ptr<App::ICustomizationManager> customization = RunningApplication().GetCustomizationManager();
    // With no customization manager, %1 is replaced by an empty string.
    const std::string product = customization ? customization->GetProductNameWithOrganization() : std::string();
    m_form->labelMessage->setText(
        Tr("Tarsel::Kaleon::EnableStatisticsDialog",
           "Allow %1 to send us anonymous data about how you use the program. This data does not contain any "
           "personally identifiable information and is only used for improving our software.")
            .arg(QString::fromStdString(product)));

    // Close rejects, so exec returns 0; Allow accepts and returns non-zero.
    connect(m_form->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->pushButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

EnableStatisticsDialog::~EnableStatisticsDialog() = default;

int EnableStatisticsDialog::dragAreaHeight() const { return m_dragAreaHeight; }

void EnableStatisticsDialog::setDragAreaHeight(int height) { m_dragAreaHeight = height; }

void EnableStatisticsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base class has shown the dialog, using the drag area height set through
    // setDragAreaHeight.
    FormBuilding::FitAndMakeDraggable(*this, m_dragAreaHeight, m_draggerInstalled);
}

void EnableStatisticsDialog::ShowIfNeeded(QWidget* parent)
{
    App::IProductSettingsManager& settings = ProductSettings();
    // A missing key counts as enabled, so a setting that was never written never leads to the
    // question.
    if (settings.GetBool(SEND_STATISTICS, true))
        return;
    if (RunningApplication().GetDaysPassed() < DAYS_BETWEEN_QUESTIONS)
        return;
    const int asked = settings.GetInt(QUESTION_COUNT, 0);
    // With asked at 2, no further question is shown.
    if (asked >= MAX_QUESTIONS)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const std::string last = settings.GetString(QUESTION_TIME, std::string());
    // An empty value skips the wait check. A value that fails to parse gives an invalid QDateTime,
    // whose daysTo is 0, so the function returns. With the last question 27 days ago it returns,
    // and at 28 days it asks.
    if (!last.empty() &&
        QDateTime::fromString(QString::fromStdString(last), QLatin1String(QUESTION_TIME_FORMAT)).daysTo(now) <
            DAYS_BETWEEN_QUESTIONS)
        return;

    // Counted before the question, so a crash while it is open does not make it come back at once.
    settings.SetInt(QUESTION_COUNT, asked + 1);
    // Stamps the time now, so the next question is at least 28 days away.
    settings.SetString(QUESTION_TIME, now.toString(QLatin1String(QUESTION_TIME_FORMAT)).toStdString());

    EnableStatisticsDialog dialog(parent);
    // Rejecting leaves sendStatistics off, but the question still counts toward MAX_QUESTIONS.
    if (dialog.exec() != 0)
        settings.SetBool(SEND_STATISTICS, true);
}

} // namespace Kaleon
