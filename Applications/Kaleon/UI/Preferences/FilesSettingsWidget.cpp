/*
 * Builds the files page of the preferences and tracks two edits against the values read at
 * construction: the folder for temporary files and whether the last session is saved. The
 * constructor reads both settings into SettingsState as equal initial and current copies, builds
 * the Form, fills the controls and only then connects the change handlers. Each handler updates
 * the current copy and emits settingsChanged. HasChanges compares the two copies. ApplySettings
 * writes a changed last-session flag, then stores a changed folder and announces it through
 * tempDirPathChanged, whose receiver answers through a callback. BrowseTempDir and ResetTempDir
 * only set the field's text, so their values reach the state through the same text handler.
 */
#include "FilesSettingsWidget.h"

#include "FormBuilding_p.h"
#include "RunningApplication_p.h"

#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "Corvel/CorvelButton.h"
#include "Corvel/ToolTipWidget.h"
#include "Gui/StandardDialogs.h"
#include "Kaleon/CheckBoxEmu.h"
#include "Kaleon/LineEditWithButton.h"
#include "Kaleon/TempDir.h"
#include "PhotoUtil/Settings.h"
#include "Widgets/LayoutController.h"
#include "Widgets/Repolish.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Kaleon {

using FormBuilding::NamedLayout;
using FormBuilding::NamedWidget;
using FormBuilding::Tr;

// The initial values are the ones read in the constructor and are not changed afterwards. The
// current values follow the controls. The folder strings hold UTF-8 text from
// QString::toStdString.
struct FilesSettingsWidget::SettingsState
{
    std::string initialTempDir;
    std::string currentTempDir;
    bool initialShowLastSession;
    bool currentShowLastSession;
};

// Holds only pointers. Every widget is created with the page or its frame as parent, so Qt deletes
// it with the page.
struct FilesSettingsWidget::Form
{
    explicit Form(QWidget* page);

    QLabel* tempDirLabel;
    LineEditWithButton* tempDirLineEdit;
    Corvel::CorvelButton* tempDirResetButton;
    CheckBoxEmu* checkBoxShowLastSession;
};

FilesSettingsWidget::Form::Form(QWidget* page)
{
    page->setObjectName(QStringLiteral("FilesSettingsWidget"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(400, 300);

    // The owner is given here, so this becomes the page's own layout. The layouts below have no
    // owner and are added into it.
    auto* top = NamedLayout<QVBoxLayout>("verticalLayout_4", 34, {0, 0, 0, 0}, page);

    auto* tempDir = NamedLayout<QVBoxLayout>("tempDirLayout", 8, {-1, 0, -1, -1});
    tempDirLabel = NamedWidget<QLabel>("tempDirLabel", page);
    tempDirLabel->setIndent(0);
    tempDir->addWidget(tempDirLabel);

    // The path field, inside a frame, and the reset button sit 12 pixels apart in one row under
    // the label.
    auto* fieldRow = NamedLayout<QHBoxLayout>("horizontalLayout_2", 12, {-1, 0, -1, -1});
    auto* fieldFrame = NamedWidget<QFrame>("verticalFrame", page);
    auto* fieldLayout = NamedLayout<QVBoxLayout>("verticalLayout", -1, {0, 0, 0, 0}, fieldFrame);
    tempDirLineEdit = NamedWidget<LineEditWithButton>("tempDirLineEdit", fieldFrame);
    tempDirLineEdit->setFrameShape(QFrame::StyledPanel);
    tempDirLineEdit->setFrameShadow(QFrame::Sunken);
    fieldLayout->addWidget(tempDirLineEdit);
    fieldRow->addWidget(fieldFrame);
    tempDirResetButton = NamedWidget<Corvel::CorvelButton>("tempDirResetButton", page);
    tempDirResetButton->setProperty("styleHint", QStringLiteral("chipsButtonIcon"));
    fieldRow->addWidget(tempDirResetButton);
    tempDir->addLayout(fieldRow);
    top->addLayout(tempDir);

    checkBoxShowLastSession = NamedWidget<CheckBoxEmu>("checkBoxShowLastSession", page);
    checkBoxShowLastSession->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    top->addWidget(checkBoxShowLastSession);
    // The expanding spacer keeps the controls at the top when the page is taller than they need.
    top->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    tempDirLabel->setText(Tr("menu_settings", "Place for storing temporary files"));
    tempDirResetButton->setToolTip(Tr("dialog_preferences", "Reset folder"));
    checkBoxShowLastSession->setText(Tr("dialog_preferences", "Save last session"));
}

FilesSettingsWidget::FilesSettingsWidget(QWidget* parent) : QWidget(parent)
{
    // Both values are read before the Form exists, so SettingsState starts with initial equal to
    // current and HasChanges is false.
    const std::string tempDir = GetTempDirPath(false).toStdString();
    const bool showLastSession = ProductSettings().GetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, true);
    m_state.reset(new SettingsState{tempDir, tempDir, showLastSession, showLastSession});
    m_form = std::make_unique<Form>(this);
    Form& form = *m_form;

    // Long paths are elided at the left, so the end of the folder path stays visible.
    form.tempDirLineEdit->SetElideDirection(Qt::ElideLeft);
    Util::installLayoutController(this)->setTopLayoutMargin(16);
    // The field's own button opens the folder chooser.
    connect(form.tempDirLineEdit, &LineEditWithButton::buttonClicked, this, &FilesSettingsWidget::BrowseTempDir);

    // Set before the handlers below are connected, so the stored folder stays exactly as read.
    form.tempDirLineEdit->setText(AddLastSeparator(QString::fromStdString(m_state->currentTempDir)));
    // This is also set before its handler is connected, so building the page emits no
    // settingsChanged.
    form.checkBoxShowLastSession->setChecked(m_state->currentShowLastSession);

    // Typed text and text set by Browse or Reset all land here. The tool tip shows the full path,
    // and the stored copy always gets a trailing separator.
    connect(form.tempDirLineEdit, &LineEditWithButton::textChanged, this, [this](const QString& text) {
        m_form->tempDirLineEdit->setToolTip(text);
        m_state->currentTempDir = AddLastSeparator(text).toStdString();
        emit settingsChanged();
    });
    connect(form.checkBoxShowLastSession, &QCheckBox::toggled, this, [this](bool checked) {
        m_state->currentShowLastSession = checked;
        emit settingsChanged();
    });
    // Reset fills the field with the product's default folder.
    connect(form.tempDirResetButton, &QPushButton::clicked, this, &FilesSettingsWidget::ResetTempDir);
}

FilesSettingsWidget::~FilesSettingsWidget() = default;

// The chooser opens at the field's current text. An empty result, such as after a cancel, leaves
// the field as it is. Otherwise the chosen folder goes into the field and reaches the state
// through the text handler.
void FilesSettingsWidget::BrowseTempDir()
{
    const QString chosen = Gui::StandardDialogs::getExistingDirectory(
        this, Tr("dialog_preferences", "Choose destination directory"), m_form->tempDirLineEdit->text(),
        QFileDialog::ShowDirsOnly);
    if (!chosen.isEmpty())
        m_form->tempDirLineEdit->setText(AddLastSeparator(chosen));
}

// With no customization manager the product id is empty, and that empty id is passed on for the
// default folder. The new text reaches the state through the text handler, and settingsChanged is
// also emitted here directly.
void FilesSettingsWidget::ResetTempDir()
{
    const std::shared_ptr<App::ICustomizationManager> customization = RunningApplication().GetCustomizationManager();
    const std::string productId = customization ? customization->GetProductId() : std::string();
    m_form->tempDirLineEdit->setText(
        AddLastSeparator(QString::fromStdString(Core::GetProductTemporaryFilesDir(productId))));
    emit settingsChanged();
}

// The folders are compared as plain strings, so two spellings of the same folder count as
// different.
bool FilesSettingsWidget::HasChanges() const
{
    return m_state->initialShowLastSession != m_state->currentShowLastSession ||
           m_state->initialTempDir != m_state->currentTempDir;
}

std::string FilesSettingsWidget::GetCurrentTempDir() const { return m_state->currentTempDir; }

// result starts true. It stays true when the folder is unchanged or when no receiver calls the
// callback. The callback captures result by reference, so it only takes effect when it is called
// during the emission.
bool FilesSettingsWidget::ApplySettings()
{
    bool result = true;
    const SettingsState& state = *m_state;
    // The last-session flag is written first, whatever happens with the folder.
    if (state.initialShowLastSession != state.currentShowLastSession)
        ProductSettings().SetBool(PhotoUtil::Settings::SHOW_LAST_SESSION, state.currentShowLastSession);
    // With an unchanged folder nothing is stored or announced.
    if (state.currentTempDir == state.initialTempDir)
        return result;
    // Stored before the announcement: the receiver reads the new folder through GetTempDirPath.
    RunningApplication().GetSettingsManager()->SetString(PhotoUtil::Settings::TEMP_DIR_PATH, state.currentTempDir);
    // The old folder is passed with the product id suffix added, and the new one is read back
    // through GetTempDirPath after it was stored.
    emit tempDirPathChanged(AddTempDirPathProductIdSuffix(QString::fromStdString(state.initialTempDir)),
                            GetTempDirPath(true), [&result](bool changed) { result = changed; });
    return result;
}

// Each call creates a new tool tip under the field and marks the field with the urgent style hint
// until that tool tip closes.
void FilesSettingsWidget::ShowInvalidTempDirWarning()
{
    LineEditWithButton* field = m_form->tempDirLineEdit;
    // The tool tip is parented to the field, so it is deleted with the field if it never closes.
    auto* toolTip = new Corvel::ToolTipWidget(QString(), field);
    Util::applyStyleHint(field, QStringLiteral("urgent"));
    // Mapping the point (0, field height) gives the field's bottom-left corner in screen
    // coordinates, which places the tip just below the field.
    toolTip->showToolTip({field->mapToGlobal(QPoint(0, field->height())),
                          Tr("dialog_preferences", "Invalid temp directory path"), 3000, 1, 0});
    connect(toolTip, &Corvel::ToolTipWidget::toolTipClose, field,
            [field, toolTip] {
                Util::applyStyleHint(field, QString());
                // Closed tool tips are not shown again; repeated warnings must not pile up.
                toolTip->deleteLater();
            });
}

} // namespace Kaleon
