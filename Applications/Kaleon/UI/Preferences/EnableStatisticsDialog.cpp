#include "EnableStatisticsDialog.h"

#include "RunningApplication_p.h"

#include "App/ICustomizationManager.h"
#include "GuiEvents/WidgetDragger.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kaleon {

namespace {

const char* const SEND_STATISTICS = "sendStatistics";
const char* const QUESTION_COUNT = "sendStatisticsCheckEnabledCounter";
const char* const QUESTION_TIME = "sendStatisticsCheckEnabledDate";
const char* const QUESTION_TIME_FORMAT = "yyyyMMddHHmmss";
constexpr int DAYS_BETWEEN_QUESTIONS = 28;
constexpr int MAX_QUESTIONS = 2;

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace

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

    auto* outer = new QVBoxLayout(dialog);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* contentFrame = new QFrame(dialog);
    contentFrame->setObjectName(QStringLiteral("contentFrame"));
    contentFrame->setFrameShape(QFrame::NoFrame);
    contentFrame->setFrameShadow(QFrame::Plain);
    contentFrame->setLineWidth(0);
    outer->addWidget(contentFrame);

    auto* content = new QVBoxLayout(contentFrame);
    content->setObjectName(QStringLiteral("verticalLayout_2"));
    content->setSpacing(24);
    content->setContentsMargins(24, 24, 24, 24);

    auto* frameHead = new QFrame(contentFrame);
    frameHead->setObjectName(QStringLiteral("frameHead"));
    auto* head = new QHBoxLayout(frameHead);
    head->setObjectName(QStringLiteral("layoutHead"));
    head->setSpacing(0);
    head->setContentsMargins(0, 0, 0, 0);
    labelHead = new QLabel(frameHead);
    labelHead->setObjectName(QStringLiteral("labelHead"));
    QFont headFont(QStringLiteral("Verdana"));
    headFont.setPointSize(18);
    labelHead->setFont(headFont);
    labelHead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelHead->setWordWrap(false);
    closeButton = new QPushButton(frameHead);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    head->addWidget(labelHead, 0, Qt::AlignLeft | Qt::AlignTop);
    head->addWidget(closeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    content->addWidget(frameHead);

    labelMessage = new QLabel(contentFrame);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    QFont messageFont(QStringLiteral("Verdana"));
    messageFont.setPointSize(10);
    messageFont.setKerning(true);
    labelMessage->setFont(messageFont);
    labelMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelMessage->setWordWrap(true);
    content->addWidget(labelMessage);
    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* ok = new QHBoxLayout();
    ok->setObjectName(QStringLiteral("layoutOk"));
    ok->setSpacing(0);
    ok->setSizeConstraint(QLayout::SetFixedSize);
    ok->setContentsMargins(-1, 0, -1, 0);
    pushButtonOk = new QPushButton(contentFrame);
    pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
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
    setAttribute(Qt::WA_TranslucentBackground);
    m_form = std::make_unique<Form>(this);
    m_form->pushButtonOk->setFocus(Qt::OtherFocusReason);

    const std::shared_ptr<App::ICustomizationManager> customization = RunningApplication().GetCustomizationManager();
    const std::string product = customization ? customization->GetProductNameWithOrganization() : std::string();
    m_form->labelMessage->setText(
        Tr("Tarsel::Kaleon::EnableStatisticsDialog",
           "Allow %1 to send us anonymous data about how you use the program. This data does not contain any "
           "personally identifiable information and is only used for improving our software.")
            .arg(QString::fromStdString(product)));

    connect(m_form->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->pushButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

EnableStatisticsDialog::~EnableStatisticsDialog() = default;

int EnableStatisticsDialog::dragAreaHeight() const { return m_dragAreaHeight; }

void EnableStatisticsDialog::setDragAreaHeight(int height) { m_dragAreaHeight = height; }

void EnableStatisticsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ensurePolished();
    adjustSize();
    setFixedSize(size());
    if (m_draggerInstalled)
        return;
    m_draggerInstalled = true;
    new GuiEvents::WidgetDragger(this, QRect(0, 0, width(), m_dragAreaHeight));
}

void EnableStatisticsDialog::ShowIfNeeded(QWidget* parent)
{
    App::IProductSettingsManager& settings = ProductSettings();
    if (settings.GetBool(SEND_STATISTICS, true))
        return;
    if (RunningApplication().GetDaysPassed() < DAYS_BETWEEN_QUESTIONS)
        return;
    const int asked = settings.GetInt(QUESTION_COUNT, 0);
    if (asked >= MAX_QUESTIONS)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const std::string last = settings.GetString(QUESTION_TIME, std::string());
    if (!last.empty() &&
        QDateTime::fromString(QString::fromStdString(last), QLatin1String(QUESTION_TIME_FORMAT)).daysTo(now) <
            DAYS_BETWEEN_QUESTIONS)
        return;

    // Counted before the question, so a crash while it is open does not make it come back at once.
    settings.SetInt(QUESTION_COUNT, asked + 1);
    settings.SetString(QUESTION_TIME, now.toString(QLatin1String(QUESTION_TIME_FORMAT)).toStdString());

    EnableStatisticsDialog dialog(parent);
    if (dialog.exec() != 0)
        settings.SetBool(SEND_STATISTICS, true);
}

} // namespace Kaleon
