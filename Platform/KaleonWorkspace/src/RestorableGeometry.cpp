#include "Kaleon/RestorableGeometry.h"

#include "PhotoCore/SettingsKeys.h"
#include "PhotoUtil/SettingsName.h"

#include "App/IApplicationSettingsManager.h"
#include "Application.h"
#include "Util/ByteVector.h"

#include <QCoreApplication>

namespace Kaleon {

IRestorable::~IRestorable() = default;
Restorable::~Restorable() = default;

RestorableGeometry::RestorableGeometry(QPointer<QWidget> widget) : m_widget(std::move(widget)) {}

RestorableGeometry::~RestorableGeometry() = default;

void RestorableGeometry::LoadSettings()
{
    const std::vector<unsigned char> geometry = ReadBytes(PhotoCore::Settings::GEOMETRY);
    if (m_widget && !geometry.empty())
        m_widget->restoreGeometry(Util::VectorByteToQByteArray(geometry));
}

void RestorableGeometry::SaveSettings()
{
    if (m_widget)
        WriteBytes(PhotoCore::Settings::GEOMETRY, Util::QByteArrayToVectorByte(m_widget->saveGeometry()));
}

std::string RestorableGeometry::Key(const char* part) const
{
    const std::string group = m_widget ? m_widget->objectName().toStdString() : std::string();
    return PhotoUtil::Settings::Name(group, part, std::string());
}

bool RestorableGeometry::ReadBool(const char* part, bool defaultValue) const
{
    const auto store = Store();
    return store ? store->GetBool(Key(part), defaultValue) : defaultValue;
}

void RestorableGeometry::WriteBool(const char* part, bool value)
{
    if (const auto store = Store())
        store->SetBool(Key(part), value);
}

std::vector<unsigned char> RestorableGeometry::ReadBytes(const char* part) const
{
    const auto store = Store();
    if (!store)
        return {};
    // The stores keep text: bytes travel as Base64.
    const std::string text = store->GetString(Key(part), std::string());
    return Util::QByteArrayToVectorByte(QByteArray::fromBase64(QByteArray::fromStdString(text)));
}

void RestorableGeometry::WriteBytes(const char* part, const std::vector<unsigned char>& bytes)
{
    if (const auto store = Store())
        store->SetString(Key(part), Util::VectorByteToQByteArray(bytes).toBase64().toStdString());
}

std::shared_ptr<App::ISettingsManager> RestorableGeometry::Store() const
{
    const auto* application = qobject_cast<const App::Application*>(QCoreApplication::instance());
    return application != nullptr ? application->GetSettingsManager() : nullptr;
}

} // namespace Kaleon
