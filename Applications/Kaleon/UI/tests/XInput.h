#pragma once

// The keyboard and the pointer of a screen test's X server as a person at them uses them: keys
// pressed through the server's test extension reach whichever window the server gives the
// keyboard to, or none; a click goes to the window under the pointer.

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QPoint>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <vector>

namespace TestSupport {

class XInput
{
public:
    XInput() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XInput() { xcb_disconnect(m_connection); }
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Presses the keys of keysyms in order (modifiers first) and lets them go in the reverse
    // order, as a shortcut is typed. False when a key is not on the server's keyboard.
    bool Type(const std::vector<xcb_keysym_t>& keysyms) const
    {
        std::vector<xcb_keycode_t> codes;
        for (const xcb_keysym_t keysym : keysyms) {
            const xcb_keycode_t code = CodeOf(keysym);
            if (code == 0)
                return false;
            codes.push_back(code);
        }
        for (const xcb_keycode_t code : codes)
            xcb_test_fake_input(m_connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        Sync();
        return true;
    }

    // Moves the pointer to at (device pixels on the screen) and clicks the first button there.
    void Click(const QPoint& at) const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(at.x()),
                            int16_t(at.y()), 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        Sync();
    }

    // The window that has the keyboard: a window, XCB_NONE, or XCB_INPUT_FOCUS_POINTER_ROOT.
    xcb_window_t Focus() const
    {
        const Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        return focus ? focus->focus : xcb_window_t(XCB_NONE);
    }

    // Whether window is on the screen: mapped, and not destroyed.
    bool Mapped(WId window) const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, xcb_window_t(window)), nullptr));
        return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    }

    // Whether the keyboard goes to window or to a window inside it.
    bool Reaches(WId window) const
    {
        for (xcb_window_t at = Focus(); at != XCB_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT;) {
            if (at == xcb_window_t(window))
                return true;
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
            if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
                return false;
            at = tree->parent;
        }
        return false;
    }

private:
    // A round trip: what was sent is in the server's queue when this returns.
    void Sync() const
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    struct Free
    {
        void operator()(void* p) const { std::free(p); }
    };
    template <class T>
    using Reply = std::unique_ptr<T, Free>;

    xcb_keycode_t CodeOf(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, uint8_t(count)), nullptr));
        if (!mapping)
            return 0;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perCode = mapping->keysyms_per_keycode;
        // The key's own symbol, unshifted: the shortcut says the modifiers.
        for (int code = 0; code < count; ++code) {
            if (perCode > 0 && keysyms[code * perCode] == keysym)
                return xcb_keycode_t(setup->min_keycode + code);
        }
        return 0;
    }

    xcb_connection_t* m_connection;
};

} // namespace TestSupport
