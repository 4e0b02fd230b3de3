/*
 * Exercises the hash checker end to end. `Parse` loads a JSON list of name/hash records into a
 * named group. `validate` then computes the CRC of a descriptor's local file and compares it with
 * the record registered under the descriptor's folder and name, answering Match, Mismatch or
 * NotRegistered. `Parse` must run before the `validate` calls that rely on it. Within one test,
 * all cases share one checker and one event tracer, so groups parsed earlier stay registered for
 * later cases. The tests also cover duplicate records, broken or missing lists, and `CalcHash` on
 * large, empty, absent and folder paths.
 */
#include "HashChecker.h"

#include "LogCapture.h"
#include "ZipFixtures.h"

#include "App/EventTracer.h"
#include "App/ResourceDescriptor.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

namespace {

using App::IValidator;

class HashCheckerTest : public ::testing::Test
{
protected:
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // closed and flushed before the path is returned. Binary mode keeps the bytes exactly as
    // given, so they hash to what `Crc32Text` computed.
    ioPath Write(const std::string& name, const std::string& content) const
    {
        const ioPath path = ioPath(m_folder.path().toStdString()) / ioPath(name);
        std::ofstream(path.utf8string(), std::ios::binary) << content;
        return path;
    }
    App::ResourceDescriptor Descriptor(const std::string& folder, const std::string& name, const ioPath& file) const
    {
        App::ResourceDescriptor descriptor;
        descriptor.folder = folder;
        descriptor.name = name;
        descriptor.localPath = file;
        return descriptor;
    }

    // `QTemporaryDir` removes the folder and its contents when the fixture is destroyed, so each
    // test starts with an empty folder.
    QTemporaryDir m_folder;
    std::shared_ptr<App::EventTracer> m_tracer = std::make_shared<App::EventTracer>(App::EventTracer::Params{});
    // Declared after `m_tracer` so the tracer exists when the checker is built with it; the
    // duplicates test reads the tracer's records back.
    Kaleon::HashChecker m_checker{m_tracer};
};

TEST_F(HashCheckerTest, ValidationAgainstRegisteredHashes)
{
    const std::string content = "model bytes";
    const std::string crc = TestSupport::Crc32Text(QByteArray::fromStdString(content));
    // The same CRC text in lower case; the case table expects it to mismatch with an actualCRC
    // warning, so the comparison is on the exact text.
    std::string lower = crc;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Five records in the group "libraries". "missing" carries the right hash but is validated
    // against a file that does not exist, and "blank" has an empty hash.
    m_checker.Parse(Write("libraries.json", R"({"items":[{"name":"good","hash":")" + crc + R"("},
        {"name":"lower","hash":")" + lower + R"("},{"name":"wrong","hash":"00000000"},
        {"name":"missing","hash":")" + crc + R"("},{"name":"blank","hash":""}]})"), "libraries");
    const ioPath file = Write("model.dat", content);
    const ioPath absent = ioPath(m_folder.path().toStdString()) / ioPath("absent.dat");

    struct Case
    {
        const char* fault;
        std::string folder, name;
        ioPath file;
        IValidator::Result result;
        // `warning` doubles as a flag: null means the case must log no warning at all.
        const char* warning; // nullptr: no warning
    };
    const Case cases[] = {
        {"equal_hash_matches", "libraries", "good", file, IValidator::Match, nullptr},
        {"lower_case_hash_never_matches", "libraries", "lower", file, IValidator::Mismatch, "has actualCRC="},
        {"different_hash", "libraries", "wrong", file, IValidator::Mismatch, "expectedCRC=00000000"},
        {"missing_file_with_a_hash_is_silent", "libraries", "missing", absent, IValidator::Mismatch, nullptr},
        {"empty_hash_is_no_hash", "libraries", "blank", file, IValidator::NotRegistered, "No CRC registered for the file="},
        {"name_in_another_group", "textures", "good", file, IValidator::NotRegistered, "No CRC registered for the file="},
        {"unknown_group_missing_file", "nowhere", "x", absent, IValidator::NotRegistered, "absent.dat"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case, so warnings from one case never count toward the next.
        TestSupport::LogCapture log;
        const App::ResourceDescriptor descriptor = Descriptor(c.folder, c.name, c.file);
        EXPECT_EQ(m_checker.validate(&descriptor), c.result) << c.fault;
        // First the number of warnings the case logged, then, when one is expected, that it is the
        // one with the expected text.
        EXPECT_EQ(log.Count(google::GLOG_WARNING, ""), c.warning ? 1 : 0) << c.fault;
        if (c.warning) {
            EXPECT_EQ(log.Count(google::GLOG_WARNING, c.warning), 1) << c.fault;
        }
    }
}

TEST_F(HashCheckerTest, DuplicatesTheLastWinsAndTracesCarryTheTexts)
{
    TestSupport::LogCapture log;
    m_checker.Parse(Write("list.json", R"({"items":[{"name":"a","hash":"11111111"},{"name":"a","hash":"22222222"}]})"),
                    "configs");
    // Both records register; the second replaces the first and a warning names the duplicate.
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Duplicate hash record = a"), 1);
    EXPECT_EQ(m_checker.GetExpectedHash("configs", "a"), "22222222");

    const App::ResourceDescriptor descriptor = Descriptor("configs", "a", ioPath("/nonexistent/a.json"));
    m_checker.validate(&descriptor);
    const auto records = m_tracer->records();
    // One HashRegistered record per parsed line (two), then one HashCompared. The actual hash is
    // empty because `/nonexistent/a.json` cannot be read.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].first, App::IEventTracer::Event::HashRegistered);
    EXPECT_EQ(records[0].second.text, "configs/a='11111111'");
    EXPECT_EQ(records[2].first, App::IEventTracer::Event::HashCompared);
    EXPECT_EQ(records[2].second.text, "exp '22222222' == act ''");
}

TEST_F(HashCheckerTest, BrokenListsKeepWhatCameBefore)
{
    struct Case
    {
        const char* fault;
        const char* content; // nullptr: no file
        std::vector<std::string> registered;
        bool error;
    };
    const Case cases[] = {
        {"third_item_without_hash", R"({"items":[{"name":"a","hash":"1"},{"name":"b","hash":"2"},{"name":"c"}]})",
         {"a", "b"}, true},
        {"malformed_text", R"({"items":[{"name":"a","hash":"1"})", {}, true},
        {"missing_file", nullptr, {}, true},
        {"no_items_is_an_empty_list", R"({"other":1})", {}, false},
        {"extra_members_are_ignored", R"({"v":2,"items":[{"name":"a","hash":"1","size":3}]})", {"a"}, false},
    };
    for (const Case& c : cases) {
        // Each case parses into a group named after itself, so registrations from one case cannot
        // satisfy another's checks in the shared checker.
        const std::string group = c.fault;
        const ioPath file = c.content ? Write(group + ".json", c.content)
                                      : ioPath(m_folder.path().toStdString()) / ioPath("absent.json");
        TestSupport::LogCapture log;
        // A list that fails partway keeps the records before the failure: in the first case "a"
        // and "b" remain but "c" does not. A list without "items" counts as empty and logs no
        // error.
        m_checker.Parse(file, group);
        EXPECT_EQ(log.Count(google::GLOG_ERROR, "Failed to read '" + file.utf8string() + "': "), c.error ? 1 : 0)
            << c.fault;
        for (const std::string name : {"a", "b", "c"}) {
            const bool expected = std::find(c.registered.begin(), c.registered.end(), name) != c.registered.end();
            // A name counts as registered exactly when `GetExpectedHash` returns non-empty text.
            EXPECT_EQ(!m_checker.GetExpectedHash(group, name).empty(), expected) << c.fault << " " << name;
        }
    }
}

TEST_F(HashCheckerTest, CalcHashMatchesZlibOverSeveralReadBlocks)
{
    // 9 MiB plus 13 bytes, so the read spans several blocks and ends on a partial one.
    const QByteArray bytes = TestSupport::ModelBytes(9 * 1024 * 1024 + 13, 5);
    const ioPath file = Write("big.dat", bytes.toStdString());
    EXPECT_EQ(m_checker.CalcHash(file), TestSupport::Crc32Text(bytes));
    // The CRC-32 of no bytes is zero, printed as eight zero digits. An unreadable path, whether
    // absent or a folder, gives empty text instead.
    EXPECT_EQ(m_checker.CalcHash(Write("empty.dat", "")), "00000000");
    EXPECT_EQ(m_checker.CalcHash(ioPath("/nonexistent/file")), "");
    EXPECT_EQ(m_checker.CalcHash(ioPath(m_folder.path().toStdString())), "");
}

} // namespace
