/*
 * Runs the frameless preferences dialog. It has a title row with a close button, two page buttons
 * that switch a stacked widget between the general and the files page, and Cancel and Apply
 * buttons. The pages' settingsChanged signals keep Apply enabled only while either page has
 * changes, and their other signals are forwarded as the dialog's own. setVisible picks the initial
 * page and settles size, position and drag strip before the window is first created. showEvent
 * refits the dialog and sets the focus on the first show. Apply first checks that the edited
 * temporary folder is usable, and only then asks each page to write.
 */
#include "PreferencesDialog.h"

#include "FilesSettingsWidget.h"
#include "GeneralSettingsWidget.h"
#include "FormBuilding_p.h"
#include "RunningApplication_p.h"

#include "App/ICustomizationManager.h"
#include "Corvel/CorvelButton.h"
#include "Kaleon/TempDir.h"
#include "Util/FixWidgetStyle.h"
#include "Widgets/TarselStackedWidget.h"

#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

#include <utility>

namespace Kaleon {

using FormBuilding::NamedLayout;
using FormBuilding::NamedWidget;
using FormBuilding::Tr;

namespace {

// A button that opens a page. Qt keeps only the checked button of a button group in the tab
// chain, as for radio buttons; both page buttons stay reachable with Tab here.
class PageButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // The base handler runs first. Every button of the group then gets StrongFocus, so Tab reaches
    // the unchecked one too. A button without a group is left as it is.
    void focusInEvent(QFocusEvent* event) override
    {
        QPushButton::focusInEvent(event);
        if (group() != nullptr) {
            for (QAbstractButton* button : group()->buttons())
                button->setFocusPolicy(Qt::StrongFocus);
        }
    }
};

// Creates a named button and styles it through the styleHint and colorHint properties. The
// template argument picks the class, such as PageButton for the page selector.
template <class Button = QPushButton>
Button* ChipButton(QWidget* parent, const char* name, const char* colorHint)
{
    auto* button = NamedWidget<Button>(name, parent);
    button->setProperty("styleHint", QStringLiteral("chipsButtonText"));
    button->setProperty("colorHint", QLatin1String(colorHint));
    return button;
}

} // namespace

// A folder is usable when its path is absolute, it exists or can be made with its parents, and a
// new subfolder made inside it can be read. For example, a relative path like tmp/x fails at once.
bool IsUsableTempDir(const QString& path)
{
    const QDir folder(path);
    if (folder.isRelative() || !QDir().mkpath(folder.absolutePath()))
        return false;
    // The probe path is the folder plus a slash and a fresh UUID in its text form.
    const QString probe = QDir(folder.absolutePath() + QLatin1Char('/') + QUuid::createUuid().toString()).absolutePath();
    // A fresh UUID names nothing the user has, so only what this check made is removed.
    if (QFileInfo::exists(probe))
        return false;
    const bool created = QDir().mkpath(probe);
    QDir().mkdir(probe);
    // A probe that could not be made makes the result false without any read check.
    const bool readable = created && QDir(probe).isReadable();
    if (created) {
        QDir().rmdir(probe);
        QDir(probe).removeRecursively();
    }
    return readable;
}

// The pages are created without a parent and are reparented when they are added to the stacked
// widget, so the dialog owns every widget listed here.
struct PreferencesDialog::Form
{
    explicit Form(QDialog* dialog);

    QFrame* contentFrame;
    QLabel* titleLabel;
    Corvel::CorvelButton* closeButton;
    QPushButton* generalSettingsButton;
    QPushButton* filesSettingButton;
    TarselStackedWidget* stackedWidget;
    GeneralSettingsWidget* generalSettingsPage;
    FilesSettingsWidget* filesSettingsPage;
    QPushButton* rejectButton;
    QPushButton* acceptButton;
};

PreferencesDialog::Form::Form(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("PreferencesDialog"));
    dialog->resize(387, 254);
    dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    // The outer layout holds only the content frame and has no margin. The 24-pixel margins are
    // inside that frame.
    auto* outer = NamedLayout<QVBoxLayout>("verticalLayout_2", 0, {0, 0, 0, 0}, dialog);
    contentFrame = NamedWidget<QFrame>("contentFrame", dialog);
    contentFrame->setFrameShape(QFrame::NoFrame);
    contentFrame->setFrameShadow(QFrame::Plain);
    outer->addWidget(contentFrame);

    auto* content = NamedLayout<QVBoxLayout>("contentFrameLayout", 0, {24, 24, 24, 24}, contentFrame);

    auto* column = NamedLayout<QVBoxLayout>("verticalLayout", 0, {-1, 0, -1, 0});

    auto* title = NamedLayout<QHBoxLayout>("titleLayout", 0, {-1, -1, 0, 24});
    titleLabel = NamedWidget<QLabel>("titleLabel", contentFrame);
    titleLabel->setIndent(0);
    closeButton = NamedWidget<Corvel::CorvelButton>("closeButton", contentFrame);
    closeButton->setProperty("styleHint", QStringLiteral("chipsButtonIcon"));
    title->addWidget(titleLabel);
    title->addWidget(closeButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(title);

    auto* selectorFrame = NamedWidget<QFrame>("settingsSelectorFrame", contentFrame);
    // The selector row holds two checkable page buttons 8 pixels apart, pushed to the left by a
    // spacer, with 8 pixels below them.
    auto* selector = NamedLayout<QHBoxLayout>("settingsSelectorLayout", 8, {0, 0, 0, 8}, selectorFrame);
    generalSettingsButton = ChipButton<PageButton>(selectorFrame, "generalSettingsButton", "levelZeroChips");
    filesSettingButton = ChipButton<PageButton>(selectorFrame, "filesSettingButton", "levelZeroChips");
    generalSettingsButton->setCheckable(true);
    filesSettingButton->setCheckable(true);
    selector->addWidget(generalSettingsButton);
    selector->addWidget(filesSettingButton);
    selector->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(selectorFrame);

    stackedWidget = NamedWidget<TarselStackedWidget>("stackedWidget", contentFrame);
    generalSettingsPage = new GeneralSettingsWidget();
    generalSettingsPage->setObjectName(QStringLiteral("generalSettingsPage"));
    filesSettingsPage = new FilesSettingsWidget();
    filesSettingsPage->setObjectName(QStringLiteral("filesSettingsPage"));
    // Index 0 is the general page and index 1 the files page. The button group ids in the
    // constructor use the same numbers.
    stackedWidget->addWidget(generalSettingsPage);
    stackedWidget->addWidget(filesSettingsPage);
    column->addWidget(stackedWidget);
    content->addLayout(column);
    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // A spacer pushes Cancel and Apply to the right edge, 12 pixels apart.
    auto* buttons = NamedLayout<QHBoxLayout>("buttonsLayout", 12, {0, 0, -1, 0});
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rejectButton = ChipButton(contentFrame, "rejectButton", "lightGreyOneChips");
    acceptButton = ChipButton(contentFrame, "acceptButton", "levelOneChipsDialog");
    buttons->addWidget(rejectButton, 0, Qt::AlignRight);
    buttons->addWidget(acceptButton, 0, Qt::AlignRight);
    content->addLayout(buttons);

    dialog->setWindowTitle(Tr("dialog_preferences", "Preferences"));
    titleLabel->setText(Tr("menu_settings", "Settings"));
    generalSettingsButton->setText(Tr("dialog_preferences", "General"));
    filesSettingButton->setText(Tr("dialog_preferences", "Files"));
    rejectButton->setText(Tr("KaleonAlertBox", "Cancel"));
    acceptButton->setText(Tr("KaleonAlertBox", "Apply"));
}

// The window flags are fixed here: a frameless dialog without a drop shadow.
PreferencesDialog::PreferencesDialog(QMenu*, int initialPage, QWidget* parent, Qt::WindowFlags)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_initialPage(initialPage)
{
    setProperty("roundedEdges", true);
    Util::FixWidgetStyle::Apply(this);
    m_form = std::make_unique<Form>(this);
    Form& form = *m_form;

    // Enter applies wherever the focus is, but on Cancel. The close button stands for the title
    // bar's, which takes no focus; Escape does what it does.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(button == form.rejectButton);
    form.acceptButton->setDefault(true);
    form.closeButton->setFocusPolicy(Qt::NoFocus);

    connect(form.acceptButton, &QPushButton::clicked, this, &PreferencesDialog::OnAccept);
    connect(form.rejectButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(form.closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // When there is a customization manager, it adjusts the built controls before the page buttons
    // are grouped and connected.
    if (const auto customization = RunningApplication().GetCustomizationManager())
        customization->UpdateControls(this);

    // Group ids equal the stack indexes, so the clicked id is used directly as the page index. The
    // dialog is then refitted, because the pages differ in size.
    auto* selector = new QButtonGroup(this);
    selector->setExclusive(true);
    selector->addButton(form.generalSettingsButton, 0);
    selector->addButton(form.filesSettingButton, 1);
    connect(selector, &QButtonGroup::idClicked, this, [this](int id) {
        m_form->stackedWidget->setCurrentIndex(id);
        FitCurrentPage();
    });

    // These signal-to-signal connections re-emit the pages' signals as the dialog's. The folder
    // callback is passed through as it is, so a receiver of the dialog's tempDirPathChanged
    // answers the files page.
    connect(form.generalSettingsPage, &GeneralSettingsWidget::sendStatisticsChanged, this,
            &PreferencesDialog::sendStatisticsChanged);
    connect(form.generalSettingsPage, &GeneralSettingsWidget::writeExtendedLogChanged, this,
            &PreferencesDialog::writeExtendedLogChanged);
    connect(form.filesSettingsPage, &FilesSettingsWidget::tempDirPathChanged, this,
            &PreferencesDialog::tempDirPathChanged);

    // Any edit on either page re-evaluates whether Apply is enabled.
    connect(form.generalSettingsPage, &GeneralSettingsWidget::settingsChanged, this,
            &PreferencesDialog::UpdateAcceptButton);
    connect(form.filesSettingsPage, &FilesSettingsWidget::settingsChanged, this,
            &PreferencesDialog::UpdateAcceptButton);
    // Apply starts disabled, since freshly built pages have no changes. The stack is fitted to
    // index 0, the general page, until setVisible picks the initial page.
    UpdateAcceptButton();
    FitCurrentPage();
}

PreferencesDialog::~PreferencesDialog() = default;

// The strip height used for dragging. It takes effect through FitAndMakeDraggable.
int PreferencesDialog::dragAreaHeight() const { return m_dragAreaHeight; }

// The value takes effect on the next fit. Once the first show has installed the dragger, the
// dragger keeps its original strip.
void PreferencesDialog::setDragAreaHeight(int height) { m_dragAreaHeight = height; }

void PreferencesDialog::setVisible(bool visible)
{
    // Its page, size and place are settled before its window is made. Moved or resized between
    // being made and being mapped, the window hears of it from the X server only after a window
    // manager may have put it into a frame not yet placed; Qt then takes that frame's passing
    // place, the screen's corner, for the dialog's, and opens the dialog's lists there.
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        // Only before the first show: Page::Files selects the files page, and any other value
        // selects the general page. Later shows keep the page the user left open.
        if (!m_shownOnce) {
            Form& form = *m_form;
            const bool files = m_initialPage == static_cast<int>(Page::Files);
            form.stackedWidget->setCurrentWidget(files ? static_cast<QWidget*>(form.filesSettingsPage)
                                                       : static_cast<QWidget*>(form.generalSettingsPage));
            (files ? form.filesSettingButton : form.generalSettingsButton)->setChecked(true);
        }
        // The dialog is fitted before it is centred, so adjustPosition works from its final size.
        // A dialog moved explicitly keeps its place.
        FormBuilding::FitAndMakeDraggable(*this, m_dragAreaHeight, m_draggerInstalled);
        if (!testAttribute(Qt::WA_Moved))
            adjustPosition(parentWidget());
    }
    QDialog::setVisible(visible);
}

// Refits on every show, because a window created earlier skips the branch in setVisible.
// std::exchange returns the old flag, so focus and activation happen on the first show only.
void PreferencesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormBuilding::FitAndMakeDraggable(*this, m_dragAreaHeight, m_draggerInstalled);
    if (std::exchange(m_shownOnce, true))
        return;
    // The keyboard starts at the first control, in a window of its own that has the focus.
    m_form->generalSettingsButton->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

// Enabled while either page reports changes.
void PreferencesDialog::UpdateAcceptButton()
{
    m_form->acceptButton->setEnabled(m_form->generalSettingsPage->HasChanges() ||
                                     m_form->filesSettingsPage->HasChanges());
}

// Invalidates the cached geometry first, so that adjustSize works from current size hints. Then it
// fixes the stack to exactly the current page's preferred size, so a smaller page does not keep
// the larger page's space, and lets the content frame resize to match.
void PreferencesDialog::FitCurrentPage()
{
    QWidget* page = m_form->stackedWidget->currentWidget();
    page->updateGeometry();
    m_form->contentFrame->updateGeometry();
    page->adjustSize();
    m_form->stackedWidget->setFixedSize(page->size());
    m_form->contentFrame->adjustSize();
}

// The folder is checked before any page writes, so an unusable folder leaves every setting
// unwritten and the dialog open. General settings are applied first. The dialog is accepted only
// when both pages return true. A false from the files page leaves it open with the general
// settings already stored.
void PreferencesDialog::OnAccept()
{
    Form& form = *m_form;
    const QString path = AddLastSeparator(QString::fromStdString(form.filesSettingsPage->GetCurrentTempDir()));
    if (!IsUsableTempDir(path)) {
        // Shows the files page, so the warning appears under its folder field.
        form.stackedWidget->setCurrentWidget(form.filesSettingsPage);
        form.filesSettingsPage->ShowInvalidTempDirWarning();
        return;
    }
    if (form.generalSettingsPage->ApplySettings() && form.filesSettingsPage->ApplySettings())
        accept();
}

} // namespace Kaleon
