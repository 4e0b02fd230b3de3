#pragma once

#include "KaleonWorkspaceExport.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <string>

namespace Kaleon {

// Fills a menu from the product's help topics, the resource ":/<product>/configs/FAQ-utf8-photo.json":
// one action per entry (object name "id", text "name", "linkTag" "url") and a separator per
// separator entry. A missing or malformed resource is logged and leaves the menu as it was.
class KALEON_WORKSPACE_EXPORT MenuParser : public QObject
{
    Q_OBJECT

public:
    MenuParser(QPointer<QMenu> menu, const std::string& productId, QObject* parent);
    ~MenuParser() override;
};

} // namespace Kaleon
