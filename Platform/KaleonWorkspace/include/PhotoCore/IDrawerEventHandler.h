/*
 * Declares the core's drawing events as structs that all carry DrawerEvent's document, source and
 * layer, each subtype adding the one value its event needs, with one pure virtual handler per
 * event. OnProgress alone takes a bare percent instead of an event struct. Handlers get each event
 * by const reference, so one that keeps it past the call has to copy it.
 */
#pragma once

#include "KaleonWorkspaceExport.h"

#include "ShapeInfo/ShapeInfo.h"

#include <cstdint>
#include <string>

namespace PhotoCore {

// Drawing events of the image core. The core may raise them on any of its threads.
class KALEON_WORKSPACE_EXPORT IDrawerEventHandler
{
public:
    struct DrawerEvent
    {
        std::string document;
        std::string source;
        // The numeric fields here and in every subtype default to zero, so an event built without
        // setting them is still fully initialised.
        std::int32_t layer = 0;
    };
    struct DrawerEventUndo : DrawerEvent
    {
    };
    struct DrawerEventChangeToSave : DrawerEvent
    {
    };
    struct DrawerEventFrame : DrawerEvent
    {
        std::int32_t frame = 0;
    };
    struct DrawerEventToolIdChange : DrawerEvent
    {
        std::int32_t toolId = 0;
    };
    struct DrawerEventFrameTemporary : DrawerEvent
    {
        // Unlike DrawerEventFrame's 32-bit frame, this one is 64-bit.
        std::int64_t frame = 0;
    };
    struct DrawerEventMementoChanged : DrawerEvent
    {
        std::int64_t memento = 0;
    };
    struct DrawerEventShapeItem : DrawerEvent
    {
        ShapeInfo shape;
        std::int32_t action = 0;
    };

    virtual ~IDrawerEventHandler();
    virtual void OnUndo(const DrawerEventUndo& event) = 0;
    virtual void OnFrame(const DrawerEventFrame& event) = 0;
    virtual void OnChangeToSave(const DrawerEventChangeToSave& event) = 0;
    virtual void OnFrameTemporary(const DrawerEventFrameTemporary& event) = 0;
    virtual void OnToolIdChange(const DrawerEventToolIdChange& event) = 0;
    virtual void OnShapeItem(const DrawerEventShapeItem& event) = 0;
    // Progress of a long drawing operation, in percent.
    virtual void OnProgress(int percent) = 0;
    virtual void OnMementoChanged(const DrawerEventMementoChanged& event) = 0;
};

} // namespace PhotoCore
