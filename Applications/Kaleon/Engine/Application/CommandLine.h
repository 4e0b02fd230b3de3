#pragma once

#include "ioPath.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <string>
#include <vector>

namespace Kaleon {

// A photo named at the start that the check passed over.
struct PassedOverPhoto
{
    ioPath file;
    // Passed over because another program holds it: an open of it would wait for that program to
    // let go.
    bool held = false;
};

// What the editor's own options asked for.
struct CommandLine
{
    // The photo to open; empty for none.
    ioPath inputFile;
    // Of several photos, those named after inputFile, unchecked: the window may still refuse
    // inputFile once it reads it, and the first of these that it can show is to show instead.
    std::vector<ioPath> laterFiles;
    // Of several photos, those passed over before inputFile (each one, when none was taken), in
    // the order named.
    std::vector<PassedOverPhoto> passedOver;
    // The tool to activate once the photo is open ("tool").
    std::string tool;
    // The options' description to show at start (for "help", or an option the parser refused).
    std::string helpText;
    std::string statisticDumpFile;
    std::string offlineEmulationFile;
};

// Reads the program's arguments (local 8-bit text, program path first). Options match in any
// letter case, by an unambiguous prefix, and also after a single dash; unknown options are
// ignored. The diagnostic options are accepted and their values dropped, so that they are not
// taken for photos; those that take no value are switches. One photo named is taken as it is;
// of several, the first regular file whose content the image-format helper can read (a FIFO or a
// device is never opened; the leases other programs hold on them are waited for 2 s at the most
// in all, and not at all once an end signal is caught (QuitSignals), and a photo still held then
// is passed over, for the rest of the process's run), the photos after it kept unchecked. Each
// photo passed over is logged as a warning, with why. Any other error (a value missing, an ambiguous prefix) is logged as a warning
// and leaves the photo unset; what was read before it is kept.
CommandLine ParseCommandLine(int argc, const char* const argv[], const QList<QCommandLineOption>& diagnosticOptions);

// The photo ParseCommandLine would take, found the same way but without logging anything.
ioPath InputFileOf(int argc, const char* const argv[], const QList<QCommandLineOption>& diagnosticOptions);

// Why a photo passed over for another program's lease is not shown (PassedOverPhoto::held), worded for
// the window's "\"name\" cannot be opened: reason", translated.
QString HeldPhotoReason();

// The help text as the help box shows it: one space between words, line breaks kept, and the
// word "arg" (the value's placeholder) replaced by "[filename]", translated.
QString FormatCommandLineHelp(const std::string& helpText);

} // namespace Kaleon
