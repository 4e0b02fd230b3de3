#pragma once

// A dialog of Qt's that lists files: the file dialog, or the print dialog, whose file name
// completes from the files.
//
//     Util::FileListingDialog<QPrintDialog> dialog(printer, parent);
//
// Qt starts a thread of its own for such a dialog, which learns of the files and hands what it
// learns to the GUI thread under Qt's own locks; ThreadSanitizer cannot see those in the
// uninstrumented Qt 5, so the dialog's end, which frees what that thread wrote, looks raced with
// it, and Qt Widgets' frames have no names there for a suppression to match. In a
// ThreadSanitizer build, what the GUI thread does during the dialog's end is not looked at;
// elsewhere this is Dialog itself. Note: the folders the dialog is sent to reach that thread
// through a queue of Qt's, which looks raced too when several are asked for at once.
// Note: our own code that runs during that end (a slot on the dialog's destroyed(), an event
// filter it still calls) is not looked at either: no slot or filter of ours may rely on
// ThreadSanitizer there. KaleonTsanSuppressionTests shows that limit, and that a race just before
// or after the end is still reported.

#ifdef __SANITIZE_THREAD__
// ThreadSanitizer's own; its interface header does not declare them.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace Util {

#ifdef __SANITIZE_THREAD__

namespace Detail {

// A base destroyed after the dialog: looked at again from there on.
struct LookedAtAgain
{
    ~LookedAtAgain() { __tsan_ignore_thread_end(); }
};

} // namespace Detail

template <typename Dialog>
class FileListingDialog : private Detail::LookedAtAgain, public Dialog
{
public:
    using Dialog::Dialog;
    ~FileListingDialog() override { __tsan_ignore_thread_begin(); }
};

#else

template <typename Dialog>
using FileListingDialog = Dialog;

#endif

} // namespace Util
