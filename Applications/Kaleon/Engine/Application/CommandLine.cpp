#include "CommandLine.h"

#include "QuitSignals.h"

#include "Util/NativeFileName.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include <boost/program_options.hpp>
#include <glog/logging.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace po = boost::program_options;

namespace Kaleon {

namespace {

std::string Translated(const char* text)
{
    return QCoreApplication::translate("Tarsel::Kaleon::Mediator", text).toStdString();
}

// Default style, any letter case, and long options after a single dash; never "/x".
constexpr int kStyle = po::command_line_style::default_style | po::command_line_style::case_insensitive |
                       po::command_line_style::allow_long_disguise;
static_assert(kStyle == 0x1ff7, "the editor has always parsed its command line in this style");

std::string Describe(const po::options_description& options)
{
    std::ostringstream text;
    text << options;
    return text.str();
}

void AddDiagnosticOptions(po::options_description& hidden, const QList<QCommandLineOption>& options)
{
    // boost refuses a name declared twice ("ambiguous"), and some tests share their options.
    QSet<QString> declared;
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            if (declared.contains(name))
                continue;
            declared.insert(name);
            const std::string key = name.toStdString();
            if (option.valueName().isEmpty())
                hidden.add_options()(key.c_str(), "");
            else
                hidden.add_options()(key.c_str(), po::value<std::string>(), "");
        }
    }
}

// How long the check of several photos waits in all for the leases other programs hold on them:
// as long as the workspace waits at its end for a photo's read that does not return.
constexpr std::chrono::seconds kLeaseBound{2};
// How often a held photo is tried again meanwhile.
constexpr std::chrono::milliseconds kLeaseRetry{10};

// How a photo another program held was passed over.
enum class HeldUntil { Bound, EndSignal };

// The photos passed over as another program did not let go of them in time, or before an end
// signal. The program reads its command line twice as it starts (for the read-ahead, then for the
// window): both take the same photo, and the second waits for none of these again.
struct HeldInputs
{
    std::mutex mutex;
    QHash<QByteArray, HeldUntil> names;
};

HeldInputs& Held()
{
    static HeldInputs held;
    return held;
}

// What the check found of one photo.
struct Verdict
{
    bool taken = false;
    // Why it is passed over (for the log).
    std::string why;
    // Whether it is passed over because another program holds it.
    bool held = false;
};

Verdict HeldVerdict(HeldUntil until)
{
    switch (until) {
    case HeldUntil::Bound:
        return {false, "another program holds it and did not let go within 2 s", true};
    case HeldUntil::EndSignal:
        return {false, "another program holds it, and the editor is asked to end", true};
    }
    return {false, {}, true};
}

// Opens the file as Util::OpenRegularFile does, waiting for a lease on it until leaseDeadline or
// until an end signal is caught, which the start cannot act on before its event loop runs. When
// the open fails with EWOULDBLOCK, held tells which ended the wait.
Util::OpenOutcome OpenWithinBound(QFile& file, const QByteArray& name,
                                  std::chrono::steady_clock::time_point leaseDeadline, HeldUntil& held)
{
    for (;;) {
        // Without a wait of its own: each try asks the holder again to let go.
        const Util::OpenOutcome outcome =
            Util::OpenRegularFile(file, name, std::chrono::steady_clock::time_point::min());
        if (outcome != Util::OpenOutcome::Failed || errno != EWOULDBLOCK)
            return outcome;
        const bool ending = QuitSignals::Caught();
        if (ending || std::chrono::steady_clock::now() >= leaseDeadline) {
            held = ending ? HeldUntil::EndSignal : HeldUntil::Bound;
            errno = EWOULDBLOCK;
            return outcome;
        }
        std::this_thread::sleep_for(kLeaseRetry);
    }
}

// Whether the file holds a picture that can be read, judged by its content as the image-format
// helper judges it. It is opened by the argument's bytes, a name in the file-system encoding that
// need not be valid text in it, and only when it is a regular file: the open of a FIFO would wait
// for a writer before any window shows. A lease on it is waited for until leaseDeadline.
Verdict Check(const std::string& input, std::chrono::steady_clock::time_point leaseDeadline)
{
    const QByteArray name = QByteArray::fromStdString(input);
    {
        const std::lock_guard<std::mutex> lock(Held().mutex);
        const auto known = Held().names.constFind(name);
        if (known != Held().names.constEnd())
            return HeldVerdict(*known);
    }
    QFile file;
    HeldUntil held = HeldUntil::Bound;
    switch (OpenWithinBound(file, name, leaseDeadline, held)) {
    case Util::OpenOutcome::Opened:
        break;
    case Util::OpenOutcome::NotRegular:
        return {false, "it is not a regular file", false};
    case Util::OpenOutcome::Failed:
        if (errno != EWOULDBLOCK)
            return {false, std::string("it cannot be opened: ") + std::strerror(errno), false};
        {
            const std::lock_guard<std::mutex> lock(Held().mutex);
            Held().names.insert(name, held);
        }
        return HeldVerdict(held);
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return {false, "it is no picture the editor can read", false};
    return {true, {}, false};
}

// Takes the photo to open into line, or the one passed over in its place; quiet: nothing is logged.
void ChooseInputFile(const std::vector<std::string>& inputs, CommandLine& line, bool quiet)
{
    if (inputs.size() == 1) {
        line.inputFile = ioPath(inputs.front());
        return;
    }
    // The check runs before any window shows: a photo another program holds must not hold the start.
    const auto leaseDeadline = std::chrono::steady_clock::now() + kLeaseBound;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Verdict verdict = Check(inputs[i], leaseDeadline);
        if (verdict.taken) {
            line.inputFile = ioPath(inputs[i]);
            for (std::size_t later = i + 1; later < inputs.size(); ++later)
                line.laterFiles.emplace_back(inputs[later]);
            return;
        }
        LOG_IF(WARNING, !quiet) << "The photo \"" << inputs[i] << "\" named on the command line is passed over: "
                                << verdict.why;
        line.passedOver.push_back({ioPath(inputs[i]), verdict.held});
    }
}

// quiet: nothing is logged.
CommandLine Parse(int argc, const char* const argv[], const QList<QCommandLineOption>& diagnosticOptions, bool quiet)
{
    CommandLine result;
    if (!quiet) {
        std::string echo;
        for (int i = 0; i < argc; ++i)
            echo.append(argv[i]).append(" ");
        VLOG(31) << echo;
    }

    const std::string caption = Translated(QT_TRANSLATE_NOOP("Tarsel::Kaleon::Mediator", "Allowed options"));
    const unsigned width = po::options_description::m_default_line_length;
    po::options_description visible(caption, width, width / 2);
    std::vector<std::string> inputs;
    visible.add_options()("help,?",
                          Translated(QT_TRANSLATE_NOOP("Tarsel::Kaleon::Mediator", "show this message")).c_str())(
        "input-file,i", po::value<std::vector<std::string>>(&inputs),
        Translated(QT_TRANSLATE_NOOP("Tarsel::Kaleon::Mediator", "input file")).c_str());

    po::options_description hidden("", width, width / 2);
    AddDiagnosticOptions(hidden, diagnosticOptions);
    hidden.add_options()("statistic-dump-file", po::value<std::string>(&result.statisticDumpFile),
                         "File to save dump of statistic events")(
        "offline-emulation-file", po::value<std::string>(&result.offlineEmulationFile), "")(
        "tool", po::value<std::string>(&result.tool), "select tool");

    po::options_description all(caption);
    all.add(visible).add(hidden);
    po::positional_options_description positional;
    positional.add("input-file", -1);

    try {
        po::variables_map values;
        po::store(po::command_line_parser(argc, argv)
                      .options(all)
                      .positional(positional)
                      .style(kStyle)
                      .allow_unregistered()
                      .run(),
                  values);
        po::notify(values);
        if (values.count("help") != 0) {
            result.helpText = Describe(visible);
            VLOG_IF(31, !quiet) << "Show command line help";
        }
    } catch (const po::unknown_option& error) {
        result.helpText = Describe(visible);
        VLOG_IF(21, !quiet) << "Unknown command line parameter: " << error.get_option_name();
    } catch (const std::exception& error) {
        LOG_IF(WARNING, !quiet) << error.what();
        return result;
    }
    ChooseInputFile(inputs, result, quiet);
    return result;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[], const QList<QCommandLineOption>& diagnosticOptions)
{
    return Parse(argc, argv, diagnosticOptions, false);
}

ioPath InputFileOf(int argc, const char* const argv[], const QList<QCommandLineOption>& diagnosticOptions)
{
    return Parse(argc, argv, diagnosticOptions, true).inputFile;
}

QString HeldPhotoReason()
{
    return QCoreApplication::translate("Tarsel::Kaleon::Mediator", "another program holds it and does not let go.");
}

QString FormatCommandLineHelp(const std::string& helpText)
{
    QString text = QString::fromStdString(helpText);
    text.replace(QLatin1Char('\n'), QLatin1Char('$'));
    text = text.simplified();
    // The whole word only: a translated description may hold "arg" inside a word.
    static const QRegularExpression placeholder(QStringLiteral("\\barg\\b"));
    const QString filename = QCoreApplication::translate("Tarsel::Kaleon::Mediator", "filename");
    text.replace(placeholder, QLatin1Char('[') + filename + QLatin1Char(']'));
    text.replace(QLatin1Char('$'), QLatin1Char('\n'));
    return text;
}

} // namespace Kaleon
