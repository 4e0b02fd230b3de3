#pragma once

#include "Kaleon/DrawerEventHandlerUI.h"
#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWidget.h"
#include "KaleonWorkspaceExport.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <string>

namespace Proc {
class ICoreFactories;
}

namespace Kaleon {

struct PictureFile;
struct SaveOrder;
struct SaveOutcome;

// The editing area: shows one PNG or JPEG picture, upright as a camera's orientation tag says,
// scaled to fit or, scrolled, at its own size, says its size in pixels, and writes it again under
// another name. The drawing events of the core
// reach it through its DrawerEventHandlerUI base, on the GUI thread.
class KALEON_WORKSPACE_EXPORT WorkspaceWindow : public WorkspaceWidget,
                                                public IWorkspaceWindow,
                                                public DrawerEventHandlerUI
{
    Q_OBJECT

public:
    // Pictures with more pixels than this are refused before they are decoded.
    static constexpr qint64 MAX_PIXELS = qint64(20000) * 20000;

    // factories may be null: the picture viewer needs nothing of the engine.
    WorkspaceWindow(const Proc::ICoreFactories* factories, QWidget* parent);
    ~WorkspaceWindow() override;

    void AddWorkspaceUser(IWorkspaceUser* user) override;
    void Initialize(const std::shared_ptr<IWorkspaceController>& controller) override;
    void ChangeTempDir(const QString& last, const QString& current, TempDirCallback callback) override;
    bool DiscardUnsavedChanges() override;
    void ScaleImageToFitNoIncrease() override;
    void SetFileInfoUIAction(QAction* action) override;
    QList<QAction*> GetActions(int menuActionType) const override;
    void EditMainMenuSetup(QMenu* menu) override;
    // The picture viewer has no hot-key tables of its own.
    QStringList GetHotkeyGroups() const override;

    // On failure returns the reason, which the window also shows while it shows no picture. A
    // picture that cannot be decoded whole (a file cut short) is refused as damaged. Colours are
    // shown, printed and encoded anew as sRGB (the screen is taken to be so), converted from the
    // profile the file embeds. Decodes on the calling thread, for callers that need the picture
    // at once; an open under way (BeginOpen, File > Open) is given up.
    QString OpenFile(const QString& path) override;
    // As OpenFile, for the name as the file system has it (bytes), which need not be valid text in
    // the locale's encoding; such a name is shown with the characters it cannot hold replaced.
    QString OpenNativeFile(const QByteArray& path);
    // As OpenNativeFile, but the file is read and decoded on a worker thread: returns at once, and
    // until the picture comes the window, which goes on painting and answering, shows what it
    // showed before with a busy indicator; its commands act on that. openEnded tells the outcome.
    // Another open begun meanwhile, the same way or another, gives this one up (its read stops and
    // its picture never shows), as does the window's end. File > Open reads the same way.
    void BeginOpen(const QByteArray& path);
    // Whether the window waits for a picture being read (BeginOpen, File > Open).
    bool IsOpening() const;
    // Says that the picture at path is not opened, for reason (translated, the end of "\"name\"
    // cannot be opened: reason"), as a refused BeginOpen says it: by openEnded, and in the window
    // while it shows no picture and reads none. It counts as a picture asked for.
    void Refuse(const QByteArray& path, const QString& reason);
    // Writes the picture, completely or not at all; on failure returns the reason. An unchanged
    // picture saved in the format of its content is written as the file's own bytes; any other is
    // encoded anew in the colours its file gives it, with their profile, a JPEG at high quality
    // and with transparent parts flattened onto white. The format is that of path's suffix. The
    // window then shows what was written. Encodes on the calling thread, for callers that need
    // the file at once; Save and Save As save on a worker.
    QString SaveFile(const QString& path);
    // As SaveFile, on a worker once the saves and prints asked for before are done: returns at
    // once, and the window, which goes on painting and answering, shows a busy indicator, with
    // the name of the file while it is being written, until it is written; a box tells a failure.
    // What is written (the picture, its bytes and format, the name) is taken now: should another
    // picture show meanwhile, the file is written all the same and the window stays with that
    // picture under its own name; else, once written, the window is the file's: its name, its
    // picture, its bytes and format, whatever the saves that ended before. The file is opened
    // before the picture is encoded, so that one that cannot be written is refused at once. The
    // window's end lets a save under way run on within the end's bound (StrayWorkers::kEndBound),
    // then gives it up, leaving any file there as it was unless it was being put in place; one
    // still waiting for its turn never starts. The log names every save and print the end gave up
    // or never started, and what became of its file.
    void BeginSave(const QString& path);
    // Whether a save or a print is under way or waits for its turn.
    bool IsSavingOrPrinting() const;

    QString CurrentFilePath() const override;
    QSize ImageSize() const override;
    // The size text shown under the picture.
    QString SizeText() const;
    // Whether the picture is shown scaled to fit (else at its own size).
    bool IsFitToWindow() const;
    bool HasUnsavedChanges() const;

public slots:
    void BrowseToOpenFile(const std::string& source);
    void OnSave();
    void OnSaveAs();
    void OnShare();
    // Runs the print dialog; returns when it is closed. The picture shown then is printed on a
    // worker, once the saves and prints asked for before are done.
    void OnPrintClicked();

signals:
    void hasUnsavedChanges(bool changed);
    void fileSaveRequested();
    void saveFileAfter(const QString& previousPath, const QString& path, bool asCopy);
    // An open begun by BeginOpen ended, or one was refused (Refuse): error is empty when the
    // picture shows, else why it does not. Not emitted for an open given up.
    void openEnded(const QByteArray& path, const QString& error);
    // The last save or print asked for ended; a box telling its failure may open just after.
    void outputsDone();

protected:
    // The first show asks for the last session (restoreLastSession) when one is stored and no
    // picture was asked for by then.
    void showEvent(QShowEvent* event) override;
    // Closed, the window stops fitting its picture; a minimised one goes on.
    void hideEvent(QHideEvent* event) override;

private:
    class DrawerHandler;
    struct Impl;
    // How an open tells that the picture cannot be shown: by the notice in the window (BeginOpen)
    // or by a box (File > Open).
    enum class Refusal { Notice, Box };
    // The work refused for want of memory, which the box tells along with the work that holds it.
    enum class Work { Open, ActualSize, Output, ReadBack };

    static QString SizeText(const QSize& size);
    void SetModified(bool modified);
    // Reads the picture into the view; on failure returns the reason.
    QString ReadPicture(const QByteArray& path);
    // Reads the picture on a worker, giving up the open under way.
    void StartOpening(const QByteArray& path, Refusal refusal);
    // Gives up the opens under way: their pictures are no longer wanted.
    void GiveUpOpening();
    // What the open awaited read.
    void Opened(const QByteArray& path, PictureFile&& file);
    // Shows the busy indicator while the window waits for a picture, a save or a print, or for
    // the pixels to show at actual size.
    void UpdateBusy();
    // Fills order to save the picture shown to path; else returns why it cannot be.
    QString OrderSave(const QString& path, SaveOrder& order) const;
    // Takes what a save did in; returns why it failed.
    QString SaveEnded(const SaveOrder& order, const SaveOutcome& saved);
    // Runs start once the saves and prints asked for before are done; start sets the output
    // under way, or calls OutputEnded. neverStarted is what the log says should the end come first.
    void QueueOutput(std::function<void()> start, std::string neverStarted);
    // The save or print under way ended: the next one starts.
    void OutputEnded();
    // Starts the next save or print, once the view's own work is done.
    void StartNextOutput();
    // The sentences that name the work holding memory other than refused, each after a space;
    // empty when there is none.
    QString HeldBy(Work refused) const;
    // What the view says where it lacks the memory to show the picture of that name.
    static QString LackingText(const QString& name);
    // Shows the picture read from path.
    void ShowPicture(const QByteArray& path, PictureFile&& file);
    // The notice in the middle of the picture area: why no picture shows; empty hides it.
    void SetOpenNotice(const QString& reason);
    // Shows a non-empty error text in a box.
    void ShowError(const QString& text);

    std::unique_ptr<DrawerHandler> m_drawer;
    std::unique_ptr<Impl> d;
};

} // namespace Kaleon
