#include "Kaleon/MenuParser.h"

#include "Core/JsonReader.h"

#include <glog/logging.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Kaleon {

namespace {

// The entries of the help-topic file, or an empty array with a warning.
QJsonArray ReadEntries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG(WARNING) << "Cannot read the help topics " << path.toStdString();
        return {};
    }
    QString error;
    const QJsonDocument document = Core::JsonReader::Read(file, &error);
    const QJsonValue actions = document.object().value(QStringLiteral("config")).toObject().value(QStringLiteral("actions"));
    if (!error.isEmpty() || !actions.isArray()) {
        LOG(WARNING) << "Malformed help topics " << path.toStdString() << ": " << error.toStdString();
        return {};
    }
    return actions.toArray();
}

// The titles of the shipped help topics, for the translation tools: the file holds them in
// English and the menu shows them in the current language.
[[maybe_unused]] const char* const kShippedTitles[] = {
    QT_TRANSLATE_NOOP("menu_help", "Remove the Background"),
    QT_TRANSLATE_NOOP("menu_help", "Replace the Background"),
    QT_TRANSLATE_NOOP("menu_help", "Restore old Photo"),
    QT_TRANSLATE_NOOP("menu_help", "Remove Objects"),
};

} // namespace

MenuParser::MenuParser(QPointer<QMenu> menu, const std::string& productId, QObject* parent) : QObject(parent)
{
    if (!menu)
        return;
    const QString path = QStringLiteral(":/%1/configs/FAQ-utf8-photo.json").arg(QString::fromStdString(productId));
    for (const QJsonValue& value : ReadEntries(path)) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("separator")).toBool()) {
            menu->addSeparator();
            continue;
        }
        const QByteArray title = entry.value(QStringLiteral("name")).toString().toUtf8();
        QAction* action = menu->addAction(QCoreApplication::translate("menu_help", title.constData()));
        action->setObjectName(entry.value(QStringLiteral("id")).toString());
        action->setProperty("linkTag", entry.value(QStringLiteral("url")).toString());
    }
}

MenuParser::~MenuParser() = default;

} // namespace Kaleon
