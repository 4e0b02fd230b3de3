#include "Kaleon/ShortcutDialog.h"

#include "DialogKeys_p.h"
#include "Kaleon/HotkeysHelper.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>

namespace Kaleon {

namespace {

const char* const kTag = "hotkeyTag";
const char* const kOriginal = "originalSequence";
// The sequence the row held before the edit now being finished.
const char* const kSettled = "settledSequence";

// The key field of a row. Backspace or Delete alone clears the key, as desktop shortcut editors
// do, and Enter or Escape alone go on to the dialog; with a modifier they are keys like any
// other. The field is wide enough for Qt's text of an unset key, which is long in some
// languages ("Geben Sie ein Tastenkürzel ein").
class KeyField : public QKeySequenceEdit
{
public:
    KeyField(const QKeySequence& sequence, QWidget* parent)
        : QKeySequenceEdit(sequence, parent), m_field(findChild<QLineEdit*>())
    {
        // Qt empties the placeholder while a key is typed; the width must not follow.
        if (m_field != nullptr)
            m_placeholder = m_field->placeholderText();
    }

    QSize sizeHint() const override
    {
        QSize hint = QKeySequenceEdit::sizeHint();
        if (m_field == nullptr)
            return hint;
        // Measured as QLineEdit measures its own text, with the style's frame and padding.
        QStyleOptionFrame frame;
        frame.initFrom(m_field);
        frame.lineWidth =
            m_field->hasFrame() ? m_field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_field) : 0;
        frame.state |= QStyle::State_Sunken;
        const QMargins text = m_field->textMargins();
        const QMargins contents = m_field->contentsMargins();
        const int width = qCeil(QFontMetricsF(m_field->font()).horizontalAdvance(m_placeholder)) + 2 * kTextMargin +
                          text.left() + text.right() + contents.left() + contents.right();
        const QSize needed = m_field->style()->sizeFromContents(
            QStyle::CT_LineEdit, &frame, QSize(width, m_field->sizeHint().height()), m_field);
        hint.setWidth(std::max(hint.width(), needed.width()));
        return hint;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (ClosesDialogs(event->key() | static_cast<int>(event->modifiers()))) {
            event->ignore();
            return;
        }
        const bool alone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (alone && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
            clear();
            emit editingFinished();
            event->accept();
            return;
        }
        QKeySequenceEdit::keyPressEvent(event);
    }

private:
    // The room QLineEdit keeps on either side of its text.
    static constexpr int kTextMargin = 2;

    QLineEdit* m_field;
    QString m_placeholder;
};

} // namespace

ShortcutDialog::ShortcutDialog(HotkeysHelper* helper, const QLocale& language, QWidget* parent)
    : QDialog(parent), m_helper(helper), m_table(new QTableWidget(this))
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    setObjectName(QStringLiteral("ShortcutDialog"));
    std::vector<HotkeysHelper::Entry> entries = helper->entries();
    const QCollator collator(language);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    m_table->setColumnCount(2);
    m_table->setRowCount(static_cast<int>(entries.size()));
    m_table->setHorizontalHeaderLabels({tr("Command"), tr("Shortcut")});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The key column is as wide as its editors want, so that no sequence is cut short.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const HotkeysHelper::Entry& entry = entries[static_cast<std::size_t>(row)];
        auto* name = new QTableWidgetItem(entry.name);
        name->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(row, 0, name);
        auto* editor = new KeyField(entry.sequence, m_table);
        editor->setProperty(kTag, entry.tag);
        editor->setProperty(kOriginal, entry.sequence);
        editor->setProperty(kSettled, entry.sequence);
        connect(editor, &QKeySequenceEdit::editingFinished, this, [this, editor] { settleKeyOf(editor); });
        m_table->setCellWidget(row, 1, editor);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ShortcutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShortcutDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(480, 420);
}

ShortcutDialog::~ShortcutDialog() = default;

void ShortcutDialog::accept()
{
    // A key pressed just before OK has not finished its edit yet.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* editor = static_cast<QKeySequenceEdit*>(m_table->cellWidget(row, 1));
        if (editor->keySequence() != editor->property(kSettled).value<QKeySequence>())
            settleKeyOf(editor);
    }
    // Rows that lost their key first, so that no later row takes a key back from an earlier one.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* editor = static_cast<QKeySequenceEdit*>(m_table->cellWidget(row, 1));
        const QKeySequence sequence = editor->keySequence();
        if (sequence == editor->property(kOriginal).value<QKeySequence>())
            continue;
        const QString tag = editor->property(kTag).toString();
        m_helper->setHotkey(tag, sequence);
        emit trackEventString("hotkeyChanged", {{"hotkey", tag.toStdString()},
                                                {"value", sequence.toString(QKeySequence::PortableText).toStdString()}});
    }
    QDialog::accept();
}

QKeySequenceEdit* ShortcutDialog::editorFor(const QString& tag) const
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* editor = static_cast<QKeySequenceEdit*>(m_table->cellWidget(row, 1));
        if (editor->property(kTag).toString() == tag)
            return editor;
    }
    return nullptr;
}

void ShortcutDialog::settleKeyOf(QKeySequenceEdit* owner)
{
    const QKeySequence sequence = owner->keySequence();
    QList<QKeySequenceEdit*> holders;
    QStringList holderNames;
    int ownerRow = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto* editor = static_cast<QKeySequenceEdit*>(m_table->cellWidget(row, 1));
        if (editor == owner) {
            ownerRow = row;
        } else if (!sequence.isEmpty() && editor->keySequence() == sequence) {
            holders.append(editor);
            holderNames.append(m_table->item(row, 0)->text());
        }
    }
    if (!holders.isEmpty()) {
        const QString question =
            tr("%1 is already the shortcut of \"%2\". Give it to \"%3\" instead?")
                .arg(sequence.toString(QKeySequence::NativeText), holderNames.join(QStringLiteral("\", \"")),
                     m_table->item(ownerRow, 0)->text());
        QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes) {
            owner->setKeySequence(owner->property(kSettled).value<QKeySequence>());
            return;
        }
        for (QKeySequenceEdit* holder : holders) {
            holder->clear();
            holder->setProperty(kSettled, QKeySequence());
        }
    }
    owner->setProperty(kSettled, sequence);
}

} // namespace Kaleon
