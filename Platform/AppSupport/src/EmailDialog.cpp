/*
 * Builds the dialog that asks for an e-mail address and consent to receive news, and stores the
 * answer in settings. EmailDialogCreator::Create returns this dialog, or whatever the test factory
 * makes when one is installed. The OK button is enabled only while the trimmed address matches
 * LooksLikeAddress and the consent box is checked. Run shows the dialog modally and, on
 * acceptance, writes UserEmail and isConfirmed to the settings manager.
 */
#include "App/EmailDialogCreator.h"

#include "App/ISettingsManager.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace App {

namespace {

EmailDialogCreator::Factory& TestFactory()
{
    // Empty until SetFactoryForTesting stores one; an empty std::function tests false in Create.
    static EmailDialogCreator::Factory factory;
    return factory;
}

// One address with a dot in its domain; the server has the last word on the rest.
bool LooksLikeAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return pattern.match(text).hasMatch();
}

class EmailDialog : public AbstractEmailDialog
{
public:
    EmailDialog(std::shared_ptr<ISettingsManager> settings, QWidget* parent)
        : m_settings(std::move(settings)), m_dialog(new QDialog(parent))
    {
        m_dialog->setObjectName(QStringLiteral("EmailDialog"));
        m_dialog->setWindowTitle(QDialog::tr("Stay in touch"));
        auto* layout = new QVBoxLayout(m_dialog.data());
        layout->addWidget(new QLabel(QDialog::tr("Your e-mail address:"), m_dialog.data()));
        m_address = new QLineEdit(m_dialog.data());
        m_address->setObjectName(QStringLiteral("emailEdit"));
        layout->addWidget(m_address);
        m_consent = new QCheckBox(QDialog::tr("I agree to receive news about the product"), m_dialog.data());
        m_consent->setObjectName(QStringLiteral("consentCheck"));
        layout->addWidget(m_consent);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_dialog.data());
        layout->addWidget(buttons);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        // The connections use the dialog as their context, so they are dropped when the dialog is
        // deleted.
        const auto update = [this, ok] { ok->setEnabled(Acceptable()); };
        QObject::connect(m_address, &QLineEdit::textChanged, m_dialog.data(), update);
        QObject::connect(m_consent, &QCheckBox::toggled, m_dialog.data(), update);
        QObject::connect(buttons, &QDialogButtonBox::accepted, m_dialog.data(), &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog.data(), &QDialog::reject);
        // Runs once at the start so that OK is disabled while the address is empty.
        update();
    }

    // The parent may have deleted the dialog already.
    ~EmailDialog() override { delete m_dialog.data(); }

    void Run() override
    {
        // The dialog is checked again after exec because it may have been deleted while the modal
        // loop ran. The address and consent are checked again before anything is stored.
        if (!m_dialog || m_dialog->exec() != QDialog::Accepted || !m_dialog || !Acceptable())
            return;
        m_settings->SetString("UserEmail", Address().toStdString());
        m_settings->SetString("isConfirmed", "1");
    }

private:
    QString Address() const { return m_address->text().trimmed(); }
    bool Acceptable() const { return LooksLikeAddress(Address()) && m_consent->isChecked(); }

    std::shared_ptr<ISettingsManager> m_settings;
    QPointer<QDialog> m_dialog;
    QLineEdit* m_address = nullptr;
    QCheckBox* m_consent = nullptr;
};

} // namespace

AbstractEmailDialog::~AbstractEmailDialog() = default;

EmailDialogCreator::EmailDialogCreator() = default;
EmailDialogCreator::~EmailDialogCreator() = default;

std::unique_ptr<AbstractEmailDialog> EmailDialogCreator::Create(std::shared_ptr<ISettingsManager> settings,
                                                                std::shared_ptr<ILinksManager> links, QWidget* parent)
{
    // When a test factory is set it takes precedence, and it is the only path that receives links.
    if (TestFactory())
        return TestFactory()(std::move(settings), std::move(links), parent);
    // With no settings manager there is nowhere to store the answer, so the caller receives null.
    if (!settings)
        return nullptr;
    return std::make_unique<EmailDialog>(std::move(settings), parent);
}

// Passing an empty Factory restores the real dialog.
void EmailDialogCreator::SetFactoryForTesting(Factory factory) { TestFactory() = std::move(factory); }

} // namespace App
