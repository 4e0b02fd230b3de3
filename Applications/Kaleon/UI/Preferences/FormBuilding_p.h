#pragma once

// Small pieces shared by the forms of the preferences and consent dialogs.

#include <QCoreApplication>
#include <QLayout>
#include <QMargins>
#include <QString>

class QDialog;

namespace Kaleon::FormBuilding {

// A text in the user's language, found under its translation context.
inline QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

// A named layout of a form; margins of -1 take the style's default. With an owner the layout
// is that widget's top layout, else it waits to be added to another layout.
template <class Layout>
Layout* NamedLayout(const char* name, int spacing, QMargins margins, QWidget* owner = nullptr)
{
    auto* layout = owner != nullptr ? new Layout(owner) : new Layout();
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

template <class Widget>
Widget* NamedWidget(const char* name, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// What a frameless dialog does when shown: it takes its laid-out size for good and, on the
// first show only (when draggerInstalled is false; it is set then), becomes draggable by its
// top strip of dragAreaHeight pixels.
void FitAndMakeDraggable(QDialog& dialog, int dragAreaHeight, bool& draggerInstalled);

} // namespace Kaleon::FormBuilding
