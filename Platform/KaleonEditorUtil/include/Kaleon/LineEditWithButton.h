#pragma once

#include "KaleonEditorUtilExport.h"

#include <QFrame>

class QLineEdit;
class QToolButton;

namespace Kaleon {

// A text field with a button inside its right edge (a browse button, say). A text too long for
// the field shows the end the elide direction keeps while the field has no focus.
class KALEON_EDITOR_UTIL_EXPORT LineEditWithButton : public QFrame
{
    Q_OBJECT

public:
    explicit LineEditWithButton(QWidget* parent = nullptr);
    ~LineEditWithButton() override;

    QString text() const;
    void setText(const QString& text);
    // Qt::ElideLeft keeps the end visible, Qt::ElideRight (the default) the beginning.
    void SetElideDirection(Qt::TextElideMode mode);

    QLineEdit* lineEdit() const;
    QToolButton* button() const;

signals:
    void buttonClicked();
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKeptEnd();

    QLineEdit* m_edit;
    QToolButton* m_button;
    Qt::TextElideMode m_elide = Qt::ElideRight;
};

} // namespace Kaleon
