// The shipped translation catalogues: in step with the texts the sources mark, and complete in
// every locale the language menu offers.

#include "KaleonConstants.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// One <message> of a Qt Linguist .ts catalogue, together with the context it was read under.
struct Message
{
    // The text of the last <name> read; ReadCatalogue gives it to every following message until
    // the next <name>.
    QString context;
    QString source;
    QString translation;
    // "unfinished", "vanished" or "obsolete"; empty for a finished entry.
    QString type;
};

// Streams the XML: each <message> start pushes a new entry carrying the current context, and the
// <source> and <translation> after it fill that last entry. An unreadable file adds a failure and
// yields no messages; a parse error is reported after the loop, and the messages read up to it are
// still returned.
std::vector<Message> ReadCatalogue(const QString& path)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        // Only start elements are handled, because readElementText consumes each handled element's
        // text and end tag itself.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            // IncludeChildElements takes in the text of nested elements, such as the <numerusform>
            // entries of a plural translation, instead of stopping at them with an error.
            messages.back().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// The 0x04 control character does not occur in the texts, so it keeps ("a", "bc") and ("ab", "c")
// apart; a plain concatenation would make them equal.
QString Key(const Message& message) { return message.context + QLatin1Char('\x04') + message.source; }

// The locale folders, language_COUNTRY, as the look-and-feel manager finds them once built.
QStringList Locales()
{
    // The pattern admits folders such as de_DE and rejects "de" or "common". Sorting by name makes
    // constFirst the alphabetically first locale, for example de_DE before en_US.
    return QDir(QStringLiteral(KALEON_LOCALES_DIR)).entryList({QStringLiteral("[a-z][a-z]_[A-Z][A-Z]")},
                                                              QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Catalogues(const QString& folder)
{
    // Sorted by name, so two joined lists of names compare equal only when they hold the same
    // files.
    return QDir(folder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

// "%1".."%99" in order of appearance, sorted: a translation may move them, not drop or add one.
QStringList Placeholders(const QString& text)
{
    // Sorting lets a translation reorder its placeholders: "%L1 of %2" yields "%2 %L1", because
    // '2' sorts before 'L'.
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d{1,2}"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// Keyboard accelerators: "&" before a character, but not "&&" and not an HTML entity.
int Accelerators(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral("&(?!&|#?\\w+;)\\S"));
    int count = 0;
    // The copy is needed because QString::remove works in place and text is const. Removing "&&"
    // first keeps escaped ampersands out of the count, so "Save &&Exit &As" counts 1, and the
    // lookahead skips entities such as "&amp;".
    for (auto it = accelerator.globalMatch(QString(text).remove(QStringLiteral("&&"))); it.hasNext(); it.next())
        ++count;
    return count;
}

// Regenerates the catalogues into a temporary folder with the built lupdate, then requires each
// shipped catalogue to match its copy byte for byte, and each text of the regenerated all.ts to be
// held by some shipped catalogue.
TEST(TranslationCatalogues, LupdateFindsNothingNewInTheSources)
{
    const QTemporaryDir updated;
    ASSERT_TRUE(updated.isValid());
    QProcess update;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(KALEON_LUPDATE));
    update.setProcessEnvironment(environment);
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(QStringLiteral("bash"), {QStringLiteral(KALEON_UPDATE_TRANSLATIONS), updated.path()});
    // Five minutes at most; a timeout fails the assertion and ends the test.
    ASSERT_TRUE(update.waitForFinished(300000));
    ASSERT_EQ(update.exitCode(), 0) << update.readAll().toStdString();

    QSet<QString> shipped;
    for (const QString& locale : Locales()) {
        const QDir source(QStringLiteral(KALEON_LOCALES_DIR "/") + locale);
        const QDir copy(updated.filePath(locale));
        // Comparing the joined name lists catches a catalogue that the script adds or drops for a
        // locale.
        EXPECT_EQ(Catalogues(copy.path()).join(QLatin1Char(' ')).toStdString(),
                  Catalogues(source.path()).join(QLatin1Char(' ')).toStdString())
            << locale.toStdString();
        for (const QString& name : Catalogues(source.path())) {
            QFile before(source.filePath(name));
            QFile after(copy.filePath(name));
            ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(before.readAll() == after.readAll())
                << name.toStdString() << " is not in step with the sources: run tools/update-translations.sh";
            // Keys from every locale are pooled, so a text counts as shipped when any catalogue
            // holds it.
            for (const Message& message : ReadCatalogue(source.filePath(name)))
                shipped.insert(Key(message));
        }
    }
    // A text marked in a folder no catalogue reads would never be translated.
    for (const Message& message : ReadCatalogue(updated.filePath(QStringLiteral("all.ts")))) {
        EXPECT_TRUE(shipped.contains(Key(message)))
            << "no catalogue holds \"" << message.source.toStdString() << "\" of " << message.context.toStdString()
            << ": add its folder to resources/locales/catalogues.txt";
    }
}

TEST(TranslationCatalogues, EveryLocaleTranslatesEveryTextOfEveryCatalogue)
{
    const QStringList locales = Locales();
    // These assertions also guarantee a non-empty list before constFirst is called below.
    ASSERT_TRUE(locales.contains(QStringLiteral("de_DE")));
    ASSERT_TRUE(locales.contains(QStringLiteral("en_US")));
    // Each locale has the catalogues of the first, with the same texts.
    const auto moduleOf = [](const QString& name, const QString& locale) {
        // Strips "_<locale>.ts": "editor_de_DE.ts" with locale "de_DE" loses 5 + 4 = 9 characters
        // and leaves "editor". The name must end in exactly that form.
        return name.chopped(int(locale.size()) + int(qstrlen("_.ts")));
    };
    // Each module of the first locale mapped to its keys in file order; this is the reference for
    // every locale, the first included.
    QMap<QString, QStringList> texts;
    const QString first = locales.constFirst();
    for (const QString& name : Catalogues(QStringLiteral(KALEON_LOCALES_DIR "/") + first)) {
        QStringList keys;
        for (const Message& message : ReadCatalogue(QStringLiteral(KALEON_LOCALES_DIR "/%1/%2").arg(first, name)))
            keys << Key(message);
        texts.insert(moduleOf(name, first), keys);
    }

    for (const QString& locale : locales) {
        SCOPED_TRACE(locale.toStdString());
        const QString folder = QStringLiteral(KALEON_LOCALES_DIR "/") + locale;
        QStringList modules;
        for (const QString& name : Catalogues(folder)) {
            const QString module = moduleOf(name, locale);
            modules << module;
            // The look-and-feel manager loads only the editor's catalogue modules.
            EXPECT_NE(std::find(Kaleon::CATALOGUE_MODULES.begin(), Kaleon::CATALOGUE_MODULES.end(),
                                module.toStdString()),
                      Kaleon::CATALOGUE_MODULES.end())
                << name.toStdString() << " is no catalogue module of the editor";
            QStringList keys;
            for (const Message& message : ReadCatalogue(folder + QLatin1Char('/') + name)) {
                keys << Key(message);
                const std::string where = name.toStdString() + ": \"" + message.source.toStdString() + "\"";
                // An unfinished, vanished or obsolete entry fails, even when a translation is
                // present.
                EXPECT_TRUE(message.type.isEmpty()) << where << " is " << message.type.toStdString();
                EXPECT_FALSE(message.translation.isEmpty()) << where << " is not translated";
                EXPECT_EQ(Placeholders(message.translation).join(QLatin1Char(' ')).toStdString(),
                      Placeholders(message.source).join(QLatin1Char(' ')).toStdString())
                << where;
                EXPECT_EQ(Accelerators(message.translation), Accelerators(message.source)) << where;
            }
            // The lists compare in order, so the same texts in a different order also fail.
            EXPECT_TRUE(keys == texts.value(module))
                << name.toStdString() << " holds other texts than the " << first.toStdString() << " catalogue";
        }
        // QMap keys come sorted, so the sorted modules of this locale must match them exactly: no
        // catalogue missing and none extra.
        modules.sort();
        EXPECT_EQ(modules.join(QLatin1Char(' ')).toStdString(),
                  QStringList(texts.keys()).join(QLatin1Char(' ')).toStdString());
    }
}

// The help topics come from a file, not from the sources: each title there has a German
// translation in the Help menu's context, so that the menu shows no English title.
TEST(TranslationCatalogues, EveryHelpTopicTitleIsTranslated)
{
    QFile topics(QStringLiteral(KALEON_HELP_TOPICS));
    ASSERT_TRUE(topics.open(QIODevice::ReadOnly));
    const QJsonArray entries = QJsonDocument::fromJson(topics.readAll())
                                   .object()
                                   .value(QStringLiteral("config"))
                                   .toObject()
                                   .value(QStringLiteral("actions"))
                                   .toArray();
    // Each value() in the chain yields an empty value for a missing key, so a file of the wrong
    // shape ends here instead of passing with nothing checked.
    ASSERT_FALSE(entries.isEmpty());
    const QString folder = QStringLiteral(KALEON_LOCALES_DIR "/de_DE");
    QMap<QString, QString> german;
    for (const QString& name : Catalogues(folder)) {
        for (const Message& message : ReadCatalogue(folder + QLatin1Char('/') + name)) {
            // Only finished entries of the menu_help context count, gathered across every German
            // catalogue; when several hold the same source, the last one read wins.
            if (message.context == QLatin1String("menu_help") && message.type.isEmpty())
                german.insert(message.source, message.translation);
        }
    }
    for (const QJsonValue& entry : entries) {
        // Separators have no title to translate.
        if (entry.toObject().value(QStringLiteral("separator")).toBool())
            continue;
        const QString title = entry.toObject().value(QStringLiteral("name")).toString();
        // value() returns an empty string for an unknown title, so a missing entry and an empty
        // translation fail alike.
        EXPECT_FALSE(german.value(title).isEmpty()) << title.toStdString() << " has no German title";
    }
}

} // namespace
