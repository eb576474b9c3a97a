// The first start looks for the game: on Windows through the key the game's installer writes in
// the registry (either view); elsewhere in a Wine prefix, through the same key in the prefix's
// registry, then in the usual folder.
#include "settings/game_search.h"
#include "support/game_registry_key.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace tarvex::test {

namespace {

// A registry file as Wine writes it, holding the game's key in the view given.
QByteArray systemReg(const QString &key, const QByteArray &installPath)
{
    QByteArray text = "WINE REGISTRY Version 2\n"
                      ";; All keys relative to \\\\Machine\n"
                      "\n"
                      "#arch=win64\n"
                      "\n"
                      "[Software\\\\Microsoft\\\\Windows] 1700000000\n"
                      "#time=1da2b3c4d5e6f70\n"
                      "\"InstallPath\"=\"C:\\\\Windows\\\\explorer.exe\"\n"
                      "\n";
    if (!key.isEmpty()) {
        text += "[" + key.toUtf8().replace("\\", "\\\\") + "] 1700000000\n";
        text += "#time=1da2b3c4d5e6f70\n";
        text += "\"Language\"=dword:00000001\n";
        text += "\"InstallPath\"=\"" + QByteArray(installPath).replace("\\", "\\\\") + "\"\n";
        text += "\n";
    }
    return text;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A Wine prefix with its c: drive linked as Wine links it.
struct Prefix
{
    QTemporaryDir dir;

    Prefix()
    {
        QDir(dir.path()).mkpath("drive_c/windows");
        QDir(dir.path()).mkpath("dosdevices");
        QFile::link("../drive_c", dir.path() + "/dosdevices/c:");
    }
    QString path(const QString &inside) const { return dir.path() + '/' + inside; }
    void makeGame(const QString &folder) const { QDir(dir.path()).mkpath(folder + "/data"); }
};

} // namespace

class TestGameSearch : public QObject
{
    Q_OBJECT

private slots:
    void wineRegistry_data()
    {
        QTest::addColumn<QString>("key"); // empty: no key for the game
        QTest::addColumn<QByteArray>("installPath");
        QTest::addColumn<QString>("gameFolder"); // made with its data folder; empty: none
        QTest::addColumn<QString>("found");      // inside the prefix; empty: nothing
        // clang-format off
        QTest::newRow("32-bit view")                  << "Software\\Wow6432Node\\Westwood\\Renegade" << QByteArray("C:\\Games\\Renegade\\Game.exe") << "drive_c/Games/Renegade"    << "drive_c/Games/Renegade";
        QTest::newRow("the key itself")               << "Software\\Westwood\\Renegade"              << QByteArray("C:\\Games\\Renegade\\Game.exe") << "drive_c/Games/Renegade"    << "drive_c/Games/Renegade";
        QTest::newRow("names in another case")        << "SOFTWARE\\Westwood\\RENEGADE"              << QByteArray("c:\\GAMES\\renegade\\game.exe") << "drive_c/Games/Renegade"    << "drive_c/Games/Renegade";
        QTest::newRow("no key, the usual folder")     << ""                                          << QByteArray()                                << "drive_c/Westwood/Renegade" << "drive_c/Westwood/Renegade";
        QTest::newRow("no key, no game")              << ""                                          << QByteArray()                                << ""                          << "";
        QTest::newRow("key names a folder gone")      << "Software\\Westwood\\Renegade"              << QByteArray("C:\\Games\\Renegade\\Game.exe") << ""                          << "";
        QTest::newRow("folder gone, the usual one")   << "Software\\Westwood\\Renegade"              << QByteArray("C:\\Games\\Renegade\\Game.exe") << "drive_c/Westwood/Renegade" << "drive_c/Westwood/Renegade";
        QTest::newRow("a drive without a link")       << "Software\\Westwood\\Renegade"              << QByteArray("D:\\Renegade\\Game.exe")        << "drive_c/Renegade"          << "";
        QTest::newRow("dot-dot past the drive's root") << "Software\\Westwood\\Renegade"             << QByteArray("C:\\..\\..\\outside\\Game.exe") << "drive_c/outside"       << "drive_c/outside";
        QTest::newRow("dot-dot through a missing folder") << "Software\\Westwood\\Renegade"          << QByteArray("C:\\Gone\\.\\..\\Renegade\\Game.exe") << "drive_c/Renegade" << "drive_c/Renegade";
        QTest::newRow("a control character in the folder") << "Software\\Westwood\\Renegade"         << QByteArray("C:\\Re\x01negade\\Game.exe") << "drive_c/Re\x01negade"          << "";
        QTest::newRow("the key of another program")   << "Software\\Westwood\\Red Alert"             << QByteArray("C:\\Games\\Renegade\\Game.exe") << "drive_c/Games/Renegade"    << "";
        // clang-format on
    }

    void wineRegistry()
    {
#ifdef Q_OS_WIN
        QSKIP("Wine prefixes are searched only where the program runs beside Wine, not in it");
#endif
        QFETCH(QString, key);
        QFETCH(QByteArray, installPath);
        QFETCH(QString, gameFolder);
        QFETCH(QString, found);
        Prefix prefix;
        writeFile(prefix.path("system.reg"), systemReg(key, installPath));
        if (!gameFolder.isEmpty())
            prefix.makeGame(gameFolder);
        const std::optional<QString> game = settings::findGameInWinePrefix(prefix.dir.path());
        if (found.isEmpty()) {
            QVERIFY2(!game, qPrintable(game.value_or(QString())));
            return;
        }
        QVERIFY(game);
        // The folder offered is the folder checked: no name left to resolve.
        QVERIFY2(!game->split('/').contains(".."), qPrintable(*game));
        QVERIFY2(QFileInfo(*game + "/data").isDir(), qPrintable(*game));
        // Through the link or not, the same folder.
        QCOMPARE(QFileInfo(*game).canonicalFilePath(),
                 QFileInfo(prefix.path(found)).canonicalFilePath());
    }

    // The value as Wine writes it: escapes, other values around it, a string with variables.
    void installPathValue_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("value"); // empty: nothing
        // clang-format off
        QTest::newRow("plain")            << QByteArray("\"InstallPath\"=\"C:\\\\Westwood\\\\Renegade\\\\Game.exe\"\n")     << "C:\\Westwood\\Renegade\\Game.exe";
        QTest::newRow("name in lower case") << QByteArray("\"installpath\"=\"C:\\\\R\\\\Game.exe\"\n")                      << "C:\\R\\Game.exe";
        QTest::newRow("a non-ASCII letter") << QByteArray("\"InstallPath\"=\"C:\\\\Spiele\\\\R\\\\x00e4\\\\Game.exe\"\n")  << QString("C:\\Spiele\\R\\x00e4\\Game.exe");
        QTest::newRow("an escaped letter") << QByteArray("\"InstallPath\"=\"C:\\\\Sp\\x00e4t\\\\Game.exe\"\n")              << QString::fromUtf8("C:\\Sp\xC3\xA4t\\Game.exe");
        QTest::newRow("with variables")   << QByteArray("\"InstallPath\"=str(2):\"C:\\\\R\\\\Game.exe\"\n")                 << "C:\\R\\Game.exe";
        QTest::newRow("another value")    << QByteArray("\"InstallPathOld\"=\"C:\\\\R\\\\Game.exe\"\n")                     << "";
        QTest::newRow("a number")         << QByteArray("\"InstallPath\"=dword:00000001\n")                                  << "";
        QTest::newRow("cut short")        << QByteArray("\"InstallPath\"=\"C:\\\\R")                                         << "";
        // clang-format on
    }

    void installPathValue()
    {
        QFETCH(QByteArray, section);
        QFETCH(QString, value);
        const QByteArray text = "[Software\\\\Wow6432Node\\\\Westwood\\\\Renegade] 1700000000\n"
                                "#time=1da2b3c4d5e6f70\n" +
                                section +
                                "\n[Software\\\\Other] 1700000000\n\"InstallPath\"=\"X\"\n";
        const std::optional<QString> read = settings::wineInstallPath(text);
        QCOMPARE(read.value_or(QString()), value);
    }

    // The registry is read in pieces: the game's key is found after megabytes of other keys,
    // wherever a piece ends within its lines, and a later key of the same name does not count.
    void largeRegistry_data()
    {
        QTest::addColumn<int>("otherBytes"); // of other keys before the game's, about
        QTest::addColumn<int>("shift");      // bytes of a comment that moves the key's lines on
        QTest::addColumn<QString>("found");
        for (const int megabytes : {1, 3}) {
            for (const int shift : {0, 1, 20, 45, 70, 100, 140}) {
                QTest::addRow("%d MB, key %d bytes on", megabytes, shift)
                    << (megabytes << 20) - 90 << shift << "C:\\Renegade\\Game.exe";
            }
        }
        QTest::newRow("no key in 3 MB") << -(3 << 20) << 0 << "";
    }

    void largeRegistry()
    {
        QFETCH(int, otherBytes);
        QFETCH(int, shift);
        QFETCH(QString, found);
        QByteArray text = "WINE REGISTRY Version 2\n\n";
        const qsizetype others = std::abs(otherBytes);
        for (int i = 0; text.size() < others; ++i) {
            // Keys that name the game's folder and its name in other places.
            text += "[Software\\\\Classes\\\\" + QByteArray(i % 2 ? "Renegade.Map." : "Other.") +
                    QByteArray::number(i) +
                    "] 1700000000\n\"InstallPath\"=\"C:\\\\Other\\\\Renegade" +
                    QByteArray::number(i) + ".exe\"\n\n";
        }
        if (shift > 0)
            text += ';' + QByteArray(shift - 1, '-') + '\n';
        if (otherBytes > 0)
            text += "[Software\\\\Westwood\\\\Renegade] 1700000000\n"
                    "\"InstallPath\"=\"C:\\\\Renegade\\\\Game.exe\"\n\n"
                    "[Software\\\\Westwood\\\\RENEGADE] 1700000001\n"
                    "\"InstallPath\"=\"C:\\\\Later\\\\Game.exe\"\n";
        QCOMPARE(settings::wineInstallPath(text).value_or(QString()), found);
    }

    // The prefix named by WINEPREFIX comes first, then ~/.wine.
    void prefixesSearched_data()
    {
        QTest::addColumn<bool>("inWinePrefix");
        QTest::addColumn<bool>("inHome");
        QTest::addColumn<QString>("found"); // "prefix", "home" or empty
        // clang-format off
        QTest::newRow("WINEPREFIX")       << true  << false << "prefix";
        QTest::newRow("~/.wine")          << false << true  << "home";
        QTest::newRow("both: WINEPREFIX") << true  << true  << "prefix";
        QTest::newRow("neither")          << false << false << "";
        // clang-format on
    }

    void prefixesSearched()
    {
#ifdef Q_OS_WIN
        QSKIP("Wine prefixes are searched only where the program runs beside Wine, not in it");
#endif
        QFETCH(bool, inWinePrefix);
        QFETCH(bool, inHome);
        QFETCH(QString, found);
        Prefix prefix;
        QTemporaryDir home;
        QDir(home.path()).mkpath(".wine");
        if (inWinePrefix)
            prefix.makeGame("drive_c/Westwood/Renegade");
        if (inHome)
            QDir(home.path()).mkpath(".wine/drive_c/Westwood/Renegade/data");
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("WINEPREFIX", QFile::encodeName(prefix.dir.path()));
        const std::optional<QString> game = settings::findGameDirectory();
        qputenv("HOME", oldHome);
        qunsetenv("WINEPREFIX");
        const QString expected = found == "prefix" ? prefix.path("drive_c/Westwood/Renegade")
                                 : found == "home"
                                     ? home.path() + "/.wine/drive_c/Westwood/Renegade"
                                     : QString();
        QCOMPARE(game.value_or(QString()), expected);
    }

#ifdef Q_OS_WIN
    // On Windows the game's key in the machine's registry names the program; the folder that
    // holds it is the game's when it holds a data folder.
    void windowsRegistry_data()
    {
        QTest::addColumn<bool>("view32");
        QTest::addColumn<QString>("installPath"); // {game}: the test's game folder
        QTest::addColumn<bool>("dataFolder");
        QTest::addColumn<bool>("found");
        // clang-format off
        QTest::newRow("32-bit view")          << true  << "{game}\\Game.exe" << true  << true;
        QTest::newRow("64-bit view")          << false << "{game}\\Game.exe" << true  << true;
        QTest::newRow("a folder, not a file") << true  << "{game}\\"         << true  << true;
        QTest::newRow("forward slashes")      << true  << "{game}/Game.exe"   << true  << true;
        QTest::newRow("no data folder")       << true  << "{game}\\Game.exe" << false << false;
        QTest::newRow("an empty value")       << true  << ""                  << true  << false;
        // clang-format on
    }

    void windowsRegistry()
    {
        QFETCH(bool, view32);
        QFETCH(QString, installPath);
        QFETCH(bool, dataFolder);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const QString game = QDir::toNativeSeparators(dir.filePath("Renegade"));
        QDir().mkpath(dir.filePath(dataFolder ? "Renegade/data" : "Renegade"));
        const GameRegistryKey key(view32 ? QSettings::Registry32Format
                                         : QSettings::Registry64Format,
                                  installPath.replace("{game}", game));
        if (!key.skipReason().isEmpty())
            QSKIP(qPrintable(key.skipReason()));
        QCOMPARE(settings::findGameDirectory().value_or(QString()), found ? game : QString());
    }

    // Looking for the game leaves no key of it behind, in either view.
    void windowsRegistryUntouched()
    {
        const auto hasWestwood = [](QSettings::Format view) {
            return QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), view)
                .childGroups()
                .contains(QStringLiteral("Westwood"), Qt::CaseInsensitive);
        };
        const QSettings::Format views[] = {QSettings::Registry32Format,
                                           QSettings::Registry64Format};
        for (const QSettings::Format view : views) {
            if (hasWestwood(view))
                QSKIP("this machine has a Westwood key of its own");
        }
        QVERIFY(!settings::findGameDirectory());
        for (const QSettings::Format view : views)
            QVERIFY(!hasWestwood(view));
    }
#endif
};

} // namespace tarvex::test

QTEST_GUILESS_MAIN(tarvex::test::TestGameSearch)
#include "tst_game_search.moc"
