/*
 * Creates small badge labels that float over a buddy widget and keeps them placed. A badge is a
 * sibling of its buddy, ignores the mouse, and carries its type and whether it has text as dynamic
 * properties that style sheets can match. It watches the buddy's move and resize events and places
 * itself by its alignment within the buddy plus pixel offsets. The offset and alignment setters
 * only store values; the next buddy move or resize applies them.
 */
#include "CorvelWidgetLabel.h"

#include <QEvent>
#include <QVariant>

#include <map>

namespace Corvel {

namespace {

// Throws std::out_of_range for a value outside the table.
const char* TypeText(CorvelWidgetLabel::Type type)
{
    static const std::map<CorvelWidgetLabel::Type, const char*> texts = {
        {CorvelWidgetLabel::Custom, "custom"},
        {CorvelWidgetLabel::Premium, "premium"},
        {CorvelWidgetLabel::New, "new"},
    };
    // at() rather than operator[], so an unknown type throws instead of adding an empty entry.
    return texts.at(type);
}

} // namespace

CorvelWidgetLabel* CorvelWidgetLabel::Create(QWidget* buddy, Type type, const QString& text)
{
    return new CorvelWidgetLabel(buddy, type, text);
}

CorvelWidgetLabel::CorvelWidgetLabel(QWidget* buddy, Type type, const QString& text)
    : QLabel(buddy->parentWidget())
    , m_buddy(buddy)
{
    // A throw here unwinds the QLabel, which leaves the parent again: no half-made badge stays.
    const char* typeText = TypeText(type);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(buddy->objectName() + QLatin1String("_CorvelWidgetLabel"));
    // The property holds one of the table's strings, such as "premium", for style sheet selectors.
    setProperty("corvelLabelType", typeText);
    setProperty("hasText", !text.isEmpty());
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setText(text);
    // Fits the label to its text now, since UpdatePosition uses width() and height().
    adjustSize();
    // No placement happens here; the badge is first positioned by the buddy's next move or resize.
    buddy->installEventFilter(this);
}

CorvelWidgetLabel::~CorvelWidgetLabel() = default;

void CorvelWidgetLabel::SetoffsetX(int offset)
{
    m_offsetX = offset;
}

void CorvelWidgetLabel::SetoffsetY(int offset)
{
    m_offsetY = offset;
}

void CorvelWidgetLabel::SetlabelAlignment(Qt::Alignment alignment)
{
    m_labelAlignment = alignment;
}

bool CorvelWidgetLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        UpdatePosition();
    return QLabel::eventFilter(watched, event);
}

void CorvelWidgetLabel::UpdatePosition()
{
    // With no buddy the badge stays where it is.
    if (!m_buddy)
        return;
    // Example: AlignRight | AlignVCenter on a 100x40 buddy with a 20x16 badge gives fx 1, fy 0.5
    // and local (80, 12); right outranks HCenter, bottom outranks VCenter, and no flag means 0.
    const float fx = m_labelAlignment & Qt::AlignRight ? 1.0f : m_labelAlignment & Qt::AlignHCenter ? 0.5f : 0.0f;
    const float fy = m_labelAlignment & Qt::AlignBottom ? 1.0f : m_labelAlignment & Qt::AlignVCenter ? 0.5f : 0.0f;
    const QPoint local(int(float(m_buddy->width() - width()) * fx), int(float(m_buddy->height() - height()) * fy));
    // mapToParent turns buddy coordinates into the shared parent's, where the badge lives; the
    // offsets then shift it.
    const QPoint p = m_buddy->mapToParent(local);
    move(p.x() + m_offsetX, p.y() + m_offsetY);
}

} // namespace Corvel
