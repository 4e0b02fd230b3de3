/*
 * Builds the general page of the preferences and keeps, for each setting it edits, the value read
 * at construction beside the value now shown. The constructor reads all the settings into
 * SettingsState, builds the Form, fills the language list and the check boxes, and only then
 * connects the handlers, so building the page emits no settingsChanged. Each handler updates a
 * current value and emits settingsChanged. HasChanges and ApplySettings compare those values with
 * the initial ones. IsExtendedLogActive turns the stored switch-on time of extended logs into an
 * on/off value, and ApplySettings turns a changed on/off value back into such a time or an empty
 * string.
 */
#include "GeneralSettingsWidget.h"

#include "FormBuilding_p.h"
#include "RunningApplication_p.h"

#include "App/ICustomizationManager.h"
#include "App/ILinksManager.h"
#include "Core/CoreManager.h"
#include "Core/Localization.h"
#include "Corvel/CorvelButton.h"
#include "CorvelComboBoxDelegate.h"
#include "CorvelScrollBar.h"
#include "ILookAndFeelManager.h"
#include "Kaleon/CheckBoxEmu.h"
#include "PhotoUtil/Settings.h"
#include "Util/FixWidgetStyle.h"
#include "Widgets/LayoutController.h"
#include "Widgets/TarselComboBox.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace Kaleon {

using FormBuilding::NamedLayout;
using FormBuilding::NamedWidget;
using FormBuilding::Tr;

namespace {

// The stored switch-on time has 14 digits with no separators: year, month, day, 24-hour hours,
// minutes and seconds, in local time.
const char* const EXTENDED_LOG_FORMAT = "yyyyMMddhhmmss";
// This is four hours in seconds: 4 * 60 * 60 = 14400.
constexpr qint64 EXTENDED_LOG_SECONDS = 4 * 60 * 60;

// A setting's value as read and as now edited. Changed compares them with !=, so switching a box
// off and on again counts as no change.
template <class T>
struct Edited
{
    T initial;
    T current;
    bool Changed() const { return initial != current; }
};

// Starts a setting with both copies equal to the stored value.
template <class T>
Edited<T> Unedited(const T& value)
{
    return {value, value};
}

} // namespace

// An empty or unparsable stamp means off. Otherwise the logs are active while fewer than 14400
// seconds have passed since the stamp. For example, 3 h 59 min gives 14340 < 14400, so on, and
// exactly 4 h gives 14400, so off. A stamp still to come gives a negative difference and counts as
// active.
bool IsExtendedLogActive()
{
    const std::string stamp = ProductSettings().GetString(PhotoUtil::Settings::WRITE_EXTENDED_LOG, std::string());
    if (stamp.empty())
        return false;
    const QDateTime since = QDateTime::fromString(QString::fromStdString(stamp), QLatin1String(EXTENDED_LOG_FORMAT));
    if (!since.isValid())
        return false;
    return since.secsTo(QDateTime::currentDateTime()) < EXTENDED_LOG_SECONDS;
}

// There is one pair per control. The locale holds the locale code taken from the combo box's item
// data, not the name shown to the user.
struct GeneralSettingsWidget::SettingsState
{
    Edited<std::string> locale;
    Edited<bool> autoUpdate;
    Edited<bool> autoDownload;
    Edited<bool> extendedLog;
    Edited<bool> sendStatistics;
    Edited<bool> showLastSession;
};

struct GeneralSettingsWidget::Form
{
    explicit Form(QWidget* page);

    QLabel* labelLanguages;
    TarselComboBox* comboBoxLanguages;
    CheckBoxEmu* checkBoxAutoUpdate;
    CheckBoxEmu* checkBoxAutoDownload;
    CheckBoxEmu* checkBoxShowLastSession;
    CheckBoxEmu* checkBoxExtendedLog;
    CheckBoxEmu* checkBoxSendStatistics;
    Corvel::CorvelButton* learnMoreButton;
};

// Builds the widgets and layouts of the page and sets their translated texts. It does not read or
// connect any settings.
GeneralSettingsWidget::Form::Form(QWidget* page)
{
    page->setObjectName(QStringLiteral("GeneralSettingsWidget"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(403, 550);

    auto* top = NamedLayout<QVBoxLayout>("verticalLayout_3", 26, {0, 0, 0, 0}, page);

    auto* languages = NamedLayout<QVBoxLayout>("languagesLayout", 8, {-1, 0, -1, -1});
    labelLanguages = NamedWidget<QLabel>("labelLanguages", page);
    labelLanguages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    labelLanguages->setIndent(0);
    comboBoxLanguages = NamedWidget<TarselComboBox>("comboBoxLanguages", page);
    comboBoxLanguages->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As the label's buddy, the combo box takes the focus when the label's shortcut is used.
    labelLanguages->setBuddy(comboBoxLanguages);
    languages->addWidget(labelLanguages);
    languages->addWidget(comboBoxLanguages);
    top->addLayout(languages);

    auto* checkBoxes = NamedLayout<QVBoxLayout>("checkBoxLayout", 20, {2, 0, 0, 0});
    // Each check box gets the same size policy. The statistics box is also made through this
    // helper but goes into its own frame below.
    const auto checkBox = [page](const char* name) {
        auto* box = NamedWidget<CheckBoxEmu>(name, page);
        box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        return box;
    };
    checkBoxAutoUpdate = checkBox("checkBoxAutoUpdate");
    checkBoxAutoDownload = checkBox("checkBoxAutoDownload");
    checkBoxShowLastSession = checkBox("checkBoxShowLastSession");
    checkBoxExtendedLog = checkBox("checkBoxExtendedLog");
    for (QWidget* box : {checkBoxAutoUpdate, checkBoxAutoDownload, checkBoxShowLastSession, checkBoxExtendedLog})
        checkBoxes->addWidget(box);

    // The statistics consent and its Learn more button share a frameless frame. The button's
    // layout has a 32-pixel left margin, so the button sits indented under the check box.
    auto* statisticsFrame = NamedWidget<QFrame>("statisticsFrame", page);
    statisticsFrame->setFrameShape(QFrame::NoFrame);
    statisticsFrame->setFrameShadow(QFrame::Sunken);
    auto* statistics = NamedLayout<QVBoxLayout>("layout", 4, {0, 0, 0, 0}, statisticsFrame);
    checkBoxSendStatistics = checkBox("checkBoxSendStatistics");
    statistics->addWidget(checkBoxSendStatistics);
    auto* learnMore = NamedLayout<QVBoxLayout>("verticalLayout", 0, {32, 0, 0, 0});
    learnMoreButton = NamedWidget<Corvel::CorvelButton>("learnMoreButton", statisticsFrame);
    learnMoreButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    learnMoreButton->setCursor(Qt::PointingHandCursor);
    learnMoreButton->setLayoutDirection(Qt::LeftToRight);
    learnMore->addWidget(learnMoreButton, 0, Qt::AlignLeft);
    statistics->addLayout(learnMore);
    checkBoxes->addWidget(statisticsFrame);
    top->addLayout(checkBoxes);
    top->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    labelLanguages->setText(Tr("menu_settings", "Interface language"));
    checkBoxAutoUpdate->setText(Tr("dialog_preferences", "Automatically check for updates"));
    checkBoxAutoDownload->setText(Tr("dialog_preferences", "Download updates in the background"));
    checkBoxShowLastSession->setText(Tr("dialog_preferences", "Show last session"));
    checkBoxExtendedLog->setText(Tr("dialog_preferences", "Save extended logs for technical support"));
    checkBoxSendStatistics->setText(
        Tr("dialog_preferences", "Send anonymous data to Tarsel about the work of the program"));
    learnMoreButton->setText(Tr("dialog_preferences", "Learn more"));
}

// Each setting is read once here. When a key is missing, updates, statistics and last session
// default to on, and the locale to an empty string.
GeneralSettingsWidget::GeneralSettingsWidget(QWidget* parent) : QWidget(parent)
{
    App::IProductSettingsManager& settings = ProductSettings();
    m_state.reset(new SettingsState{
        Unedited(settings.GetString("locale", std::string())),
        Unedited(settings.GetBool("autoUpdate", true)),
        Unedited(settings.GetBool(PhotoUtil::Settings::KEY_DOWNLOAD_BACKGROUND_UPDATE,
                                  PhotoUtil::Settings::DEFAULT_DOWNLOAD_BACKGROUND_UPDATE)),
        Unedited(IsExtendedLogActive()),
        Unedited(settings.GetBool("sendStatistics", true)),
        Unedited(settings.GetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, true)),
    });
    m_form = std::make_unique<Form>(this);
    Form& form = *m_form;

    // The list shows at most five languages at once, and the rest are reached by scrolling.
    TarselComboBox* languages = form.comboBoxLanguages;
    languages->setMouseWheelEnabled(false);
    languages->setItemDelegate(new Corvel::CorvelComboBoxDelegate(languages, true));
    Util::FixWidgetStyle::Apply(languages);
    languages->setMaxVisibleItems(5);
    Corvel::convertScrollBarsToCorvel(languages->view());

    Util::LayoutController* controller = Util::installLayoutController(this);
    // The last-session box is built, filled and tracked, but hidden, so the user cannot toggle it
    // on this page.
    form.checkBoxShowLastSession->hide();
    controller->setTopLayoutMargin(16);

    // The list is filled before the index handler is connected, so selecting the stored locale
    // does not count as an edit.
    FillLanguages();

    form.checkBoxAutoUpdate->setChecked(m_state->autoUpdate.current);
    form.checkBoxAutoDownload->setChecked(m_state->autoDownload.current);
    form.checkBoxShowLastSession->setChecked(m_state->showLastSession.current);
    form.checkBoxExtendedLog->setChecked(m_state->extendedLog.current);
    form.checkBoxSendStatistics->setChecked(m_state->sendStatistics.current);
    // The download box can only be used while update checking is on. The update handler below
    // keeps it in step.
    form.checkBoxAutoDownload->setEnabled(form.checkBoxAutoUpdate->isChecked());

    // The locale code comes from the item data. Index -1, meaning nothing is selected, gives an
    // empty code.
    connect(languages, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_state->locale.current = m_form->comboBoxLanguages->itemData(index, Qt::UserRole).toString().toStdString();
        emit settingsChanged();
    });
    connect(form.checkBoxAutoUpdate, &QCheckBox::toggled, this, [this](bool checked) {
        m_state->autoUpdate.current = checked;
        m_form->checkBoxAutoDownload->setEnabled(checked);
        emit settingsChanged();
    });
    // value refers into the SettingsState held by m_state. Each toggle stores the new state there
    // and emits settingsChanged.
    const auto track = [this](QCheckBox* box, Edited<bool>& value) {
        connect(box, &QCheckBox::toggled, this, [this, &value](bool checked) {
            value.current = checked;
            emit settingsChanged();
        });
    };
    track(form.checkBoxAutoDownload, m_state->autoDownload);
    track(form.checkBoxExtendedLog, m_state->extendedLog);
    track(form.checkBoxSendStatistics, m_state->sendStatistics);
    track(form.checkBoxShowLastSession, m_state->showLastSession);

    const std::shared_ptr<App::ICustomizationManager> customization =
        RunningApplication().GetCustomizationManager();
    // Update checking is hidden only when the customization says updates are disabled. The
    // background-download box is hidden in every case.
    if (customization && customization->IsUpdatesDisabled())
        form.checkBoxAutoUpdate->hide();
    form.checkBoxAutoDownload->hide();

    // Learn more opens the privacy policy.
    connect(form.learnMoreButton, &QPushButton::clicked, this, &GeneralSettingsWidget::OpenPrivacyPolicy);
}

GeneralSettingsWidget::~GeneralSettingsWidget() = default;

// Adds each locale from the look-and-feel manager under its translated name, with the code as item
// data. Then it selects the stored locale by exact, case-sensitive match. With no match findData
// gives -1 and no entry is selected.
void GeneralSettingsWidget::FillLanguages()
{
    TarselComboBox* languages = m_form->comboBoxLanguages;
    const Core::ILocalizationManager* names =
        Core::GetLocalizationManagerForDomain(Core::CoreManager::MESSAGE_DOMAIN);
    for (const std::string& locale : RunningApplication().GetLookAndFeel()->GetLocales())
        languages->addItem(QString::fromStdString(names->Translate(locale)), QString::fromStdString(locale));
    languages->setCurrentIndex(languages->findData(QString::fromStdString(m_state->locale.current), Qt::UserRole,
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Looks up the privacy policy URL from the application and hands it to the links manager to open.
void GeneralSettingsWidget::OpenPrivacyPolicy()
{
    App::Application& application = RunningApplication();
    const QString url = application.GetUrl(App::URLKeys::PRIVACY_POLICY_URL);
    application.Get<App::ILinksManager>()->OpenUrl(url);
}

// Compares the locale, update, download, extended-log and statistics pairs. Any one difference
// makes the result true.
bool GeneralSettingsWidget::HasChanges() const
{
    const SettingsState& state = *m_state;
    return state.locale.Changed() || state.autoUpdate.Changed() || state.autoDownload.Changed() ||
           state.extendedLog.Changed() || state.sendStatistics.Changed();
}

// Writes each changed setting on its own, in a fixed order, and returns true in every case. In
// OnAccept the files page is therefore always applied after this page.
bool GeneralSettingsWidget::ApplySettings()
{
    const SettingsState& state = *m_state;
    App::IProductSettingsManager& settings = ProductSettings();
    if (state.locale.Changed())
        RunningApplication().GetLookAndFeel()->SetLocale(state.locale.current);
    if (state.autoUpdate.Changed())
        settings.SetBool("autoUpdate", state.autoUpdate.current);
    if (state.autoDownload.Changed())
        settings.SetBool(PhotoUtil::Settings::KEY_DOWNLOAD_BACKGROUND_UPDATE, state.autoDownload.current);
    // Switching on stores the current local time in EXTENDED_LOG_FORMAT, and IsExtendedLogActive
    // counts the four hours from that time. Switching off stores an empty string, which reads as
    // off. The signal follows the write, so a receiver already sees the new value.
    if (state.extendedLog.Changed()) {
        const QString since = state.extendedLog.current
                                  ? QDateTime::currentDateTime().toString(QLatin1String(EXTENDED_LOG_FORMAT))
                                  : QString();
        settings.SetString(PhotoUtil::Settings::WRITE_EXTENDED_LOG, since.toStdString());
        emit writeExtendedLogChanged();
    }
    // The consent is stored before the signal, and the signal carries the new value.
    if (state.sendStatistics.Changed()) {
        settings.SetBool("sendStatistics", state.sendStatistics.current);
        emit sendStatisticsChanged(state.sendStatistics.current);
    }
    return true;
}

} // namespace Kaleon
