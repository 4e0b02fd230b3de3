#include "Core/PropertySerializer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Core {

namespace {

std::string ScalarText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString().toStdString();
    case QJsonValue::Bool:
        return value.toBool() ? "true" : "false";
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Integers up to 2^53 are exact in a double; print them without an exponent.
        if (std::trunc(number) == number && std::fabs(number) < 9007199254740992.0)
            return std::to_string(static_cast<long long>(number));
        return QString::number(number, 'g', 17).toStdString();
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
    case QJsonValue::Array:
    case QJsonValue::Object:
        break;
    }
    return {};
}

void Fill(Property& target, const QJsonValue& value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            Fill(target.AppendChild(it.key().toStdString()), it.value());
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            Fill(target.AppendChild(std::to_string(i)), array.at(i));
    } else {
        target.SetString(ScalarText(value));
    }
}

QByteArray ReadAll(IDataInput& input)
{
    QByteArray text;
    char block[64 * 1024];
    for (;;) {
        const std::size_t count = input.Read(block, sizeof block);
        if (count == 0)
            return text;
        if (static_cast<std::size_t>(text.size()) + count > PropertySerializer::kMaxInputSize)
            throw std::runtime_error("PropertySerializer: the text is too large");
        text.append(block, static_cast<int>(count));
    }
}

} // namespace

void PropertySerializer::Deserialize(Property& root, const boost::intrusive_ptr<IDataInput>& input,
                                     bool documentIsRoot)
{
    if (!input)
        throw std::runtime_error("PropertySerializer: no input");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(ReadAll(*input), &error);
    if (document.isNull())
        throw std::runtime_error("PropertySerializer: " + error.errorString().toStdString() + " at offset "
                                 + std::to_string(error.offset));

    QJsonValue content = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    if (!documentIsRoot) {
        const QString key = QString::fromStdString(root.Name());
        if (!document.isObject() || !document.object().contains(key))
            throw std::out_of_range("PropertySerializer: no member " + root.Name());
        content = document.object().value(key);
    }
    // Note: QJsonObject iterates its members in key order, not document order; both are
    // deterministic, and member names are unique.
    Property filled(root.Name());
    Fill(filled, content);
    root = std::move(filled);
}

} // namespace Core
