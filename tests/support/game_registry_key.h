#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QSettings>
#include <QString>

#include <windows.h>

namespace tarvex::test {

// The key that the game's installer writes, HKEY_LOCAL_MACHINE\Software\Westwood\Renegade with
// the value InstallPath, written by a test in one view of the registry and removed with this
// object, from both views. A machine that has a Westwood key of its own (the game installed) is
// not touched, nor one where the test may not write the machine's keys (no administrator rights):
// skipReason() says why. A key that a test left behind, killed before it could remove it, is known
// by its marker; an empty one counts for nothing.
class GameRegistryKey
{
public:
    GameRegistryKey(QSettings::Format view, const QString &installPath)
    {
        for (const QSettings::Format eitherView : Views) {
            // Read through the key above it: QSettings creates the key it is given.
            QSettings software(QStringLiteral("HKEY_LOCAL_MACHINE\\Software"), eitherView);
            software.beginGroup(QStringLiteral("Westwood"));
            if (!software.allKeys().isEmpty() && !software.contains(Marker)) {
                m_skipReason = QStringLiteral("this machine has a Westwood key of its own");
                return;
            }
        }
        QSettings westwood(WestwoodKey, view);
        westwood.setValue(Marker, 1);
        westwood.setValue(QStringLiteral("Renegade/InstallPath"), installPath);
        westwood.sync();
        m_written = true;
        if (westwood.status() != QSettings::NoError)
            m_skipReason = QStringLiteral("the test may not write the machine's keys");
    }
    ~GameRegistryKey()
    {
        if (!m_written)
            return;
        // With its subkeys (QSettings leaves empty subkeys behind).
        for (const REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
            HKEY software = nullptr;
            if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_ALL_ACCESS | view,
                              &software) == ERROR_SUCCESS) {
                RegDeleteTreeW(software, L"Westwood");
                RegCloseKey(software);
            }
        }
    }
    GameRegistryKey(const GameRegistryKey &) = delete;
    GameRegistryKey &operator=(const GameRegistryKey &) = delete;

    // Empty when the key is written.
    QString skipReason() const { return m_skipReason; }

private:
    static inline const QString WestwoodKey =
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Westwood");
    static inline const QString Marker = QStringLiteral("WrittenByTarvexTest");
    static constexpr QSettings::Format Views[] = {QSettings::Registry32Format,
                                                  QSettings::Registry64Format};
    QString m_skipReason;
    bool m_written = false;
};

} // namespace tarvex::test

#endif
