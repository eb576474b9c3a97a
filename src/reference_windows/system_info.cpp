#include "reference_windows/system_info.h"

#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <QByteArray>

#include <windows.h>
#endif

namespace tarvex::ui {

#ifdef Q_OS_WIN

namespace {

// Reading a value needs no more than query access; asking for write access to
// HKEY_LOCAL_MACHINE would fail for every user who does not run the editor elevated.
constexpr REGSAM OpenAccess = KEY_QUERY_VALUE;
constexpr DWORD ValueBufferSize = 1024;

HKEY rootHandle(quint32 keyRoot)
{
    // The predefined roots are 32-bit values sign-extended to a handle, as windows.h does it.
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(keyRoot)));
}

} // namespace

bool getKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef, QString &keyVal)
{
    HKEY key = nullptr;
    const QByteArray name = keyName.toLocal8Bit();
    if (RegOpenKeyExA(rootHandle(keyRoot), name.constData(), 0, OpenAccess, &key) !=
        ERROR_SUCCESS) {
        keyVal.clear();
        return false;
    }

    QByteArray buffer(ValueBufferSize, '\0');
    DWORD size = ValueBufferSize;
    DWORD type = 0;
    const QByteArray valueName = subKeyRef.toLocal8Bit();
    const LONG result = RegQueryValueExA(key, valueName.constData(), nullptr, &type,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &size);
    if (result != ERROR_SUCCESS || size == 0) {
        keyVal.clear();
        RegCloseKey(key);
        return false;
    }

    // A value that ends in a zero byte loses it.
    buffer.truncate(static_cast<int>(size));
    if (buffer.endsWith('\0'))
        buffer.chop(1);

    if (type == REG_SZ) {
        keyVal = QString::fromLocal8Bit(buffer);
    } else if (type == REG_DWORD) {
        // Bytes from the last to the first, each in upper-case hexadecimal without leading zeros.
        QString digits = keyVal;
        for (auto byte = buffer.crbegin(); byte != buffer.crend(); ++byte)
            digits += QString::number(static_cast<uchar>(*byte), 16).toUpper();
        keyVal = QStringLiteral("&h") + digits;
    }
    RegCloseKey(key);
    return true;
}

#else

bool getKeyValue(quint32, const QString &, const QString &, QString &keyVal)
{
    keyVal.clear();
    return false;
}

#endif

bool startSystemInformationTool()
{
    QString path;
    if (!getKeyValue(HkeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                     QStringLiteral("PATH"), path)) {
        QString directory;
        if (!getKeyValue(HkeyLocalMachine,
                         QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                         QStringLiteral("MSINFO"), directory))
            return false;
        path = directory + QStringLiteral("\\MSINFO32.EXE");
        if (!QFileInfo(path).isFile())
            return false;
    }
    return QProcess::startDetached(path, {});
}

} // namespace tarvex::ui
