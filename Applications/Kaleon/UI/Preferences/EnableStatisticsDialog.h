#pragma once

#include <QDialog>

#include <memory>

namespace Kaleon {

// Asks a user who switched off usage statistics to allow them again.
class EnableStatisticsDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int DragAreaHeight READ dragAreaHeight WRITE setDragAreaHeight)

public:
    explicit EnableStatisticsDialog(QWidget* parent);
    ~EnableStatisticsDialog() override;

    int dragAreaHeight() const;
    void setDragAreaHeight(int height);

    // Asks, modally, when statistics are off, the installation is at least 28 days old, fewer
    // than two questions were asked and the last one is at least 28 days back. The count and
    // the time of the question are stored before it is shown; "Allow" switches statistics on.
    static void ShowIfNeeded(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Form;

    int m_dragAreaHeight = 0;
    std::unique_ptr<Form> m_form;
    bool m_draggerInstalled = false;
};

} // namespace Kaleon
