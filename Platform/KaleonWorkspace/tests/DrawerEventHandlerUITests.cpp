#include "Kaleon/DrawerEventHandlerUI.h"

#include "IToolsId.h"
#include "ShapeInfo/RectangleInfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using PhotoCore::IDrawerEventHandler;

// Remembers each call with the thread it ran on.
struct RecordingHandler : IDrawerEventHandler
{
    void OnUndo(const DrawerEventUndo& e) override { Record("undo", e); }
    void OnFrame(const DrawerEventFrame& e) override { Record("frame", e, e.frame); }
    void OnChangeToSave(const DrawerEventChangeToSave& e) override { Record("changeToSave", e); }
    void OnFrameTemporary(const DrawerEventFrameTemporary& e) override { Record("frameTemporary", e, e.frame); }
    void OnToolIdChange(const DrawerEventToolIdChange& e) override { Record("toolId", e, e.toolId); }
    void OnShapeItem(const DrawerEventShapeItem& e) override
    {
        Record("shape", e, e.action);
        shapeUses = e.shape.operator->().use_count();
    }
    void OnProgress(int percent) override { Record("progress", DrawerEvent{}, percent); }
    void OnMementoChanged(const DrawerEventMementoChanged& e) override { Record("memento", e, e.memento); }

    struct Call
    {
        std::string operation;
        std::string document;
        std::int64_t value;
        QThread* thread;
    };

    void Record(const std::string& operation, const DrawerEvent& e, std::int64_t value = 0)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({operation, e.document, value, QThread::currentThread()});
    }

    std::vector<Call> Calls()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<Call> calls;
    long shapeUses = 0;
};

void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

template <class Event>
Event Named(const char* document)
{
    Event event;
    event.document = document;
    return event;
}

TEST(DrawerEventHandlerUI, EventsFromAWorkerThreadReachTheHandlerOnTheGuiThreadInOrder)
{
    RecordingHandler inner;
    Kaleon::DrawerEventHandlerUI handler(&inner);
    const PhotoCore::ShapeInfo shape(PhotoCore::RectangleInfo::Create(PhotoCore::IToolsId::ADJUST));

    std::thread worker([&handler, &shape] {
        handler.OnUndo(Named<IDrawerEventHandler::DrawerEventUndo>("u"));
        auto frame = Named<IDrawerEventHandler::DrawerEventFrame>("f");
        frame.frame = 7;
        handler.OnFrame(frame);
        handler.OnChangeToSave(Named<IDrawerEventHandler::DrawerEventChangeToSave>("c"));
        auto temporary = Named<IDrawerEventHandler::DrawerEventFrameTemporary>("t");
        temporary.frame = std::int64_t(1) << 40;
        handler.OnFrameTemporary(temporary);
        auto tool = Named<IDrawerEventHandler::DrawerEventToolIdChange>("i");
        tool.toolId = 3;
        handler.OnToolIdChange(tool);
        auto item = Named<IDrawerEventHandler::DrawerEventShapeItem>("s");
        item.shape = shape;
        item.action = 2;
        handler.OnShapeItem(item);
        handler.OnProgress(42);
        auto memento = Named<IDrawerEventHandler::DrawerEventMementoChanged>("m");
        memento.memento = -5;
        handler.OnMementoChanged(memento);
    });
    worker.join();

    // Only progress has run, at once, on the worker.
    auto calls = inner.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "progress");
    EXPECT_EQ(calls[0].value, 42);
    EXPECT_NE(calls[0].thread, QThread::currentThread());
    // The pending shape event holds its own share of the shape (with ours and this temporary).
    EXPECT_EQ(shape.operator->().use_count(), 3);

    ProcessEventsFor(50);
    calls = inner.Calls();
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"progress", 42},     {"undo", 0},    {"frame", 7},  {"changeToSave", 0},
        {"frameTemporary", std::int64_t(1) << 40}, {"toolId", 3}, {"shape", 2}, {"memento", -5}};
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i].operation);
        EXPECT_EQ(calls[i].operation, expected[i].first);
        EXPECT_EQ(calls[i].value, expected[i].second);
        EXPECT_EQ(calls[i].document.size(), 1u);
        EXPECT_EQ(calls[i].thread, QThread::currentThread());
    }
    EXPECT_EQ(inner.shapeUses, 3);
    // The copy died with the function that carried it.
    EXPECT_EQ(shape.operator->().use_count(), 2);
}

TEST(DrawerEventHandlerUI, EventsPendingAtDestructionAreDroppedWithTheirCopies)
{
    RecordingHandler inner;
    const PhotoCore::ShapeInfo shape(PhotoCore::RectangleInfo::Create(PhotoCore::IToolsId::ADJUST));
    {
        Kaleon::DrawerEventHandlerUI handler(&inner);
        auto item = Named<IDrawerEventHandler::DrawerEventShapeItem>("s");
        item.shape = shape;
        handler.OnShapeItem(item);
    }
    EXPECT_EQ(shape.operator->().use_count(), 2);
    ProcessEventsFor(30);
    EXPECT_TRUE(inner.Calls().empty());
}

} // namespace
