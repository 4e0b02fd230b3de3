#pragma once

#include "PreferencesPage.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QMenu;

namespace Kaleon {

// The editor's frameless settings dialog with its general and files pages. Apply is enabled
// while a page holds a change; it checks that the chosen temporary folder can be used, lets
// both pages write and closes once the folder change was accepted. Cancel writes nothing.
class PreferencesDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int DragAreaHeight READ dragAreaHeight WRITE setDragAreaHeight)

public:
    using Page = PreferencesPage;

    // languageMenu and flags are not used: the dialog is always frameless. An unknown
    // initialPage opens the general page.
    PreferencesDialog(QMenu* languageMenu, int initialPage, QWidget* parent, Qt::WindowFlags flags);
    ~PreferencesDialog() override;

    int dragAreaHeight() const;
    void setDragAreaHeight(int height);

    void setVisible(bool visible) override;

signals:
    void sendStatisticsChanged(bool enabled);
    void writeExtendedLogChanged();
    void tempDirPathChanged(QString last, QString current, std::function<void(bool result)> changeDirCallback);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Form;

    void OnAccept();
    void UpdateAcceptButton();
    void FitCurrentPage();

    int m_dragAreaHeight = 0;
    std::unique_ptr<Form> m_form;
    int m_initialPage;
    bool m_draggerInstalled = false;
    bool m_shownOnce = false;
};

// Whether a folder can hold the editor's temporary files: an absolute path that exists or can
// be created, in which a probe folder can be made and read. The folder itself is created when
// missing; the probe is removed again and nothing else in the folder is touched.
bool IsUsableTempDir(const QString& path);

} // namespace Kaleon
