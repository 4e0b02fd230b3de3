/*
 * Scans root/resources once at construction for locale folders and for theme folders whose title
 * file opens, then switches look and feel on request. SetTheme unregisters the previous theme's
 * resource files, registers the new theme's .rcc files, lists the sheet, font description and
 * manifest paths inside them, and hands that list to ApplyTheme, which joins the sheets into one
 * string and substitutes placeholders. SetLocale resolves the request to an available locale and
 * swaps the installed translators. Both setters end by telling every observer synchronously. The
 * current locale also picks theme titles and placeholders, so a theme applied before SetLocale
 * uses the previous locale's placeholders.
 */
#include "LookAndFeelManager.h"

#include "Core/DataInputFile.h"
#include "Core/JsonReader.h"
#include "Core/PropertySerializer.h"
#include "IQssPreprocessor.h"
#include "Util/FontDatabase.h"

#include <glog/logging.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QLocale>
#include <QMap>
#include <QPixmapCache>
#include <QResource>
#include <QTextStream>
#include <QTranslator>
#include <QVariantMap>

#include <algorithm>

namespace App {

namespace {

// Joined under the root as root/resources/themes/T and root/resources/locales/L.
const char* const RESOURCES_FOLDER = "resources";
const char* const THEMES_FOLDER = "themes";
const char* const LOCALES_FOLDER = "locales";
// The platform word of the theme files stays "win" on every system: the shipped themes name
// their font sheets and sections after it.
const char* const PLATFORM = "win";
// UNKNOWN_LOCALE marks a request with no locale chosen, and ValidateLocale never keeps it;
// FALLBACK_LOCALE is returned when neither the request nor any UI language matches and
// GetDefaultLocale gives nothing usable.
const char* const UNKNOWN_LOCALE = "unknown";
const char* const FALLBACK_LOCALE = "en_US";

QString ToQString(const ioPath& path) { return QString::fromStdString(path.utf8string()); }

QString ThemeFolder(const ioPath& root, const std::string& theme)
{
    return ToQString(root / RESOURCES_FOLDER / THEMES_FOLDER / theme);
}

// Whether the theme's folder exists; a missing one is logged every time it is looked for.
bool ThemeFolderExists(const QString& folder)
{
    if (QFileInfo::exists(folder))
        return true;
    LOG(ERROR) << "The directory [" << folder.toStdString() << "] doesn't exist!";
    return false;
}

QFileInfoList SubFolders(const QString& folder)
{
    // Directories only, without . and .., in whatever order the file system gives; that order
    // becomes the order of the locale and theme lists.
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool OpensAsText(const QString& path)
{
    // Opening is the only test: nothing is read, and the file closes when it leaves scope.
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

// A JSON title file read into a property tree; an unreadable one gives none. Read as it streams
// in, so that one over the size bound is refused without being read whole.
bool ReadTitles(const ioPath& path, Core::Property& titles)
{
    // Without this check a missing or unreadable file would reach the deserializer; returning
    // false leaves titles as the empty property it was built as.
    if (!OpensAsText(ToQString(path)))
        return false;
    Core::PropertySerializer::Deserialize(titles, Core::DataInputFile::Create(path), true);
    return true;
}

// Chinese scripts and Portuguese variants share the translations the product ships.
QString NormalisedUiLanguage(const QString& name)
{
    // The order of the tests matters: zh_CN must be tried before the generic zh, or every Chinese
    // name would become zh_TW. Examples: zh_HK gives zh_TW, pt_PT gives pt_BR, de_DE stays de_DE.
    if (name.startsWith(QLatin1String("pt"), Qt::CaseSensitive))
        return QStringLiteral("pt_BR");
    if (name.startsWith(QLatin1String("zh_CN"), Qt::CaseSensitive))
        return QStringLiteral("zh_CN");
    if (name.startsWith(QLatin1String("zh"), Qt::CaseSensitive))
        return QStringLiteral("zh_TW");
    return name;
}

// Later assignments win: all platforms before the platform, all languages before the locale.
void CollectPlaceholders(const QVariantMap& description, const QString& locale, QMap<QString, QString>& placeholders)
{
    // Each key K is stored as @K; for example {"all_platforms":{"all_languages":{"size":"10pt"}}}
    // gives @size mapped to 10pt, which a "win" section under the current locale would override.
    for (const QString& section : {QStringLiteral("all_platforms"), QString::fromLatin1(PLATFORM)}) {
        if (!description.contains(section))
            continue;
        const QVariantMap languages = description.value(section).toMap();
        for (const QString& language : {QStringLiteral("all_languages"), locale}) {
            if (!languages.contains(language))
                continue;
            const QVariantMap values = languages.value(language).toMap();
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                placeholders.insert(QLatin1Char('@') + value.key(), value.value().toString());
        }
    }
}

} // namespace

LookAndFeelManager::LookAndFeelManager(const ioPath& root, const std::string& titleFileName,
                                       const std::list<std::string>& resourceNames, const std::list<std::string>&)
    : m_root(root)
    , m_resourceNames(resourceNames)
{
    // Title files are always looked up under this folder, even for themes found in another folder
    // with the base name "themes", so such a theme is listed only if a folder of the same name
    // also holds a title file here.
    const ioPath themesFolder = m_root / RESOURCES_FOLDER / THEMES_FOLDER;
    // A folder counts by its base name: "themes.old" is scanned as "themes" too.
    for (const QFileInfo& folder : SubFolders(ToQString(m_root / RESOURCES_FOLDER))) {
        const QString kind = folder.baseName();
        if (kind == QLatin1String(LOCALES_FOLDER)) {
            // Every subfolder counts as a locale by its base name, whether or not it holds any .qm
            // file; two locales folders holding the same name list it twice.
            for (const QFileInfo& locale : SubFolders(folder.absoluteFilePath()))
                m_locales.push_back(locale.baseName().toStdString());
        } else if (kind == QLatin1String(THEMES_FOLDER)) {
            for (const QFileInfo& theme : SubFolders(folder.absoluteFilePath())) {
                const std::string name = theme.baseName().toStdString();
                if (OpensAsText(ToQString(themesFolder / name / titleFileName)))
                    m_themes.push_back(name);
            }
        }
    }
    // Titles are read in a second pass; a theme whose titles fail to read stays listed and later
    // shows its plain name.
    for (const std::string& theme : m_themes) {
        Core::Property titles("");
        if (ReadTitles(themesFolder / theme / titleFileName, titles))
            m_themeTitles.insert_or_assign(theme, std::move(titles));
    }
}

LookAndFeelManager::~LookAndFeelManager() = default;

// The locale comes first because ApplyTheme picks placeholders, and GetLocalizedThemeName picks
// titles, by the current locale.
void LookAndFeelManager::Initialize(const std::string& locale, const std::string& theme)
{
    SetLocale(locale);
    SetTheme(theme);
}

const std::string& LookAndFeelManager::GetCurrentLocale() const { return m_currentLocale; }

const std::list<std::string>& LookAndFeelManager::GetLocales() const { return m_locales; }

const std::list<std::string>& LookAndFeelManager::GetThemes() const { return m_themes; }

const std::string& LookAndFeelManager::GetCurrentTheme() const { return m_currentTheme; }

std::string LookAndFeelManager::GetDefaultLocale() const { return UNKNOWN_LOCALE; }

QStringList LookAndFeelManager::GetUiLanguages() const { return QLocale().uiLanguages(); }

// The sheet built by the last ApplyTheme; empty before any theme has been applied.
std::string LookAndFeelManager::GetUnitedStylesheet() { return m_unitedStylesheet.toStdString(); }

void LookAndFeelManager::RegisterObserver(ILookAndFeelObserver* observer) { m_observers.RegisterEventHandler(observer); }

void LookAndFeelManager::UnregisterObserver(ILookAndFeelObserver* observer)
{
    m_observers.UnregisterEventHandler(observer);
}

void LookAndFeelManager::SetQssPreprocessor(const std::shared_ptr<IQssPreprocessor>& preprocessor)
{
    m_preprocessor = preprocessor;
}

std::string LookAndFeelManager::GetLocalizedThemeName(const std::string& theme) const
{
    const auto titles = m_themeTitles.find(theme);
    // Only a child named exactly by the current locale, such as en_US, counts; there is no lookup
    // by language alone.
    if (titles != m_themeTitles.end() && titles->second.ChildExists(m_currentLocale))
        return titles->second[m_currentLocale].GetString();
    LOG(WARNING) << "No title found for theme [" << theme << "] on language [" << m_currentLocale << "]!";
    return theme;
}

// With no resource names, every .rcc in the theme folder counts, in listing order; otherwise one
// file per name, in the names' order, with missing ones skipped silently. A missing folder is
// logged and yields nothing.
QFileInfoList LookAndFeelManager::GetFilteredResourceList() const
{
    const QString folder = ThemeFolder(m_root, m_currentTheme);
    if (!ThemeFolderExists(folder))
        return {};
    if (m_resourceNames.empty())
        return QDir(folder).entryInfoList({QStringLiteral("*.rcc")}, QDir::Files, QDir::NoSort);
    QFileInfoList files;
    for (const std::string& name : m_resourceNames) {
        const QFileInfo file(folder + QLatin1Char('/') + QString::fromStdString(name) + QLatin1String(".rcc"));
        if (file.exists())
            files.append(file);
    }
    return files;
}

void LookAndFeelManager::ClearCurrentTheme()
{
    if (!m_currentTheme.empty()) {
        // Only logs a missing folder; the result is dropped and unregistration goes ahead.
        static_cast<void>(ThemeFolderExists(ThemeFolder(m_root, m_currentTheme)));
        // What was registered, not what the folder holds now: a file removed meanwhile would
        // stay in front of the next theme's sheets.
        for (const QString& path : m_registeredResources)
            QResource::unregisterResource(path, QString());
        m_registeredResources.clear();
        m_currentTheme.clear();
    }
    // Cleared on every call, even with no theme set, so pixmaps loaded from the old theme's :/
    // paths are not served for the new theme's same-named paths.
    QPixmapCache::clear();
}

void LookAndFeelManager::SetTheme(const std::string& theme)
{
    // Only a different name clears; the same name keeps its registrations, and the set stops them
    // from being registered a second time.
    if (theme != m_currentTheme)
        ClearCurrentTheme();
    // An empty name leaves the previous united sheet in place, since clearing does not touch it.
    if (theme.empty())
        return;
    m_currentTheme = theme;

    ThemeDescription description;
    for (const QFileInfo& file : GetFilteredResourceList()) {
        if (!file.isFile())
            continue;
        const QString path = file.absoluteFilePath();
        // A failed registration is not remembered, so the next SetTheme tries again; its sheet
        // paths are still listed below and simply fail to open in ApplyTheme.
        if (m_registeredResources.count(path) == 0 && QResource::registerResource(path, QString()))
            m_registeredResources.insert(path);
        // Example: base.rcc gives :/base/style.qss, :/base/fonts_win.qss, :/base/fonts.json and
        // :/base/fonts.manifest; sheets keep file order, each theme sheet before its font sheet.
        const std::string prefix = ":/" + file.baseName().toStdString() + "/";
        description.styleSheets.push_back(prefix + "style.qss");
        description.styleSheets.push_back(prefix + "fonts_" + PLATFORM + ".qss");
        description.fontDescriptions.push_back(prefix + "fonts.json");
        description.fontManifests.push_back(prefix + "fonts.manifest");
    }
    // The product sheets come after all theme files, so their rules follow the theme's in the
    // joined sheet.
    description.styleSheets.push_back(":/productStyle.qss");
    description.styleSheets.push_back(std::string(":/productStyle_") + PLATFORM + ".qss");
    ApplyTheme(description);

    // Observers get a copy, so an observer that changes the theme while being told does not change
    // the value the later observers receive.
    const std::string changed = m_currentTheme;
    m_observers.Notify([&changed](ILookAndFeelObserver* observer) { observer->OnThemeChanged(changed); });
}

void LookAndFeelManager::ApplyTheme(const ThemeDescription& description)
{
    // Works in three passes: placeholders from every description, fonts from every manifest, then
    // the sheets. Substitution runs only on the joined result, so a placeholder may appear in any
    // sheet.
    m_unitedStylesheet.clear();
    // Ascending placeholder order: "@a" is replaced before "@ab".
    QMap<QString, QString> placeholders;
    const QString locale = QString::fromStdString(m_currentLocale);
    for (const std::string& path : description.fontDescriptions) {
        QFile file(QString::fromStdString(path));
        // A description that does not open is skipped; the later ones still contribute and
        // override earlier ones for equal keys.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Not JSON: an empty object, no placeholders.
        CollectPlaceholders(Core::JsonReader::Read(file).object().toVariantMap(), locale, placeholders);
    }
    for (const std::string& path : description.fontManifests) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream words(&file);
        // Each whitespace-separated word of the manifest is passed to the font database.
        while (!words.atEnd()) {
            QString word;
            words >> word;
            Util::FontDatabase::addApplicationFont(word);
        }
    }
    for (const std::string& path : description.styleSheets) {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            m_unitedStylesheet += QString::fromUtf8(file.readAll());
        // The newline is added even for a sheet that fails to open, so neighbouring sheets never
        // run together.
        m_unitedStylesheet += QLatin1Char('\n');
    }
    // Each replacement works on the text left by the earlier ones: if @a maps to "@b", the later
    // @b pass replaces that too.
    for (auto placeholder = placeholders.cbegin(); placeholder != placeholders.cend(); ++placeholder)
        m_unitedStylesheet.replace(placeholder.key(), placeholder.value(), Qt::CaseSensitive);
    // The preprocessor, when set, sees the sheet after substitution and may rewrite it in place.
    if (m_preprocessor)
        m_preprocessor->Process(m_unitedStylesheet);
}

// A request is kept only if it names a listed locale folder. Otherwise the UI languages,
// normalised, are tried in preference order, each as a prefix of the available names in listing
// order, and the first hit wins. Example: UI language pt-PT becomes pt_PT, then pt_BR, which
// matches an available pt_BR.
std::string LookAndFeelManager::ValidateLocale(const std::string& locale) const
{
    if (locale != UNKNOWN_LOCALE && !locale.empty()
        && std::find(m_locales.begin(), m_locales.end(), locale) != m_locales.end())
        return locale;

    QStringList uiLanguages;
    for (const QString& language : GetUiLanguages())
        uiLanguages.append(NormalisedUiLanguage(QLocale(language).name()));
    // A derived GetDefaultLocale replaces en_US here; the fallback need not be one of the
    // available locales.
    std::string fallback = GetDefaultLocale();
    if (fallback.empty() || fallback == UNKNOWN_LOCALE)
        fallback = FALLBACK_LOCALE;
    for (const QString& language : uiLanguages) {
        for (const std::string& available : m_locales) {
            if (QString::fromStdString(available).startsWith(language, Qt::CaseSensitive))
                return available;
        }
    }
    return fallback;
}

void LookAndFeelManager::SetLocale(const std::string& locale)
{
    const std::string validated = ValidateLocale(locale);
    // The comparison happens after validation, so two requests that resolve to the same locale
    // cause no reload and no notification.
    if (validated == m_currentLocale)
        return;
    m_currentLocale = validated;

    // Every translator this manager installed is removed before the list releases it, so none is
    // freed while still installed.
    for (const auto& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_translators.clear();

    const QString folder = ToQString(m_root / RESOURCES_FOLDER / LOCALES_FOLDER / m_currentLocale);
    QFileInfoList candidates;
    // With no resource names, every .qm in the locale folder is loaded in listing order; otherwise
    // N_L.qm per name N, for example app_de_DE.qm for the name app and the locale de_DE.
    if (m_resourceNames.empty()) {
        candidates = QDir(folder).entryInfoList({QStringLiteral("*.qm")}, QDir::Files, QDir::NoSort);
    } else {
        for (const std::string& name : m_resourceNames) {
            const QFileInfo file(folder + QLatin1Char('/') + QString::fromStdString(name + "_" + m_currentLocale)
                                 + QLatin1String(".qm"));
            if (file.exists())
                candidates.append(file);
        }
    }
    // Qt's own texts (its dialogs, buttons and key names) come from Qt's catalogue of the same
    // language, installed first so that the program's own files win where both translate.
    auto qtTexts = std::make_shared<QTranslator>();
    // When Qt's catalogue for the language is missing, the program's own files still load.
    if (qtTexts->load(QLocale(QString::fromStdString(m_currentLocale)), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts.get());
        m_translators.push_back(std::move(qtTexts));
    }
    // Qt asks the most recently installed translator first: a later file wins.
    for (const QFileInfo& file : candidates) {
        if (!file.isFile())
            continue;
        auto translator = std::make_shared<QTranslator>();
        // A file that fails to load is dropped with its translator and never installed.
        if (translator->load(file.absoluteFilePath())) {
            QCoreApplication::installTranslator(translator.get());
            m_translators.push_back(std::move(translator));
        }
    }

    const std::string changed = m_currentLocale;
    m_observers.Notify([&changed](ILookAndFeelObserver* observer) { observer->OnLocaleChanged(changed); });
}

} // namespace App
